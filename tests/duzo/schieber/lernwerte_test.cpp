/*
 * Checks the learned trump limits, the count of second-trick leads and the buffering of thinking
 * text. A limit is read from the options, blended with a new value and put back in memory; it
 * reaches the disk only with UpdateFile. The read also opens the next learning, so the order of
 * calls matters.
 */
#include "duzo/schieber/lernwerte.h"

#include <gtest/gtest.h>

#include "tests/duzo/schieber/inferenztest_hilfe.h"

using namespace inferenztest;

struct LernwerteTest : ::testing::Test {
    // Members are built in this order: ini needs the path from d, and lernwerte needs ini and umg.
    TTestDateien d;
    TTestUmgebung umg;
    common::TIniDatei ini{d.Dateien.Pfad("optionen.txt")};
    TLernwerte lernwerte{ini, umg};
    TSuchKontext kontext;
};

TEST_F(LernwerteTest, LearnsTheRoundedMeanOncePerDecisionCycle) {
    struct Fall {
        // The old value weighs nine tenths: 100 and 50 give (900 + 50) / 10 = 95, and 10 and 15
        // give 10.5, rounded up to 11. An old value of 0 or below is replaced outright.
        int alt, neu, erwartet;
    } faelle[] = {{0, 77, 77}, {100, 50, 95}, {100, 104, 100}, {-5, 30, 30}, {10, 15, 11}};
    for (const Fall& f : faelle) {
        if (f.alt != 0)
            ini.WriteInteger("TrumpfenLimit", "obenabetrumpfen", f.alt);
        else
            ini.DeleteKey("TrumpfenLimit", "obenabetrumpfen");
        lernwerte.TrumpfenLimitLesen(kontext, obenabe, true);
        lernwerte.TrumpfenLimitLernen(kontext, f.neu, obenabe, true);
        EXPECT_EQ(lernwerte.TrumpfenLimitLesen(kontext, obenabe, true), f.erwartet) << f.alt << " " << f.neu;
    }
    // A second learning without a read in between changes nothing.
    lernwerte.TrumpfenLimitLernen(kontext, 500, obenabe, true);
    lernwerte.TrumpfenLimitLernen(kontext, 500, obenabe, true);
    // From 11, one learning gives (99 + 500) / 10 = 59.9, so 60; a second one counted would give
    // 104.
    EXPECT_EQ(lernwerte.TrumpfenLimitLesen(kontext, obenabe, true), 60);
}

TEST_F(LernwerteTest, TheSectionGoesToTheOptionsFileWhenItsOwnerWritesIt) {
    // A fresh context may learn without reading first.
    lernwerte.TrumpfenLimitLernen(kontext, 300, Herz, false);
    lernwerte.TrumpfenLimitLesen(kontext, TMisere, true);
    lernwerte.TrumpfenLimitLernen(kontext, 40, TMisere, true);
    // Learning alone writes no file; the values wait in the options in memory.
    EXPECT_EQ(d.Inhalt("optionen.txt").find("TrumpfenLimit"), std::string::npos);
    ini.UpdateFile();
    EXPECT_EQ(d.Inhalt("optionen.txt"), "[TrumpfenLimit]\r\nHerzspielen=300\r\nMis\xe8retrumpfen=40\r\n\r\n");
    // Missing keys read as 0; each search context learns on its own.
    TSuchKontext zweiter;
    EXPECT_EQ(lernwerte.TrumpfenLimitLesen(zweiter, Slalom, true), 0);
}

TEST(Stich2Statistik, CountsTrumpLeadsAndNonTrumpLeadsOnlyWhileTrumpIsHeld) {
    TTestDateien d;
    const std::string haende[4] = {"H6 H7 H8 H9 H10 HB HD HK HA", "E6 E7 E8 E9 E10 EB ED EK EA",
                                   "K6 K7 K8 K9 K10 KB KD KK KA", "S6 S7 S8 S9 S10 SB SD SK SA"};
    TSpielSituation s = Runde(haende, Herz);
    Spielen(s, "H6 E6 K6 S6");         // seat 1 wins with trump and leads trick 2
    Stich2Statistik(s, 2, d.Dateien);  // H7: a trump
    Stich2Statistik(s, 2, d.Dateien);
    TSpielSituation e = Runde({"E6 E7 E8 E9 E10 EB ED EK EA", "H6 H7 H8 H9 H10 HB HD HK HA",
                               "K6 K7 K8 K9 K10 KB KD KK KA", "S6 S7 S8 S9 S10 SB SD SK SA"},
                              Herz);
    Spielen(e, "EA H6 K6 S6");  // seat 2 trumps; seat 1 holds no trump
    // Seat 2 won the trick, so the lead is handed to seat 1 by hand.
    e.AmZug = 1;
    Stich2Statistik(e, 2, d.Dateien);  // not counted
    // Both calls on the unchanged position count, so repeated calls add up.
    EXPECT_EQ(d.Inhalt("sti2.txt"), "[111]\r\n1=2\r\n\r\n");
}

TEST(DenkTextPuffern, EveryLineStartsWithALineFeedAndAnEmptyTextClears) {
    TSuchKontext k;
    k.DenkTextPuffern("", false);
    EXPECT_EQ(k.DenkText, "");
    k.DenkTextPuffern("Wir haben noch 3 Trümpfe.", false);
    k.DenkTextPuffern("Bock", true);
    EXPECT_EQ(k.DenkText, "\nWir haben noch 3 Trümpfe.");
    EXPECT_EQ(k.DenkTextBewertung, "\nBock");
    // Clearing empties only the buffer chosen by the flag.
    k.DenkTextPuffern("", false);
    EXPECT_EQ(k.DenkText, "");
    EXPECT_EQ(k.DenkTextBewertung, "\nBock");
}
