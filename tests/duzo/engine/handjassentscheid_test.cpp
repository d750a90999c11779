// Handjass with sitting out allowed: the four answers from the seat to move on, who plays the
// round after them (two or more play, one plays alone, nobody), the status text, the blanked
// seats in play, and the remote answer that only its own line may give for the current round.
#include <gtest/gtest.h>

#include "tests/duzo/engine/tischtest_hilfe.h"

using namespace duzo;

namespace {

// The computer seats answer by a fixed list; the human answers through the table's routine.
class TUmgebung : public tischtest::TTestUmgebung {
  public:
    ProSitz<bool> Antwort{{true, true, true, true}};
    int Gefragt = 0;
    bool HandjassMitspielen(TTisch&, int sitz) override {
        ++Gefragt;
        return Antwort[sitz];
    }
};

THandjass& ArtVon(TTisch& tisch) {
    return tisch.Arten.Objekt<THandjass>(Handjass);
}

// Deals the first round and ticks until seat 1 is asked (the computer seats before him have
// answered by then).
bool BisSitz1Gefragt(TUmgebung& umg, TTisch& tisch) {
    ArtVon(tisch).AussetzenVerboten = false;
    umg.Uhrsamen = 3;
    tischtest::Starten(tisch, Handjass, 3);
    for (int i = 0; i < 5000; ++i) {
        tisch.BefehleAbarbeiten();
        const int s = tisch.TischStatus;
        if (s >= HandjassJA1 && s <= HandjassJA4 && (tisch.Spiel.AmZug + s - HandjassJA1 - 1) % 4 + 1 == 1)
            return true;
        tisch.Timer1Timer();
    }
    ADD_FAILURE() << "seat 1 never asked: " << StatusName(tisch.TischStatus);
    return false;
}

class HandjassEntscheid : public ::testing::Test {
  protected:
    THandjass& Art() { return ArtVon(tisch); }
    void BisSitz1Gefragt() { ASSERT_TRUE(::BisSitz1Gefragt(umg, tisch)); }
    TUmgebung umg;
    TTisch tisch{umg};
};

TEST_F(HandjassEntscheid, ZweiOderMehrSpielenDieAussteigerSindLeer) {
    umg.Antwort = {{true, false, true, true}};
    BisSitz1Gefragt();
    EXPECT_GE(tisch.TischStatus, HandjassJA1);
    // The human's second click is no second answer.
    Art().EntscheidSenden(tisch, tisch.Runde, 1, false);
    Art().EntscheidSenden(tisch, tisch.Runde, 1, true);
    for (int i = 0; i < 50 && tisch.TischStatus != Im_Spiel; ++i) tisch.Timer1Timer();
    ASSERT_EQ(tisch.TischStatus, Im_Spiel);
    EXPECT_EQ(umg.Gefragt, 3);
    EXPECT_EQ(Art().EntscheidDerRunde(tisch, 1), 0);
    EXPECT_EQ(tisch.SpieltMit[1], 0);
    EXPECT_EQ(tisch.SpieltMit[2], 0);
    EXPECT_EQ(tisch.SpieltMit[3], 1);
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(tisch.Spiel.Hand[2][i].Punktwert, 0);
        EXPECT_EQ(tisch.Spiel.Hand[2][i].Staerke[Herz], -1);
    }
    EXPECT_TRUE(tisch.SpieltMit[tisch.Spiel.AmZug]) << "the first card comes from a seat that plays";
    // From the seat to move on, each as " name JA," / " NEIN,", no final comma.
    const std::string text = tisch.StatusBox;
    EXPECT_EQ(text.front(), ' ');
    EXPECT_NE(text.back(), ',');
    EXPECT_NE(text.find(" " + tisch.Name(1) + " NEIN"), std::string::npos) << text;
    EXPECT_NE(text.find(" " + tisch.Name(3) + " JA"), std::string::npos) << text;
    // The round is played out by the three others; the blanked seats take nothing.
    tischtest::Spielen(tisch, 1);
    EXPECT_EQ(tisch.Spiel.Punkte[1], 0);
    EXPECT_EQ(tisch.Spiel.Punkte[2], 0);
}

// While the human is asked, the dealing program prepares the next round's deal; a table that
// does not deal (offline without the trump thread) leaves it.
TEST(HandjassEntscheide, WaehrendSitz1GefragtIstDieNaechsteVerteilungBereit) {
    for (const bool erlaubt : {false, true}) {
        TUmgebung umg;
        TTisch tisch{umg};
        ASSERT_TRUE(BisSitz1Gefragt(umg, tisch));
        tisch.TrumpfThreadErlaubt = erlaubt;
        tisch.Timer1Timer();
        EXPECT_EQ(tisch.Geber.Verteilungen.LetzteErzeugtRunde == tisch.Runde + 1, erlaubt) << erlaubt;
        EXPECT_GE(tisch.TischStatus, HandjassJA1) << "the answer is still awaited";
        EXPECT_LE(tisch.TischStatus, HandjassJA4);
    }
}

TEST(HandjassEntscheide, EinerSpieltAlleinOderKeiner) {
    for (const bool einer : {true, false}) {
        TUmgebung umg;
        TTisch tisch{umg};
        umg.Antwort = {{false, false, einer, false}};
        ASSERT_TRUE(BisSitz1Gefragt(umg, tisch));
        ArtVon(tisch).EntscheidSenden(tisch, tisch.Runde, 1, false);
        for (int i = 0; i < 50 && tisch.TischStatus >= HandjassJA1 && tisch.TischStatus <= HandjassJA4; ++i)
            tisch.Timer1Timer();
        int spieler = 0;
        for (int s = 1; s <= 4; ++s) spieler += tisch.SpieltMit[s];
        EXPECT_EQ(spieler, 1) << einer;
        // One yes: that seat; nobody: the seat before the seat to move.
        const int allein = einer ? 3 : (tisch.Spiel.AmZug == 1 ? 4 : tisch.Spiel.AmZug - 1);
        EXPECT_EQ(tisch.SpieltMit[allein], 1) << einer;
        EXPECT_EQ(tisch.Spiel.Punkte[allein], 157) << einer;
        EXPECT_EQ(tisch.Spiel.KartenGespielt, 0) << "no card is played";
        EXPECT_GE(tisch.TischStatus, Punktenachtrag);
    }
}

TEST_F(HandjassEntscheid, FremderEntscheidNurVomEigenenSitzUndFuerDieseRunde) {
    BisSitz1Gefragt();
    // Nobody has answered yet, as at a table whose seats all sit at other programs.
    Art().Entscheide = {};
    const int runde = tisch.Runde;
    struct Fall {
        int linie, runde, sitz;
        bool angenommen;
    } faelle[] = {
        {2, runde, 3, false},                            // another seat's name
        {3, runde - 1, 3, false},                        // an old round
        {3, runde + 1, 3, false},                        // a future round
        {3, runde, 9, false},                            // no seat
        {3, runde, 3, true},      {3, runde, 3, false},  // once per round
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Art().FremderEntscheid(tisch, f.linie, f.runde, f.sitz, false), f.angenommen)
            << f.linie << "/" << f.runde << "/" << f.sitz;
}

}  // namespace
