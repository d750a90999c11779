// The Schieber trump window's buttons, ordered by factor, and its refusal to close unanswered.

#include <gtest/gtest.h>

#include "duzo/table/trumpfdialog.h"
#include "duzo/table/weiszustand.h"

using namespace duzo;
using namespace duzo::table;

namespace {

std::array<int, FarbenAnzahl> Faktoren(int a, int b, int c) {
    std::array<int, FarbenAnzahl> v{};
    v[Herz] = v[Ecken] = 1;
    v[Kreuz] = v[Schaufel] = a;
    v[obenabe] = v[undenufe] = b;
    v[obeslalom] = v[undeslalom] = c;
    return v;
}

TEST(SchieberTrumpfLayout, ButtonsByFactorThenModeTwoPerRow) {
    const auto l = SchieberTrumpfLayout(Faktoren(2, 3, 4), false);
    ASSERT_EQ(l.Knoepfe.size(), 8u);
    const int reihenfolge[] = {Herz, Ecken, Kreuz, Schaufel, obenabe, undenufe, obeslalom, undeslalom};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(l.Knoepfe[k].Trumpf, reihenfolge[k]);
        EXPECT_EQ(l.Knoepfe[k].Links, (k % 2) * 120 + 10);
        EXPECT_EQ(l.Knoepfe[k].Oben, (k / 2) * 65 + 5);
    }
    EXPECT_EQ(l.Knoepfe[4].Caption, "3x");
    EXPECT_TRUE(l.SchiebenSichtbar);
    EXPECT_EQ(l.SchiebenOben, 4 * 65 + 5);

    // Factors out of mode order: the cheaper modes come first; a factor 0 is not offered.
    auto v = Faktoren(1, 1, 0);
    v[Herz] = 2;
    const auto m = SchieberTrumpfLayout(v, false);
    ASSERT_EQ(m.Knoepfe.size(), 6u);
    EXPECT_EQ(m.Knoepfe.front().Trumpf, Ecken);
    EXPECT_EQ(m.Knoepfe.back().Trumpf, Herz);

    // An odd number of modes: the push button goes below the last, half-filled row.
    auto ungerade = Faktoren(2, 3, 4);
    ungerade[undeslalom] = 0;
    const auto u = SchieberTrumpfLayout(ungerade, false);
    ASSERT_EQ(u.Knoepfe.size(), 7u);
    EXPECT_EQ(u.Knoepfe.back().Oben, 3 * 65 + 5);
    EXPECT_EQ(u.SchiebenOben, 4 * 65 + 5);
    EXPECT_EQ(u.Hoehe, 4 * 65 + 5 + 65);

    // Pushed to the human: no push button, and one slalom button.
    const auto g = SchieberTrumpfLayout(Faktoren(2, 3, 4), true);
    EXPECT_EQ(g.Knoepfe.size(), 7u);
    EXPECT_FALSE(g.SchiebenSichtbar);
    EXPECT_EQ(g.Knoepfe.back().Trumpf, undeslalom);
    EXPECT_EQ(g.Hoehe, (8 - 1) / 2 * 65 + 70);
}

TEST(WeisZustand, PackedValueAndPanelColumns) {
    const std::int32_t w = (50 << 16) | (4 << 12) | (7 << 8) | 128 | 3;
    EXPECT_EQ(WeisPunkteAus(w), 50);
    EXPECT_EQ(WeisKartenAus(w), 4);
    EXPECT_EQ(WeisHoeheAus(w), 7);
    EXPECT_TRUE(IstTrumpfWeis(w));
    // Columns of 55 pixels from x 5; only 4..46 inside a column counts; rows 6..54.
    const struct {
        int x, y, karte;
    } faelle[] = {{9, 6, 0}, {51, 54, 0}, {52, 30, -1}, {8, 30, -1}, {64, 30, 1}, {64, 55, -1}, {64, 5, -1}};
    for (const auto& f : faelle) EXPECT_EQ(PanelKarteBeiMaus(f.x, f.y), f.karte) << f.x << "," << f.y;
}

TEST(WeisZustand, CreditWithStoeckOnceAndTheStatusText) {
    auto g = WeisGutschriftBerechnen("Paula", 50, 2, true, true, false);
    EXPECT_EQ(g.Punkte, 140);
    EXPECT_EQ(g.PanelText, "50+Stk");
    EXPECT_EQ(g.StatusText, "Paula weist 50 und Stöck.");
    g = WeisGutschriftBerechnen("Paula", 50, 2, true, true, true);  // already counted
    EXPECT_EQ(g.Punkte, 100);
    EXPECT_EQ(g.StatusText, "Paula weist 50.");
}

TEST(WeisZustand, FontShrinksOnlyForATextWiderThanTheSquare) {
    const struct {
        std::function<int(int)> Breite;
        int Hoehe, x;
    } faelle[] = {
        {[](int h) { return h / 2; }, 60, 20},
        // As wide as its height: 60 still fits the square, centred.
        {[](int h) { return h; }, 60, 5},
        // Four characters of 0.6 h each: 144 wide at 60; (70 − 2.4 h) / 2 − 2 ≥ 4 from 24 down.
        {[](int h) { return h * 12 / 5; }, 24, 4},
        // Never below 2 pixels, whatever the width.
        {[](int) { return 500; }, 2, -217},
    };
    for (const auto& f : faelle) {
        const TWeisTextLage l = WeisTextLage(f.Breite);
        EXPECT_EQ(l.Hoehe, f.Hoehe);
        EXPECT_EQ(l.x, f.x);
    }
}

TEST(WeisZustand, AnnouncementSingleAndTeamForm) {
    TWeisAnsage a;
    a.Punkte[2] = 50;
    a.Punkte[3] = 20;
    a.Punkte[1] = 100;
    EXPECT_EQ(WeisMeldenEinzel(a, 2), 50);
    EXPECT_EQ(WeisMeldenEinzel(a, 3), 0);  // 20 after 50 shows nothing
    EXPECT_EQ(a.Bester, 50);
    // Team form: seat 4's 20 is shown while its partner (seat 2) holds the best 50.
    TWeisAnsage t;
    t.Punkte[2] = 50;
    t.Punkte[4] = 20;
    EXPECT_EQ(WeisMeldenTeam(t, 2, 1), 50);
    EXPECT_EQ(WeisMeldenTeam(t, 4, 3), 20);
    EXPECT_EQ(t.Bester, 50);
    // The human announces what he chose.
    t.Gewaehlt = 100;
    t.Punkte[1] = 100;
    EXPECT_EQ(WeisMeldenTeam(t, 1, 4), 100);
    EXPECT_EQ(t.Bester, 100);
}

}  // namespace
