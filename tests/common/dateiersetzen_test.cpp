// Replacing a file: old or new after any kill, never short; the old file kept on any failure.
#include "common/dateiersetzen.h"

#include "tests/common/tempordner.h"
#include "tests/common/toetentest.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

using namespace common;

TEST(DateiSicherErsetzen, ReplacesTheFileAndKeepsTheModeAsked) {
    TempOrdner T;
    const std::string datei = T.Pfad + "pwhash.res";
    TempOrdner::Schreiben(datei, "alt");
    ::chmod(datei.c_str(), 0644);
    std::filesystem::path neu = datei + ".neu";
    TempOrdner::Schreiben(neu, "Rest eines Abbruchs");
    ::chmod(neu.c_str(), 0644);

    ASSERT_TRUE(DateiSicherErsetzen(datei, std::string("neu\0x", 5), TDateiZugriff::NurBenutzer));
    EXPECT_EQ(TempOrdner::Lesen(datei), std::string("neu\0x", 5));
    struct stat st {};
    ASSERT_EQ(::stat(datei.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_FALSE(TempOrdner::Da(neu));
}

TEST(DateiSicherErsetzen, FailureLeavesTheOldFileAndNoTemporaryFile) {
    TempOrdner T;
    EXPECT_FALSE(DateiSicherErsetzen(T.Pfad + "fehlt/optionen.txt", "x"));
    // The target is a folder: the rename fails after the temporary file was written.
    std::filesystem::create_directories(T.Pfad + "ordner/inhalt");
    EXPECT_FALSE(DateiSicherErsetzen(T.Pfad + "ordner", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(T.Pfad + "ordner/inhalt"));
    EXPECT_FALSE(TempOrdner::Da(T.Pfad + "ordner.neu"));
}

TEST(DateiSicherErsetzen, AKilledWriterLeavesTheOldOrTheNewFile) {
    TempOrdner T;
    const std::string datei = T.Pfad + "STAT_1.TSS";
    const std::string a(72004, 'a'), b(65536 + 999, 'b');
    TempOrdner::Schreiben(datei, a);
    toetentest::WaehrendDesSchreibensToeten(
        toetentest::Toetungen(6), [&](unsigned i) { DateiSicherErsetzen(datei, i % 2 ? a : b); },
        [&](int k) {
            const std::string jetzt = TempOrdner::Lesen(datei);
            EXPECT_TRUE(jetzt == a || jetzt == b) << "kill " << k << ": " << jetzt.size() << " bytes";
        });
}
