// Autoplay plays seat 1 through the same handlers as the human's clicks.

#include <gtest/gtest.h>

#include "duzo/table/autoplay.h"
#include "duzo/table/mauseingabe.h"
#include "tests/duzo/table/tischumgebung_testhilfe.h"

using namespace duzo;
using namespace duzo::table;

namespace {

// Runs the table without a window: the tests call the command queue and both timer handlers
// themselves, so a whole match passes inside one loop. The members refer to one another, so the
// environment must stay declared before the table, and the table before the mouse input and
// autoplay built on it. Tests that need time to pass advance the environment's clock by hand
// before calling a handler.
struct AutoplayFixture : ::testing::Test {
    tischtest::TNetzUmgebung umg;
    TTisch tisch{umg};
    TMausEingabe maus{tisch};
    TAutoplay autoplay{tisch, maus};

    // The timers as the window runs them: the main timer when on, the autoplay timer beside it.
    // Stops when the state is reached or nothing moves any more.
    bool Laufen(status ziel, int schritteMax = 200000) {
        for (int i = 0; i < schritteMax; ++i) {
            tisch.BefehleAbarbeiten();
            // Tested after the commands but before the timers: a target already reached returns
            // without a timer step, while a state that comes and goes within one pair of timer
            // calls is missed.
            if (tisch.TischStatus == ziel) return true;
            if (tisch.autoplaytimer.Enabled) autoplay.autoplaytimerTimer();
            // While the autoplay timer is on, the early exit below is not taken, so a table that
            // hangs ends at schritteMax.
            if (tisch.Timer1.Enabled)
                tisch.Timer1Timer();
            else if (!tisch.autoplaytimer.Enabled && tisch.Warteschlange.empty())
                return false;
        }
        return false;
    }
};

TEST_F(AutoplayFixture, PlaysAWholeSchieberMatchForSeatOne) {
    tischtest::Starten(tisch, AlveraSchieber, 21);
    autoplay.Autoplay1Click();
    EXPECT_TRUE(tisch.Autoplay1);
    EXPECT_TRUE(tisch.autoplaytimer.Enabled);
    ASSERT_TRUE(Laufen(Spiel_beendet)) << StatusName(tisch.TischStatus) << " Runde " << tisch.Runde;
    EXPECT_GT(tisch.Runde, 1);
    EXPECT_TRUE(std::max(tisch.MatchStand[1], tisch.MatchStand[2]) >= tisch.Regeln.Zielpunkte ||
                tisch.MatchEntschieden)
        << tisch.MatchStand[1] << ":" << tisch.MatchStand[2];
}

TEST_F(AutoplayFixture, WaitsForTheHumanAfterARoundWhenResultsAreShown) {
    tischtest::Starten(tisch, Differenzler, 8);
    autoplay.ResultatZeigen = true;
    autoplay.Autoplay1Click();
    ASSERT_TRUE(Laufen(WarteAufGeben));
    // The clock moves on by 50 × 100 = 5000 in all, so elapsed time alone must not end the wait.
    for (int i = 0; i < 50; ++i) {
        umg.Uhr += 100;
        autoplay.autoplaytimerTimer();
    }
    EXPECT_EQ(tisch.TischStatus, WarteAufGeben);
    autoplay.ResultatZeigen = false;
    umg.Uhr += 100;
    autoplay.autoplaytimerTimer();
    EXPECT_NE(tisch.TischStatus, WarteAufGeben);
}

TEST_F(AutoplayFixture, DifferenzlerEstimateIsTypedIntoTheEntryField) {
    tischtest::Starten(tisch, Differenzler, 8);
    autoplay.Autoplay1Click();
    ASSERT_TRUE(Laufen(Warte_auf_Eingabe));
    ASSERT_TRUE(Laufen(Im_Spiel));
    // Integer division rounds down: a recommendation of 40 to 45 would give 42.
    const int mitte = (tisch.Diff().EmpfohlenVon + tisch.Diff().EmpfohlenBis) / 2;
    EXPECT_EQ(umg.SchaetzungsFeld, std::to_string(mitte));
    EXPECT_EQ(tisch.Diff().Ansage[1], mitte);
}

TEST_F(AutoplayFixture, SwitchedOffTheChosenCardIsStillPlayed) {
    tischtest::Starten(tisch, Differenzler, 8);
    autoplay.Autoplay1Click();
    // Laufen would not do here: it calls Timer1Timer straight after autoplay, and that could play
    // the card before the state is seen. This loop looks again between the two.
    for (int i = 0; i < 100000 && tisch.TischStatus != SpielerIn1Gibt; ++i) {
        tisch.BefehleAbarbeiten();
        autoplay.autoplaytimerTimer();
        if (tisch.TischStatus == SpielerIn1Gibt) break;
        if (tisch.Timer1.Enabled) tisch.Timer1Timer();
    }
    ASSERT_EQ(tisch.TischStatus, SpielerIn1Gibt);
    autoplay.Autoplay1Click();
    EXPECT_FALSE(tisch.autoplaytimer.Enabled);
    const int gespielt = tisch.Spiel.KartenGespielt;
    tisch.Timer1Timer();
    EXPECT_GT(tisch.Spiel.KartenGespielt, gespielt);
}

// Plusminus has its computer player: autoplay lays seat 1's card as in every other kind.
TEST_F(AutoplayFixture, PlusminusSeat1GetsItsCard) {
    tischtest::Starten(tisch, WenigerMehr, 4);
    autoplay.Autoplay1Click();
    for (int i = 0; i < 20000; ++i) {
        tisch.BefehleAbarbeiten();
        // Leaves before autoplay can act on seat 1's turn, so that the single call after the loop
        // has to choose the card.
        if (tisch.TischStatus == Im_Spiel && tisch.Spiel.AmZug == 1 && !tisch.Timer1.Enabled) break;
        autoplay.autoplaytimerTimer();
        if (tisch.Timer1.Enabled) tisch.Timer1Timer();
    }
    ASSERT_EQ(tisch.TischStatus, Im_Spiel);
    ASSERT_EQ(tisch.Spiel.AmZug, 1);
    umg.Uhr += 500;
    autoplay.autoplaytimerTimer();
    EXPECT_EQ(tisch.TischStatus, SpielerIn1Gibt);
}

}  // namespace
