/*
 * Checks where the program keeps its data: in the user's application data folder, beside the
 * program, or in a folder for one online user. The choice depends on the program path, on whether
 * werte.txt exists, on the user name and on the environment. It is made once and kept for the
 * process, so tests that change these inputs must make the code forget it. Further tests cover the
 * special folders with their noted failures, and the path checks.
 */
#include "common/anwendungsdatendir.h"

#include "tests/common/tempordner.h"

#include <gtest/gtest.h>

using namespace common;

namespace {

class DatenOrdner : public ::testing::Test {
  protected:
    TempOrdner T;
    // Built from T, so it must be declared after it: members are initialised in the order of their
    // declaration.
    std::string App = T.Pfad + "xdg/";
};

// A werte.txt in prog/kvOnline makes the installation portable, and the data then stays beside the
// program. A user name outranks that: the row with Anna and werte.txt still expects the users
// folder. Without a user the online program gets a kvOnline folder of its own; with one, both
// programs share the user's folder.
TEST_F(DatenOrdner, InstalledPortableAndPerUserOutcomes) {
    struct Fall {
        const char* Programm;
        bool WerteDa;
        const char* Benutzer;
        std::string Erwartet;
    };
    const std::string prog = T.Pfad + "prog/";
    const Fall faelle[] = {
        {"duzo", false, "", App + "Zavudorude/"},
        {"kvOnline/kvOnline", false, "", App + "Zavudorude/kvOnline/"},
        {"duzo", true, "", prog},
        {"kvOnline/kvOnline", true, "", prog + "kvOnline/"},
        {"duzo", true, "Anna", App + "Zavudorude/users/Anna/"},
        {"kvOnline/kvOnline", false, "Anna", App + "Zavudorude/users/Anna/"},
        // A name from the command line becomes a folder only through the file-name cleaner.
        {"kvOnline/kvOnline", false, "../x", App + "Zavudorude/users/_46_46_47x/"},
        {"duzo", false, "..", App + "Zavudorude/users/_46_46/"},
        {"duzo", false, "Anna Maria", App + "Zavudorude/users/Anna_32Maria/"},
    };
    for (const Fall& f : faelle) {
        // Without this the folder decided for the row before would be returned again. The file is
        // removed for the same reason, since a row may have left it behind.
        AnwendungsDatenZuruecksetzen();
        std::filesystem::remove(prog + "kvOnline/werte.txt");
        // The file is written empty: its presence alone decides.
        if (f.WerteDa) TempOrdner::Schreiben(prog + "kvOnline/werte.txt", "");
        ProgrammDateiSetzen(prog + f.Programm);
        OnlineBenutzerSetzen(f.Benutzer);
        EXPECT_EQ(AnwendungsDatenVerzeichnis(), f.Erwartet)
            << f.Programm << " " << f.WerteDa << " " << f.Benutzer;
    }
}

TEST_F(DatenOrdner, DecisionIsKeptUntilForgotten) {
    const std::string erst = AnwendungsDatenVerzeichnis();
    // This file would make the installation portable, but the folder must not change under a
    // running program. It counts only after the decision has been forgotten.
    TempOrdner::Schreiben(T.Pfad + "prog/kvOnline/werte.txt", "");
    EXPECT_EQ(AnwendungsDatenVerzeichnis(), erst);
    DatenVerzeichnisVergessen();
    EXPECT_EQ(AnwendungsDatenVerzeichnis(), T.Pfad + "prog/");
}

TEST_F(DatenOrdner, ApplicationDataFolderFromXdgOrHome) {
    EXPECT_EQ(AppDataOrdner(), App);
    EXPECT_EQ(AppDataPfad(), "");  // only the full decision records it
    AnwendungsDatenVerzeichnis();
    EXPECT_EQ(AppDataPfad(), T.Pfad + "xdg");
    AnwendungsDatenZuruecksetzen();
    // The XDG standard accepts absolute paths only, so the relative value is ignored and the
    // default below HOME is used.
    setenv("XDG_DATA_HOME", "relativ", 1);
    EXPECT_EQ(AppDataOrdner(), T.Pfad + "home/.local/share/");
}

TEST_F(DatenOrdner, WithoutAnyFolderTheProgramFolderIsTakenAndTheFailureNotedOnce) {
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    EXPECT_EQ(AnwendungsDatenVerzeichnis(), T.Pfad + "prog/");
    EXPECT_EQ(AppDataOrdner(), "");
    EXPECT_EQ(AppDataOrdner(), "");
    SpezialOrdner(999);
    SpezialOrdner(999);
    // Each failure is noted as the folder's number and its error code, in the order of first
    // occurrence; the repeated calls above add nothing.
    EXPECT_EQ(SpezialOrdnerFehler(), "26 -2147467259, 999 -2147024809");
    // No reset is needed here: a new user name alone must put an end to the kept decision.
    OnlineBenutzerSetzen("Bea");
    EXPECT_EQ(AnwendungsDatenVerzeichnis(), "Zavudorude/users/Bea/");
    // Another user of the same process has a folder of its own.
    OnlineBenutzerSetzen("Cleo");
    EXPECT_EQ(AnwendungsDatenVerzeichnis(), "Zavudorude/users/Cleo/");
}

TEST_F(DatenOrdner, AFailureWhoseTextEndsAnEarlierOneIsNotedToo) {
    // "5 ..." lies inside "35 ..." one character in: neither a match nor a reason to fail.
    SpezialOrdner(35);
    SpezialOrdner(5);
    // This one is a true repeat and must add nothing. The search therefore has to go on past the
    // false hit inside the entry for 35 until it reaches the real one.
    SpezialOrdner(5);
    EXPECT_EQ(SpezialOrdnerFehler(), "35 -2147024809, 5 -2147024809");
}

TEST_F(DatenOrdner, DesktopFolderFromUserDirs) {
    // Without a user-dirs.dirs the answer is Desktop below HOME. Once the file is written, the
    // next call already follows it, with $HOME replaced and the comment line skipped.
    EXPECT_EQ(SpezialOrdner(CSIDL_DESKTOPDIRECTORY), T.Pfad + "home/Desktop");
    TempOrdner::Schreiben(T.Pfad + "home/.config/user-dirs.dirs",
                          "# Kommentar\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");
    EXPECT_EQ(SpezialOrdner(CSIDL_DESKTOPDIRECTORY), T.Pfad + "home/Schreibtisch");
}

// Paths are compared after links and ".." are resolved: sub/../b.txt stays inside, while link/duzo
// ends in the program folder and is outside. Whole path parts must match, or Zavudorude2 would
// pass because it begins with the data folder's name. The folder itself counts as inside, an empty
// path does not.
TEST_F(DatenOrdner, PathsOutsideTheFolderAreRecognisedAfterResolving) {
    const std::string d = T.Daten();
    std::filesystem::create_directories(d + "sub");
    std::filesystem::create_directory_symlink(T.Pfad + "prog", d + "link");
    const struct {
        std::string Pfad;
        bool Drin;
    } faelle[] = {
        {d + "a.txt", true},
        {d + "sub/../b.txt", true},
        {d, true},
        {d + "../x.txt", false},
        {d + "link/duzo", false},
        {T.Pfad + "xdg/Zavudorude2/a", false},
        {"", false},
    };
    for (const auto& f : faelle) EXPECT_EQ(LiegtImDatenordner(f.Pfad), f.Drin) << f.Pfad;
}

}  // namespace

namespace {

// Each part of the path is replaced by the spelling found on disk. An exact match wins, which
// matters where Stats and stats both exist. From the first part that is not found, as in
// neu/x.txt, the rest is kept as given, and so is a slash at the end.
TEST_F(DatenOrdner, FolderSpeltInAnotherCaseIsFound) {
    const std::string d = T.Daten();
    std::filesystem::create_directories(d + "kvOnline/tempFiles/abbruch");
    std::filesystem::create_directories(d + "Stats");
    std::filesystem::create_directories(d + "stats");
    EXPECT_EQ(PfadOhneGrossKlein(d + "kvonline/tempfiles/abbruch/"), d + "kvOnline/tempFiles/abbruch/");
    EXPECT_EQ(PfadOhneGrossKlein(d + "stats"), d + "stats");  // spelt as it exists
    EXPECT_EQ(PfadOhneGrossKlein(d + "KVONLINE/neu/x.txt"), d + "kvOnline/neu/x.txt");
    // A part above the folder in another casing, and a file where a folder is expected.
    std::string oben = d.substr(0, d.size() - 1);
    oben = oben.substr(0, oben.rfind('/') + 1) + "ZAVUDORUDE/KVONLINE/TEMPFILES";
    EXPECT_EQ(PfadOhneGrossKlein(oben), d + "kvOnline/tempFiles");
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the next line looks for it.
    std::ofstream(d + "datei.txt") << "x";
    EXPECT_EQ(PfadOhneGrossKlein(d + "DATEI.TXT/unter"), d + "datei.txt/unter");
}

}  // namespace
