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
#include "duzo/players/sidisiegchance.h"
#include "duzo/players/sidispieler.h"
#include "duzo/players/sidiwissen.h"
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

TSpielSituation Deal(int amZug, const std::array<std::string, 4>& haende) {
    TSpielSituation s = test::Stellung(SidiBarrani, leer, haende, amZug);
    return s;
}

TRegeln SidiRegeln() {
    TRegeln r = test::RegelnFuer(SidiBarrani);
    r.MatchBonus = 100;
    return r;
}

TEST(SidiSpieler, StarkeHandBietetSchwacheSchiebtGegenHohesGebot) {
    const std::array<std::string, 4> haende = {"HU H9 HA HK HO EA KA SA H6", "E6 E7 E8 E9 EX EU EO EK K6",
                                               "K7 K8 K9 KX KU KO KK S6 S7", "S8 S9 SX SU SO SK H7 H8 HX"};
    TSidiLage lage;
    lage.Stichproben = 40;
    TSidiSiegChanceCache cache;
    const TRegeln r = SidiRegeln();
    const TSidiGebot stark = SidiBieten(Deal(1, haende), r, lage, cache);
    EXPECT_TRUE(IstSidiTrumpf(stark.Trumpf)) << int(stark.Trumpf);
    EXPECT_GE(stark.Punkte, 50);
    // Seat 3 after an opponent's 150: no bid of its own (a pass or a double).
    lage.Gebote.push_back({2, TSidiGebot{2, 150, Ecken, 0, 0, 1}});
    const TSidiGebot schwach = SidiBieten(Deal(3, haende), r, lage, cache);
    EXPECT_EQ(schwach.Trumpf, SidiSchieben);
    EXPECT_EQ(schwach.Punkte, 0);
}

TEST(SidiSpieler, KarteLegalUndMitDemTrumpfUnderGegen130Doppeln) {
    const std::array<std::string, 4> haende = {"HU H9 HA HK HO EA KA SA H6", "E6 E7 E8 E9 EX EU EO EK K6",
                                               "K7 K8 K9 KX KU KO KK S6 S7", "S8 S9 SX SU SO SK H7 H8 HX"};
    TSpielSituation s = Deal(2, haende);
    s.Trumpf = Herz;
    s.TrumpfMacher = 2;
    StaerkenUndPunkteSetzen(s, SidiBarrani);
    const TRegeln r = SidiRegeln();
    // Seat 2 declares and leads. Seat 3 plays the second card: without statistics doubled and
    // undoubled rate alike, so it does not double. Seat 1 holds the trump Under and plays the
    // fourth card: against 130 in a suit it doubles at once.
    TSidiLage lage;
    lage.Stichproben = 10;
    lage.Kontrakt = TSidiGebot{2, 130, Herz, 0, 0, 3};
    TSidiSiegChanceCache cache;
    ASSERT_TRUE(KarteSpielen(s, r, test::SlotVon(s, 2, "E6")));
    const TSidiKartenWahl zweiter = SidiKarteWaehlen(s, r, lage, cache);
    EXPECT_TRUE(IstKarteErlaubt(s, r, zweiter.Karte));
    EXPECT_FALSE(zweiter.Doppeln);
    ASSERT_TRUE(KarteSpielen(s, r, zweiter.Karte));
    ASSERT_TRUE(KarteSpielen(s, r, SidiPolitikKarte(s, r)));
    ASSERT_EQ(s.AmZug, 1);
    const TSidiKartenWahl vierter = SidiKarteWaehlen(s, r, lage, cache);
    EXPECT_TRUE(IstKarteErlaubt(s, r, vierter.Karte));
    EXPECT_TRUE(vierter.Doppeln);
    lage.Kontrakt.Gedoppelt = 1;
    EXPECT_FALSE(SidiKarteWaehlen(s, r, lage, cache).Doppeln);
}

TEST(SidiSpieler, SichererMatchKonventionUndPartnerGebot) {
    const TRegeln r = SidiRegeln();
    TSidiSiegChanceCache cache;
    TSidiLage lage;
    lage.Stichproben = 30;
    byte richtung = 0;
    // A certain match is bid at once: obenabe, and a Slalom with its start direction.
    TSidiGebot g =
        SidiBieten(Deal(1, test::MitRest("HA HK HO EA EK KA KK SA SK")), r, lage, cache, &richtung);
    EXPECT_EQ(g.Trumpf, obenabe);
    EXPECT_EQ(g.Punkte, SidiMatch);
    g = SidiBieten(Deal(1, test::MitRest("HA HK EA EK KA E6 K6 S6 S7")), r, lage, cache, &richtung);
    EXPECT_EQ(g.Trumpf, Slalom);
    EXPECT_EQ(g.Punkte, SidiMatch);
    EXPECT_EQ(richtung, obeslalom);
    // Under, Nell and three more trumps: the opening says so with at least 100, even tens.
    g = SidiBieten(Deal(1, test::MitRest("SU S9 S7 S8 SX E7 E8 K7 K8")), r, lage, cache);
    EXPECT_EQ(g.Trumpf, Schaufel);
    EXPECT_GE(g.Punkte, 100);
    if (g.Punkte <= 100) {
        EXPECT_EQ(g.Punkte / 10 % 2, 0);
    }
    // The partner opened 70 Herz (no Under): without the Herz Under, Herz is not ours to raise.
    lage.Gebote = {Eintrag(3, 70, Herz), Eintrag(4, 0, SidiSchieben)};
    g = SidiBieten(Deal(1, test::MitRest("H9 HA HK HO HX E7 E8 K7 K8")), r, lage, cache);
    EXPECT_NE(g.Trumpf, Herz);
}

TEST(SidiSpieler, MisereGegenDenGegnerNurWoSieErlaubtIst) {
    // Sevens and eights only: no level of its own, but the opponents' 60 Herz is answered by a
    // Misère in Herz one step higher; in the kind without Misère it passes.
    const TRegeln r = SidiRegeln();
    TSidiSiegChanceCache cache;
    TSidiLage lage;
    lage.Stichproben = 40;
    lage.Gebote = {Eintrag(4, 60, Herz)};
    const TSpielSituation s = Deal(1, test::MitRest("H7 H8 E7 E8 K7 K8 S7 S8 E9"));
    const TSidiGebot g = SidiBieten(s, r, lage, cache);
    EXPECT_EQ(g.Trumpf, Herz);
    EXPECT_EQ(g.Punkte, 70);
    EXPECT_EQ(g.Misere, 1);
    lage.Sieg.Regeln.SidiArt = 1;
    const TSidiGebot ohne = SidiBieten(s, r, lage, cache);
    EXPECT_EQ(ohne.Misere, 0);
    EXPECT_EQ(ohne.Trumpf, SidiSchieben);
}

}  // namespace
}  // namespace duzo::players
