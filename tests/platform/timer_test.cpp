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
