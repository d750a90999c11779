/*
 * Checks which points and strengths cards get under each trump mode, and how Weis points are
 * shared out. The card tests change the mode or play a few cards, have the values set again, then
 * read them back from hands, tricks and round points.
 */
#include "duzo/schieber/kartenwerte.h"

#include <gtest/gtest.h>

#include "tests/duzo/schieber/inferenztest_hilfe.h"

using namespace inferenztest;

namespace {
// Each seat holds one whole suit from 6 to As, and slots count from 1: slot 4 is the 9, slot 6 the
// Bauer, slot 9 the As.
const std::string Haende[4] = {"H6 H7 H8 H9 H10 HB HD HK HA", "E6 E7 E8 E9 E10 EB ED EK EA",
                               "K6 K7 K8 K9 K10 KB KD KK KA", "S6 S7 S8 S9 S10 SB SD SK SA"};
int Wert(const TSpielSituation& s, int sitz, int slot) {
    return s.Hand[sitz][slot].Punktwert;
}
}  // namespace

TEST(KartenWerte, HandValuesFollowTheTrumpMode) {
    // Only the trump suit has 14 for the 9 and 20 for the Bauer. Without a trump suit the 8 counts
    // 8, and undenufe and undeslalom move the 11 from the As to the 6.
    struct Fall {
        int trumpf;
        int herz6, herz8, herz9, herzBauer, herzAs, ecken9;
    } faelle[] = {
        {Herz, 0, 0, 14, 20, 11, 0},   {Ecken, 0, 0, 0, 2, 11, 14},    {obenabe, 0, 8, 0, 2, 11, 0},
        {undenufe, 11, 8, 0, 2, 0, 0}, {obeslalom, 0, 8, 0, 2, 11, 0}, {undeslalom, 11, 8, 0, 2, 0, 0},
        {TMisere, 0, 8, 0, 2, 11, 0},
    };
    for (const Fall& f : faelle) {
        TSpielSituation s = Runde(Haende, Herz);
        // The round is dealt as Herz and switched here, so the expected values must come from the
        // call below.
        s.Trumpf = static_cast<byte>(f.trumpf);
        HandKartenWerteSetzen(s, SchieberRegeln());
        EXPECT_EQ(Wert(s, 1, 1), f.herz6) << f.trumpf;
        EXPECT_EQ(Wert(s, 1, 3), f.herz8) << f.trumpf;
        EXPECT_EQ(Wert(s, 1, 4), f.herz9) << f.trumpf;
        EXPECT_EQ(Wert(s, 1, 6), f.herzBauer) << f.trumpf;
        EXPECT_EQ(Wert(s, 1, 9), f.herzAs) << f.trumpf;
        EXPECT_EQ(Wert(s, 2, 4), f.ecken9) << f.trumpf;
        EXPECT_EQ(s.Hand[1][9].Staerke[Herz] > s.Hand[1][1].Staerke[Herz],
                  f.trumpf != undenufe && f.trumpf != undeslalom)
            << f.trumpf;
    }
}

TEST(KartenWerte, CoiffeurTuttiRowValuesByTheSuitOfTheFirstCard) {
    TRegeln r = SchieberRegeln();
    r.CoiffeurArt = Coiff2;
    r.Runde = 3;
    r.CoiffeurRundenTrumpf[3] = Tutti;
    TSpielSituation s = Runde(Haende, Tutti);
    HandKartenWerteSetzen(s, r);
    EXPECT_EQ(Wert(s, 3, 6), 2);  // before the first card the row's own mode values nothing anew
    Spielen(s, "H6", r);
    s.AmZug = 3;
    s.Hand[1][1].Gespielt = 1;
    HandKartenWerteSetzen(s, r);
    EXPECT_EQ(Wert(s, 1, 6), 20);  // Herz, the suit of the first card, is valued as trump
    EXPECT_EQ(Wert(s, 3, 6), 2);
}

TEST(KartenWerte, AllCardsTakeTheSuitRowsAndTheRoundPointsAreRecounted) {
    TSpielSituation s = Runde(Haende, Herz);
    Spielen(s, "HA E6 K6 S6");
    // HandKartenWerteSetzen would give the 8 eight points under obenabe; the 0 expected below
    // shows that this function values differently.
    s.Trumpf = obenabe;
    AlleKartenWerteSetzen(s);
    EXPECT_EQ(Wert(s, 1, 3), 0);  // the 8 counts 0 by the non-trump row
    EXPECT_EQ(s.Stiche[1].Karten[1].Punktwert, 11);
    EXPECT_EQ(s.Punkte[1], 11);
    EXPECT_EQ(s.Punkte[3], 0);
}

TEST(WeisPunkte, TheBestWeisCountsForItsSeatOrWithTheTeamRuleForItsTeam) {
    // Seat 1 a sequence of nine, seat 3 one of nine too: the first seat wins the tie.
    TSpielSituation s = Runde(Haende, Herz);
    const TRegeln r = SchieberRegeln();
    std::int32_t summe = 0;
    EXPECT_EQ(WeisPunkteVonSpieler(s, r, summe, 1, false), 300);
    EXPECT_EQ(WeisPunkteVonSpieler(s, r, summe, 3, false), 0);
    EXPECT_EQ(summe, 300);
    TWeisJeSitz jeSitz;
    EXPECT_EQ(WeisPunkteVonSpieler(s, r, summe, 3, true, &jeSitz), 300);
    EXPECT_EQ(WeisPunkteVonSpieler(s, r, summe, 2, true), 0);
    // Seat 4's own sum is filled in although seat 3 was asked.
    EXPECT_EQ(jeSitz.Summe[4], 300);
}
