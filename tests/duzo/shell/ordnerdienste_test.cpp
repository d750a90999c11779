/*
 * Checks the services for folders and files on real temporary folders, and the question that asks
 * beta testers to update. The largest part is the move of the data folder: the program folder is
 * copied into the application-data folder as Duzo, the copy is renamed to Zavudorude, and
 * kvOnline/werte.txt in the program folder gives way to CCwerte.txt. That file is what marks the
 * program folder as the data folder, so it has to stay until the copy is in place. Message boxes
 * go to a scripted handler that is shared by the process and must be removed after use.
 */
#include "duzo/shell/ordnerdienste.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "common/anwendungsdatendir.h"
#include "tests/duzo/shell/dienste_testhilfe.h"
#include "tests/duzo/shell/rollen_testhilfe.h"

namespace {

namespace fs = std::filesystem;

TEST(PfadNormieren, DropsOneSeparatorAndComparesWithoutCase) {
    // Backslashes become slashes, letters become small, and one separator at the end goes.
    // "/home/beat//" therefore keeps one of its two, and "/" stays whole because nothing would be
    // left of it.
    const struct {
        const char* pfad;
        const char* normiert;
    } faelle[] = {
        {"C:\\Programme\\Duzo\\", "c:/programme/duzo"},
        {"/Home/Beat/Jass/", "/home/beat/jass"},
        {"/home/beat//", "/home/beat/"},
        {"/", "/"},
        {"Daten", "daten"},
    };
    for (const auto& f : faelle) EXPECT_EQ(PfadNormieren(f.pfad), f.normiert) << f.pfad;
}

TEST(OrdnerUmbenennen, RenamesAFolderButNeverOverAnotherOrThroughALink) {
    TTempOrdner o;
    fs::create_directories(o.Name() + "alt/sub");
    DateiAnlegen(o.Name() + "alt/sub/a.txt", "a");
    ASSERT_TRUE(OrdnerUmbenennen(o.Name() + "alt", o.Name() + "neu"));
    EXPECT_EQ(DateiLesen(o.Name() + "neu/sub/a.txt"), "a");
    // An empty target is the telling case: a plain POSIX rename() would replace an empty folder
    // without an error.
    fs::create_directories(o.Name() + "besetzt");
    EXPECT_FALSE(OrdnerUmbenennen(o.Name() + "neu", o.Name() + "besetzt"));
    EXPECT_FALSE(OrdnerUmbenennen(o.Name() + "fehlt", o.Name() + "x"));
    // The link points to a folder that could be renamed, so the refusal is due to the link itself.
    // The last check shows that the folder behind it is untouched.
    fs::create_directory_symlink(o.Name() + "neu", o.Name() + "link");
    EXPECT_FALSE(OrdnerUmbenennen(o.Name() + "link", o.Name() + "y"));
    EXPECT_TRUE(fs::exists(o.Name() + "neu/sub/a.txt"));
}

// Seconds since 1970 of a file's last access and last write.
std::pair<long, long> Zeiten(const std::string& datei) {
    // Zeroed first, so that a stat that fails gives 0 for both times and not random values.
    struct stat s {};
    ::stat(datei.c_str(), &s);
    return {static_cast<long>(s.st_atim.tv_sec), static_cast<long>(s.st_mtim.tv_sec)};
}

TEST(LokaleDateiZeitenSetzen, SetsTheGivenLocalTimesAndLeavesTheOthers) {
    TTempOrdner o;
    const std::string datei = o.Name() + "ciw.txt";
    DateiAnlegen(datei, "x");
    TDateTime lokal = 0;
    ASSERT_TRUE(TryEncodeDateTime({2026, 3, 1, 12, 30, 0, 0}, lokal));
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so 126 and 2 mean March 2026. The -1 in
    // tm_isdst lets mktime work out daylight saving time for that date.
    tm.tm_year = 126;
    tm.tm_mon = 2;
    tm.tm_mday = 1;
    tm.tm_hour = 12;
    tm.tm_min = 30;
    tm.tm_isdst = -1;
    const long erwartet = static_cast<long>(std::mktime(&tm));

    const auto vorher = Zeiten(datei);
    // The times are given as last access, last write and a third one that cannot be set here; 0
    // leaves a time as it is. The third is passed over as long as another one can be set.
    ASSERT_TRUE(LokaleDateiZeitenSetzen(datei, 0, lokal, lokal));
    EXPECT_EQ(Zeiten(datei).second, erwartet);
    EXPECT_EQ(Zeiten(datei).first, vorher.first);
    // A TDateTime counts in days, so minus 1 is one day earlier, the 86'400 seconds checked below.
    ASSERT_TRUE(LokaleDateiZeitenSetzen(datei, lokal - 1, 0, 0));
    EXPECT_EQ(Zeiten(datei).first, erwartet - 86'400);
    EXPECT_EQ(Zeiten(datei).second, erwartet);

    // Nothing the file system lets a program set, a missing file, a link: nothing is set.
    EXPECT_FALSE(LokaleDateiZeitenSetzen(datei, 0, 0, lokal));
    EXPECT_FALSE(LokaleDateiZeitenSetzen(o.Name() + "fehlt.txt", lokal, lokal, 0));
    fs::create_symlink(datei, o.Name() + "link.txt");
    // The times passed are five days later, so a call that went through the link would show up in
    // the write time checked next.
    EXPECT_FALSE(LokaleDateiZeitenSetzen(o.Name() + "link.txt", lokal + 5, lokal + 5, 0));
    EXPECT_EQ(Zeiten(datei).second, erwartet);
}

TEST(SpeichereVProto, ReplacesTheFileWithTheTextAsItsOneLine) {
    TTempOrdner o;
    // Two old lines, so that appending or a partial overwrite would be noticed.
    DateiAnlegen(o.Name() + "vproto.txt", "alt\r\nalt\r\n");
    SpeichereVProto(o.Name(), "Verbindung grün\r\nzu");
    // CR and LF each become one blank, hence the two blanks before "zu"; the line break at the end
    // is added by the call.
    EXPECT_EQ(DateiLesen(o.Name() + "vproto.txt"), "Verbindung gr\xFCn  zu\r\n");
    EXPECT_THROW(SpeichereVProto(o.Name() + "fehlt/", "x"), std::runtime_error);
}

// A program folder that holds its data (kvOnline/werte.txt) and an application-data folder.
struct DatenordnerVerschiebenTest : ::testing::Test {
    // Must stay the first member: Programm and AppData are built from O.Name(), and members are
    // initialised in the order of their declaration.
    TTempOrdner O;
    std::string Programm = O.Name() + "Duzo/", AppData = O.Name() + "appdata/";
    shellrollen::TPlattformBoxen<duzo::TMeldungsBoxen> Boxen;
    std::shared_ptr<platform::ScriptedMessageBoxes> Gezeigt =
        std::make_shared<platform::ScriptedMessageBoxes>();
    TTestLog Log;

    DatenordnerVerschiebenTest() {
        fs::create_directories(Programm + "kvOnline");
        fs::create_directories(AppData);
        // This file makes the program folder count as the data folder; Portabel() looks for the
        // same one.
        DateiAnlegen(Programm + "kvOnline/werte.txt", "[Registry]\r\n");
        DateiAnlegen(Programm + "pw.res", "pw");
        platform::setMessageBoxHandler(Gezeigt);
    }
    ~DatenordnerVerschiebenTest() override {
        platform::setMessageBoxHandler(nullptr);
        common::AnwendungsDatenZuruecksetzen();
    }
    // Gives an empty text when no box was shown, since back() on an empty list is undefined.
    std::string LetzteBox() const { return Gezeigt->shown.empty() ? "" : Gezeigt->shown.back().text; }
    bool Portabel() const { return fs::exists(Programm + "kvOnline/werte.txt"); }
};

TEST_F(DatenordnerVerschiebenTest, MovesTheDataIntoTheApplicationDataFolderWithoutFollowingLinks) {
    fs::create_directories(O.Name() + "aussen");
    DateiAnlegen(O.Name() + "aussen/fremd.txt", "fremd");
    // A link inside the program folder to a folder outside it: a copy that followed it would carry
    // fremd.txt along.
    fs::create_directory_symlink(O.Name() + "aussen", Programm + "verweis");
    ASSERT_TRUE(DatenordnerVerschieben(Programm, AppData, Boxen, Log));
    const std::string neu = AppData + "Zavudorude/";
    EXPECT_EQ(DateiLesen(neu + "pw.res"), "pw");
    EXPECT_EQ(DateiLesen(neu + "kvOnline/werte.txt"), "[Registry]\r\n");
    // symlink_status looks at the entry itself, so even a copied link whose target is missing
    // would be found.
    EXPECT_FALSE(fs::exists(fs::symlink_status(neu + "verweis")));
    // The copy's first name must be gone once it has been renamed.
    EXPECT_FALSE(fs::exists(AppData + "Duzo"));
    // The program folder is no longer the data folder.
    EXPECT_FALSE(Portabel());
    EXPECT_TRUE(fs::exists(Programm + "kvOnline/CCwerte.txt"));
    ASSERT_EQ(Gezeigt->shown.size(), 3u);
    // The paths are shown without the separator at the end, although both were passed with one.
    EXPECT_EQ(Gezeigt->shown[0].text, "CD " + O.Name() + "Duzo " + O.Name() + "appdata");
    EXPECT_EQ(Gezeigt->shown[1].text, "RND " + AppData + "Duzo " + AppData + "Zavudorude");
    EXPECT_EQ(LetzteBox(), "Der Duzo-Datenordner wurde erfolgreich verschoben.");
    EXPECT_TRUE(Log.Tags.empty());
}

// A move that cannot be done leaves the program folder the data folder, no half copy behind,
// and says so.
TEST_F(DatenordnerVerschiebenTest, AFailedMoveKeepsTheProgramFolderTheDataFolder) {
    const std::string fehlschlag =
        "Der Duzo-Datenordner konnte nicht verschoben werden.\r\nPrüfe, ob du die nötigen Windows-Rechte "
        "hast.\r\nSchalte während dem Kopieren den Scanner ab und versuche es erneut.";
    // A Zavudorude folder of an earlier run is in the way.
    fs::create_directories(AppData + "Zavudorude/alt");
    EXPECT_FALSE(DatenordnerVerschieben(Programm, AppData, Boxen, Log));
    // The rename to the taken name fails before werte.txt is touched, so the program goes on with
    // its old data.
    EXPECT_TRUE(Portabel());
    EXPECT_FALSE(fs::exists(Programm + "kvOnline/CCwerte.txt"));
    // The copy already made under its first name is cleared away again, while the folder that was
    // in the way keeps its contents.
    EXPECT_FALSE(fs::exists(AppData + "Duzo"));
    EXPECT_TRUE(fs::exists(AppData + "Zavudorude/alt"));
    EXPECT_EQ(LetzteBox(), fehlschlag);
    EXPECT_EQ(Log.Tags, std::vector<std::string>{"Migration 2010"});

    // The application-data folder inside the program folder (in another case): nothing is copied.
    Gezeigt->shown.clear();
    // "duzo" against "Duzo" shows that the folders are compared without regard to case. Just one
    // box appears, the failure, so the call stops before the copy, which would otherwise copy the
    // folder into itself.
    EXPECT_FALSE(DatenordnerVerschieben(Programm, O.Name() + "duzo/AppData/", Boxen, Log));
    EXPECT_TRUE(Portabel());
    ASSERT_EQ(Gezeigt->shown.size(), 1u);
    EXPECT_EQ(LetzteBox(), fehlschlag);

    // A program folder without its werte.txt holds no data to move.
    fs::remove(Programm + "kvOnline/werte.txt");
    Gezeigt->shown.clear();
    // Here the call gives up silently: no data folder means nothing to report to the user.
    EXPECT_FALSE(DatenordnerVerschieben(Programm, AppData, Boxen, Log));
    EXPECT_TRUE(Gezeigt->shown.empty());
}

TEST(BetaPruefen, AsksToUpdateOnlyOfflineWhenANewerBetaIsOut) {
    shellrollen::TPlattformBoxen<duzo::TMeldungsBoxen> boxen;
    auto gezeigt = std::make_shared<platform::ScriptedMessageBoxes>();
    platform::setMessageBoxHandler(gezeigt);
    const struct {
        bool sidi, netz;
        int build, beta;
        bool ja, darf, updaten;
    } faelle[] = {
        {false, false, 3000, 0, true, true, false},     // no beta build named
        {false, false, 3000, 3000, true, true, false},  // this is the newest
        {true, true, 3000, 3001, true, true, false},    // a networked table
        {false, false, 3000, 3001, true, false, true},  // Yes: the update
        {true, false, 3000, 3001, false, false, false},
    };
    for (const auto& f : faelle) {
        gezeigt->shown.clear();
        gezeigt->answers = {f.ja};
        bool aufgerufen = false;
        // The result says whether the game may start. A newer beta blocks it offline whatever the
        // answer; Yes also runs the update.
        EXPECT_EQ(BetaPruefen(f.sidi, f.netz, f.build, f.beta, boxen, [&] { aufgerufen = true; }), f.darf)
            << f.build << " " << f.beta;
        EXPECT_EQ(aufgerufen, f.updaten);
        // In these cases a box appears exactly when the start is refused.
        EXPECT_EQ(gezeigt->shown.size(), f.darf ? 0u : 1u);
    }
    // Reads the box left by the last row of the table, the Sidi one. A row added after it would
    // change which text is found here.
    EXPECT_EQ(gezeigt->shown[0].text,
              "Sidi Barrani - Betatestprogramm\nEs liegt eine neuere Programmversion bereit.\n\nDu musst "
              "updaten, wenn du weiterhin Sidi Offline betatesten willst.\n\nWillst du jetzt updaten?");
    gezeigt->shown.clear();
    BetaPruefen(false, false, 1, 2, boxen, [] {});
    EXPECT_EQ(gezeigt->shown[0].text,
              "Coiffeur Offline - Betatestprogramm\nEs liegt eine neuere Programmversion bereit.\n\nDu musst "
              "updaten, wenn du Coiffeur Offline betatesten willst.\n\nWillst du jetzt updaten?");
    // A notice that fails lets the game start.
    gezeigt->answers = {true};
    // Without the exception, Yes would give false as in the table. The error is caught inside and
    // the start is allowed, so a tester is not locked out by an update that cannot be launched.
    EXPECT_TRUE(BetaPruefen(false, false, 1, 2, boxen, [] { throw std::runtime_error("weg"); }));
    // There is no fixture here to do this, and the handler would otherwise stay in place for later
    // tests.
    platform::setMessageBoxHandler(nullptr);
}

}  // namespace
