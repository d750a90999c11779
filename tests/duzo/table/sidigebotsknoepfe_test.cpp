// The human's bidding window offers only points above the highest bid: the button equal to it
// stays disabled, also after the window's next steps.

#include <gtest/gtest.h>

#include <QPushButton>

#include <string>

#include "duzo/engine/spielarten/arten.h"
#include "duzo/table/sidibietfenster.h"
#include "tests/duzo/engine/tischtest_hilfe.h"
#include "tests/duzo/table/anwendung_hilfe.h"

using namespace duzo;

namespace {

TEST(SidiGebotsKnoepfe, NurPunkteUeberDemHoechstenGebotSindFrei) {
    FensterAnwendung();
    tischtest::TTestUmgebung umg;
    TTisch tisch{umg};
    TSidiBarrani& sidi = tisch.Arten.Objekt<TSidiBarrani>(SidiBarrani);
    sidi.Bietrunde.AllesLeeren();
    table::TSidiBietFenster f(tisch);
    const auto frei = [&](std::int32_t p) { return f.Knopf(("b" + std::to_string(p)).c_str())->isEnabled(); };
    f.Nachfuehren("", false);
    EXPECT_TRUE(frei(50));
    TSidiGebot g;
    g.Trumpf = Herz;
    g.Punkte = 60;
    const int geber = 4;
    ASSERT_EQ(sidi.Bietrunde.Auswerten(tisch.Runde, geber, 1, g), TSidiAuswertung::Weiter);
    for (int schritt = 0; schritt < 2; ++schritt) {
        f.Nachfuehren("", schritt == 1);
        EXPECT_FALSE(frei(50));
        EXPECT_FALSE(frei(60)) << "the highest bid itself";
        EXPECT_TRUE(frei(70));
        EXPECT_TRUE(frei(257));
    }
    // A pass changes nothing of the highest bid.
    TSidiGebot pass;
    pass.Trumpf = SidiSchieben;
    pass.Punkte = 0;
    ASSERT_EQ(sidi.Bietrunde.Auswerten(tisch.Runde, geber, 2, pass), TSidiAuswertung::Weiter);
    f.Nachfuehren("", false);
    EXPECT_FALSE(frei(60));
    EXPECT_TRUE(frei(70));
}

}  // namespace
