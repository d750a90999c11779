#include "duzo/schieber/kandidatenfilter.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "tests/duzo/schieber/schiebertest_hilfe.h"

namespace {

using namespace schiebertest;
using namespace duzo::schieber;

TKartenListe Liste(std::initializer_list<int> slots) {
    TKartenListe l{};
    for (int s : slots) l.Karten[l.Anzahl++] = s;
    return l;
}

std::string Namen(const TSpielSituation& s, const TKartenListe& l) {
    return regeltest::Liste(s, l);
}

// Seat 3 follows a Schaufel As of seat 2 (trump Herz), holding three Schaufel and two trumps.
TSpielSituation FolgtSchaufel() {
    TSpielSituation s =
        Schieber(Herz, {"K6 K7 K8 E6 E7", "SA E8 E9 K9 K10", "S10 S8 S6 H6 H7", "SB SD SK EB ED"}, 2);
    Spiele(s, "SA");
    return s;
}

TEST(Kandidatenfilter, EveryFilterKeepsALoneCard) {
    const TSpielSituation s = FolgtSchaufel();
    const TKartenListe eine = Liste({ZugSlot(s, "S8")});
    const TVerwerfenKonventionen& leer = LeereVerwerfenKonventionen();
    bool f = false;
    const std::function<TKartenListe(const TKartenListe&)> filter[] = {
        [&](auto& l) { return GegnerStichFilter(s, l, 1, 9); },
        [&](auto& l) { return StichHalterGegnerFilter(s, l); },
        [&](auto& l) { return VerwerfenFilter(s, l, leer); },
        [&](auto& l) { return NichtTrumpfFilter(s, l); },
        [&](auto& l) { return NichtTrumpfWennFarbeFilter(s, l); },
        [&](auto& l) { return EigeneMasterFilter(s, l, f); },
        [&](auto& l) { return PartnerMasterFilter(100, s, l, f); },
        [&](auto& l) { return StechKartenFilter(s, l, f); },
        [&](auto& l) { return SchwaechsteBilligsteFilter(s, l); },
        [&](auto& l) { return PartnerNichtBlankFilter(s, l); },
        [&](auto& l) { return AusspielFilterKette(s, l); },
    };
    for (const auto& fil : filter) EXPECT_EQ(Namen(s, fil(eine)), "S8");
}

TEST(Kandidatenfilter, OpponentsTrickGetsTheLowestOfOneRunOnce) {
    const TSpielSituation s = FolgtSchaufel();
    const TKartenListe l = Liste({ZugSlot(s, "S10"), ZugSlot(s, "S8"), ZugSlot(s, "S6")});
    EXPECT_EQ(Namen(s, GegnerStichFilter(s, l, 1, 9)), "S6");
    // Beating cards of the trump are kept by the trick-holder filter, the rest per suit.
    const TKartenListe alle = ErlaubteKartenTrumpfspiel(s);
    EXPECT_EQ(Namen(s, StichHalterGegnerFilter(s, alle)), "S8 S6 H6 H7");
}

TEST(Kandidatenfilter, OpponentsTrickKeepsALoneCardOfASecondSuit) {
    // Seat 3 cannot follow the Schaufel As: two low Kreuz and a lone Ecken 6 do not beat it.
    TSpielSituation s =
        Schieber(Herz, {"K8 K9 E7 E8 S6", "SA E9 K10 S7 S8", "K6 K7 E6 H6 H7", "SB SD SK EB ED"}, 2);
    Spiele(s, "SA");
    const TKartenListe l = Liste({ZugSlot(s, "K6"), ZugSlot(s, "K7"), ZugSlot(s, "E6")});
    EXPECT_EQ(Namen(s, GegnerStichFilter(s, l, 1, 9)), "K6 E6");
    EXPECT_EQ(Namen(s, GegnerStichFilter(s, l, 1, Kreuz)), "K6");
}

TEST(Kandidatenfilter, OpponentsTrickUnderUndenufeCountsTheRunsFromTheTop) {
    // Seat 2 leads the Schaufel 6, the top card under undenufe; seat 3 holds the As, the König and
    // the 8. Walking 6..As the runs are 7:1, 8:2, 9 10:3, B D:4, K A:5; under undenufe a run counts
    // 10 - run, so the As and König (5) rank before the 8 (8), and the As is the cheapest as well
    // (counted from the bottom the 8 would be kept beside it).
    const std::array<std::string, 4> haende = {"S7 S9 S10 E6 E7", "S6 E8 E9 K9 K10", "SA SK S8 H6 H7",
                                               "SB SD EA EK ED"};
    TSpielSituation unten = Schieber(undenufe, haende, 2);
    Spiele(unten, "S6");
    const TKartenListe l = Liste({ZugSlot(unten, "SA"), ZugSlot(unten, "SK"), ZugSlot(unten, "S8")});
    EXPECT_EQ(Namen(unten, GegnerStichFilter(unten, l, 1, 9)), "SA");
}

TEST(Kandidatenfilter, DiscardsWithoutConventionKeepSuitsWithoutTheMasterAndNeverALoneAs) {
    // Seat 3 is void in Kreuz; it holds the Ecken As (master) and low Schaufel.
    TSpielSituation s = Schieber(Herz, {"K6 E6 S7", "K7 E7 S8", "EA S6 S9", "KA E8 SA"}, 2);
    Spiele(s, "K7");
    const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
    EXPECT_EQ(Namen(s, VerwerfenFilter(s, l, LeereVerwerfenKonventionen())), "S6 S9");
    TSpielSituation nurAs = Schieber(Herz, {"K6 E6", "K7 E7", "EA SA", "KA SK"}, 2);
    Spiele(nurAs, "K7");
    // Schaufel As is master too: only suits without a master remain, which leaves nothing.
    const TKartenListe m = ErlaubteKartenTrumpfspiel(nurAs);
    EXPECT_EQ(VerwerfenFilter(nurAs, m, LeereVerwerfenKonventionen()).Anzahl, m.Anzahl);
    // Seat 3's Ecken discard on a Kreuz lead points to Schaufel, where it holds the master: the
    // Ecken As alone would be the discard, so the filter keeps everything.
    static TVerwerfenKonventionen konv = LeereVerwerfenKonventionen();
    konv.Tabelle[3][Herz][Kreuz][Ecken][Schaufel] = true;
    TSpielSituation signal = Schieber(Herz, {"K6 E6 S7", "K7 E7 S8", "EA SA S9", "KA E8 S6"}, 2);
    Spiele(signal, "K7");
    const TKartenListe n = ErlaubteKartenTrumpfspiel(signal);
    EXPECT_EQ(Namen(signal, VerwerfenFilter(signal, n, konv)), "EA SA S9");
    konv.Tabelle[3][Herz][Kreuz][Ecken][Schaufel] = false;
    konv.Tabelle[3][Herz][Kreuz][Schaufel][Schaufel] = true;
    EXPECT_EQ(Namen(signal, VerwerfenFilter(signal, n, konv)), "SA S9");
}

TEST(Kandidatenfilter, SureWinnerOfTheTrick) {
    struct Fall {
        const char* name;
        byte trumpf;
        std::array<std::string, 4> haende;
        const char* gelegt;
        int gewinner;
    };
    const Fall faelle[] = {
        {"trump Buur", Herz, {"HB S6", "S7 S8", "S9 S10", "SD SK"}, "HB", 1},
        {"side As while trumps are out", Herz, {"SA S6", "H6 S8", "S9 S10", "SD SK"}, "SA", 0},
        {"side As when no trump is out", Herz, {"SA S6", "E6 S8", "S9 S10", "SD SK"}, "SA", 1},
        {"obenabe King below an As out", obenabe, {"SK S6", "SA S8", "S9 S10", "SD E6"}, "SK", 0},
        {"slalom, second trick", obeslalom, {"SA S6", "E6 S8", "S9 S10", "SD SK"}, "SA", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TSpielSituation s = EndStellung(f.trumpf, f.haende, 1, f.trumpf == obeslalom ? 8 : 7);
        Spiele(s, f.gelegt);
        EXPECT_EQ(SicherGewinner(s), f.gewinner);
    }
}

TEST(Kandidatenfilter, BuurStandInIsTheLowestOfTheOwnRun) {
    TSpielSituation s = Schieber(Herz, {"HB H9 HA S6", "HK S7 S8 S9", "H6 E6 E7 E8", "K6 K7 K8 K9"}, 1);
    EXPECT_EQ(BuurErsatz(s, ZugSlot(s, "HB")), ZugSlot(s, "HA"));
    EXPECT_EQ(BuurErsatz(s, ZugSlot(s, "S6")), ZugSlot(s, "S6"));
    s.Hand[1][ZugSlot(s, "HA")].Gezeigt = 1;
    EXPECT_EQ(BuurErsatz(s, ZugSlot(s, "HB")), ZugSlot(s, "H9"));
}

struct AsKingGilt : TKonventionsQuelle {
    bool KonventionGilt(TAnspielKonvention k, int, bool) const override {
        return k == TAnspielKonvention::AsKing;
    }
};
struct KeineGilt : TKonventionsQuelle {
    bool KonventionGilt(TAnspielKonvention, int, bool) const override { return false; }
};

TEST(Kandidatenfilter, ConventionAnswerNeedsTheKingWithoutTheDame) {
    const AsKingGilt as;
    TSpielSituation s = Schieber(obenabe, {"SA E6", "S6 E7", "SK E8", "S7 E9"}, 1);
    Spiele(s, "SA S6");
    EXPECT_EQ(KonventionsAntwort(s, as), ZugSlot(s, "SK"));
    EXPECT_EQ(KonventionsAntwort(s, KeineGilt{}), 0);
    TSpielSituation beide = Schieber(obenabe, {"SA E6 E9", "S6 E7 H6", "SK SD E8", "S7 H7 H8"}, 1);
    Spiele(beide, "SA S6");
    EXPECT_EQ(KonventionsAntwort(beide, as), 0);
}

TEST(Kandidatenfilter, EquivalentCardsAndTheCheapOrDearGift) {
    // Seat 1 plays fourth; its partner's Kreuz As holds the trick. Kreuz 8 and 9 are gone, so the
    // 10 and the 7 are equivalent: the 10 goes to the team.
    TSpielSituation s = EndStellung(Herz, {"K10 K7", "K6 E7", "KA E8", "S6 S7"}, 2, 8);
    Spiele(s, "K6 KA S6");
    TKartenListe gleich;
    GleichwertigeKarten(ZugSlot(s, "K7"), s, Herz, gleich);
    EXPECT_EQ(Namen(s, gleich), "K10");
    EXPECT_EQ(GleichwertigeGebenKarte(s), ZugSlot(s, "K10"));
    // An opponent's card between them: not equivalent, no gift.
    TSpielSituation t = EndStellung(Herz, {"K10 K7", "K6 K8", "KA E8", "S6 S7"}, 2, 8);
    Spiele(t, "K6 KA S6");
    GleichwertigeKarten(ZugSlot(t, "K7"), t, Herz, gleich);
    EXPECT_EQ(gleich.Anzahl, 0);
    EXPECT_EQ(GleichwertigeGebenKarte(t), 0);
}

TEST(Kandidatenfilter, LastSeatDoesNotTrumpThePartnersTrick) {
    TSpielSituation s = EndStellung(Herz, {"E6 S7", "H6 E8", "EA S8", "SA E7"}, 2, 8);
    Spiele(s, "E8 EA E7");
    // Seat 1 is fourth and must follow Ecken.
    EXPECT_EQ(Namen(s, AusspielFilterKette(s, ErlaubteKartenTrumpfspiel(s))), "E6");
    TSpielSituation t = EndStellung(Herz, {"H7 S7", "E8 E9", "EA S8", "S6 K7"}, 2, 8);
    Spiele(t, "E8 EA S6");
    EXPECT_EQ(Namen(t, AusspielFilterKette(t, ErlaubteKartenTrumpfspiel(t))), "S7");
    EXPECT_EQ(GenugTruempfeKarte(t, true), ZugSlot(t, "H7"));
    EXPECT_EQ(GenugTruempfeKarte(t, false), ZugSlot(t, "S7"));
}

}  // namespace
