#include "duzo/schieber/meisterkarten.h"

#include <gtest/gtest.h>

#include "tests/duzo/schieber/schiebertest_hilfe.h"

namespace {

using namespace schiebertest;
using namespace duzo::schieber;

TFarbBesitzer Besitzer(std::initializer_list<int> vonSechsBisAs) {
    TFarbBesitzer b{};
    int w = 0;
    for (int sitz : vonSechsBisAs) b[w++] = static_cast<byte>(sitz);
    return b;
}

TEST(Meisterkarten, SureTricksOfASuit) {
    // As and König of seat 1, three small cards of seat 2: each top card pulls one of them.
    EXPECT_EQ(SichereSticheZaehlen(Besitzer({2, 2, 2, 0, 0, 0, 0, 1, 1}), 1), 2);
    // The partner's Dame above seat 1's cards ends the count at once.
    EXPECT_EQ(SichereSticheZaehlen(Besitzer({1, 1, 0, 0, 0, 0, 3, 0, 0}), 1), 0);
    // Played cards are passed over; a third top card meets the opponent's remaining card.
    EXPECT_EQ(SichereSticheZaehlen(Besitzer({2, 0, 0, 0, 0, 1, 0, 1, 1}), 1), 3);
}

TEST(Meisterkarten, MasterTricksKeepTheCardsWhosePlayCostsNothing) {
    // Seat 2 must discard on a trump lead: its Schaufel As and König are sure tricks, the 6 is not
    // (seat 3 keeps the 9 above it).
    TSpielSituation s = Schieber(Herz, {"H6 E6 E7", "SA SK S6", "S7 S8 S9", "H7 E9 K6"}, 1);
    Spiele(s, "H6");
    const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
    EXPECT_EQ(regeltest::Liste(s, MasterSticheErhalten(s, l, 2, 2)), "S6");
}

TEST(Meisterkarten, KeepingMastersLeavesALeadAlone) {
    const TSpielSituation s = Schieber(Herz, {"H6 E6 E7", "SA SK S6", "S7 S8 E8", "H7 E9 K6"}, 1);
    TKartenHaeufigkeit h;
    h.Loeschen();
    const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
    EXPECT_EQ(BehalteMasterCards(s, 1, l, h).Anzahl, l.Anzahl);
}

TEST(Meisterkarten, CheapestAndDearestNeighbours) {
    // Seat 1 follows Schaufel: 10, 8 and 6 with the 9 played and the 7 at seat 3.
    TSpielSituation s = EndStellung(Herz, {"S10 S8 S6", "SA E6 E7", "S7 E8 E9", "K6 K7 K8"}, 2, 7);
    s.KarteWeg[regeltest::Index("S9")] = 1;
    Spiele(s, "SA S7 K6");
    EXPECT_EQ(gibwertloseste(s, ZugSlot(s, "S10")), ZugSlot(s, "S8"));
    EXPECT_EQ(gibwertvollste(s, ZugSlot(s, "S8")), ZugSlot(s, "S10"));
    // The 6 lies below seat 3's 7, which is in the trick now: it is no longer out, so the walk
    // passes over it.
    EXPECT_EQ(gibwertvollste(s, ZugSlot(s, "S6")), ZugSlot(s, "S10"));
    TSpielSituation t = EndStellung(Herz, {"S10 S8 S6", "SA E6 E7", "S7 E8 E9", "K6 K7 K8"}, 2, 7);
    Spiele(t, "E6 E8 K6");
    EXPECT_EQ(gibwertvollste(t, ZugSlot(t, "S6")), ZugSlot(t, "S6"));
}

TEST(Meisterkarten, SlalomFilterAndDirection) {
    const TSpielSituation s = Schieber(obeslalom, {"SA SK E10", "S6 E6 K6", "S7 E7 K7", "S8 E8 K8"}, 1);
    const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
    // Schaufel As and König cannot be crossed from above, the Ecken 10 can: the cheapest of the safe.
    EXPECT_EQ(regeltest::Liste(s, SlalomKartenFiltern(0, s, l)), "SK");
    struct Fall {
        byte trumpf;
        int stich;
        bool oben;
    };
    for (const Fall& f : {Fall{obeslalom, 1, true}, Fall{obeslalom, 2, false}, Fall{undeslalom, 1, false},
                          Fall{undeslalom, 2, true}}) {
        TSpielSituation x{};
        x.Trumpf = f.trumpf;
        x.StichNr = f.stich;
        EXPECT_EQ(IstObeStichImSlalom(x), f.oben);
    }
}

}  // namespace
