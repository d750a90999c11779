#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "duzo/schieber/kartenpipeline.h"
#include "tests/duzo/schieber/schiebertest_hilfe.h"

namespace {

using namespace schiebertest;
using namespace duzo::schieber;

// A search that takes the first legal card; thinking ahead may go on for `erlaubt` searches.
struct Voraus {
    TKartenPipeline pipeline;
    std::size_t erlaubt = 100;
    std::vector<std::pair<int, int>> gesucht;  // seat and trick of each search

    void Legen(int karte, const TSpielSituation& s) {
        pipeline.Legen(
            karte, s, SchieberRegeln(),
            [&](const TSpielSituation& k, TKartenPipeline::TWerte& werte) {
                gesucht.emplace_back(k.AmZug, k.StichNr);
                const TKartenListe l = ErlaubteKartenTrumpfspiel(k);
                werte.GleichGut = l;
                return l.Karten[0];
            },
            [&] { return gesucht.size() < erlaubt; });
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
    EXPECT_EQ(v.pipeline.Werte(1).GleichGut.Anzahl, 2);

    // The human's single legal card is played through, and the next trick is thought ahead.
    const TSpielSituation einzeln = Schieber(obenabe, {"H6 E6 E7", "H8 H9 E8", "H10 HB E9", "HD HK E10"}, 2);
    Voraus w;
    w.Legen(ZugSlot(einzeln, "H8"), einzeln);
    ASSERT_GE(w.gesucht.size(), 3u);
    EXPECT_EQ(w.gesucht[2].second, 2);
}

TEST(KartenPipeline, ThinkingAheadEndsWhenItMayNotGoOn) {
    const TSpielSituation s = Schieber(obenabe, {"H6 H7 E6", "H8 H9 E7", "H10 HB E8", "HD HK E9"}, 2);
    Voraus v;
    v.erlaubt = 1;
    v.Legen(ZugSlot(s, "H8"), s);
    // The last search's own card is kept; no further search starts.
    EXPECT_EQ(v.gesucht.size(), 1u);
    TSpielSituation t = s;
    Spiele(t, "H8");
    const int karte3 = v.pipeline.Karte(t);
    ASSERT_GT(karte3, 0);
    ASSERT_TRUE(KarteSpielenTrumpfspiel(t, SchieberRegeln(), karte3));
    EXPECT_EQ(v.pipeline.Karte(t), 0);
}

TEST(KartenPipeline, OnItsThreadTheMoveBeingSearchedIsWaitedForAndAStopKeepsWhatIsDone) {
    const TSpielSituation s = Schieber(obenabe, {"H6 H7 E6", "H8 H9 E7", "H10 HB E8", "HD HK E9"}, 2);
    TKartenPipeline pipeline;
    std::atomic<bool> frei{false};
    std::atomic<int> suchen{0};
    // A search that holds until the test lets it go, then takes the legal card `wahl`.
    const auto haltend = [&](int wahl, std::int32_t rest) {
        return [&, wahl, rest](const TSpielSituation& k, TKartenPipeline::TWerte& werte) {
            ++suchen;
            while (!frei) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            werte.GleichGut = ErlaubteKartenTrumpfspiel(k);
            werte.RestSicherRunde = rest;
            return werte.GleichGut.Karten[wahl];
        };
    };
    pipeline.Starten(ZugSlot(s, "H8"), s, SchieberRegeln(), haltend(1, 7), [] { return true; });
    TSpielSituation t = s;
    Spiele(t, "H8");
    EXPECT_TRUE(pipeline.Laeuft());
    EXPECT_EQ(pipeline.Karte(t), 0);
    std::thread freigabe([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        frei = true;
    });
    // Seat 3's move is waited for; seat 4's follows it, and the thread stops at seat 1's.
    const int karte3 = pipeline.KarteAbwarten(t);
    freigabe.join();
    EXPECT_EQ(karte3, ErlaubteKartenTrumpfspiel(t).Karten[1]);
    EXPECT_EQ(pipeline.Werte(t.KartenGespielt).RestSicherRunde, 7);
    ASSERT_TRUE(KarteSpielenTrumpfspiel(t, SchieberRegeln(), karte3));
    const int karte4 = pipeline.KarteAbwarten(t);
    EXPECT_GT(karte4, 0);
    ASSERT_TRUE(KarteSpielenTrumpfspiel(t, SchieberRegeln(), karte4));
    EXPECT_EQ(pipeline.KarteAbwarten(t), 0);
    EXPECT_FALSE(pipeline.Laeuft());
    EXPECT_EQ(suchen, 2);

    // Another course of the round: the wait ends once the thread is past it, and a stop lets the
    // running search finish and keeps its card.
    frei = false;
    suchen = 0;
    pipeline.Leeren();
    pipeline.Starten(ZugSlot(s, "H8"), s, SchieberRegeln(), haltend(0, 0), [] { return true; });
    while (suchen == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::thread halt([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        frei = true;
    });
    pipeline.Anhalten();
    halt.join();
    EXPECT_EQ(suchen, 1);
    EXPECT_FALSE(pipeline.Laeuft());
    TSpielSituation u = s;
    Spiele(u, "H8");
    EXPECT_EQ(pipeline.Karte(u), ErlaubteKartenTrumpfspiel(u).Karten[0]);
    TSpielSituation anders = s;
    Spiele(anders, "E7");
    EXPECT_EQ(pipeline.KarteAbwarten(anders), 0);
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
