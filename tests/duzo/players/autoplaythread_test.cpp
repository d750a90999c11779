/*
 * Exercises the hand-over of a card or trump choice from a worker thread to the table. Starten
 * computes the answer for one round, Abwarten lets the worker finish, and Abholen fetches the
 * answer only for the same round. Time is passed in as plain milliseconds, so the delays are
 * tested without a real clock.
 */
#include "duzo/players/autoplaythread.h"

#include <gtest/gtest.h>

#include <atomic>

#include "duzo/engine/zufall.h"

namespace duzo::players {
namespace {

TEST(AutoplayThread, ErsteAnfrageWartetDerFertigeThreadWecktDenTisch) {
    TAutoplayThread a;
    std::atomic<int> geweckt = 0;
    byte t = 0;
    EXPECT_FALSE(a.Abholen(3, 1000, false, t));
    EXPECT_TRUE(a.TischWartet());
    // The counter is atomic because the wake callback may run on the worker; Abwarten must not
    // return before it has run.
    a.Starten(
        TSpielSituation{}, 3, [](const TSpielSituation&) { return static_cast<byte>(Kreuz); },
        [&] { ++geweckt; });
    a.Abwarten();
    EXPECT_EQ(geweckt, 1);
    EXPECT_TRUE(a.Abholen(3, 1030, false, t));
    EXPECT_EQ(t, Kreuz);
    EXPECT_FALSE(a.TischWartet());
}

TEST(AutoplayThread, AntwortEinerAnderenRundeZaehltNicht) {
    TAutoplayThread a;
    a.Starten(TSpielSituation{}, 2, [](const TSpielSituation&) { return static_cast<byte>(Herz); }, {});
    a.Abwarten();
    byte t = 0;
    EXPECT_FALSE(a.Abholen(3, 0, false, t));
    EXPECT_EQ(t, leer);
}

// B-mode: asked 500 ms after the first request, the answer waits between 1000 and 3499 ms more;
// the table asks again from its timer, nothing sleeps.
TEST(AutoplayThread, BModusHaeltDieAntwortZurueckOhneZuSchlafen) {
    TAutoplayThread a;
    byte t = 0;
    EXPECT_FALSE(a.Abholen(5, 10'000, true, t));
    a.Starten(TSpielSituation{}, 5, [](const TSpielSituation&) { return static_cast<byte>(obenabe); }, {});
    a.Abwarten();
    // Seeded after the worker has finished and before the first fetch that can find the answer, so
    // a delay drawn there repeats from run to run.
    ZufallsStartwertSetzen(1);
    EXPECT_FALSE(a.Abholen(5, 10'500, true, t)) << "held back";
    std::uint32_t jetzt = 10'500;
    while (!a.Abholen(5, jetzt, true, t)) jetzt += 10;
    EXPECT_GE(jetzt - 10'500, 1000u);
    EXPECT_LT(jetzt - 10'500, 3500u);
    EXPECT_EQ(t, obenabe);
}

TEST(AutoplayThread, NachDreiSekundenSofort) {
    TAutoplayThread a;
    byte t = 0;
    EXPECT_FALSE(a.Abholen(1, 0, true, t));
    a.Starten(TSpielSituation{}, 1, [](const TSpielSituation&) { return static_cast<byte>(Ecken); }, {});
    a.Abwarten();
    // Exactly 3000 ms after the request at time 0 the answer comes on the first try, even in
    // B-mode.
    EXPECT_TRUE(a.Abholen(1, 3000, true, t));
    EXPECT_EQ(t, Ecken);
}

}  // namespace
}  // namespace duzo::players
