/*
 * Checks a timer in three situations: ticked by the test through Tick, ticking in a running Qt
 * event loop, and held still by the by-hand switch. Each callback counts its ticks in a local
 * variable, which the test then compares with an exact number. The switch is set on the class and
 * not on one timer, so the test that turns it on also turns it off.
 */
#include "platform/timer.h"
#include "tests/platform/testumgebung.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

using namespace platform;

using platform::Timer;

TEST(Timer, HandTickRunsTheCallbackOnlyWhileEnabled) {
    Timer t(250);
    int ticks = 0;
    t.OnTimer = [&] { ++ticks; };
    EXPECT_FALSE(t.Enabled());
    t.Tick();
    EXPECT_EQ(ticks, 0);
    t.SetEnabled(true);
    t.Tick();
    t.Tick();
    EXPECT_EQ(ticks, 2);
    t.SetInterval(30);
    EXPECT_EQ(t.Interval(), 30u);
    t.SetEnabled(false);
    t.Tick();
    EXPECT_EQ(ticks, 2);
}

TEST(Timer, TicksByItselfInTheApplicationsEventLoop) {
    TestAnwendung app;
    QEventLoop loop;
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);  // only stops a hung test
    Timer t(5);
    int ticks = 0;
    t.OnTimer = [&] {
        // The third tick disables the timer before leaving the loop, so the count stays at exactly
        // 3.
        if (++ticks == 3) {
            t.SetEnabled(false);
            loop.quit();
        }
    };
    t.SetEnabled(true);
    loop.exec();
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(t.Enabled());
}

// By hand, a timer already running and one switched on later stay still in the event loop; the
// test's own tick runs them.
TEST(Timer, ByHandNoTimerTicksByItself) {
    TestAnwendung app;
    Timer laufend(1), spaeter(1);
    int ticks = 0;
    laufend.OnTimer = [&] { ++ticks; };
    spaeter.OnTimer = [&] { ++ticks; };
    laufend.SetEnabled(true);
    Timer::SetByHand(true);
    spaeter.SetEnabled(true);
    // Changing the interval of an enabled timer must not start it either.
    spaeter.SetInterval(2);
    QEventLoop loop;
    QTimer::singleShot(50, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(ticks, 0);
    spaeter.Tick();
    EXPECT_EQ(ticks, 1);
    Timer::SetByHand(false);
    EXPECT_FALSE(Timer::ByHand());
}
