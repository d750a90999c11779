// The seats: a computer player plugged into one seat, or into the whole table, answers for
// exactly those seats; the order of the card sources (a card chosen ahead before the computer).
#include <gtest/gtest.h>

#include <set>

#include "duzo/engine/ersatzspieler.h"
#include "duzo/engine/regeln.h"
#include "tests/duzo/engine/tischtest_hilfe.h"

using namespace duzo;

namespace {

// A player that plays the last legal card and names Kreuz as trump, noting each seat it served.
class LetzteKarteSpieler : public TErsatzSpieler {
  public:
    std::set<int> Karten, Trumpf;
    int ComputerKarteWaehlen(const TSpielSituation& s, const TRegeln& r) override {
        Karten.insert(s.AmZug);
        const TKartenListe liste = ErlaubteKarten(s, r);
        return liste.Anzahl > 0 ? liste.Karten[liste.Anzahl - 1] : 0;
    }
    bool SchieberTrumpfWaehlen(const TSpielSituation&, int sitz, bool, const ProSitz<std::int32_t>&,
                               byte& trumpf) override {
        Trumpf.insert(sitz);
        trumpf = Kreuz;
        return true;
    }
};

TEST(Sitze, EinSpielerAnEinemSitzSpieltNurDiesenSitz) {
    tischtest::TTestUmgebung umg;
    TTisch tisch{umg};
    LetzteKarteSpieler spieler;
    tisch.Sitze.Computer(3).SpielerSetzen(&spieler);
    tischtest::Starten(tisch, AlveraSchieber, 5);
    tischtest::Spielen(tisch, 2);
    EXPECT_EQ(spieler.Karten, (std::set<int>{3}));
    // Seat 3 made trump in one of the two rounds only if it was first hand or pushed to.
    for (int s : spieler.Trumpf) EXPECT_EQ(s, 3);
}

TEST(Sitze, DerSpielerDesTischesSpieltAlleComputerSitze) {
    tischtest::TTestUmgebung umg;
    TTisch tisch{umg};
    LetzteKarteSpieler spieler;
    tisch.ComputerSpielerSetzen(spieler);
    tischtest::Starten(tisch, Molotow, 9);
    tischtest::Spielen(tisch, 1);
    // Seat 1 is the human (the test driver clicks his cards); the last trick's card is laid
    // without asking.
    EXPECT_EQ(spieler.Karten, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(tisch.TischStatus, WarteAufGeben);
}

TEST(Sitze, VorgemerkteKarteGehtDemComputerVorUndGiltNurEinmal) {
    tischtest::TTestUmgebung umg;
    TTisch tisch{umg};
    LetzteKarteSpieler spieler;
    tisch.ComputerSpielerSetzen(spieler);
    tischtest::Starten(tisch, Molotow, 4);
    for (int i = 0; i < 50 && !(tisch.TischStatus == Im_Spiel && tisch.Spiel.AmZug != 1); ++i)
        tischtest::Spielen(tisch, 1, 1);
    ASSERT_EQ(tisch.TischStatus, Im_Spiel);
    const int sitz = tisch.Spiel.AmZug;
    ASSERT_NE(sitz, 1);
    const TKartenListe liste = ErlaubteKarten(tisch.Spiel, tisch.RegelnAktuell());
    ASSERT_GT(liste.Anzahl, 0);
    const TKarte gewaehlt = tisch.Spiel.Hand[sitz][liste.Karten[0]];
    tisch.VorgemerkteKarten[sitz] = gewaehlt;
    tisch.VorgemerktFuerStich = tisch.Spiel.StichNr;
    spieler.Karten.clear();
    tisch.Timer1Timer();
    EXPECT_TRUE(spieler.Karten.empty());
    EXPECT_TRUE(KarteGleich(tisch.TischKarten[sitz], gewaehlt));
    EXPECT_EQ(tisch.VorgemerkteKarten[sitz].Farbe, leer);
}

}  // namespace
