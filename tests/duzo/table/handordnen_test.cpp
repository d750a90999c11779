#include "duzo/table/handordnen.h"

#include <gtest/gtest.h>

#include "tests/duzo/engine/regeltest_hilfe.h"

namespace duzo::table {
namespace {

using regeltest::Karte;

// The cards of a frame as "suit/rank@x" in drawing order.
std::vector<std::string> Bild(const THandOrdnen& plan, double ms) {
    std::vector<std::string> b;
    for (const TGelegteKarte& k : HandOrdnenBild(plan, ms))
        b.push_back(std::to_string(k.Farbe) + "/" + std::to_string(k.Wert) + "@" +
                    std::to_string(k.Position.x) + "," + std::to_string(k.Position.y));
    return b;
}

std::vector<std::string> Hand(const Feld<TKarte, 1, 9>& h) {
    std::vector<std::string> b;
    for (int s = 1; s <= 9; ++s)
        if (!h[s].Gespielt)
            b.push_back(std::to_string(h[s].Farbe) + "/" + std::to_string(h[s].Wert) + "@" +
                        std::to_string(HandSlotPosition(s).x) + ",350");
    return b;
}

struct HandOrdnenTest : ::testing::Test {
    Feld<TKarte, 1, 9> vorher{}, nachher{};
    void SetUp() override {
        // Dealt: the card that sorts last (Herz 6) lies in slot 4.
        for (int s = 1; s <= 9; ++s) vorher[s] = Karte(Kreuz, s - 1);
        vorher[4] = Karte(Herz, Wert6);
        nachher[9] = vorher[4];
        for (int s = 1, n = 1; s <= 9; ++s)
            if (s != 4) nachher[n++] = vorher[s];
    }
};

TEST_F(HandOrdnenTest, VomGegebenenZumGeordnetenBild) {
    const THandOrdnen plan = HandOrdnenPlanen(vorher, nachher, 20);
    EXPECT_EQ(Bild(plan, 0), Hand(vorher));
    EXPECT_EQ(Bild(plan, plan.Dauer), Hand(nachher));
    // Eight cards slide out (the rightmost first), one goes over to slot 9, eight slide in.
    ASSERT_EQ(plan.Zuege.size(), 17u);
    const TOrdnenZug& erster = plan.Zuege.front();
    const double mitte = erster.Beginn + erster.Dauer / 2;
    const auto b = HandOrdnenBild(plan, mitte);
    ASSERT_EQ(b.size(), 9u);
    EXPECT_GT(b.back().Position.x, HandSlotPosition(9).x);
    EXPECT_EQ(b.back().Wert, vorher[9].Wert);
    // After the dealt cards left, only the card that sorts last lies at its place; lifted over
    // the others it goes to slot 9; then the sorted cards come in from the left under it.
    const TOrdnenZug& heben = plan.Zuege[8];
    EXPECT_EQ(Bild(plan, heben.Beginn), (std::vector<std::string>{"0/0@240,350"}));
    EXPECT_EQ(Bild(plan, heben.Beginn + heben.Dauer), (std::vector<std::string>{"0/0@590,350"}));
    const TOrdnenZug& hinein = plan.Zuege[12];  // slot 4 of the sorted hand comes in
    const auto c = HandOrdnenBild(plan, hinein.Beginn + hinein.Dauer / 2);
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c.back().Farbe, Herz);  // the card in slot 9 lies over the others
    EXPECT_EQ(c[3].Farbe, nachher[4].Farbe);
    EXPECT_EQ(c[3].Wert, nachher[4].Wert);
    EXPECT_LT(c[3].Position.x, HandSlotPosition(4).x);
}

// 60 / tempo ms for every 20 pixels; a tempo outside 1..200 counts as 1.
TEST_F(HandOrdnenTest, DauerNachTempo) {
    const double bei20 = HandOrdnenPlanen(vorher, nachher, 20).Dauer;
    // The first move: slot 9 (x 590) out to x 794, 204 pixels in 11 steps of 3 ms.
    EXPECT_EQ(HandOrdnenPlanen(vorher, nachher, 20).Zuege.front().Dauer, 33);
    EXPECT_DOUBLE_EQ(HandOrdnenPlanen(vorher, nachher, 40).Dauer, bei20 / 2);
    EXPECT_DOUBLE_EQ(HandOrdnenPlanen(vorher, nachher, 0).Dauer, bei20 * 20);
    EXPECT_DOUBLE_EQ(HandOrdnenPlanen(vorher, nachher, 201).Dauer, bei20 * 20);
}

TEST_F(HandOrdnenTest, LetzteKarteSchonInSlot9UndGespielteKarten) {
    std::swap(vorher[4], vorher[9]);
    vorher[2].Gespielt = 1;
    for (int s = 1; s <= 9; ++s)
        if (KarteGleich(nachher[s], vorher[2])) nachher[s].Gespielt = 1;
    const THandOrdnen plan = HandOrdnenPlanen(vorher, nachher, 20);
    // Seven cards out and seven in; the card in slot 9 never moves.
    EXPECT_EQ(plan.Zuege.size(), 14u);
    EXPECT_EQ(Bild(plan, 0), Hand(vorher));
    EXPECT_EQ(Bild(plan, plan.Dauer), Hand(nachher));
    EXPECT_EQ(Bild(plan, plan.Zuege[7].Beginn), (std::vector<std::string>{"0/0@590,350"}));
}

}  // namespace
}  // namespace duzo::table
