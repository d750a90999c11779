#include "duzo/table/stoppuhr.h"

#include <gtest/gtest.h>

namespace duzo::table {
namespace {

TEST(Stoppuhr, StartUndStopZaehlenNurEinmal) {
    TStoppuhr uhr;
    uhr.Befehl("START", 1000);
    uhr.Befehl("start", 1500);  // already running: the first start counts
    EXPECT_EQ(uhr.Befehl("STOP", 3000), "00:02:00");
    EXPECT_EQ(uhr.Befehl("STOP", 9000), "00:02:00");
    EXPECT_EQ(uhr.Text(), "00:02:00");
    uhr.Befehl("START", 10000);
    EXPECT_EQ(uhr.Befehl("STOP", 10000 + 61230), "01:03:23");
    EXPECT_EQ(uhr.Befehl("RESET", 0), "00:00:00");
    EXPECT_EQ(uhr.Befehl("", 5000), "00:00:00");
    // Minutes may pass 99.
    uhr.Befehl("START", 0);
    EXPECT_EQ(uhr.Befehl("STOP", 100 * 60000), "100:00:00");
}

TEST(Stoppuhr, LeererBefehlLiestWaehrendSieLaeuft) {
    TStoppuhr uhr;
    uhr.Befehl("START", 0);
    EXPECT_EQ(uhr.Befehl("", 1500), "00:01:50");
    EXPECT_EQ(uhr.Text(), "00:00:00");  // an empty command leaves the kept text alone
    EXPECT_EQ(uhr.Befehl("STOP", 2500), "00:02:50");
}

}  // namespace
}  // namespace duzo::table
