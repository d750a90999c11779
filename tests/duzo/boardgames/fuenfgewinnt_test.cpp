// Five in a row and Muehle: the lines of five, the opening with the colour choice, mills, taking,
// jumping, blocking, and the texts of the table link with their checks.

#include <gtest/gtest.h>

#include "duzo/boardgames/fuenfgewinntunit.h"
#include "duzo/engine/zufall.h"
#include "tests/duzo/boardgames/brett_testhilfe.h"

using namespace duzo::boardgames;
using namespace duzo::boardgames::test;

namespace {

TEST(FuenfInReihe, ExactlyFiveWinsAndSixDoNot) {
    struct Fall {
        const char* name;
        std::vector<std::pair<int, int>> schwarz, weiss;
        int sieger;
    };
    const std::vector<Fall> faelle = {
        {"five in a row", {{3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}}, {{8, 3}}, 1},
        {"six in a row", {{3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}}, {}, 0},
        {"five on a diagonal at the edge", {{14, 4}, {15, 3}, {16, 2}, {17, 1}, {18, 0}}, {}, 1},
        {"four", {{0, 0}, {0, 1}, {0, 2}, {0, 3}}, {}, 0},
        {"white five in a column", {}, {{18, 14}, {18, 15}, {18, 16}, {18, 17}, {18, 18}}, 2},
    };
    for (const auto& f : faelle) {
        TFuenfBrett b, m;
        for (auto [x, y] : f.schwarz) b(x, y) = 1;
        for (auto [x, y] : f.weiss) b(x, y) = 2;
        EXPECT_EQ(FuenfInReiheSuchen(b, m), f.sieger) << f.name;
    }
}

// Two programs: the organiser (seat 1) and the other player (seat 2), texts handed over by hand.
struct Zwei : ::testing::Test {
    TUmgebungDouble uo, uc;
    TAnzeigeDouble ao, ac;
    TFuenfGewinntTisch org{uo}, cli{uc};
    void Starten(int art, int orgFarbe) {
        uo.Netz = uc.Netz = true;
        uo.Server = true;
        uc.Sitz = 2;
        org.Oeffnen(ao, art);
        cli.Oeffnen(ac, art);
        for (int seed = 0; seed < 40; ++seed) {
            duzo::ZufallsStartwertSetzen(seed);
            uo.Zeit = static_cast<unsigned>(seed);
            uo.Gesendet.clear();
            org.NetzSpielStarten();
            if (org.EigeneFarbe == orgFarbe) break;
        }
        Zustellen();
    }
    void Zustellen() {
        for (auto& [code, t] : uo.Gesendet) cli.MeldungVerarbeiten(1, t);
        for (auto& [code, t] : uc.Gesendet) org.MeldungVerarbeiten(2, t);
        uo.Gesendet.clear();
        uc.Gesendet.clear();
    }
    TFuenfGewinntTisch& Weiss() { return org.EigeneFarbe == 1 ? org : cli; }
};

TEST_F(Zwei, TheOpeningTwoThenThreeStonesThenTheColourChoice) {
    Starten(ArtFuenfGewinnt, 2);
    ASSERT_EQ(org.EigeneFarbe, 2);
    EXPECT_EQ(cli.EigeneFarbe, 1);
    EXPECT_EQ(cli.GegnerName, "Spieler1");
    // The first two stones only in the light square.
    org.FuenfGewinntKlick(0, 0);
    EXPECT_EQ(org.Steine, 0);
    EXPECT_TRUE(uo.Gesendet.empty());
    org.FuenfGewinntKlick(9, 9);
    org.FuenfGewinntKlick(9, 9);  // occupied: nothing sent
    org.FuenfGewinntKlick(8, 9);
    EXPECT_EQ(uo.Gesendet.size(), 2u);
    Zustellen();
    EXPECT_EQ(cli.AmZug, 1);
    cli.FuenfGewinntKlick(0, 0);  // the third stone anywhere
    cli.FuenfGewinntKlick(1, 0);
    cli.FuenfGewinntKlick(2, 0);
    Zustellen();
    EXPECT_TRUE(org.Farbwahl);
    EXPECT_EQ(org.AmZug, 2);
    org.FarbwahlKlick(5, 5);  // empty: nothing
    EXPECT_TRUE(uo.Gesendet.empty());
    org.FarbwahlKlick(0, 0);  // a black stone: the beginner takes black
    EXPECT_EQ(org.EigeneFarbe, 1);
    Zustellen();
    EXPECT_EQ(cli.EigeneFarbe, 2);
    EXPECT_FALSE(cli.Farbwahl);
    EXPECT_EQ(ac.Chat.back(), "Du bist am Zug.");
    EXPECT_EQ(org.Brett.Z, cli.Brett.Z);
}

TEST_F(Zwei, AWinEndsTheGameAndBadStonesAreRefused) {
    Starten(ArtFuenfGewinnt, 2);
    // Received stones: a stone of the wrong colour, outside the square and on the border are refused.
    cli.MeldungVerarbeiten(1, "9&SETZE&1&9&9");
    cli.MeldungVerarbeiten(1, "9&SETZE&2&0&0");
    cli.MeldungVerarbeiten(1, "9&SETZE&2&-1&19");
    cli.MeldungVerarbeiten(2, "9&SETZE&2&9&9");  // from its own seat
    EXPECT_EQ(cli.Abgewiesen, 4);
    EXPECT_EQ(cli.Steine, 0);
    // A line of five decides; no stone after the win.
    for (TFuenfGewinntTisch* t : {&org, &cli}) {
        t->Steine = 6;
        t->AmZug = 2;
        for (int x = 3; x < 7; ++x) t->Brett(x, 3) = 2;
    }
    org.FuenfGewinntKlick(7, 3);
    Zustellen();
    EXPECT_FALSE(org.Laeuft);
    EXPECT_FALSE(cli.Laeuft);
    EXPECT_EQ(ao.Chat.back(), "Du hast gewonnen!");
    EXPECT_EQ(ac.Chat.back(), "Du hast verloren.");
    org.FuenfGewinntKlick(10, 10);
    EXPECT_EQ(org.Brett(10, 10), 0);
}

TEST_F(Zwei, MillsTakeStonesOutsideMillsOnly) {
    Starten(ArtMuehle, 2);
    ASSERT_EQ(org.EigeneFarbe, 2);  // black begins
    // Black sets 1, 2; white sets 10, 22 (a white mill 1-10-22 is blocked by black's 1).
    auto zug = [&](TFuenfGewinntTisch& t, int punkt) {
        t.MuehleKlick(punkt);
        Zustellen();
    };
    zug(org, 4);
    zug(cli, 10);
    zug(org, 5);
    zug(cli, 11);
    zug(org, 6);  // black mill 4-5-6
    EXPECT_TRUE(org.M.MussNehmen);
    EXPECT_TRUE(cli.M.MussNehmen);
    EXPECT_EQ(cli.AmZug, 2);
    zug(org, 10);  // take white's 10
    EXPECT_EQ(org.M.Brett[10], 0);
    EXPECT_EQ(cli.M.Brett[10], 0);
    EXPECT_EQ(cli.AmZug, 1);
    EXPECT_EQ(org.M.Brett, cli.M.Brett);
    // A received take of a stone in a closed mill, or of the taker's own stone, is refused.
    for (int q : {19, 20, 21}) cli.M.Brett[q] = 1;
    cli.M.MussNehmen = true;
    cli.AmZug = 2;
    cli.MeldungVerarbeiten(1, "9&NimmPosition&2&20");
    cli.MeldungVerarbeiten(1, "9&NimmPosition&2&5");
    EXPECT_EQ(cli.M.Brett[20], 1);
    EXPECT_EQ(cli.M.Brett[5], 2);
    EXPECT_EQ(cli.Abgewiesen, 2);
    cli.MeldungVerarbeiten(1, "9&NimmPosition&2&11");
    EXPECT_EQ(cli.M.Brett[11], 0);
}

TEST_F(Zwei, WithThreeStonesAPlayerJumpsWithFourHeMovesAlongALink) {
    Starten(ArtMuehle, 2);
    for (TFuenfGewinntTisch* t : {&org, &cli}) {
        t->M.Setzend = {false, false, false};
        t->M.Gesetzt = {0, 9, 9};
        t->M.Brett = {};
        for (int q : {1, 2, 3, 4}) t->M.Brett[q] = 1;  // white (4 stones)
        for (int q : {22, 23, 17}) t->M.Brett[q] = 2;  // black (3 stones)
        t->AmZug = 2;
    }
    // Black jumps from 17 to 9: the text arrives as a jump and the white program replays it.
    org.MuehleKlick(17);
    org.MuehleKlick(9);
    ASSERT_EQ(org.M.Brett[9], 2);
    ASSERT_EQ(uo.Gesendet.back().second.find("MühleSprung&2&17&9"), uo.Gesendet.back().second.find('&') + 1);
    Zustellen();
    EXPECT_EQ(cli.M.Brett, org.M.Brett);
    EXPECT_EQ(cli.AmZug, 1);
    // White with four stones: a move off a link is refused locally and when received.
    cli.MuehleKlick(4);
    cli.MuehleKlick(24);
    EXPECT_EQ(cli.M.Brett[4], 1);
    org.MeldungVerarbeiten(2, "9&MühleZug&1&4&24");
    EXPECT_EQ(org.M.Brett[24], 0);
    EXPECT_GE(org.Abgewiesen, 1);
    cli.MuehleKlick(4);
    cli.MuehleKlick(5);
    Zustellen();
    EXPECT_EQ(org.M.Brett[5], 1);
    EXPECT_EQ(org.M.Brett, cli.M.Brett);
}

// The seventh stone a player takes ends the game in both programs at once (the blink of the taken
// stone still running); the sixth does not.
TEST_F(Zwei, TheSeventhStoneTakenEndsTheGame) {
    for (const int schonGenommen : {5, 6}) {
        SCOPED_TRACE(schonGenommen);
        uo.Gesendet.clear();
        ao.Chat.clear();
        ac.Chat.clear();
        Starten(ArtMuehle, 2);
        ASSERT_EQ(org.EigeneFarbe, 2);
        for (TFuenfGewinntTisch* t : {&org, &cli}) {
            t->M.Setzend = {false, false, false};
            t->M.Gesetzt = {0, 9, 9};
            t->M.Brett = {};
            for (int q : {1, 2, 3}) t->M.Brett[q] = 2;     // black has closed a mill
            for (int q : {10, 22, 24}) t->M.Brett[q] = 1;  // white's last stones
            t->M.Genommen = {0, 0, schonGenommen};
            t->M.MussNehmen = true;
            t->AmZug = 2;
        }
        org.MuehleKlick(24);
        Zustellen();
        EXPECT_EQ(org.M.Brett, cli.M.Brett);
        EXPECT_EQ(cli.M.Brett[24], 0);
        EXPECT_EQ(cli.M.Genommen[2], schonGenommen + 1);
        if (schonGenommen == 6) {
            EXPECT_FALSE(org.Laeuft);
            EXPECT_FALSE(cli.Laeuft);
            EXPECT_TRUE(org.M.BlinkLaeuft);
            EXPECT_EQ(ao.Chat.back(), "Du hast gewonnen.");
            EXPECT_EQ(ac.Chat.back(), "Du hast verloren.");
            // Nothing moves any more.
            cli.MuehleKlick(10);
            cli.MuehleKlick(11);
            EXPECT_TRUE(uc.Gesendet.empty());
            EXPECT_EQ(cli.M.Brett[10], 1);
        } else {
            EXPECT_TRUE(org.Laeuft);
            EXPECT_TRUE(cli.Laeuft);
            EXPECT_EQ(cli.AmZug, 1);
            EXPECT_TRUE(cli.EigenerZug());
        }
    }
}

TEST_F(Zwei, APlayerWhoCannotMoveLosesAtOnce) {
    Starten(ArtMuehle, 2);
    TFuenfGewinntTisch& s = Weiss();  // white: colour 1
    s.M.Setzend = {false, false, false};
    s.M.Gesetzt = {0, 9, 9};
    s.M.Brett = {};
    for (int q : {1, 2, 3}) s.M.Brett[q] = 2;  // a black mill: nothing of it can be taken
    s.M.Brett[10] = 1;
    s.M.Brett[22] = 2;
    s.M.Brett[23] = 2;
    s.M.Brett[11] = 2;
    s.M.Brett[4] = 2;
    // White's 10 is blocked (1, 11 and 22 are black); 4 stones of black: no jumping.
    s.AmZug = 2;
    s.MuehleKannZiehen(2);
    EXPECT_FALSE(s.Laeuft);
    EXPECT_EQ((&s == &org ? ao : ac).Chat.back(),
              "Du kannst keinen Stein mehr ziehen und hast deshalb verloren.");
}

}  // namespace
