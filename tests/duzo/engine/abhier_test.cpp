#include <gtest/gtest.h>

#include "tests/duzo/engine/tischtest_hilfe.h"

using namespace duzo;

using tischtest::TTestUmgebung;

namespace {

class VerlaufUmgebung : public TTestUmgebung {
  public:
    int Zeile = 0;
    int VerlaufObersteZeile() override { return Zeile; }
};

struct AbHierTest : ::testing::Test {
    VerlaufUmgebung umg;
    TTisch tisch{umg};
    void SetUp() override {
        tischtest::Starten(tisch, AlveraSchieber, 21);
        tischtest::Spielen(tisch, 1);
        ASSERT_EQ(tisch.TischStatus, WarteAufGeben);
    }
};

TEST_F(AbHierTest, NachDerRundeZurueckZumDrittenStichNimmtDiePunkteZurueck) {
    const ProSitz<std::int32_t> vorher = tisch.MatchStandVorRunde;
    umg.Zeile = 2;
    tisch.Button5Click();
    EXPECT_EQ(tisch.TischStatus, Im_Spiel);
    EXPECT_FALSE(tisch.WeiterAngefordert);
    EXPECT_EQ(tisch.Spiel.KartenGespielt, 8);
    EXPECT_EQ(tisch.Spiel.StichNr, 3);
    EXPECT_EQ(tisch.MatchStand[1], vorher[1]);
    EXPECT_EQ(tisch.MatchStand[2], vorher[2]);
    EXPECT_TRUE(tisch.TischIstLeer());
    EXPECT_TRUE(tisch.Timer1.Enabled);
    // The round is played again from there.
    tischtest::Spielen(tisch, 1);
    EXPECT_EQ(tisch.TischStatus, WarteAufGeben);
    EXPECT_EQ(tisch.Runde, 1);
}

TEST_F(AbHierTest, ErsterStichFragtObNeuVerteiltWird) {
    const TSpielSituation start = tisch.RundenStart[0];
    umg.Zeile = 0;
    umg.Antwort = false;
    tisch.Button5Click();
    ASSERT_EQ(umg.Fragen.size(), 1u);
    EXPECT_EQ(umg.Fragen[0], "Soll das Spiel noch einmal verteilt werden?");
    EXPECT_EQ(tisch.TischStatus, Im_Spiel);
    EXPECT_EQ(tisch.Spiel.KartenGespielt, 0);
    EXPECT_EQ(tisch.Runde, 1);

    // Yes: the same cards again under the same round number.
    tischtest::Spielen(tisch, 1);
    umg.Antwort = true;
    tisch.Button5Click();
    EXPECT_EQ(tisch.Runde, 1);
    EXPECT_EQ(tisch.TischStatus, NachRunde2PlOrdnen);
    tisch.BefehleAbarbeiten();
    tisch.Timer1Timer();
    tisch.BefehleAbarbeiten();
    EXPECT_EQ(tisch.Spiel.Geber, start.Geber);
    for (int s = 1; s <= 4; ++s)
        for (int i = 1; i <= 9; ++i)
            EXPECT_TRUE(KarteGleich(tisch.Spiel.Hand[s][i], start.Hand[s][i])) << s << i;
}

}  // namespace
