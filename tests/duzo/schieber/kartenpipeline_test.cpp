#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "duzo/schieber/kartenpipeline.h"
#include "tests/duzo/schieber/schiebertest_hilfe.h"

namespace {

using namespace schiebertest;
using namespace duzo::schieber;

// A search that takes the first legal card and lets the clock run by a set step per search.
struct Voraus {
    TKartenPipeline pipeline;
    std::uint32_t jetzt = 1000;
    std::int64_t schritt = 10;
    std::vector<std::pair<int, int>> gesucht;  // seat and trick of each search

    void Legen(int karte, const TSpielSituation& s) {
        pipeline.Legen(
            karte, s, SchieberRegeln(),
            [&](const TSpielSituation& k, TKartenListe& gleich) {
                gesucht.emplace_back(k.AmZug, k.StichNr);
                jetzt = static_cast<std::uint32_t>(jetzt + schritt);
                const TKartenListe l = ErlaubteKartenTrumpfspiel(k);
                gleich = l;
                return l.Karten[0];
            },
            [&] { return jetzt; });
    }
};

TEST(KartenPipeline, ThinksAheadForTheComputerSeatsUntilTheHumansChoice) {
    // Seat 2 leads Herz 8; seats 3 and 4 each have two cards to choose from, seat 1 too.
    const TSpielSituation s = Schieber(obenabe, {"H6 H7 E6", "H8 H9 E7", "H10 HB E8", "HD HK E9"}, 2);
    Voraus v;
    v.Legen(ZugSlot(s, "H8"), s);
    EXPECT_EQ(v.gesucht, (std::vector<std::pair<int, int>>{{3, 1}, {4, 1}}));
    // The game gets there: the kept cards are played, the human's move has none.
    TSpielSituation t = s;
    Spiele(t, "H8");
    const int karte3 = v.pipeline.Karte(t);
    EXPECT_EQ(karte3, ErlaubteKartenTrumpfspiel(t).Karten[0]);
    ASSERT_TRUE(KarteSpielenTrumpfspiel(t, SchieberRegeln(), karte3));
    EXPECT_GT(v.pipeline.Karte(t), 0);
    ASSERT_TRUE(KarteSpielenTrumpfspiel(t, SchieberRegeln(), v.pipeline.Karte(t)));
    EXPECT_EQ(t.AmZug, 1);
    EXPECT_EQ(v.pipeline.Karte(t), 0);
    // Each search's equally good cards are kept by the number of cards played.
    EXPECT_EQ(v.pipeline.GleichGuteKartenVerlauf[1].Anzahl, 2);

    // The human's single legal card is played through, and the next trick is thought ahead.
    const TSpielSituation einzeln = Schieber(obenabe, {"H6 E6 E7", "H8 H9 E8", "H10 HB E9", "HD HK E10"}, 2);
    Voraus w;
    w.Legen(ZugSlot(einzeln, "H8"), einzeln);
    ASSERT_GE(w.gesucht.size(), 3u);
    EXPECT_EQ(w.gesucht[2].second, 2);
}

TEST(KartenPipeline, ASlowSearchOrABackwardClockEndsTheThinkingAhead) {
    const TSpielSituation s = Schieber(obenabe, {"H6 H7 E6", "H8 H9 E7", "H10 HB E8", "HD HK E9"}, 2);
    for (const std::int64_t schritt : {150, -50}) {
        SCOPED_TRACE(schritt);
        Voraus v;
        v.schritt = schritt;
        v.Legen(ZugSlot(s, "H8"), s);
        // The slow search's own card is kept; no further search starts.
        EXPECT_EQ(v.gesucht.size(), 1u);
        TSpielSituation t = s;
        Spiele(t, "H8");
        EXPECT_GT(v.pipeline.Karte(t), 0);
    }
}

TEST(KartenPipeline, AKeptCardThatIsNoLongerLegalIsNotPlayed) {
    const TSpielSituation s = Schieber(obenabe, {"H6 H7 E6", "H8 H9 E7", "H10 HB E8", "HD HK E9"}, 2);
    Voraus v;
    v.Legen(ZugSlot(s, "H8"), s);
    // Seat 2 leads Ecken instead: seat 3's kept Herz card must not be played.
    TSpielSituation t = s;
    Spiele(t, "E7");
    EXPECT_EQ(v.pipeline.Karte(t), 0);
    // Cleared, nothing is kept.
    TSpielSituation u = s;
    Spiele(u, "H8");
    ASSERT_GT(v.pipeline.Karte(u), 0);
    v.pipeline.Leeren();
    EXPECT_EQ(v.pipeline.Karte(u), 0);
}

TEST(KartenPipeline, NothingIsThoughtAheadInTheLastTrick) {
    TSpielSituation s = EndStellung(obenabe, {"H6 E6", "H8 E7", "H10 E8", "HD E9"}, 2, 8);
    Spiele(s, "H8 H10 HD H6");
    ASSERT_EQ(s.KartenGespielt, 32);
    Voraus v;
    v.Legen(ErlaubteKartenTrumpfspiel(s).Karten[0], s);
    EXPECT_TRUE(v.gesucht.empty());
    EXPECT_EQ(v.pipeline.Karte(s), 0);
    // From trick 8 on the copy stops where the last trick begins, though the human's single
    // card would let it go on.
    const TSpielSituation acht = EndStellung(obenabe, {"H6 E6", "H8 H9", "H10 HB", "HD HK"}, 2, 8);
    Voraus w;
    w.Legen(ZugSlot(acht, "H8"), acht);
    EXPECT_EQ(w.gesucht.size(), 2u);
    for (const auto& [sitz, stich] : w.gesucht) EXPECT_EQ(stich, 8) << sitz;
}

}  // namespace
