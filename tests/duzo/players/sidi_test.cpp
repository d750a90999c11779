// The computer's Sidi Barrani: the win chance and its cache, the bidding thread's polls, and its
// bids, cards and doubles on written positions.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "duzo/engine/zufall.h"
#include "duzo/players/sidibietthread.h"
#include "duzo/players/sidimisere.h"
#include "duzo/players/sidisiegchance.h"
#include "duzo/players/sidispieler.h"
#include "duzo/players/sidiwissen.h"
#include "tests/duzo/players/sidisucheattrappe.h"
#include "tests/duzo/players/stellung.h"

namespace duzo::players {
namespace {

TSidiSiegLage Lage(const std::vector<TSidiStatistikSatz>* stat, byte art = 2, std::int32_t runde = 7) {
    TSidiSiegLage l;
    l.Regeln = {art, false, true};
    l.Runde = runde;
    l.Statistik = stat;
    return l;
}

TEST(SidiSiegChance, OhneStatistikUndBeiGleichstand) {
    const std::vector<TSidiStatistikSatz> leer;
    const TSidiChance c = SidiSiegChance(1200, 900, 100, 1, 1, false, Lage(&leer));
    EXPECT_EQ(c.Team1, 700);
    EXPECT_EQ(c.Team2, 300);
    EXPECT_EQ(SidiSiegChance(900, 900, 100, 1, 1, false, Lage(nullptr)).Team1, 500);
    // Rounds that give both teams the same: every run a tie.
    const std::vector<TSidiStatistikSatz> gleich(10, TSidiStatistikSatz{80, 80, 60, 1, 1, 0});
    const TSidiChance g = SidiSiegChance(0, 0, 60, 1, 1, false, Lage(&gleich));
    EXPECT_EQ(g.Team1, 500);
    EXPECT_EQ(g.Team2, 500);
}

TEST(SidiSiegChance, TurnierFortsetzungEndetAuchOhneGewinn) {
    // Records that add nothing never bring a team to 1000: the runs are bounded and tie.
    const std::vector<TSidiStatistikSatz> null(5, TSidiStatistikSatz{0, 0, 50, 1, 2, 0});
    const TSidiChance c = SidiSiegChance(400, 400, 50, 1, 2, false, Lage(&null, 3));
    EXPECT_EQ(c.Team1 + c.Team2, 1000);
    EXPECT_EQ(c.Team1, 500);
    const TSidiChance anders = SidiSiegChance(0, 0, 50, 1, 2, false, Lage(&null, 2));
    EXPECT_EQ(anders.Team1, 500);
}

TEST(SidiSiegChance, GleicheRundeGleicheChanceUndDerSpielgeneratorBleibt) {
    std::vector<TSidiStatistikSatz> stat;
    for (int i = 0; i < 40; ++i)
        stat.push_back({100 + i * 3, 57 + (i % 7) * 11, 60 + (i % 5) * 10, 1 + i % 2, 1 + (i / 3) % 2, 0});
    ZufallsStartwertSetzen(99);
    const TSidiChance a = SidiSiegChance(1300, 1100, 100, 1, 2, false, Lage(&stat));
    EXPECT_EQ(ZufallsStartwert(), 99);
    const TSidiChance b = SidiSiegChance(1300, 1100, 100, 1, 2, false, Lage(&stat));
    EXPECT_EQ(a.Team1, b.Team1);
    EXPECT_EQ(a.Team1 + a.Team2, 1000);
    EXPECT_GT(a.Team1, 500);
}

TEST(SidiSiegChanceCache, SlotsImBereichUndSonstOhneCache) {
    EXPECT_EQ(TSidiSiegChanceCache::Slot(0, 157), 1);
    EXPECT_EQ(TSidiSiegChanceCache::Slot(157, 0), 158);
    EXPECT_EQ(TSidiSiegChanceCache::Slot(257, 0), 159);
    EXPECT_EQ(TSidiSiegChanceCache::Slot(0, 257), 0);
    EXPECT_EQ(TSidiSiegChanceCache::Slot(200, 0), -1);
    EXPECT_EQ(TSidiSiegChanceCache::Slot(-3, 160), -1);

    std::vector<TSidiStatistikSatz> stat(20, TSidiStatistikSatz{120, 60, 80, 1, 1, 0});
    TSidiSiegChanceCache cache;
    TSidiGebot k;
    k.Sitz = 2;
    k.Punkte = 80;
    k.Trumpf = Herz;
    const auto erste = cache.Chancen(k, 60, 97, 1000, 900, Lage(&stat));
    EXPECT_EQ(cache.Berechnet, 2);
    const auto wieder = cache.Chancen(k, 60, 97, 1000, 900, Lage(&stat));
    EXPECT_EQ(cache.Berechnet, 2);
    EXPECT_EQ(wieder.Doppelt.Team1, erste.Doppelt.Team1);
    // Round points the slots do not cover are computed each time, nothing is written.
    cache.Chancen(k, 300, 0, 1000, 900, Lage(&stat));
    cache.Chancen(k, 300, 0, 1000, 900, Lage(&stat));
    EXPECT_EQ(cache.Berechnet, 6);
    // A doubled contract of the declarer's team, made: more for it than undoubled.
    EXPECT_LT(erste.Doppelt.Team1, erste.Einfach.Team1);
}

// A job that waits until the test lets it go.
struct Schranke {
    std::mutex m;
    std::condition_variable cv;
    bool offen = false;
    void Oeffnen() {
        {
            std::lock_guard<std::mutex> l(m);
            offen = true;
        }
        cv.notify_all();
    }
    void Warten() {
        std::unique_lock<std::mutex> l(m);
        cv.wait(l, [&] { return offen; });
    }
};

std::optional<TSidiGebot> Abholen(TSidiBietThread& t, std::int32_t schluessel) {
    for (int i = 0; i < 10'000'000; ++i) {
        if (auto g = t.Schritt(schluessel, [] { return TSidiBietAuftrag{}; })) return g;
        std::this_thread::yield();
    }
    return std::nullopt;
}

TEST(SidiBietThread, EinJobProPositionUndDasErgebnisEinmal) {
    Schranke schranke;
    std::atomic<int> rechnungen{0};
    TSidiGebot antwort;
    antwort.Trumpf = SidiSchieben;
    antwort.Gedoppelt = 1;
    TSidiBietThread t(
        [&](const TSidiBietAuftrag&) {
            ++rechnungen;
            schranke.Warten();
            return antwort;
        },
        {});
    const auto auftrag = [] { return TSidiBietAuftrag{}; };
    EXPECT_FALSE(t.Schritt(5, auftrag));
    // Running from its creation: ending it now waits for it.
    EXPECT_TRUE(t.Laeuft());
    EXPECT_FALSE(t.Schritt(5, auftrag));
    EXPECT_EQ(t.Gestartet, 1);
    schranke.Oeffnen();
    const auto g = Abholen(t, 5);
    ASSERT_TRUE(g);
    // A double comes back as the action 9.
    EXPECT_EQ(g->Trumpf, SidiDoppeln);
    EXPECT_EQ(g->Punkte, 0);
    EXPECT_FALSE(t.Laeuft());
    EXPECT_FALSE(t.Schritt(5, auftrag));
    EXPECT_EQ(t.Gestartet, 1);
    EXPECT_FALSE(t.Schritt(6, auftrag));
    EXPECT_EQ(t.Gestartet, 2);
    ASSERT_TRUE(Abholen(t, 6));
    EXPECT_EQ(rechnungen, 2);
}

TEST(SidiBietThread, NeuePositionBeendetDenAltenUndEinFehlerSchiebt) {
    Schranke schranke;
    std::vector<std::string> log;
    std::mutex logM;
    TSidiBietThread t(
        [&](const TSidiBietAuftrag& a) -> TSidiGebot {
            if (a.Lage.Stand1 == 1) throw std::runtime_error("kaputt");
            schranke.Warten();
            return TSidiGebot{};
        },
        [&](const std::string& s) {
            std::lock_guard<std::mutex> l(logM);
            log.push_back(s);
        });
    EXPECT_FALSE(t.Schritt(1, [] { return TSidiBietAuftrag{}; }));
    schranke.Oeffnen();
    // The next position ends the old job before the new one starts.
    EXPECT_FALSE(t.Schritt(2, [] {
        TSidiBietAuftrag a;
        a.Lage.Stand1 = 1;
        return a;
    }));
    EXPECT_EQ(t.Gestartet, 2);
    const auto g = Abholen(t, 2);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Trumpf, SidiSchieben);
    EXPECT_EQ(g->Punkte, 0);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("TSidiBietThread.Execute"), std::string::npos);
    // A new game ends a working job.
    Schranke zweite;
    TSidiBietThread u(
        [&](const TSidiBietAuftrag&) {
            zweite.Warten();
            return TSidiGebot{};
        },
        {});
    u.Schritt(3, [] { return TSidiBietAuftrag{}; });
    zweite.Oeffnen();
    u.SchluesselZuruecksetzen();
    EXPECT_FALSE(u.Laeuft());
}

TSidiGebotsEintrag Eintrag(int sitz, std::int32_t punkte, byte trumpf, byte misere = 0) {
    return {sitz, TSidiGebot{sitz, punkte, trumpf, 0, misere, 0}};
}

TEST(SidiWissen, DieGeboteNachDerKonventionGelesen) {
    // Seat 1 bids (it lacks the Herz Under). Its partner opened 70 Herz (odd: no Under, a long
    // suit), seat 2 bid 80 Ecken (even: the Under), seat 4 a Misère in Kreuz, seat 3 obenabe 60;
    // seat 1 opened 60 Schaufel and seat 3 raised to 100.
    const std::array<std::string, 4> haende = {"H6 H7 E6 E7 SU S6 S7 S8 K6", "HU H9 HA EA KA SA E9 K8 EU",
                                               "HX EX E8 EO EK K9 KX KU KO", "H8 HO HK KK S9 SX K7 SO SK"};
    const TSpielSituation s = test::Stellung(SidiBarrani, leer, haende, 1);
    const std::vector<TSidiGebotsEintrag> gebote = {Eintrag(1, 60, Schaufel),    Eintrag(2, 80, Ecken),
                                                    Eintrag(3, 70, Herz),        Eintrag(4, 90, Kreuz, 1),
                                                    Eintrag(1, 0, SidiSchieben), Eintrag(2, 0, SidiSchieben),
                                                    Eintrag(3, 100, Schaufel),   Eintrag(3, 60, obenabe)};
    const TSidiWissen w = SidiWissenAusGeboten(gebote, s, 1);
    EXPECT_EQ(w.Bauer[3][Herz], 0);
    EXPECT_EQ(w.MinFarbe[3][Herz], 5);
    EXPECT_TRUE(w.Verboten[Herz]);
    EXPECT_FALSE(w.Verboten[Schaufel]);
    EXPECT_EQ(w.Bauer[2][Ecken], 100);
    EXPECT_EQ(w.MinFarbe[2][Ecken], 4);
    EXPECT_EQ(w.MaxFarbe[4][Kreuz], 1);
    EXPECT_EQ(w.MaxFarbe[4][Herz], SidiKeineGrenze);
    EXPECT_EQ(w.MinAsse[3], 2);
    // The opening 60 announced the Under, the raise promises support.
    EXPECT_EQ(w.Bauer[1][Schaufel], 100);
    EXPECT_EQ(w.MinFarbe[1][Schaufel], 3);
    EXPECT_EQ(w.MinFarbe[3][Schaufel], 2);
    // Seat 1 bid again after its partner's odd Herz without raising it: it lacks that Under.
    EXPECT_EQ(w.Bauer[1][Herz], 0);
    EXPECT_EQ(w.Bauer[4][Ecken], -1);
}

TEST(SidiWissen, BietCheckBiegtDieProbeUndLaesstDenSitzInRuhe) {
    const std::array<std::string, 4> haende = {"H6 H7 E6 E7 E8 K6 K7 S6 S7", "HU H9 HA EA KA SA E9 K8 S8",
                                               "HX EX EU EO EK K9 KX KU KO", "H8 HO HK KK S9 SX SU SO SK"};
    TSidiWissen w;
    w.Bauer[3][Herz] = 100;
    w.MinFarbe[3][Herz] = 4;
    w.MaxAsse[2] = 0;
    w.MinAsse[4] = 1;
    for (std::int32_t saat = 1; saat <= 25; ++saat) {
        TSpielSituation s = test::Stellung(SidiBarrani, Herz, haende, 1);
        const TSpielSituation vorher = s;
        ZufallsStartwertSetzen(saat);
        SidiBietCheck(s, 1, w);
        EXPECT_TRUE(SidiHaelt(s, 3, Herz, Bauer)) << saat;
        EXPECT_GE(SidiAnzahlFarbe(s, Herz, 3), 4) << saat;
        EXPECT_EQ(SidiAnzahlRang(s, As, 2), 0) << saat;
        // Seat 4's ace comes from seat 2 or 3, and giving seat 2's away keeps the others' minimums.
        EXPECT_GE(SidiAnzahlRang(s, As, 4), 1) << saat;
        bool gesehen[36] = {};
        for (int p = 1; p <= 4; ++p)
            for (int i = 1; i <= 9; ++i) {
                const TKarte& k = s.Hand[p][i];
                EXPECT_FALSE(gesehen[KartenIndex(k)]);
                gesehen[KartenIndex(k)] = true;
                EXPECT_EQ(k.Fest, 0);
                EXPECT_EQ(s.Besitzer[KartenIndex(k)], p);
                if (p == 1) {
                    EXPECT_EQ(KartenIndex(k), KartenIndex(vorher.Hand[1][i]));
                }
            }
    }
}

TEST(SidiWissen, SichererMatchNurOhneLuecke) {
    struct Fall {
        const char* hand;
        int option;
        bool sicher;
    };
    const Fall faelle[] = {
        {"HU H9 HA HK HO EA KA SA H6", Herz, true},   // five top trumps draw the other three
        {"HU H9 HK HO HX EA KA SA H6", Herz, false},  // the Herz Ass is out
        {"HA HK HO EA EK KA KK SA SK", obenabe, true},     {"HA HK HO EA EK KA KK SA S6", obenabe, false},
        {"HA HK EA EK KA E6 K6 S6 S7", obeslalom, true},  // five top cards, four bottom ones
        {"HA HK EA EK KA E6 K6 S6 S7", undeslalom, false}, {"HA HK EA EK KA E6 K6 S6 S7", obenabe, false},
    };
    for (const Fall& f : faelle) {
        const TSpielSituation s = test::Stellung(SidiBarrani, leer, test::MitRest(f.hand), 1);
        EXPECT_EQ(SidiSichererMatch(s, f.option), f.sicher) << f.hand << " " << f.option;
    }
}

TRegeln SidiRegeln() {
    TRegeln r = test::RegelnFuer(SidiBarrani);
    r.MatchBonus = 100;
    return r;
}

// A Sidi position: the trump mode, the declarer, Misère or not; `amZug` leads the current trick.
TSpielSituation Sidi(const std::array<std::string, 4>& haende, int trumpf, int declarer, bool misere,
                     int amZug) {
    TSpielSituation s = test::Stellung(SidiBarrani, trumpf, haende, amZug);
    s.TrumpfMacher = declarer;
    s.SidiUnterModus = misere ? 1 : 0;
    StaerkenUndPunkteSetzen(s, SidiBarrani);
    KartenZaehlen(s);
    return s;
}

// A double during the bidding, as the organiser's real evaluation records it, tells nothing of
// the doubler's hand.
TEST(SidiWissen, EinDoppelIstKeinGebotDesDopplers) {
    TSidiAuktion auktion;
    auktion.AllesLeeren();
    TSidiGebot obenabe50{-1, 50, obenabe, 0, 0, -1}, herz60{-1, 60, Herz, 0, 0, -1},
        doppel{-1, 0, SidiDoppeln, 0, 0, -1};
    ASSERT_EQ(auktion.Auswerten(3, 4, 1, obenabe50), TSidiAuswertung::Weiter);
    ASSERT_EQ(auktion.Auswerten(3, 4, 2, herz60), TSidiAuswertung::Weiter);
    ASSERT_EQ(auktion.Auswerten(3, 4, 1, doppel), TSidiAuswertung::Kontrakt);
    const std::array<std::string, 4> haende = {"H6 H7 E6 E7 E8 K6 K7 S6 S7", "HU H9 HA EA KA SA E9 K8 S8",
                                               "HX EX EU EO EK K9 KX KU KO", "H8 HO HK KK S9 SX SU SO SK"};
    const TSidiWissen w =
        SidiWissenAusGeboten(auktion.Der(3).Liste, test::Stellung(SidiBarrani, leer, haende, 3), 3);
    EXPECT_EQ(w.Bauer[1][Herz], -1);
    EXPECT_EQ(SidiErsteGebote(auktion.Der(3).Liste).Normal[1][Herz], 0);
}

TEST(SidiFertigSpielen, JederSitzNimmtWasSeinemTeamAmMeistenBringt) {
    // Obenabe, two tricks left, seat 1 leads. The Ass first gives team 1 23 points and team 2 the
    // last trick with 28; the 6 of Ecken first gives the Ass's trick the last 5: 28 for team 1.
    const std::array<std::string, 4> haende = {"HA E6", "H7 EA", "HK EK", "H8 E8"};
    const TSpielSituation s = Sidi(haende, obenabe, 1, false, 1);
    const ProSitz<std::int32_t> p = SidiFertigSpielen(s, SidiRegeln());
    EXPECT_EQ(p[1], p[3]);
    EXPECT_EQ(p[2], p[4]);
    EXPECT_EQ(p[1] - s.Punkte[1], 28);
    EXPECT_EQ(p[2] - s.Punkte[2], 23);
}

struct Regelfall {
    const char* Name;
    std::array<std::string, 4> Haende;
    int Trumpf, Declarer, Ausspieler;
    std::vector<std::string> Gelegt;  // the trick so far
    std::vector<std::string> Erwartet;
};

TEST(SidiMisere, FolgenUndAnspielenNachDenRegeln) {
    // Obenabe Misère of seat 2; an empty expectation: the rule leaves every legal card.
    const std::array<std::string, 4> vierter = {"HX HO HK", "HA S6 S7", "H6 E6 E7", "H7 E8 E9"};
    const Regelfall faelle[] = {
        {"fourth card under the other team's trick: the dearest that stays below",
         vierter,
         obenabe,
         2,
         2,
         {"HA", "H6", "H7"},
         {"HX"}},
        {"fourth card, the partner holds the trick (no suit trump): no rule",
         {"HX HO HK", "H6 S6 S7", "HA E6 E7", "H7 E8 E9"},
         obenabe,
         2,
         2,
         {"H6", "HA", "H7"},
         {}},
        {"second card under the other team: only cards that stay below",
         {"E6 E7 E8", "HK S6 S7", "H6 HA S8", "H7 E9 EX"},
         obenabe,
         2,
         2,
         {"HK"},
         {"H6"}},
        {"lead: the cards after which the trick goes to the other team",
         {"HA H6 E6", "H7 S6 S7", "H8 S8 S9", "HK SX SU"},
         obenabe,
         2,
         1,
         {},
         {"H6"}},
    };
    const TRegeln r = SidiRegeln();
    for (const Regelfall& f : faelle) {
        SCOPED_TRACE(f.Name);
        TSpielSituation s = Sidi(f.Haende, f.Trumpf, f.Declarer, true, f.Ausspieler);
        for (const std::string& k : f.Gelegt) ASSERT_TRUE(KarteSpielen(s, r, test::SlotVon(s, s.AmZug, k)));
        const TKartenListe legal = ErlaubteKartenTrumpfspiel(s);
        const TKartenListe l =
            s.AktStich.Anzahl == 0 ? SidiMisereAnspielen(s, r, legal) : SidiMisereFolgen(s, r, legal);
        if (f.Erwartet.empty()) {
            EXPECT_EQ(l.Anzahl, legal.Anzahl);
            continue;
        }
        ASSERT_EQ(l.Anzahl, static_cast<int>(f.Erwartet.size()));
        for (int i = 0; i < l.Anzahl; ++i)
            EXPECT_EQ(l.Karten[i], test::SlotVon(s, s.AmZug, f.Erwartet[static_cast<std::size_t>(i)]));
    }
}

TEST(SidiMisere, SpielenGibtEineLegaleKarteGleichBeiGleicherLage) {
    // Undenufe Misère of seat 2 with three tricks left; seat 3 follows seat 2's lead with two cards.
    const std::array<std::string, 4> haende = {"H6 E9 SA", "H8 EX K6", "HA H7 S6", "H9 EK K9"};
    const TRegeln r = SidiRegeln();
    TSpielSituation s = Sidi(haende, undenufe, 2, true, 2);
    ASSERT_TRUE(KarteSpielen(s, r, test::SlotVon(s, 2, "H8")));
    TSidiMisereLage lage;
    lage.Kontrakt = TSidiGebot{2, 80, undenufe, 0, 1, 0};
    lage.Deals = 40;
    TSidiSiegChanceCache cache;
    ZufallsStartwertSetzen(5);
    const TSidiMisereErgebnis a = SidiMisereSpielen(s, r, lage, cache);
    ZufallsStartwertSetzen(5);
    const TSidiMisereErgebnis b = SidiMisereSpielen(s, r, lage, cache);
    EXPECT_TRUE(IstKarteErlaubt(s, r, a.Karte));
    EXPECT_EQ(a.Karte, b.Karte);
    EXPECT_EQ(a.Deals, 40);
    EXPECT_LE(a.R, a.S);
    EXPECT_LE(a.S, a.Deals);
    for (int c = 1; c <= 9; ++c)
        EXPECT_EQ(a.Chance1[static_cast<std::size_t>(c)].size(), IstKarteErlaubt(s, r, c) ? 40u : 0u);
}

TEST(SidiSicherGeschlagen, NurWennDerKontraktInJedemDealFaellt) {
    using T = std::array<std::vector<std::int32_t>, 10>;
    struct Fall {
        const char* Name;
        std::vector<std::int32_t> Gegenpunkte, Doppelt;
        std::int32_t Kontrakt;
        bool Geschlagen;
    };
    const Fall faelle[] = {
        {"fails by one in every deal", {58, 60, 80}, {300, 200, 100}, 100, true},
        {"made exactly in one deal: no double", {57, 60, 80}, {300, 200, 100}, 100, false},
        {"a deal without a chance doubled", {58, 60, 80}, {300, 0, 100}, 100, false},
        {"a match contract fails when the other side takes a point",
         {1, 10, 20},
         {300, 200, 100},
         SidiMatch,
         true},
    };
    for (const Fall& f : faelle) {
        T x, y;
        x[3] = f.Gegenpunkte;
        y[3] = f.Doppelt;
        EXPECT_EQ(SidiSicherGeschlagen(x, y, 0, f.Kontrakt, 3), f.Geschlagen) << f.Name;
    }
}

TEST(SidiKartenCache, EinzigeKarteGemerktUndDieLinieWirdEinmalGesucht) {
    // Herz contract of seat 2, who leads Ecken with three cards left: seat 3 must follow with its
    // only Ecken, seat 4 chooses between two.
    const std::array<std::string, 4> haende = {"HA E6 K6", "HK E7 K7", "E9 KA SA", "E8 EX K8"};
    const TRegeln r = SidiRegeln();
    TSpielSituation s = Sidi(haende, Herz, 2, false, 2);
    ASSERT_GT(s.KartenGespielt, 3);
    ASSERT_TRUE(KarteSpielen(s, r, test::SlotVon(s, 2, "E7")));
    ASSERT_EQ(ErlaubteKartenTrumpfspiel(s).Anzahl, 1);
    test::TSidiSucheAttrappe suche;
    TSidiLage lage;
    lage.Kontrakt = TSidiGebot{2, 60, Herz, 0, 0, 0};
    lage.Stichproben = 4;
    lage.Suche = &suche;
    TSidiSiegChanceCache cache;
    TSidiKartenCache karten;
    // Seat 3's only card is answered from the cache; the search runs once for seat 4's move ahead.
    const TSidiKartenWahl w3 = SidiKarteWaehlen(s, r, lage, cache, karten);
    EXPECT_EQ(w3.Karte, test::SlotVon(s, 3, "E9"));
    EXPECT_EQ(suche.Suchen_, 1);
    ASSERT_TRUE(KarteSpielen(s, r, w3.Karte));
    const int vierter = karten.Karte(s, lage.Sieg.Runde);
    EXPECT_GT(vierter, 0);
    EXPECT_EQ(SidiKarteWaehlen(s, r, lage, cache, karten).Karte, vierter);
    EXPECT_EQ(suche.Suchen_, 1);
    // Another round's position finds nothing.
    EXPECT_EQ(karten.Karte(s, lage.Sieg.Runde + 1), 0);
}

}  // namespace
}  // namespace duzo::players
