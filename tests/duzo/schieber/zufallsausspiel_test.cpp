#include "duzo/schieber/zufallsausspiel.h"

#include <gtest/gtest.h>

#include "tests/duzo/schieber/schiebertest_hilfe.h"

namespace {

using namespace schiebertest;
using namespace duzo::schieber;

TEST(Zufallsausspiel, ALoneCandidateNeedsNoKnowledge) {
    TComputerWissen wissen;
    const TSpielSituation s = ZufallsStellung(4, Herz, 20);
    TKartenListe l{};
    l.Karten[0] = ErlaubteKartenTrumpfspiel(s).Karten[0];
    l.Anzahl = 1;
    EXPECT_EQ(SchieberRandomPlay(s, l, SchieberRegeln(), wissen, {}).Karten[0], l.Karten[0]);
    EXPECT_EQ(wissen.WissenSitz[2], 0);  // no record was built
}

TEST(Zufallsausspiel, TheDecidingSeatsOwnScoreDecides) {
    // Seat 1 plays last into its partner's trick: the Kreuz 10 always scores more for seat 1.
    // The last trick goes to the opponents' Ecken 7.
    TSpielSituation s = EndStellung(Herz, {"K10 K7", "K6 E7", "KA E6", "S6 S7"}, 2, 8);
    Spiele(s, "K6 KA S6");
    TComputerWissen wissen;
    ZufallsStartwertSetzen(2);
    const TKartenListe r = SchieberRandomPlay(s, {}, SchieberRegeln(), wissen, {});
    EXPECT_EQ(regeltest::Liste(s, r), "K10");
    // Both cards always tie: both are kept.
    TSpielSituation t = EndStellung(Herz, {"K7 K6", "K8 E7", "KA E8", "S6 S7"}, 2, 8);
    Spiele(t, "K8 KA S6");
    EXPECT_EQ(regeltest::Liste(t, SchieberRandomPlay(t, {}, SchieberRegeln(), wissen, {})), "K7 K6");
}

}  // namespace
