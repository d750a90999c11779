/*
 * Checks the minutes since New Year, worked out from a date that is first encoded as a TDateTime.
 */
#include <gtest/gtest.h>

#include "common/datumzeit.h"

namespace {

// Seconds are cut off, not rounded, so 59.999 seconds past midnight give 0. The last row is 364
// full days and 1439 minutes, one short of 365 * 1440.
TEST(Datumzeit, MinutesSinceNewYearCountTheDaysBeforeAndTheTimeOfDay) {
    struct TFall {
        common::TDatumTeile Zeit;
        std::int32_t Minuten;
    } const faelle[] = {
        {{2026, 1, 1, 0, 0, 59, 999}, 0},
        {{2026, 1, 1, 1, 2, 0, 0}, 62},
        {{2026, 3, 1, 0, 0, 0, 0}, 59 * 1440},
        // A leap year's 29 February counts.
        {{2024, 3, 1, 0, 0, 0, 0}, 60 * 1440},
        {{2026, 12, 31, 23, 59, 30, 0}, 365 * 1440 - 1},
    };
    for (const auto& f : faelle) {
        common::TDateTime t = 0;
        ASSERT_TRUE(common::TryEncodeDateTime(f.Zeit, t));
        EXPECT_EQ(common::MinutenSeitJahresbeginn(t), f.Minuten) << f.Zeit.Jahr << "-" << f.Zeit.Monat;
    }
}

}  // namespace
