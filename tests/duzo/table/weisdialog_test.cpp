// The spoken Weis dialogue after the first trick: "Blatt", "Höhe", "Gut" and "Tiefer" by seat,
// and whose Weis shows.

#include "duzo/table/weisdialog.h"

#include <gtest/gtest.h>

namespace duzo::table {
namespace {

// Packs a Weis as the table holds it: points from bit 16, cards from bit 12, height from bit 8,
// trump as 128 and the order below that. Cards and height must stay under 16 or they run into the
// next field. W(50, 4, 8, true, 2) is 3295362.
std::int32_t W(int punkte, int karten, int hoehe, bool trumpf = false, int ordnung = 0) {
    return punkte << 16 | karten << 12 | hoehe << 8 | (trumpf ? 128 : 0) | ordnung;
}

// The four values are for seats 1 to 4. Without gewaehlt seat 1 announces the points of its own
// Weis; the default is -1 because 0 is a real choice, namely to announce nothing.
TWeisDialogLage Lage(ProSitz<std::int32_t> weis, int bester, int ausspieler, bool team, int gewaehlt = -1) {
    TWeisDialogLage l;
    l.Weis = weis;
    l.Bester = bester;
    l.Ausspieler = ausspieler;
    l.Team = team;
    l.Gewaehlt = gewaehlt >= 0 ? gewaehlt : weis[1] >> 16;
    return l;
}

TEST(WeisDialog, AnswersAndWinner) {
    const auto fr = KartenNamenFuerSatz(FranzoesischerSatz);
    using A = std::vector<TWeisAntwort>;
    // Seats below the best points do not speak. If the card counts differ, "Blatt" decides; if
    // they are equal, the heights are said from the leader on, 4 to 8 standing for 10, B, D, K and
    // A. When no other side competes, the answers are empty and the winner is still named; with no
    // Weis at all he is 0.
    const struct {
        const char* name;
        TWeisDialogLage lage;
        A antworten;
        int sieger;
    } faelle[] = {
        {"four Kings against five in a row", Lage({W(100, 4, 7), W(100, 5, 8), 0, 0}, 100, 1, true),
         A{{1, "4 Blatt"}, {2, "5 Blatt"}}, 2},
        {"five in a row first: the four Kings give way",
         Lage({W(100, 5, 8), W(100, 4, 7), 0, 0}, 100, 1, false), A{{1, "5 Blatt"}, {2, "Gut"}}, 1},
        {"heights from the leader: 10, As, then a lower one gives way",
         Lage({0, W(50, 4, 4), W(50, 4, 8), W(50, 4, 7)}, 50, 2, false), A{{2, "10"}, {3, "A"}, {4, "Gut"}},
         3},
        {"the same height in trump says Tr",
         Lage({W(50, 4, 8, false, 3), W(50, 4, 8, true, 2), 0, 0}, 50, 1, false), A{{1, "A"}, {2, "Tr A"}},
         2},
        {"team form: behind the partner's higher Weis a seat says Tiefer",
         Lage({W(50, 4, 8), W(50, 4, 7), W(50, 4, 6), 0}, 50, 1, true),
         A{{1, "A"}, {2, "Gut"}, {3, "Tiefer"}}, 1},
        {"team form: rising heights are all said",
         Lage({W(50, 4, 6), W(50, 4, 7), W(50, 4, 8), 0}, 50, 1, true), A{{1, "D"}, {2, "K"}, {3, "A"}}, 3},
        {"team form: only one team holds the best points, no dialogue",
         Lage({W(50, 4, 6), W(20, 3, 8), W(50, 4, 8), 0}, 50, 1, true), A{}, 3},
        {"one seat reaches the best points", Lage({W(20, 3, 8), W(50, 4, 4), 0, W(20, 3, 5)}, 50, 1, false),
         A{}, 2},
        {"seat 1 announced nothing: he takes no part",
         Lage({W(50, 4, 8, true), W(50, 4, 4), 0, 0}, 50, 1, false, 0), A{}, 2},
        {"nothing announced", Lage({0, 0, 0, 0}, 0, 1, true), A{}, 0},
    };
    for (const auto& f : faelle) {
        const auto d = WeisDialogFuehren(f.lage, fr);
        EXPECT_EQ(d.Antworten, f.antworten) << f.name;
        EXPECT_EQ(d.Sieger, f.sieger) << f.name;
    }
}

TEST(WeisDialog, HeightCardByCardSetAndDirection) {
    // Seat 2 leads with height 5 against 4, so seat 3 can only say "Gut". The same height is
    // called "B" or "U" depending on the card set.
    auto l = Lage({0, W(50, 4, 5), W(50, 4, 4), 0}, 50, 2, false);
    const auto fr = WeisDialogFuehren(l, KartenNamenFuerSatz(FranzoesischerSatz));
    EXPECT_EQ(fr.Antworten, (std::vector<TWeisAntwort>{{2, "B"}, {3, "Gut"}}));
    const auto de = WeisDialogFuehren(l, KartenNamenFuerSatz(DeutscherSatz));
    EXPECT_EQ(de.Antworten.front().Text, "U");
    // Downwards the height names the bottom card: height 5 is the sequence from the 10 up.
    l.Abwaerts = true;
    EXPECT_EQ(WeisDialogFuehren(l, KartenNamenFuerSatz(FranzoesischerSatz)).Antworten.front().Text, "10");
}

TEST(WeisDialog, TeamRuleOfTheHeightStep) {
    // The height is expected where it sits in the packed value, so 6 << 8 stands for height 6; -1
    // means the rule did not judge the seat. Seats 1 and 3 play against 2 and 4. In the third case
    // seat 4's 7 is below seat 3's 8 and falls, though it beats seat 1's 5.
    const struct {
        const char* name;
        ProSitz<std::int32_t> weis;
        int leader, sitz, hoehe;
        bool bleibt;
    } faelle[] = {
        {"the second seat is not asked by the rule", {W(50, 4, 8), W(50, 4, 7), 0, 0}, 1, 2, -1, true},
        {"third seat below the other team's height",
         {W(50, 4, 8), W(50, 4, 7), W(50, 4, 6), 0},
         1,
         3,
         6 << 8,
         false},
        {"fourth seat below the other team's best of the seats before",
         {W(50, 4, 5), W(50, 4, 6), W(50, 4, 8), W(50, 4, 7)},
         1,
         4,
         7 << 8,
         false},
        {"outside the top class it counts 0 but nobody of the other team is in it",
         {W(100, 5, 3), 0, W(50, 4, 8), 0},
         1,
         3,
         0,
         true},
        {"higher than the other team: it stays",
         {0, W(50, 4, 6), W(50, 4, 7), W(50, 4, 8)},
         2,
         4,
         8 << 8,
         true},
    };
    for (const auto& f : faelle) {
        // The check works on a copy because it sets a beaten seat's Weis to 0; f.weis keeps the
        // values from before for the comparison.
        auto weis = f.weis;
        EXPECT_EQ(WeisHoeheTeamPruefen(weis, f.leader, f.sitz), f.hoehe) << f.name;
        EXPECT_EQ(weis[f.sitz] != 0, f.bleibt) << f.name;
        // No seat but the one being judged may be altered, not even one with a lower height.
        for (int s = 1; s <= 4; ++s) {
            if (s != f.sitz) {
                EXPECT_EQ(weis[s], f.weis[s]) << f.name;
            }
        }
    }
}

}  // namespace
}  // namespace duzo::table
