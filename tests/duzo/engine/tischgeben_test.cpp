// The table's deal follows the table's rules: the Differenzler trump rule and the offline
// tournament's name reach the shuffle.

#include <gtest/gtest.h>

#include "duzo/engine/kartenverteilung.h"
#include "tests/duzo/engine/tischtest_hilfe.h"

using tischtest::TTestUmgebung;

namespace {

TEST(TischGeben, DifferenzlerTrumpRuleDecidesWhetherACardIsTurned) {
    const struct {
        byte regel;
        bool gewendet;
    } faelle[] = {{0, true}, {1, false}, {2, false}, {3, false}};
    for (const auto& f : faelle) {
        TTestUmgebung umg;
        TTisch tisch(umg);
        tisch.Diff().DiffTrumpfRegel = f.regel;
        tischtest::Starten(tisch, Differenzler, 17);
        EXPECT_EQ(tisch.Spiel.Trumpfkarte.Gespielt != 0, f.gewendet) << "Regel " << int(f.regel);
        if (f.regel == 1) {
            EXPECT_LE(tisch.Spiel.Trumpf, 3) << "a random suit";
        }
    }
}

TEST(TischGeben, OfflineTournamentsDealByTheirName) {
    auto haende = [](const std::string& name, std::int32_t uhrsamen) {
        TTestUmgebung umg;
        umg.Uhrsamen = uhrsamen;
        TTisch tisch(umg);
        tisch.SpielWaehlen(Differenzler);
        tisch.Spielmodus = 0;
        tisch.TurnierName = name;
        ZufallsStartwertSetzen(uhrsamen);
        tisch.HButton1Click();
        return KartennummernText(KartenAusHaenden(tisch.Spiel));
    };
    // Every player of one tournament gets the same cards, whatever the clock.
    EXPECT_EQ(haende("Sommer", 1), haende("Sommer", 2));
    EXPECT_NE(haende("Sommer", 1), haende("Winter", 1));
}

}  // namespace
