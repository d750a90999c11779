#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "duzo/schieber/kartenwerte.h"
#include "duzo/schieber/schieberdienste.h"
#include "duzo/schieber/trumpfspielsuche.h"
#include "duzo/schieber/trumpfwahl.h"
#include "tests/duzo/schieber/schiebertest_hilfe.h"
#include "tests/duzo/schieber/testspielerdienste.h"
#include "tests/duzo/schieber/testsuchuhr.h"
#include "tests/duzo/schieber/trumpfwahlumgebung_hilfe.h"

namespace {

using namespace schiebertest;
using namespace duzo::schieber;

TEST(TrumpfWahl, CourageKeepsItsShareOfTheSortedSamples) {
    struct Fall {
        int mut, n, erster, letzter;
    };
    for (const Fall& f :
         {Fall{0, 100, 1, 70}, Fall{3, 10, 1, 9}, Fall{5, 100, 1, 100}, Fall{10, 100, 30, 100},
          Fall{7, 30, 4, 30}, Fall{-4, 100, 1, 70}, Fall{99, 100, 30, 100}}) {
        int e = 0, l = 0;
        MutBereich(f.mut, f.n, e, l);
        EXPECT_EQ(e, f.erster) << f.mut << " " << f.n;
        EXPECT_EQ(l, f.letzter) << f.mut << " " << f.n;
    }
}

TEST(TrumpfWahl, DefaultPointDifferenceFollowsTheFactors) {
    TRegeln r = SchieberRegeln();
    for (int t = 0; t < 8; ++t) r.SchieberBewertung[t] = 1;
    EXPECT_EQ(PunktdifferenzVorgabe(r), 43);
    r.SchieberBewertung[4] = 3;
    r.SchieberBewertung[6] = 0;
    EXPECT_EQ(PunktdifferenzVorgabe(r), 43 * 9 / 7);
    for (int t = 0; t < 8; ++t) r.SchieberBewertung[t] = 0;
    EXPECT_EQ(PunktdifferenzVorgabe(r), -1000);
}

TEST(TrumpfWahl, BestCandidateByWinThenPointsThenDifference) {
    auto tabellen = std::make_unique<TErgebnisBloecke>();
    TErgebnisTabelle &sieg = tabellen->Chance, &delta = tabellen->Punkte, &punkte = tabellen->Einzel;
    for (int c = 1; c <= 9; ++c)
        for (int i = 1; i <= 4; ++i) sieg(c, i) = -1;
    // Slot 2: win 500 on average; slot 5: the same win with more points; slot 7: more difference only.
    const int werte[3][3] = {{2, 500, 40}, {5, 500, 60}, {7, 500, 60}};
    for (const auto& w : werte)
        for (int i = 1; i <= 4; ++i) {
            sieg(w[0], i) = i % 2 ? w[1] - 100 : w[1] + 100;
            punkte(w[0], i) = w[2];
            delta(w[0], i) = w[0] == 7 ? 30 : 10;
        }
    int slot = 0, p = 0, d = 0;
    EXPECT_EQ(SiegchanceAuswerten(false, sieg, delta, punkte, 4, slot, p, d), 500);
    EXPECT_EQ(slot, 7);
    EXPECT_EQ(p, 60);
    EXPECT_EQ(d, 30);
    // After a push only the collapsed first row counts: it has no sample here.
    EXPECT_EQ(SiegchanceAuswerten(true, sieg, delta, punkte, 4, slot, p, d), -1);
    EXPECT_EQ(slot, 0);
}

using Umgebung = TTestTrumpfWahlUmgebung;

struct Wahl {
    TRegeln regeln = SchieberRegeln();
    TTestSpielerDienste dienste;
    TTestSuchUhr uhr;
    Umgebung umg;
    TTrumpfWahlAuftrag auftrag;
    TTrumpfWahlErgebnis ergebnis;

    // Seat 1 deals: seat 2 is the first hand, seat 4 its partner.
    explicit Wahl(const std::array<std::string, 4>& haende) {
        auftrag.Situation = Schieber(Herz, haende, 2);
        auftrag.Situation.Geber = 1;
        auftrag.Situation.Trumpf = leer;
        auftrag.Sitz = 2;
        auftrag.Stichproben = 6;
        auftrag.Runde = 2;
    }
    bool Waehlen() {
        ZufallsStartwertSetzen(0);
        TTrumpfWahl wahl(dienste, uhr, regeln, umg);
        return wahl.Waehlen(auftrag, ergebnis);
    }
};

const std::array<std::string, 4> kHaende = {"H6 H7 H8 E6 E7 E8 K6 K7 K8", "HB H9 HA HK HD SA SK EA KA",
                                            "H10 E9 E10 EB ED K9 K10 KB KD", "S6 S7 S8 S9 S10 SB SD EK KK"};

TEST(TrumpfWahl, StoeckThatReachTheTargetMakeTheSuitAtOnce) {
    // Seat 2 holds the Herz Stöck: 20 points of the 1000.
    for (const int stand : {990, 980}) {
        Wahl w(kHaende);
        w.auftrag.MatchStand = {0, stand, 0, stand};
        EXPECT_TRUE(w.Waehlen()) << stand;
        EXPECT_EQ(w.ergebnis.Trumpf, Herz) << stand;
        EXPECT_TRUE(w.ergebnis.Modi.empty()) << stand;
        EXPECT_TRUE(w.umg.Geloggt("kann die Stöck weisen. => Trumpf = Herz")) << stand;
        EXPECT_EQ(w.umg.log.back(), "*");
    }
    Wahl knapp(kHaende);
    knapp.auftrag.MatchStand = {0, 979, 0, 979};
    knapp.Waehlen();
    EXPECT_FALSE(knapp.umg.Geloggt("kann die Stöck weisen. => Trumpf = Herz"));
}

TEST(TrumpfWahl, StrongHandMakesTrumpThePartnerAlwaysNamesOne) {
    Wahl w(kHaende);
    ASSERT_TRUE(w.Waehlen());
    EXPECT_EQ(w.ergebnis.Modi.size(), 8u);
    for (const auto& m : w.ergebnis.Modi) {
        EXPECT_GE(m.Chance, 0);
        EXPECT_LE(m.Chance, 1000);
    }
    EXPECT_LT(w.ergebnis.Trumpf, 8);
    EXPECT_TRUE(w.umg.Geloggt("VORHAND"));
    // The same deal gives the same choice.
    Wahl nochmal(kHaende);
    nochmal.Waehlen();
    EXPECT_EQ(nochmal.ergebnis.Trumpf, w.ergebnis.Trumpf);

    // After a push the partner (seat 4) must name a mode.
    Wahl g(kHaende);
    g.auftrag.Geschoben = true;
    g.auftrag.Sitz = 4;
    EXPECT_TRUE(g.Waehlen());
    EXPECT_LT(g.ergebnis.Trumpf, 8);
    EXPECT_TRUE(g.umg.Geloggt("GESCHOBEN"));
}

TEST(TrumpfWahl, ModesWithoutFactorAreNotTried) {
    Wahl w(kHaende);
    for (int t = 0; t < 8; ++t) w.regeln.SchieberBewertung[t] = t == obenabe || t == Schaufel ? 1 : 0;
    w.Waehlen();
    ASSERT_EQ(w.ergebnis.Modi.size(), 2u);
    EXPECT_EQ(w.ergebnis.Modi[0].Trumpf, Schaufel);
    EXPECT_EQ(w.ergebnis.Modi[1].Trumpf, obenabe);
}

TEST(TrumpfWahl, AStoppedChoiceEndsWithoutAMode) {
    Wahl w(kHaende);
    std::atomic<bool> halt{true};
    w.auftrag.Halt = &halt;
    EXPECT_FALSE(w.Waehlen());
    EXPECT_TRUE(w.ergebnis.Abgebrochen);
    EXPECT_EQ(w.ergebnis.Trumpf, leer);
    EXPECT_TRUE(w.umg.Geloggt("threadanhalten 4"));
}

TEST(TrumpfWahl, PushChanceFromTheScore) {
    Wahl w(kHaende);
    w.regeln.WeisenErlaubt = 0;
    TTrumpfWahl wahl(w.dienste, w.uhr, w.regeln, w.umg);
    int p1 = 0, p2 = 0;
    // A team already over the target wins every run.
    ProSitz<std::int32_t> stand = {0, 1200, 0, 1200};
    EXPECT_EQ(wahl.GeschobenSiegchance(3, stand, w.auftrag.Situation, p2, p1, 2), 100);
    EXPECT_EQ(p2, 1000);
    EXPECT_EQ(p1, 0);
    stand = {1200, 0, 1200, 0};
    EXPECT_EQ(wahl.GeschobenSiegchance(3, stand, w.auftrag.Situation, p2, p1, 2), 0);
    EXPECT_EQ(p1, 1000);
    // Even score: about even.
    stand = {0, 0, 0, 0};
    const int even = wahl.GeschobenSiegchance(3, stand, w.auftrag.Situation, p2, p1, 2);
    EXPECT_GE(even, 30);
    EXPECT_LE(even, 70);
    EXPECT_EQ(p1 + p2, 1000);
}

// The player's SollSiegP lets the push's chance draw its first round from the rounds played after
// a push, in the very choice that read it.
TEST(TrumpfWahl, PushChanceDrawsFromThePushedRoundsWhenTheSettingSaysSo) {
    // Every round in the statistics goes to the other team; after a push the trump makers take 257.
    auto statistik = std::make_shared<TRundenStatistik>();
    TStatRundenSatz verloren{}, geschoben{};
    for (int k = 0; k < 9; ++k) {
        verloren.Punkte[k][1] = 157 * (k + 1) / 9;
        geschoben.Punkte[k][0] = 257 * (k + 1) / 9;
    }
    statistik->Alle.assign(60, verloren);
    statistik->Geschoben.assign(60, geschoben);
    for (const bool soll : {false, true}) {
        SCOPED_TRACE(soll);
        Wahl w(kHaende);
        w.regeln.WeisenErlaubt = 0;
        w.regeln.Zielpunkte = 257;
        w.auftrag.Stichproben = 1;
        // Seat 2 leads for the opponents of seat 1: its thresholds apply only when so set.
        w.umg.werte["AlveraSchieber.CompiGegnerAuch"] = "1";
        w.umg.werte["AlveraSchieber.SollSiegP"] = soll ? "1" : "0";
        TSchieberDiensteKopie dienste;
        dienste.Statistik = statistik;
        dienste.Jetzt = 46000.5;
        ZufallsStartwertSetzen(0);
        TTrumpfWahl wahl(dienste, w.uhr, w.regeln, w.umg);
        wahl.Waehlen(w.auftrag, w.ergebnis);
        EXPECT_EQ(w.ergebnis.GeschobenChance, soll ? 100 : 0);
    }
}

TEST(TrumpfWahl, ThresholdsAreReadWithTheDefaultPlayerAndClamped) {
    Umgebung u;
    const TRegeln r = SchieberRegeln();
    u.werte["AlveraSchieber.VorhandPu_Eva_EinfacherSchieber"] = "12";
    u.werte["AlveraSchieber.VorhandMutEva_EinfacherSchieber"] = "40";
    TTrumpfWahlEinstellungen e = TrumpfWahlEinstellungenLesen(u, r, "Max_EinfacherSchieber", "Eva", true);
    EXPECT_EQ(e.Punktdifferenz, 12);
    EXPECT_EQ(e.VorhandMut, 10);
    EXPECT_EQ(e.Selbst, 75);
    // The built-in values where the settings do not apply.
    e = TrumpfWahlEinstellungenLesen(u, r, "Max_EinfacherSchieber", "Eva", false);
    EXPECT_EQ(e.Punktdifferenz, 43);
    EXPECT_EQ(e.VorhandMut, 5);
    EXPECT_EQ(e.GeschobenMut, 3);
}

TEST(TrumpfWahl, SearchShareIsStoredSmoothed) {
    // The clock stands still: every search does all its samples.
    struct Fall {
        const char* alt;
        const char* neu;
    };
    for (const Fall& f : {Fall{nullptr, "100"}, Fall{"-1", "100"}, Fall{"50", "55"}, Fall{"Unsinn", "100"}}) {
        Wahl w(kHaende);
        for (int t = 0; t < 8; ++t) w.regeln.SchieberBewertung[t] = t == Kreuz ? 1 : 0;
        if (f.alt) w.umg.werte["Schieber.PCPower"] = f.alt;
        w.Waehlen();
        EXPECT_EQ(w.umg.werte["Schieber.PCPower"], f.neu) << (f.alt ? f.alt : "none");
    }
}

TEST(TrumpfWahl, HopelessPartnerMakesTheDearestModeWithTheMostPoints) {
    // The opponents are over the target already: no sample gives the pushed-to team any hope.
    Wahl w(kHaende);
    for (int t = 0; t < 8; ++t) w.regeln.SchieberBewertung[t] = t == obeslalom || t == undeslalom ? 0 : 1;
    w.regeln.SchieberBewertung[Kreuz] = 2;
    w.regeln.SchieberBewertung[undenufe] = 2;
    w.auftrag.MatchStand = {1200, 0, 1200, 0};
    w.auftrag.Geschoben = true;
    w.auftrag.Sitz = 4;
    ASSERT_TRUE(w.Waehlen());
    for (const auto& m : w.ergebnis.Modi) EXPECT_EQ(m.Chance, 0);
    EXPECT_EQ(w.regeln.Bewertung(w.ergebnis.Trumpf), 2) << int(w.ergebnis.Trumpf);
}

TEST(TrumpfWahl, SeveralSureModesAreDecidedByTheCards) {
    // The own team is over the target: every mode wins for sure and none needs a point.
    const std::array<std::string, 4> haende = {"H6 H7 H8 E6 E7 E8 K6 K7 K8", "HB H9 HA H10 HD SA SK EA KA",
                                               "HK E9 E10 EB ED K9 K10 KB KD", "S6 S7 S8 S9 S10 SB SD EK KK"};
    for (const bool weis : {true, false}) {
        Wahl w(haende);
        w.regeln.WeisenErlaubt = weis;
        for (int t = 0; t < 8; ++t) w.regeln.SchieberBewertung[t] = t == Herz || t == Schaufel ? 1 : 0;
        w.auftrag.MatchStand = {0, 1200, 0, 1200};
        w.Waehlen();
        EXPECT_TRUE(w.umg.Geloggt("mehrere \"Sieg-Trümpfe\"")) << weis;
        EXPECT_EQ(w.umg.Geloggt("Untersuche deshalb Kartenqualität genauer."), weis);
        if (weis) {
            // Both sure modes were searched again; the one with more points for seat 2 is made.
            int herz = -1, schaufel = -1;
            for (const auto& z : w.umg.log) {
                if (z.rfind("Herz = ", 0) == 0) herz = std::stoi(z.substr(7));
                if (z.rfind("Schaufel = ", 0) == 0) schaufel = std::stoi(z.substr(11));
            }
            ASSERT_GE(herz, 0);
            ASSERT_GE(schaufel, 0);
            ASSERT_NE(herz, schaufel);
            const byte erwartet = herz > schaufel ? Herz : Schaufel;
            EXPECT_EQ(w.ergebnis.Trumpf, erwartet);
            EXPECT_TRUE(w.umg.Geloggt(std::string("Wir wählen ") + FarbName[erwartet] + "."));
        } else {
            // Without Weis the first sure mode stays.
            EXPECT_EQ(w.ergebnis.Trumpf, Herz);
        }
    }
}

// The round points the push chance's simulations are given.
struct AufzeichnendeDienste : TTestSpielerDienste {
    std::vector<int> punkte;
    void MatchSimulieren(int sitz, int runde, int laeufe, const TSpielSituation& w, int stand1, int stand2,
                         int zielpunkte, int& siege1, int& siege2) override {
        punkte.push_back(w.Punkte[sitz]);
        TTestSpielerDienste::MatchSimulieren(sitz, runde, laeufe, w, stand1, stand2, zielpunkte, siege1,
                                             siege2);
    }
};

// The push chance knows the seat's own hand only: whether another seat holds a better Weis does
// not change it.
TEST(TrumpfWahl, PushChanceReadsOnlyTheDecidingSeatsHand) {
    // Seat 1 holds three sequences of three; seat 4 a sequence of seven in the first deal, and
    // nobody else a Weis in the second.
    const std::array<std::array<std::string, 4>, 2> deals = {
        kHaende, std::array<std::string, 4>{"H6 H7 H8 E6 E7 E8 K6 K7 K8", "HB H9 HA S6 S8 SD E9 EB KK",
                                            "H10 HK SA S7 S9 E10 ED K9 KB", "HD SK EA KA SB S10 EK K10 KD"}};
    int chance[2] = {}, anteil[2] = {};
    for (int d = 0; d < 2; ++d) {
        Wahl w(deals[d]);
        AufzeichnendeDienste dienste;
        TTrumpfWahl wahl(dienste, w.uhr, w.regeln, w.umg);
        int p1 = 0, p2 = 0;
        ZufallsStartwertSetzen(3);
        chance[d] = wahl.GeschobenSiegchance(3, {0, 300, 0, 300}, w.auftrag.Situation, p2, p1, 1);
        anteil[d] = p1;
        ASSERT_FALSE(dienste.punkte.empty());
        // Its own Weis counts in every simulated round.
        for (const int p : dienste.punkte) EXPECT_GE(p, 60);
    }
    EXPECT_EQ(chance[0], chance[1]);
    EXPECT_EQ(anteil[0], anteil[1]);
}

TEST(TrumpfWahl, PushStatisticsAreCheckedBeforeTheyAreDrawnFrom) {
    struct Zaehler : Umgebung {
        std::map<std::string, int> n;
        std::optional<int> GeschobenZaehler(const std::string&, const std::string& modus) override {
            const auto it = n.find(modus);
            return it == n.end() ? std::nullopt : std::optional<int>(it->second);
        }
    };
    // Seat 4 has the best Weis. Ecken carries a factor beyond ten and an absurd count; Herz a
    // negative one; Kreuz has no factor whatever its count.
    Wahl w(kHaende);
    for (int t = 0; t < 8; ++t) w.regeln.SchieberBewertung[t] = 0;
    w.regeln.SchieberBewertung[Herz] = 1;
    w.regeln.SchieberBewertung[Ecken] = 12;
    Zaehler z;
    z.n = {{"Herz", -5}, {"Ecken", 2000000000}, {"Kreuz", 2000000000}};
    AufzeichnendeDienste d;
    TTrumpfWahl wahl(d, w.uhr, w.regeln, z);
    int p1 = 0, p2 = 0;
    ZufallsStartwertSetzen(3);
    // The trump is not made yet: the Weis are found all the same.
    ASSERT_EQ(w.auftrag.Situation.Trumpf, leer);
    std::int32_t summe = 0;
    TSpielSituation mitTrumpf = w.auftrag.Situation;
    mitTrumpf.Trumpf = obenabe;
    const int weis = WeisPunkteVonSpieler(mitTrumpf, w.regeln, summe, 4, false);
    ASSERT_GT(weis, 0);
    const int chance = wahl.GeschobenSiegchance(3, {0, 0, 0, 0}, w.auftrag.Situation, p2, p1, 4);
    EXPECT_GE(chance, 0);
    EXPECT_LE(chance, 100);
    EXPECT_EQ(p1 + p2, 1000);
    // Every deal drew Ecken: one simulation, with the Weis at its full factor.
    ASSERT_EQ(d.punkte.size(), 1u);
    EXPECT_EQ(d.punkte[0], weis * 12);
}

}  // namespace
