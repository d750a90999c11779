// Replacing a file: old or new after any kill, never short; the old file kept on any failure.
#include "common/dateiersetzen.h"

#include "tests/common/tempordner.h"
#include "tests/common/toetentest.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// Also a file written for the session only (not flushed to the disk): a kill of the writer
// leaves the one or the other whole, and a failure the old file.
TEST(DateiSicherErsetzen, AKilledWriterLeavesTheOldOrTheNewFile) {
    for (const TDateiDauer dauer : {TDateiDauer::Stromausfall, TDateiDauer::Sitzung}) {
        SCOPED_TRACE(static_cast<int>(dauer));
        TempOrdner T;
        const std::string datei = T.Pfad + "STAT_1.TSS";
        const std::string a(72004, 'a'), b(65536 + 999, 'b');
        TempOrdner::Schreiben(datei, a);
        toetentest::WaehrendDesSchreibensToeten(
            toetentest::Toetungen(6),
            [&](unsigned i) { DateiSicherErsetzen(datei, i % 2 ? a : b, TDateiZugriff::Ueblich, dauer); },
            [&](int k) {
                const std::string jetzt = TempOrdner::Lesen(datei);
                EXPECT_TRUE(jetzt == a || jetzt == b) << "kill " << k << ": " << jetzt.size() << " bytes";
            });
        EXPECT_FALSE(DateiSicherErsetzen(T.Pfad + "fehlt/mh2.dat", "x", TDateiZugriff::Ueblich, dauer));
    }
}

// A link planted at the temporary name: neither its target is written nor the file turned into it.
TEST(DateiSicherErsetzen, ALinkAtTheTemporaryNameIsNeverFollowed) {
    TempOrdner T;
    const std::string datei = T.Pfad + "pwhash.res";
    const std::string fremd = T.Pfad + "fremd.txt";
    TempOrdner::Schreiben(datei, "alt");
    TempOrdner::Schreiben(fremd, "fremd");
    ::chmod(fremd.c_str(), 0644);
    std::filesystem::create_symlink(fremd, datei + ".neu");

    ASSERT_TRUE(DateiSicherErsetzen(datei, "Otto=geheim", TDateiZugriff::NurBenutzer));
    EXPECT_EQ(TempOrdner::Lesen(fremd), "fremd");
    struct stat st {};
    ASSERT_EQ(::stat(fremd.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_FALSE(std::filesystem::is_symlink(datei));
    EXPECT_EQ(TempOrdner::Lesen(datei), "Otto=geheim");
    EXPECT_FALSE(std::filesystem::is_symlink(datei + ".neu"));
}

// Another process that replaces whatever it finds beside the file by a link while the writer runs
// (and plants one at the old fixed temporary name): the file is never turned into a link, nor
// is the foreign file written; it ends with the new contents, or keeps the old ones when the
// writer had to give up.
TEST(DateiSicherErsetzen, ALinkPlantedWhileTheWriterRunsIsNeverRenamedOverTheFile) {
    namespace fs = std::filesystem;
    for (const TDateiDauer dauer : {TDateiDauer::Stromausfall, TDateiDauer::Sitzung}) {
        SCOPED_TRACE(static_cast<int>(dauer));
        TempOrdner T;
        fs::create_directories(T.Pfad + "daten");
        const std::string datei = T.Pfad + "daten/werte.txt";
        const std::string fremd = T.Pfad + "fremd.txt";
        TempOrdner::Schreiben(datei, "alt");
        TempOrdner::Schreiben(fremd, "fremd");
        TSichererSchreiber s(datei, TDateiZugriff::Ueblich, dauer);
        ASSERT_TRUE(s.Offen());
        ASSERT_TRUE(s.Schreiben("Passwort=geheim"));
        std::vector<fs::path> gepflanzt = {datei + ".neu"};
        for (const auto& e : fs::directory_iterator(T.Pfad + "daten"))
            if (e.path() != datei) gepflanzt.push_back(e.path());
        for (const fs::path& p : gepflanzt) {
            fs::remove(p);
            fs::create_symlink(fremd, p);
        }
        const bool fertig = s.Abschliessen();
        EXPECT_FALSE(fs::is_symlink(datei));
        EXPECT_EQ(TempOrdner::Lesen(datei), fertig ? "Passwort=geheim" : "alt");
        EXPECT_EQ(TempOrdner::Lesen(fremd), "fremd");
        // Nothing of the writer's is left: the folder holds the file and the planted links.
        std::size_t eintraege = 0;
        for (const auto& e : fs::directory_iterator(T.Pfad + "daten")) {
            ++eintraege;
            EXPECT_TRUE(e.path() == datei || fs::is_symlink(e.path())) << e.path();
        }
        EXPECT_EQ(eintraege, gepflanzt.size() + 1);
    }
}

// Written piece by piece: the file appears whole at the end; dropped unfinished, the old one stays.
TEST(DateiSicherErsetzen, AWriterInPiecesReplacesOnlyWhenFinished) {
    TempOrdner T;
    const std::string datei = T.Pfad + "kv1234.upd";
    TempOrdner::Schreiben(datei, "alt");
    {
        TSichererSchreiber s(datei);
        ASSERT_TRUE(s.Offen());
        EXPECT_TRUE(s.Schreiben("Update-"));
        EXPECT_EQ(TempOrdner::Lesen(datei), "alt");
    }
    EXPECT_EQ(TempOrdner::Lesen(datei), "alt");
    EXPECT_FALSE(TempOrdner::Da(datei + ".neu"));
    TSichererSchreiber s(datei);
    ASSERT_TRUE(s.Schreiben("Update-") && s.Schreiben("32"));
    ASSERT_TRUE(s.Abschliessen());
    EXPECT_EQ(TempOrdner::Lesen(datei), "Update-32");
}

TEST(DateiAbbild, HoldsTheContentsAsOpenedAlsoWhenTheFileIsReplaced) {
    TempOrdner T;
    const std::string datei = T.Pfad + "bilder.dat";
    const std::string alt("erste\0Fassung", 13);
    TempOrdner::Schreiben(datei, alt);
    const auto abbild = TDateiAbbild::Oeffnen(datei);
    ASSERT_TRUE(abbild);
    EXPECT_EQ(abbild->Inhalt(), alt);
    ASSERT_TRUE(DateiSicherErsetzen(datei, "zweite"));
    EXPECT_EQ(abbild->Inhalt(), alt);
    EXPECT_EQ(TDateiAbbild::Oeffnen(datei)->Inhalt(), "zweite");

    // An empty file is empty contents; a missing one is none.
    TempOrdner::Schreiben(T.Pfad + "leer", "");
    ASSERT_TRUE(TDateiAbbild::Oeffnen(T.Pfad + "leer"));
    EXPECT_EQ(TDateiAbbild::Oeffnen(T.Pfad + "leer")->Inhalt(), "");
    EXPECT_FALSE(TDateiAbbild::Oeffnen(T.Pfad + "fehlt"));
}

TEST(DateiAbbild, AWritableCopySharesThePagesAndNeverChangesTheFile) {
    TempOrdner T;
    const std::string datei = T.Pfad + "bilder.dat";
    // Three pages and more of a pattern; the copy starts off a page boundary.
    std::string inhalt(3 * 4096 + 100, '\0');
    for (std::size_t i = 0; i < inhalt.size(); ++i) inhalt[i] = static_cast<char>(i * 7 % 251);
    // Page tables filled at once or at each page's first touch: the same copies.
    for (const auto seiten : {TDateiAbbild::TSeiten::Vorab, TDateiAbbild::TSeiten::BeiBedarf}) {
        SCOPED_TRACE(static_cast<int>(seiten));
        TempOrdner::Schreiben(datei, inhalt);
        auto abbild = TDateiAbbild::Oeffnen(datei);
        ASSERT_TRUE(abbild);
        const std::size_t von = 1000, laenge = 2 * 4096 + 500;
        const std::shared_ptr<char> erste = abbild->BeschreibbareKopie(von, laenge, seiten);
        ASSERT_TRUE(erste);
        EXPECT_EQ(std::string_view(erste.get(), laenge), inhalt.substr(von, laenge));
        // Written on: the view, a second copy and the file keep what they had.
        for (std::size_t i = 0; i < laenge; i += 997) erste.get()[i] = 'x';
        EXPECT_EQ(erste.get()[997], 'x');
        EXPECT_EQ(abbild->Inhalt(), inhalt);
        const std::shared_ptr<char> zweite = abbild->BeschreibbareKopie(von, laenge, seiten);
        ASSERT_TRUE(zweite);
        EXPECT_EQ(std::string_view(zweite.get(), laenge), inhalt.substr(von, laenge));
        EXPECT_EQ(TempOrdner::Lesen(datei), inhalt);
        // The file replaced and the contents' object gone: a copy taken before still holds the old.
        ASSERT_TRUE(DateiSicherErsetzen(datei, "neu"));
        abbild.reset();
        EXPECT_EQ(std::string_view(zweite.get(), laenge), inhalt.substr(von, laenge));
    }

    // Beyond the contents, nothing; contents that were read rather than mapped give no copy.
    const auto abbild = TDateiAbbild::Oeffnen(datei);
    ASSERT_TRUE(abbild);
    EXPECT_FALSE(abbild->BeschreibbareKopie(1, 3, TDateiAbbild::TSeiten::Vorab));
    EXPECT_FALSE(abbild->BeschreibbareKopie(4, 1, TDateiAbbild::TSeiten::Vorab));
    EXPECT_FALSE(abbild->BeschreibbareKopie(0, 0, TDateiAbbild::TSeiten::Vorab));
    EXPECT_TRUE(abbild->BeschreibbareKopie(0, 3, TDateiAbbild::TSeiten::Vorab));
    TempOrdner::Schreiben(T.Pfad + "leer", "");
    ASSERT_TRUE(TDateiAbbild::Oeffnen(T.Pfad + "leer"));
    EXPECT_FALSE(
        TDateiAbbild::Oeffnen(T.Pfad + "leer")->BeschreibbareKopie(0, 0, TDateiAbbild::TSeiten::Vorab));
}
