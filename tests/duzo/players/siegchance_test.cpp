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

// The chance at a Schieber deal: the team of the seat, per mille rounded, the seat before it as
// trump maker of an empty round, and 50 when the simulation counted no win.
TEST(SiegchanceBerechnen, TeamDesSitzesGerundetUndOhneSiege50) {
    struct Fall {
        int sitz, siege13, siege24, erwartet;
    };
    const Fall faelle[] = {{1, 2, 1, 667}, {3, 2, 1, 667}, {2, 2, 1, 333}, {4, 1, 7, 875}, {2, 0, 0, 50}};
    for (const Fall& f : faelle) {
        int laeufe = 0, macher = -1;
        std::int32_t s13 = -1, s24 = -1;
        const auto sim = [&](int, int, int n, const TSpielSituation& w, std::int32_t a, std::int32_t b,
                             int& x, int& y) {
            laeufe = n;
            macher = w.TrumpfMacher;
            s13 = a;
            s24 = b;
            x = f.siege13;
            y = f.siege24;
        };
        EXPECT_EQ(SiegchanceBerechnen(3, 700, 420, f.sitz, sim), f.erwartet) << "seat " << f.sitz;
        EXPECT_EQ(laeufe, 10000);
        EXPECT_EQ(macher, f.sitz == 1 ? 4 : f.sitz - 1);
        EXPECT_EQ(s13, 700);
        EXPECT_EQ(s24, 420);
    }
}

}  // namespace
}  // namespace duzo::players
