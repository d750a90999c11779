/*
 * Asks a time server run by the test itself and expects the set time back, or nothing when the
 * answer is foreign or missing or the address is unusable.
 */
#include "platform/sntp.h"

#include <gtest/gtest.h>

#include "tests/platform/sntp_testhilfe.h"
#include "tests/platform/testumgebung.h"

TEST(Sntp, TheServersTimeComesBackToTheMillisecondAndNothingWithoutAFittingAnswer) {
    TestAnwendung anwendung;
    TTestZeitServer server;
    common::TDateTime zeit = 0;
    ASSERT_TRUE(common::TryEncodeDateTime({2026, 12, 16, 21, 30, 15, 7}, zeit));
    server.Setzen(zeit);
    const auto antwort = platform::sntpQuery(server.Adresse(), 2000);
    ASSERT_TRUE(antwort.has_value());
    // A TDateTime counts days and a day has 86400000 milliseconds, so this allows half a
    // millisecond.
    EXPECT_NEAR(*antwort, zeit, 0.5 / 86400000.0);

    // An answer that does not echo our question, silence, and unusable servers give nothing.
    server.FremdeMarke = true;
    EXPECT_FALSE(platform::sntpQuery(server.Adresse(), 300).has_value());
    server.FremdeMarke = false;
    server.Stumm = true;
    EXPECT_FALSE(platform::sntpQuery(server.Adresse(), 300).has_value());
    // The answered query and the two failed ones each arrived once, so none was repeated.
    EXPECT_EQ(server.Fragen, 3);
    for (const char* falsch : {"", "127.0.0.1:0", "127.0.0.1:99999", "127.0.0.1:x", ":123"})
        EXPECT_FALSE(platform::sntpQuery(falsch, 300).has_value()) << falsch;
}
