#include <gtest/gtest.h>

#include "duzo/schieber/kartenwerte.h"
#include "duzo/schieber/trumpfbewertung.h"
#include "tests/duzo/schieber/schiebertest_hilfe.h"

namespace {

using namespace schiebertest;
using namespace duzo::schieber;

TEST(TrumpfBewerten, WeakFirstHandIsRejectedStrongOneValued) {
    const TRegeln r = SchieberRegeln();
    const std::array<std::string, 4> haende = {"HB H9 HA HK HD SA SK EA KA", "H6 H7 H8 E6 E7 E8 K6 K7 K8",
                                               "H10 E9 E10 EB ED K9 K10 KB KD",
                                               "S6 S7 S8 S9 S10 SB SD EK KK"};
    TComputerWissen wissen;
    TTrumpfBewertungsAuftrag a;
    a.VorhandWahl = true;
    // Seat 1 with the top of Herz: it takes its points.
    TSpielSituation s = Schieber(Herz, haende, 1);
    HandKartenWerteSetzen(s, r);
    ZufallsStartwertSetzen(0);
    const int stark = TrumpfBewerten(s, 1, r, a, wissen);
    EXPECT_GT(stark, 30);
    EXPECT_LT(stark, 1000);
    // Seat 2 in Schaufel, of which it holds nothing: rejected at once.
    s = Schieber(Schaufel, haende, 2);
    HandKartenWerteSetzen(s, r);
    ZufallsStartwertSetzen(0);
    EXPECT_EQ(TrumpfBewerten(s, 2, r, a, wissen), 0);
    // The match can end this round and seat 1 is close to the target: every play-out reaches it.
    a.MatchStand = {990, 0, 990, 0};
    s = Schieber(Herz, haende, 1);
    HandKartenWerteSetzen(s, r);
    ZufallsStartwertSetzen(0);
    EXPECT_GE(TrumpfBewerten(s, 1, r, a, wissen), 5000);
}

}  // namespace
