/*
 * Checks the deletion of files by mask and age on real files in a temporary folder. The tests set
 * modification times back, run the deletion and look at what is left. Of the two flags at the end
 * of a call, the first takes in the sub folders and the second confines the deletion to the data
 * folder. Both ways in are used: the TAlteDateien object, which can serve several calls, and the
 * function AlteDateienWeg.
 */
#include "common/altedateienweg.h"

#include "tests/common/tempordner.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace common;

namespace {

namespace fs = std::filesystem;

class AlteDateien : public ::testing::Test {
  protected:
    TempOrdner T;
    std::string D = T.Daten();

    // A file whose modification time lies the given days in the past.
    void Datei(const std::string& pfad, double tageAlt) {
        // Writing sets the modification time to now, so the file has to be written before its time
        // is set back. Days may be fractions: they are counted as a double of 86400-second units
        // and then cast to the file clock's own unit.
        TempOrdner::Schreiben(pfad, "x");
        const auto alt =
            fs::file_time_type::clock::now() - std::chrono::duration_cast<fs::file_time_type::duration>(
                                                   std::chrono::duration<double, std::ratio<86400>>(tageAlt));
        fs::last_write_time(pfad, alt);
    }
};

TEST_F(AlteDateien, OnlyOldMatchingFilesGoAndSubFoldersOnRequest) {
    Datei(D + "a.txt", 10);
    Datei(D + "B.TXT", 10);
    Datei(D + "neu.txt", 1);
    Datei(D + "a.log", 10);
    Datei(D + "sub/c.txt", 10);
    Datei(D + ".versteckt/d.txt", 10);
    // B.TXT goes although the mask is in small letters, neu.txt stays because 1 day is less than
    // 5, and sub/c.txt stays because sub folders are not asked for.
    TAlteDateien().Loeschen(D, "*.txt", 5, false, true);
    EXPECT_FALSE(TempOrdner::Da(D + "a.txt"));
    EXPECT_FALSE(TempOrdner::Da(D + "B.TXT"));
    EXPECT_TRUE(TempOrdner::Da(D + "neu.txt"));
    EXPECT_TRUE(TempOrdner::Da(D + "a.log"));
    EXPECT_TRUE(TempOrdner::Da(D + "sub/c.txt"));
    // Now sub is entered, but a folder whose name begins with a dot is still passed over.
    AlteDateienWeg(D, "*.txt", 5, true, true);
    EXPECT_FALSE(TempOrdner::Da(D + "sub/c.txt"));
    EXPECT_TRUE(TempOrdner::Da(D + ".versteckt/d.txt"));
    Datei(D + "kvOnline/tempFiles/abbruch/x.jpg", 40);
    // The folder is given in small letters and must be found as kvOnline/tempFiles; its file is 40
    // days old, past the 35.
    TAlteDateien().Loeschen(D + "kvonline/tempfiles/abbruch/", "*.*", 35, false, true);
    EXPECT_FALSE(TempOrdner::Da(D + "kvOnline/tempFiles/abbruch/x.jpg"));
    TAlteDateien().Loeschen(D, "*.*", 0, false, true);  // age 0: every match
    EXPECT_FALSE(TempOrdner::Da(D + "neu.txt"));
    EXPECT_FALSE(TempOrdner::Da(D + "a.log"));
    // The mask *.* takes files only: sub is empty by now and still stays.
    EXPECT_TRUE(TempOrdner::Da(D + "sub"));
}

TEST_F(AlteDateien, SeveralMasksInOneReadingGoAsEachWouldAlone) {
    Datei(D + "a.upd", 40);
    Datei(D + "b.upd", 20);
    Datei(D + "geschoben1.dat", 400);
    Datei(D + "geschoben2.dat", 40);
    Datei(D + "pic1.jpg", 1);   // the second mask takes it at any age
    Datei(D + "alt.jpg", 400);  // no mask takes it
    Datei(D + "sub/c.upd", 40);
    // Each mask brings its own days. At 40 days a.upd is past its 31, while geschoben2.dat, just
    // as old, stays because its mask asks for 365.
    TAlteDateien().Loeschen(D, {{"*.upd", 31}, {"geschoben*.dat", 365}, {"pic*.jpg", 0}}, false, true);
    EXPECT_FALSE(TempOrdner::Da(D + "a.upd"));
    EXPECT_TRUE(TempOrdner::Da(D + "b.upd"));
    EXPECT_FALSE(TempOrdner::Da(D + "geschoben1.dat"));
    EXPECT_TRUE(TempOrdner::Da(D + "geschoben2.dat"));
    EXPECT_FALSE(TempOrdner::Da(D + "pic1.jpg"));
    EXPECT_TRUE(TempOrdner::Da(D + "alt.jpg"));
    EXPECT_TRUE(TempOrdner::Da(D + "sub/c.upd"));
    // A file two masks take goes by the one whose days it has reached.
    Datei(D + "pic2.upd", 5);
    // pic2.upd is 5 days old: too young for the 31 days of the first mask, old enough for the 3 of
    // the second. With sub folders on, sub/c.upd now goes too.
    TAlteDateien().Loeschen(D, {{"*.upd", 31}, {"pic*", 3}}, true, true);
    EXPECT_FALSE(TempOrdner::Da(D + "pic2.upd"));
    EXPECT_FALSE(TempOrdner::Da(D + "sub/c.upd"));
}

TEST_F(AlteDateien, NothingOutsideTheDataFolderWhenAskedToStayInside) {
    Datei(T.Pfad + "fremd/a.txt", 10);
    Datei(D + "b.txt", 10);
    fs::create_directory_symlink(T.Pfad + "fremd", D + "link");
    // At age 0 the mask *.* would take a.txt, so here only the last argument keeps it.
    TAlteDateien().Loeschen(T.Pfad + "fremd/", "*.*", 0, true, true);
    TAlteDateien().Loeschen(D + "../fremd/", "*.*", 0, true, true);
    TAlteDateien().Loeschen(D + "link/", "*.*", 0, true, true);
    TAlteDateien().Loeschen(D, "*.*", 0, true, true);  // does not follow the link
    EXPECT_TRUE(TempOrdner::Da(T.Pfad + "fremd/a.txt"));
    EXPECT_FALSE(TempOrdner::Da(D + "b.txt"));
    // The same folder with the last argument false: now the file goes, which shows that its place
    // was what kept it before. The missing slash at the end does no harm.
    TAlteDateien().Loeschen(T.Pfad + "fremd", "*.txt", 0, false, false);
    EXPECT_FALSE(TempOrdner::Da(T.Pfad + "fremd/a.txt"));
    TAlteDateien().Loeschen("", "*.*", 0, true, false);  // no folder: nothing, no error
}

TEST_F(AlteDateien, OneRunOfSeveralFoldersKeepsEveryCheck) {
    // The data folder itself reached through a link, a link inside it that stays inside, one that
    // leads out, and a way out by "..": one run resolves the data folder once for all of them.
    fs::create_directories(T.Pfad + "echt");
    // The real folder has to move away first, as the link takes over its name. Paths built from D
    // stay valid and from here on run through the link.
    fs::rename(T.Pfad + "xdg", T.Pfad + "echt/xdg");
    fs::create_directory_symlink(T.Pfad + "echt/xdg", T.Pfad + "xdg");
    Datei(D + "spiele/alt.dat", 40);
    Datei(D + "innen/b.txt", 10);
    Datei(T.Pfad + "fremd/c.txt", 10);
    fs::create_directory_symlink(D + "innen", D + "zuinnen");
    fs::create_directory_symlink(T.Pfad + "fremd", D + "hinaus");
    Datei(D + "spiele/neu.dat", 1);
    // One object serves all five calls, so a folder that was refused or is missing must not spoil
    // the calls after it.
    TAlteDateien alte;
    alte.Loeschen(D + "Spiele", "*.dat", 30, false, true);
    alte.Loeschen(D + "hinaus/", "*.*", 0, false, true);
    alte.Loeschen(D + "spiele/../../../fremd", "*.*", 0, false, true);
    // A folder that does not exist is passed over without an error, and the next call still does
    // its work.
    alte.Loeschen(D + "fehlt/", "*.*", 0, false, true);
    // A link may be the starting folder as long as its target lies in the data folder, as innen
    // does.
    alte.Loeschen(D + "zuinnen", "*.txt", 0, false, true);
    EXPECT_FALSE(TempOrdner::Da(D + "spiele/alt.dat"));
    EXPECT_TRUE(TempOrdner::Da(D + "spiele/neu.dat"));
    EXPECT_FALSE(TempOrdner::Da(D + "innen/b.txt"));
    EXPECT_TRUE(TempOrdner::Da(T.Pfad + "fremd/c.txt"));
    EXPECT_TRUE(fs::is_symlink(D + "hinaus"));
}

TEST(DateiMaske, WindowsMasks) {
    const struct {
        const char *Name, *Maske;
        bool Passt;
    } faelle[] = {{"a.txt", "*.txt", true},           {"A.TXT", "*.txt", true},
                  {"a.txt.bak", "*.txt", false},      {"titt0.jpg", "titt?.jpg", true},
                  {"titt10.jpg", "titt?.jpg", false}, {"ohnepunkt", "*.*", true},
                  {"kv123.upd", "kv*.upd", true},     {"x", "", false}};
    for (const auto& f : faelle)
        EXPECT_EQ(PasstZurMaske(f.Name, f.Maske), f.Passt) << f.Name << " " << f.Maske;
}

}  // namespace
