/*
 * Drives a table through state changes and checks what each one leaves behind. A call to set_state
 * passes a caller number and the new state; a real change is written to the ring and to the
 * move-to-front list, then the hook runs and sets off side effects such as timers and saving the
 * cards. The counters let the tests tell a change from a mere hook run. Building the table already
 * counts as the first change, so later counts include it.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/duzo/engine/tischtest_hilfe.h"

using namespace duzo;

using tischtest::TTestUmgebung;

namespace {

// The environment is declared before the table because the table is built from a reference to it.
// Each test gets a fresh pair, so counters and ring start anew.
struct TischStatusTest : ::testing::Test {
    TTestUmgebung umg;
    TTisch tisch{umg};
};

TEST(TischStatusNamen, SindSoGeschriebenWieDieLogsSieKennen) {
    const std::pair<int, const char*> faelle[] = {
        {0, "ReplayMode"},          {1, "Spiel_beendet"},          {10, "Im_Spiel"},
        {18, "statusNimmvomtisch"}, {42, "_WarteAufTurnierSpiel"}, {61, "KarteGepostet"},
        {85, "KeinStatus"},         {101, "StartStatus"},          {103, "Dummy"},
    };
    for (const auto& [wert, name] : faelle) EXPECT_STREQ(StatusName(wert), name) << wert;
    // 103 is the highest number with a name above; one past it and a negative number both give the
    // placeholder instead of reading outside the names.
    EXPECT_STREQ(StatusName(104), "?");
    EXPECT_STREQ(StatusName(-1), "?");
}

TEST_F(TischStatusTest, ErsterStatusIstStartStatusOhneHook) {
    EXPECT_EQ(tisch.TischStatus, StartStatus);
    EXPECT_EQ(tisch.HookZaehler, 0);
    EXPECT_EQ(tisch.StatusRingIndex, 1);
    EXPECT_EQ(tisch.StatusRing.Status[1], StartStatus);
    EXPECT_EQ(tisch.laststates[1], StartStatus);
    EXPECT_EQ(tisch.laststates[2], KeinStatus);
}

TEST_F(TischStatusTest, GleicherStatusIstStill) {
    tisch.set_state(10, Im_Spiel);
    const auto zaehler = tisch.StatusWechselZaehler;
    const auto hook = tisch.HookZaehler;
    const auto index = tisch.StatusRingIndex;
    tisch.set_state(11, Im_Spiel);
    EXPECT_EQ(tisch.StatusWechselZaehler, zaehler);
    EXPECT_EQ(tisch.HookZaehler, hook);
    EXPECT_EQ(tisch.StatusRingIndex, index);
    // The repeated call came from 11, yet 10 stays: the caller is noted for real changes.
    EXPECT_EQ(tisch.LetzterAufrufer, 10);
    // Forced, the hook runs again without a change of state.
    tisch.BeiStatusWechsel(Im_Spiel, true);
    EXPECT_EQ(tisch.HookZaehler, hook + 1);
    EXPECT_EQ(tisch.StatusWechselZaehler, zaehler);
}

TEST_F(TischStatusTest, UebersprungenerHookLaeuftBeimNaechstenGleichenStatus) {
    // The third argument skips the hook while the state itself is stored. The next call with the
    // same state is then no change, but it makes up for the missing hook.
    tisch.set_state(20, Fertig, true);
    EXPECT_EQ(tisch.HookZaehler, 0);
    tisch.set_state(21, Fertig);
    EXPECT_EQ(tisch.HookZaehler, 1);
    EXPECT_EQ(tisch.LetzterHookStatus, Fertig);
}

TEST_F(TischStatusTest, RingLaeuftVonEinsBisZwanzigUndUeberschreibtDenAeltesten) {
    for (int i = 0; i < 45; ++i) {
        // The two states alternate and the first differs from the start state, so each of the 45
        // calls is a real change.
        tisch.set_state(100 + i, i % 2 ? Im_Spiel : statusNimmvomtisch);
        EXPECT_GE(tisch.StatusRingIndex, 1);
        EXPECT_LE(tisch.StatusRingIndex, 20);
    }
    // 46 changes in all: the newest sits in slot 46 mod 20 = 6.
    EXPECT_EQ(tisch.StatusRingIndex, 6);
    EXPECT_EQ(tisch.StatusRing.Aufrufer[6], 144);
    // Change n has caller 98 + n. The slot after the newest holds the oldest kept entry, change
    // 27, hence 125.
    EXPECT_EQ(tisch.StatusRing.Aufrufer[7], 125);
    EXPECT_EQ(tisch.StatusWechselZaehler, 46);
    const std::string text = tisch.StatusVerlaufText();
    EXPECT_EQ(text.rfind("statusNimmvomtisch-144-", 0), 0u) << text;
    EXPECT_NE(text.find("laststates[]"), std::string::npos);
}

TEST_F(TischStatusTest, LaststatesIstEineMoveToFrontListe) {
    // 21 distinct states after the start state: the start state falls out.
    for (int s = 0; s < 21; ++s) tisch.set_state(1, static_cast<status>(s));
    EXPECT_EQ(tisch.laststates[1], 20);
    // Slot k holds state 21 - k here, so the last slot has 1, and state 0 has dropped out along
    // with the start state.
    EXPECT_EQ(tisch.laststates[20], 1);
    for (byte s : tisch.laststates) EXPECT_NE(s, StartStatus);
    // Re-entering one moves it to the front and keeps every other.
    tisch.set_state(1, static_cast<status>(5));
    EXPECT_EQ(tisch.laststates[1], 5);
    EXPECT_EQ(tisch.laststates[2], 20);
    // State 5 stood in slot 16. Taking it to the front shifts slots 1 to 15 down by one, so 6
    // moves from 15 to 16 while 4 stays in 17.
    EXPECT_EQ(tisch.laststates[16], 6);
    EXPECT_EQ(tisch.laststates[17], 4);
    EXPECT_EQ(tisch.laststates[20], 1);
}

TEST_F(TischStatusTest, PunktenachtragSchreibtDieKartenEinmal) {
    tisch.set_state(1, Punktenachtrag);
    tisch.set_state(2, Punktenachtrag);
    EXPECT_EQ(umg.KartenSpeichernAnzahl, 1);
}

TEST_F(TischStatusTest, SpielendeMeldetStopUndStartetDenAbbruchtimerNurOnline) {
    tisch.set_state(1, Spiel_beendet);
    EXPECT_FALSE(tisch.SpielBeendetTimer.Enabled);
    // Another state has to come between, since entering Spiel_beendet twice in a row would not run
    // the hook again.
    tisch.set_state(1, Fertig);
    umg.Online = true;
    tisch.set_state(1, Spiel_beendet);
    EXPECT_TRUE(tisch.SpielBeendetTimer.Enabled);
}

TEST_F(TischStatusTest, StichAutomatischReinStelltDenTimer) {
    tisch.StichAutoRein = true;
    tisch.VomTischNehmenZeit = 400;
    tisch.set_state(1, statusNimmvomtisch);
    EXPECT_TRUE(tisch.automatischstichreintimer.Enabled);
    EXPECT_EQ(tisch.automatischstichreintimer.Interval, 400u);
}

TEST_F(TischStatusTest, CoiffeurStatusWirdGemerkt) {
    tisch.set_state(1, Coiffeur3);
    tisch.set_state(1, Im_Spiel);
    EXPECT_EQ(tisch.LetzterCoiffeurStatus, Coiffeur3);
}

TEST_F(TischStatusTest, ZeitlimiteStempeltDenHookLauf) {
    tisch.TurnierZeitlimite = true;
    tisch.Spiel.AmZug = 1;
    tisch.Spiel.KartenGespielt = 5;
    tisch.set_state(1, Im_Spiel);
    EXPECT_TRUE(tisch.turniertimer.Enabled);
    EXPECT_EQ(tisch.TurnierZeitLimit, 7000);
    // The stamp is the hook count of the run that started the timer, so it is compared after that
    // run has been counted.
    EXPECT_EQ(tisch.TurnierTimerStempel, tisch.HookZaehler);
    tisch.set_state(1, Fertig);
    EXPECT_FALSE(tisch.turniertimer.Enabled);
}

}  // namespace
