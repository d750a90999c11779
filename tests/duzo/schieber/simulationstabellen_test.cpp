/*
 * Checks on small hand-made tables how search results are compared, averaged and sorted. A cell is
 * addressed by slot and sample, both counted from 1. The value -1 marks a void result, while other
 * negative values such as -5 or -4 count normally.
 */
#include "duzo/schieber/simulationstabellen.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace duzo;
using namespace duzo::schieber;

TKartenListe Liste(std::initializer_list<int> slots) {
    TKartenListe l{};
    for (int s : slots) l.Karten[l.Anzahl++] = s;
    return l;
}

std::unique_ptr<TErgebnisTabelle> Tabelle() {
    auto t = std::make_unique<TErgebnisTabelle>();
    t->Loeschen();
    return t;
}

TEST(Simulationstabellen, ProposalsWinAThirdOfTheSeparatingSamples) {
    auto t = Tabelle();
    TVergleich v;
    // Slots 2 and 5 each win two of four samples; slot 7 never wins; sample 5 is void for slot 2.
    const int werte[3][5] = {{10, 0, 10, 0, -1}, {0, 10, 0, 10, 99}, {-5, -5, -5, -5, 0}};
    for (int i = 1; i <= 5; ++i) {
        (*t)(2, i) = werte[0][i - 1];
        (*t)(5, i) = werte[1][i - 1];
        (*t)(7, i) = werte[2][i - 1];
    }
    // Slots 2 and 5 split their four separating samples 2 to 2, above a third each. The result
    // does not keep the order of the list passed in.
    const TKartenListe r = KandidatenVergleichen(*t, v, Liste({7, 5, 2}), 5);
    ASSERT_EQ(r.Anzahl, 2);
    EXPECT_EQ(r.Karten[0], 2);
    EXPECT_EQ(r.Karten[1], 5);
    EXPECT_EQ(v[2][5], 2);
    EXPECT_EQ(v[5][2], 2);  // the void sample does not count
    EXPECT_EQ(v[5][7], 5);
    // In sample 5 slot 7 has 0 against -1, which is void and so no win.
    EXPECT_EQ(v[7][2], 0);
}

TEST(Simulationstabellen, MeansAndSorting) {
    auto a = Tabelle(), b = Tabelle(), c = Tabelle();
    for (int k = 1; k <= 9; ++k) (*b)(k, 1) = -1;
    (*a)(1, 1) = 5;
    (*b)(1, 2) = 3, (*b)(2, 2) = -4, (*a)(1, 2) = 7, (*a)(2, 2) = -2;
    for (int k = 3; k <= 9; ++k) (*b)(k, 2) = -1;
    ErgebnisseMitteln(*a, *b, *c, 2);
    EXPECT_EQ((*a)(1, 1), 0);  // every B void: zero
    EXPECT_EQ((*b)(1, 2), 0);  // (3 − 4) / 2 truncated toward zero
    // (7 − 2) / 2 = 2.5, truncated; the seven slots void in B are left out of the divisor.
    EXPECT_EQ((*a)(1, 2), 2);
    // Row 1 by B, A and C moved along.
    auto x = Tabelle(), y = Tabelle(), z = Tabelle();
    const int bs[4] = {3, 1, 2, 1};
    for (int i = 1; i <= 4; ++i) (*y)(1, i) = bs[i - 1], (*x)(1, i) = 10 * i, (*z)(1, i) = i;
    ErgebnisseSortieren(true, *x, *y, *z, 4);
    EXPECT_EQ((*y)(1, 1), 1);
    EXPECT_EQ((*y)(1, 4), 3);
    EXPECT_EQ((*x)(1, 4), 10);
    EXPECT_EQ((*z)(1, 4), 1);
    // Sorting by C with A moved along brings the pair 1 and 10 back to the front.
    ErgebnisZeilenSortieren(*z, *x, 4);
    EXPECT_EQ((*z)(1, 1), 1);
    EXPECT_EQ((*x)(1, 1), 10);
}

}  // namespace
