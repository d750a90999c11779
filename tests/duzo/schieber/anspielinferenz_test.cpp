#include "duzo/schieber/anspielinferenz.h"

#include <gtest/gtest.h>

#include "duzo/engine/zufall.h"
#include "tests/duzo/schieber/inferenztest_hilfe.h"

using namespace inferenztest;

namespace {
// Seat 1 leads; its partner seat 3 holds Herz 10 and König (and the 6 and As of Kreuz).
const std::string Haende[4] = {"HA H6 E6 E7 K6 K8 S6 S7 S8", "H7 H8 E8 E9 K9 KD S9 S10 SB",
                               "H10 HK E10 EB K7 KA SD SK SA", "H9 HB HD ED EK EA KB KK K10"};
}  // namespace

TEST(AnspielAuswerten, TheFirstLeadAndThePartnersAnswerMoveTheAskedCard) {
    struct Fall {
        const char* was;
        int trumpf;
        const char* zuege;
        const char* karte;
        const char* halter;  // where it may be afterwards
    } faelle[] = {
        {"obenabe: As, partner 10: the König leaves him", obenabe, "HA H7 H10 H9", "HK", "24"},
        {"obenabe: partner shows the König", obenabe, "HA H7 HK H9", "H10", "3"},
        {"undenufe: 6 led, partner does not give the 7", undenufe, "K6 K9 KA KB", "K7", "24"},
        {"undenufe: partner shows the 7", undenufe, "K6 K9 K7 KB", "KA", "3"},
        {"undeslalom: 6 led, partner does not give the As", undeslalom, "K6 K9 K7 KB", "KA", "24"},
        {"obeslalom: As led, partner follows with the 10", obeslalom, "HA H7 H10 H9", "HK", "3"},
    };
    for (const Fall& f : faelle)
        for (std::int32_t samen = 1; samen <= 10; ++samen) {
            TSpielSituation s = Runde(Haende, f.trumpf);
            Spielen(s, f.zuege);
            ASSERT_FALSE(::testing::Test::HasFatalFailure()) << f.was;
            ZufallsStartwertSetzen(samen);
            AnspielAuswerten(s, -1);
            const int h = Halter(s, f.karte);
            EXPECT_NE(std::string(f.halter).find(static_cast<char>('0' + h)), std::string::npos)
                << f.was << ": seat " << h;
        }
}

TEST(AnspielAuswerten, SignalCardsArePulledToTheSignallingSeat) {
    TSpielSituation s = Runde(Haende, obenabe);
    Spielen(s, "HA H7 HK H9");
    s.SignalKarte[2][Karte("EK")] = 1;  // seat 2 signalled the Ecken König; seat 4 holds it
    AnspielAuswerten(s, 1);
    EXPECT_EQ(Halter(s, "EK"), 2);
    // The viewer's own card is never taken.
    s.SignalKarte[3][Karte("E6")] = 1;
    AnspielAuswerten(s, 1);
    EXPECT_EQ(Halter(s, "E6"), 1);
}

TEST(BuurZumTrumpfmacher, GoesToTheTrumpMakerOnlyEarlyInASuitTrump) {
    struct Fall {
        int trumpf;
        const char* zuege;
        int amZug;
        int erwartet;
    } faelle[] = {
        {Kreuz, "", 1, 1},                          // seat 4 holds the Kreuz Bauer; seat 1 made trump
        {Kreuz, "", 4, 4},                          // the seat to move keeps it
        {obenabe, "", 1, 4},                        // no trump suit
        {Kreuz, "HA H7 H10 H9 S6 S9 SA KB", 1, 0},  // played
        {Kreuz, "HA H7 H10 H9 S6 S9 SA", 4, 4},     // 7 cards played, seat 4 to move
    };
    for (const Fall& f : faelle) {
        TSpielSituation s = Runde(Haende, f.trumpf);
        Spielen(s, f.zuege);
        s.TrumpfMacher = 1;
        s.AmZug = f.amZug;
        BuurZumTrumpfmacher(s);
        EXPECT_EQ(Halter(s, "KB"), f.erwartet) << f.trumpf << " " << f.zuege;
    }
    // From the 8th card on nothing moves.
    TSpielSituation s = Runde(Haende, Kreuz);
    Spielen(s, "HA H7 H10 H9 S6 S9 SA ED");
    s.TrumpfMacher = 1;
    s.AmZug = 2;
    BuurZumTrumpfmacher(s);
    EXPECT_EQ(Halter(s, "KB"), 4);
}

TEST(FarbeZuSitz, GivesTheSuitToTheChosenSeatButShownCardsStay) {
    TSpielSituation s = Runde(Haende, obenabe);
    s.Hand[4][4].Gezeigt = 1;  // the Ecken Dame
    s.AmZug = 1;
    FarbeZuSitz(6, s);  // suit 1 (Ecken), the second seat after seat 1
    for (const char* k : {"E8", "E9", "EK", "EA"}) EXPECT_EQ(Halter(s, k), 3) << k;
    EXPECT_EQ(Halter(s, "ED"), 4);
    EXPECT_EQ(Halter(s, "E6"), 1);
}

TEST(TrumpfSpitzenVerteilen, CombinationNumbersPlaceBuurNellAndAs) {
    const std::string haende[4] = {"H6 H7 E6 E7 K7 K8 S6 S7 S8", "HA H8 E8 E9 K9 KD S9 S10 SB",
                                   "H10 HK E10 EB K6 KA SD SK SA", "H9 HB HD ED EK EA KB KK K10"};
    auto platz = [&](int k) {
        TSpielSituation s = Runde(haende, Herz);
        ZufallsStartwertSetzen(k);
        TrumpfSpitzenVerteilen(s, 1, k);
        return std::to_string(Halter(s, "HB")) + std::to_string(Halter(s, "H9")) +
               std::to_string(Halter(s, "HA"));
    };
    EXPECT_EQ(platz(1), "222");
    EXPECT_EQ(platz(28), platz(1));
    // The Buur and the Nell are in place already; the As must not take one of them away.
    for (int k = 27; k < 27 * 40; k += 27) EXPECT_EQ(platz(k), "444") << k;
    EXPECT_EQ(platz(6), "432");
    // Cards of the seat itself never move.
    TSpielSituation s = Runde(haende, Herz);
    TrumpfSpitzenVerteilen(s, 2, 1);
    EXPECT_EQ(Halter(s, "HA"), 2);
}
