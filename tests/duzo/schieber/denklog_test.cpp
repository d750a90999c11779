/*
 * Checks the think log end to end against real files in a temporary folder: lines are buffered
 * with a clock prefix, and "*" flushes them to the day's file, while a separate trace queue is
 * collected through ProtokollAbholen. The fixture feeds the log a fixed date and time, so file
 * names and contents can be compared byte for byte. Other tests cover the name rules the files
 * depend on and the removal of an old log.
 */
#include "duzo/schieber/denklog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "tests/duzo/schieber/inferenztest_hilfe.h"

using namespace inferenztest;

TEST(DateinameMaskieren, KeepsLettersAndDigitsAndEncodesEveryOtherByte) {
    struct Fall {
        const char* ein;
        // The underscore introduces an escape, so it is escaped too: "A_z9" gives "A_95z9". The ü
        // comes out as the single code 252, not as its two UTF-8 bytes.
        const char* aus;
    } faelle[] = {
        {"a b", "a_32b"},       {"", ""},           {"Jürg", "J_252rg"},
        {"../x", "_46_46_47x"}, {"A_z9", "A_95z9"}, {"C:\\", "C_58_92"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(common::DateinameMaskieren(f.ein), f.aus) << f.ein;
}

TEST(DateiDienst, RefusesNamesThatLeaveTheFolder) {
    for (const char* name : {"../x", "a/../../x", "/etc/passwd", "a\\b", "", "a//b", "."})
        EXPECT_FALSE(IstDateiName(name)) << name;
    EXPECT_TRUE(IstDateiName("schieber/schieberdenk2026_3_7.txt"));
    TTestDateien d;
    EXPECT_FALSE(d.Dateien.Schreiben("../ausserhalb.txt", "x"));
    // The name would resolve to a file beside the temporary folder, so the check looks in its
    // parent.
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(d.Ordner.Pfad).parent_path() / "ausserhalb.txt"));
}

struct DenkLogTest : ::testing::Test {
    TTestDateien d;
    TTestUmgebung umg;
    // The log is built from d and umg, so both must be declared before it.
    TDenkLog log{d.Dateien, umg};
    const std::string datei = "schieber/schieberdenk2026_3_7.txt";
};

TEST_F(DenkLogTest, ThreeLinesAndTheFlushWriteOneBlockToTheDaysFile) {
    log.SchieberDenkLog("eins");
    log.SchieberDenkLog("zwei");
    log.SchieberDenkLog("drei ü");
    EXPECT_FALSE(d.Dateien.Existiert(datei));
    log.SchieberDenkLog("*");
    EXPECT_EQ(d.Inhalt(datei), "\r\n11:22:33 : eins\r\n11:22:33 : zwei\r\n11:22:33 : drei \xfc\r\n");
    EXPECT_EQ(log.Puffer(), "");
    log.SchieberDenkLog("vier");
    log.SchieberDenkLog("*");
    EXPECT_TRUE(d.Inhalt(datei).ends_with(" : drei \xfc\r\n\r\n11:22:33 : vier\r\n"));
    const std::vector<std::string> spur = log.ProtokollAbholen();
    // Four calls before the first flush's end and two after it: the "*" calls are traced as well,
    // though they add no line to the file.
    ASSERT_EQ(spur.size(), 6u);
    EXPECT_EQ(spur[0], "dz: eins");
    EXPECT_EQ(spur[3], "dz: *");
    EXPECT_TRUE(log.ProtokollAbholen().empty());
}

TEST_F(DenkLogTest, ALongMessageIsWrittenAtOnce) {
    log.SchieberDenkLog(std::string(33000, 'x'));
    // Leading line break 2, clock 8, separator 3, text 33000, closing line break 2; no "*" was
    // needed.
    EXPECT_EQ(d.Inhalt(datei).size(), 2 + 8 + 3 + 33000 + 2u);
}

TEST_F(DenkLogTest, NetworkedGameWritesAndSendsNothing) {
    umg.Netz = true;
    log.SchieberDenkLog("eins");
    log.SchieberDenkLog("*");
    EXPECT_FALSE(d.Dateien.Existiert(datei));
    EXPECT_TRUE(log.ProtokollAbholen().empty());
}

TEST_F(DenkLogTest, AFailedWriteIsLoggedOnceAndTheBufferStaysBounded) {
    // A file where the folder should be: every append fails.
    ASSERT_TRUE(d.Dateien.Schreiben("schieber", "kein Ordner"));
    for (int i = 0; i < 200; ++i) log.SchieberDenkLog(std::string(1000, 'a' + i % 26));
    // Each entry takes 2 + 8 + 3 + 1000 = 1013 bytes, so 200 of them come to 202600; the 1100
    // below leaves room for one entry over the limit.
    EXPECT_EQ(umg.Log.size(), 1u);
    EXPECT_EQ(umg.Log[0].rfind("textdazu ", 0), 0u);
    EXPECT_LE(log.Puffer().size(), TDenkLog::PufferGrenze + 1100);
    EXPECT_EQ(log.Puffer().rfind("\r\n", 0), 0u);  // cut at the start of an entry
    // Once the folder can be made, the kept lines are written.
    ASSERT_TRUE(d.Dateien.Loeschen("schieber"));
    log.SchieberDenkLog("*");
    EXPECT_TRUE(d.Dateien.Existiert(datei));
    EXPECT_EQ(log.Puffer(), "");
}

TEST_F(DenkLogTest, TraceQueueKeepsOnlyTheNewestLines) {
    for (int i = 0; i < 1500; ++i) log.SchieberDenkLog(std::to_string(i));
    const std::vector<std::string> spur = log.ProtokollAbholen();
    ASSERT_EQ(spur.size(), TDenkLog::ProtokollGrenze);
    // The queue drops from the front, so the last of the 1500 lines must survive.
    EXPECT_EQ(spur.back(), "dz: 1499");
}

TEST_F(DenkLogTest, TwoThreadsLoseNoLine) {
    auto schreiben = [&](char c) {
        for (int i = 0; i < 500; ++i) log.SchieberDenkLog(std::string(1, c) + std::to_string(i));
    };
    std::thread a(schreiben, 'a'), b(schreiben, 'b');
    a.join();
    b.join();
    log.SchieberDenkLog("*");
    const std::string text = d.Inhalt(datei);
    std::size_t zeilen = 0;
    // The messages contain no " : " themselves, so each hit is one entry: 2 threads times 500
    // lines.
    for (std::size_t p = text.find(" : "); p != std::string::npos; p = text.find(" : ", p + 1)) ++zeilen;
    EXPECT_EQ(zeilen, 1000u);
}

TEST(AlteSchieberDenkDatei, DeletesTheLogOf22DaysAgoUnderTheNameItWasWritten) {
    TTestDateien d;
    ASSERT_TRUE(d.Dateien.Schreiben("schieber/schieberdenk2026_2_13.txt", "alt"));
    ASSERT_TRUE(d.Dateien.Schreiben("schieber/schieberdenk2026_2_14.txt", "neuer"));
    common::TDateTime heute = 0;
    ASSERT_TRUE(common::TryEncodeDate(2026, 3, 7, heute));
    // 7 March minus 22 days is 13 February, and the 14th is only 21 days back. The added 0.75
    // makes it 18:00, which must not shift the day.
    AlteSchieberDenkDateiLoeschen(d.Dateien, heute + 0.75);
    EXPECT_FALSE(d.Dateien.Existiert("schieber/schieberdenk2026_2_13.txt"));
    EXPECT_TRUE(d.Dateien.Existiert("schieber/schieberdenk2026_2_14.txt"));
}
