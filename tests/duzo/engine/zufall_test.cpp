/*
 * Pins the random generator to fixed sequences, so that a given seed draws the same values on
 * every run. Each draw steps the seed by a multiply and add modulo 2^32, then scales the new seed
 * to the asked range. The seed outlives a test, so each test that draws sets its own first. The
 * deal code conversion at the end uses no seed.
 */
#include "duzo/engine/zufall.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

using namespace duzo;

namespace {
std::vector<std::int32_t> Folge(std::int32_t samen, std::int32_t n, int anzahl) {
    ZufallsStartwertSetzen(samen);
    std::vector<std::int32_t> v;
    for (int i = 0; i < anzahl; ++i) v.push_back(Random(n));
    return v;
}
}  // namespace

TEST(Zufall, SequencesOfTheSystemsGenerator) {
    struct Fall {
        std::int32_t samen, n;
        std::vector<std::int32_t> folge;
        std::uint32_t samenDanach;
    } faelle[] = {
        {0, 100, {0, 3, 86, 20, 27, 67, 31, 16}, 694906232u},
        {12345, 36, {13, 10, 2, 19, 22, 12, 15, 2}, 340655249u},
        {-1, 1000, {968, 201, 519, 132, 874}, 3754609368u},
        {0x7fffffff, 2147483647, {1006353917, 1506913781, 41910224, 1357726484}, 2715452971u},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(Folge(f.samen, f.n, static_cast<int>(f.folge.size())), f.folge) << f.samen;
        EXPECT_EQ(static_cast<std::uint32_t>(ZufallsStartwert()), f.samenDanach) << f.samen;
    }
}

TEST(Zufall, FractionIsTheNewSeedOver2To32AndZeroRangeGivesZero) {
    ZufallsStartwertSetzen(0);
    EXPECT_DOUBLE_EQ(RandomBruch(), 1.0 / 4294967296.0);
    ZufallsStartwertSetzen(5);
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(ZufallsStartwert(), static_cast<std::int32_t>(5u * 134775813u + 1u));
}

TEST(Zufall, AJumpLandsWhereAsManyDrawsLand) {
    for (const std::int32_t samen : {0, 12345, -1, 0x7fffffff})
        for (const int schritte : {0, 1, 2, 9, 36, 64}) {
            ZufallsStartwertSetzen(samen);
            for (int i = 0; i < schritte; ++i) Random(100);
            // Seeds are compared, not drawn values, since different seeds can give the same number
            // below 100.
            const std::int32_t erwartet = ZufallsStartwert();
            ZufallsStartwertSetzen(samen);
            ZufallVorruecken(schritte);
            EXPECT_EQ(ZufallsStartwert(), erwartet) << samen << " " << schritte;
        }
}

TEST(Zufall, EachThreadOwnsItsGenerator) {
    ZufallsStartwertSetzen(0);
    EXPECT_EQ(Random(100), 0);
    std::thread fremd([] {
        ZufallsStartwertSetzen(999);
        for (int i = 0; i < 1000; ++i) Random(7);
    });
    fremd.join();
    // Seed 0 steps to 1, then to 134775814; times 100 over 2^32 that is 3.14, cut to 3.
    EXPECT_EQ(Random(100), 3);  // the sequence of seed 0 goes on undisturbed
}

TEST(Zufall, SavedSeedIsRestoredAfterTheScope) {
    ZufallsStartwertSetzen(42);
    {
        // Its destructor must run before the check, hence the inner block.
        ZufallsStartwertMerken merken;
        ZufallsStartwertAusUhr();
        Random(10);
    }
    EXPECT_EQ(ZufallsStartwert(), 42);
}

// A digit counts as its character code modulo 10 and other characters are skipped: in "a1-b9" the
// '1' (49) gives 9 and the '9' (57) gives 7 tens, so 79.
TEST(Zufall, DealCodeDigitsCountByCharacterCodeFirstDigitLowest) {
    struct Fall {
        const char* code;
        std::int32_t zahl;
    } faelle[] = {{"", 0},    {"1", 9},      {"2", 0},
                  {"0", 8},   {"9", 7},      {"12", 9},
                  {"21", 90}, {"a1-b9", 79}, {"1111111111", 1410065407}};  // ten nines wrap at 32 bits
    for (const auto& f : faelle) EXPECT_EQ(ZifferncodeZuZahl(f.code), f.zahl) << f.code;
}
