/*
 * Checks InternetDatumLesen with a table of header dates and with texts that must raise
 * std::invalid_argument. Zeit builds the expected values from calendar parts, so a result has to
 * match to the second.
 */
#include "common/inetdate.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace common;

namespace {

TDateTime Zeit(int j, int mo, int t, int h, int mi, int s) {
    TDateTime w = 0;
    EXPECT_TRUE(TryEncodeDateTime({j, mo, t, h, mi, s, 0}, w));
    return w;
}

TEST(InternetDatum, HeaderDatesOfServers) {
    // The +0100 row expects 00:00:00 unchanged, so the zone is not applied. The last row has
    // neither weekday nor seconds; missing seconds count as 0.
    const struct {
        const char* Text;
        TDateTime Erwartet;
    } faelle[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", Zeit(1994, 11, 6, 8, 49, 37)},
        {"Tue, 29 Feb 2000 23:59:59 GMT", Zeit(2000, 2, 29, 23, 59, 59)},
        {"Wed, 1 dec 2010 00:00:00 +0100", Zeit(2010, 12, 1, 0, 0, 0)},
        {"Sun, 06 Foo 1994 08:49:37 GMT", Zeit(1994, 1, 6, 8, 49, 37)},  // unknown month: January
        {"06 Nov 1994 08:49", Zeit(1994, 11, 6, 8, 49, 0)},
    };
    for (const auto& f : faelle) EXPECT_EQ(InternetDatumLesen(f.Text), f.Erwartet) << f.Text;
}

TEST(InternetDatum, TextsThatAreNoDateRaise) {
    for (const char* text : {"Sun, xx Nov 1994 08:49:37 GMT", "Sun, 06 Nov neunzehn 08:49:37 GMT",
                             "Sun, 31 Nov 1994 08:49:37 GMT", "Sun, 06 Nov 1994 8h49 GMT", "", "Sun,"})
        EXPECT_THROW(InternetDatumLesen(text), std::invalid_argument) << text;
}

}  // namespace
