/*
 * Checks how RechenAufwandFuerName scales a base amount by seat name, game mode and strength
 * settings. A table of cases feeds one parameterised test, mostly with an empty name so that the
 * other factors stand alone. A separate test rebuilds the name hash by hand for a name long enough
 * to turn it negative.
 */
#include "duzo/players/aufwand.h"

#include <gtest/gtest.h>

#include <string>

namespace duzo::players {
namespace {

struct TAufwandFall {
    // Becomes part of the test's name through the lambda below, so it must be unique and hold only
    // letters, digits or underscores.
    const char* Name;
    std::string SitzName;
    std::int32_t Grund;
    spielart Modus;
    TStaerke Staerke;
    std::int32_t Erwartet;
};

// The default schieber leaves the amount whole: under AlveraSchieber with Modus(3), 60 stays 60,
// while a schieber of 2 halves it to 30.
TStaerke Modus(byte spielmodus, std::int32_t training = 3, std::int32_t schieber = 5,
               std::int32_t schieberTR = 5) {
    return TStaerke{spielmodus, training, schieber, schieberTR};
}

class Aufwand : public ::testing::TestWithParam<TAufwandFall> {};

TEST_P(Aufwand, GibtDieStichprobenDesSitzes) {
    const TAufwandFall& f = GetParam();
    EXPECT_EQ(RechenAufwandFuerName(f.SitzName, f.Grund, f.Modus, f.Staerke), f.Erwartet);
}

// "A" hashes to 65 << 1 = 130 (factor 1.13).
INSTANTIATE_TEST_SUITE_P(
    Faelle, Aufwand,
    ::testing::Values(TAufwandFall{"LeererNameNetz", "", 100, Sticheansagen, Modus(3), 100},
                      TAufwandFall{"NameA", "A", 1000, Sticheansagen, Modus(3), 1130},
                      // 100 × 1.15 in extended precision is 115; in double it would be cut to 114.
                      TAufwandFall{"TurnierFaktorGenau", "", 100, Sticheansagen, Modus(0), 115},
                      TAufwandFall{"Benannt", "", 100, Schellenjass, Modus(1), 110},
                      // 1.05 lies just below in extended precision: 100 × 1.05 is cut to 104.
                      TAufwandFall{"FreiesSpiel", "", 100, Schellenjass, Modus(2), 104},
                      TAufwandFall{"TrainingSchwach", "", 4, Sticheansagen, Modus(2, 0), 1},
                      TAufwandFall{"TrainingHalb", "", 200, Sticheansagen, Modus(2, 1), 104},
                      TAufwandFall{"TrainingAchtzig", "", 200, Schellenjass, Modus(2, 2), 167},
                      TAufwandFall{"SchieberStaerkeImNetz", "", 60, AlveraSchieber, Modus(3, 3, 2), 30},
                      TAufwandFall{"SchieberStaerkeTraining", "", 60, AlveraSchieber, Modus(2, 0, 5, 0), 10},
                      TAufwandFall{"SchieberVolleStaerke", "", 60, AlveraSchieber, Modus(3), 60}),
    [](const ::testing::TestParamInfo<TAufwandFall>& i) { return std::string(i.param.Name); });

TEST(Aufwand, LangerNameMitNegativemHashSenktDenFaktor) {
    // "ÿ" is one Windows-1252 byte 0xFF; the sum wraps below zero, the factor lies in 0.601..1.
    std::string name;
    // 27 is the shortest length whose sum passes 2^31: 26 characters give 2139094530, 27 give
    // 2406481410.
    for (int i = 0; i < 27; ++i) name += "\xC3\xBF";
    std::uint32_t h = 0;
    for (int i = 1; i <= 27; ++i) h += 0xFFu << std::min(i, 20);
    // Read as signed the sum is -1888485886, and % keeps the sign, so r is -286 and the expected
    // result about 714.
    const std::int32_t r = static_cast<std::int32_t>(h) % 400;
    ASSERT_LT(r, 0);
    const std::int32_t n = RechenAufwandFuerName(name, 1000, Sticheansagen, Modus(3));
    EXPECT_NEAR(n, 1000 + r, 1);
    EXPECT_GE(n, 601);
    EXPECT_LT(n, 1000);
}

}  // namespace
}  // namespace duzo::players
