#include "duzo/players/siegchance.h"

#include <gtest/gtest.h>

#include "duzo/engine/zufall.h"

namespace duzo::players {
namespace {

TCoiffeurTabelle Offen() {
    TCoiffeurTabelle t;
    for (auto& team : t)
        for (auto& r : team) r = -1;
    return t;
}

TEST(CoiffeurSiegChance, VolleTabelleHaengtNurAmErgebnis) {
    TCoiffeurTabelle t = Offen();
    for (int r = 1; r <= 10; ++r) {
        t[1][r] = 80;
        t[2][r] = 80;
    }
    t[1][10] = -1;
    TCoiffeurSiegChance c;
    // Team 2 totals 80 × 55 = 4400; team 1 has 80 × 45 = 3600 before row 10.
    EXPECT_EQ(c.Chance(t, 1, 10, 79, 46000).first, 0);
    EXPECT_EQ(c.Chance(t, 3, 10, 80, 46000).first, 500) << "equal totals count half";
    EXPECT_EQ(c.Chance(t, 1, 10, 257, 46000).first, 1000) << "a match counts row × 157 + 100";
}

TEST(CoiffeurSiegChance, GleicherTagGleicheAntwortUndDerGeneratorBleibt) {
    TCoiffeurTabelle t = Offen();
    t[1][3] = 100;
    t[2][5] = 120;
    TCoiffeurSiegChance a, b;
    ZufallsStartwertSetzen(4242);
    const auto x = a.Chance(t, 2, 7, 90, 46001);
    EXPECT_EQ(ZufallsStartwert(), 4242);
    const auto y = b.Chance(t, 2, 7, 90, 46001);
    EXPECT_EQ(x, y);
    EXPECT_EQ(x.first + x.second, 1000);
    // More points in the row never lower the team's chance much: a match beats nothing.
    EXPECT_GT(a.Chance(t, 2, 7, 257, 46001).second, a.Chance(t, 2, 7, 0, 46001).second);
}

TEST(CoiffeurSiegChance, SummeZaehltMatchUndPunkte) {
    TCoiffeurTabelle t = Offen();
    t[1][2] = 257;
    t[1][3] = 10;
    EXPECT_EQ(CoiffeurSumme(t, 1), 2 * 157 + 100 + 30);
    EXPECT_EQ(CoiffeurSumme(t, 2), 0);
}

}  // namespace
}  // namespace duzo::players
