/*
 * Checks the options file and the functions that work on it: dates in several spellings, display
 * options, window positions, defaults, clean-up and the takeover of results from an earlier
 * installation. That code asks, reports and logs through TOptionenDienste; the Optionen fixture
 * sends these calls into lists and answers questions from a prepared queue. Import puts an old
 * installation on disk in addition. Tests look at the settings object and at the bytes on disk,
 * because the two may differ until a flush or the destructor writes the file.
 */
#include "common/meininifile.h"

#include "tests/common/tempordner.h"
#include "tests/common/toetentest.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <tuple>

using namespace common;

namespace {

// Parts left out mean midnight. The EXPECT makes a mistyped date fail here instead of passing on
// as 0.
TDateTime Zeitpunkt(int j, int mo, int t, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    TDateTime w = 0;
    EXPECT_TRUE(TryEncodeDateTime({j, mo, t, h, mi, s, ms}, w));
    return w;
}

class MeinIniFile : public ::testing::Test {
  protected:
    TempOrdner T;
    std::string Datei = T.Pfad + "optionen.txt";
};

TEST_F(MeinIniFile, DateTimesAreWrittenLocaleFreeAndReadBackToTheMillisecond) {
    {
        TMeinIniFile ini(Datei);
        // The stored form is D and seven numbers without leading zeros, from year to millisecond.
        // WriteDate uses the same form with the time set to 0.
        ini.WriteDateTime("Zeit", "Ende", Zeitpunkt(2011, 12, 31, 23, 59, 59, 7));
        ini.WriteDate("Zeit", "Tag", Zeitpunkt(2011, 12, 31, 23, 59, 59, 7));
        // This moment has the value 0 and must still be written as a date, not taken for a missing
        // one.
        ini.WriteDateTime("Zeit", "Alt", Zeitpunkt(1899, 12, 30));
    }  // the destructor writes the file
    EXPECT_EQ(TempOrdner::Lesen(Datei),
              "[Zeit]\r\nEnde=D2011 12 31 23 59 59 7\r\nTag=D2011 12 31 0 0 0 0\r\nAlt=D1899 12 30 0 0 0 "
              "0\r\n\r\n");
    TMeinIniFile ini(Datei);
    EXPECT_EQ(ini.ReadDateTime("Zeit", "Ende", -1), Zeitpunkt(2011, 12, 31, 23, 59, 59, 7));
    EXPECT_EQ(ini.ReadDate("Zeit", "Ende", -1), Zeitpunkt(2011, 12, 31));
    // A time is a fraction of a day, and a millisecond only 1/86400000 of it, so careless rounding
    // would show as a value one too low. The steps of 37 run from 0 to 999.
    for (int ms = 0; ms < 1000; ms += 37) {
        const TDateTime w = Zeitpunkt(2024, 2, 29, 13, 7, 5, ms);
        ini.WriteDateTime("R", "w", w);
        EXPECT_EQ(DecodeDateTime(ini.ReadDateTime("R", "w", 0)).Millisekunde, ms);
    }
}

TEST_F(MeinIniFile, ReadDateTimeOfEveryKindOfText) {
    TempOrdner::Schreiben(Datei,
                          "[Z]\nleer=\nkein30Feb=D2020 2 30 0 0 0 0\nbuchstaben=Dabc\nkurz=D2020 5\n"
                          "deutsch=31.12.2011 10:00:00\niso=2011-12-31 10:00\nmuell=irgendwas\n");
    TMeinIniFile ini(Datei);
    // Neither 0 nor a date in the file, so the checks can tell the default from a failed decoding.
    const TDateTime vorgabe = 12345.5;
    EXPECT_EQ(ini.ReadDateTime("Z", "fehlt", vorgabe), vorgabe);
    EXPECT_EQ(ini.ReadDateTime("Z", "leer", vorgabe), vorgabe);
    // A text that starts with D but gives no date yields 0, not the default; the default is for
    // missing and empty entries.
    EXPECT_EQ(ini.ReadDateTime("Z", "kein30Feb", vorgabe), 0);
    EXPECT_EQ(ini.ReadDateTime("Z", "buchstaben", vorgabe), 0);
    EXPECT_EQ(ini.ReadDateTime("Z", "kurz", vorgabe), 0);  // day 0 does not exist
    EXPECT_EQ(ini.ReadDateTime("Z", "deutsch", vorgabe), Zeitpunkt(2011, 12, 31, 10));
    EXPECT_EQ(ini.ReadDateTime("Z", "iso", vorgabe), Zeitpunkt(2011, 12, 31, 10));
    // Up to here reading has changed nothing, not even for the broken D texts.
    EXPECT_FALSE(ini.Geaendert());
    // An unreadable old text is cleared in the file and gives the default.
    EXPECT_EQ(ini.ReadDateTime("Z", "muell", vorgabe), vorgabe);
    EXPECT_TRUE(ini.ValueExists("Z", "muell"));
    EXPECT_EQ(ini.ReadString("Z", "muell", "x"), "");
    EXPECT_TRUE(ini.Geaendert());
}

TEST(LokalesDatum, FormsOfOlderFiles) {
    // The separator decides the order: dots put the day first, slashes the month, hyphens the
    // year. A text that mixes them is refused, as are hour 25, month 13 and leftover letters.
    const struct {
        const char* Text;
        bool Gueltig;
        TDatumTeile Teile;
    } faelle[] = {
        {"31.12.2011", true, {2011, 12, 31}},
        {"1.2.99 7:05", true, {1999, 2, 1, 7, 5}},
        // Two-digit years: 49 and below are this century, 50 and above the last.
        {"1.2.49", true, {2049, 2, 1}},
        {"1.2.50", true, {1950, 2, 1}},
        {"1.2.00", true, {2000, 2, 1}},
        {"12/31/2011 23:59:58", true, {2011, 12, 31, 23, 59, 58}},
        {"2011-12-31T10:00:00.250", true, {2011, 12, 31, 10, 0, 0, 250}},
        {"31.12.2011 25:00", false, {}},
        {"31.12.2011 x", false, {}},
        {"31.13.2011", false, {}},
        {"31-12.2011", false, {}},
    };
    for (const auto& f : faelle) {
        TDateTime w = 0;
        ASSERT_EQ(LokalesDatumLesen(f.Text, w), f.Gueltig) << f.Text;
        // Rows marked invalid have no parts to compare with.
        if (!f.Gueltig) continue;
        TDateTime erwartet = 0;
        ASSERT_TRUE(TryEncodeDateTime(f.Teile, erwartet));
        EXPECT_EQ(w, erwartet) << f.Text;
    }
}

TEST(DatumZeit, DaysCountFrom30December1899) {
    TDateTime w = 0;
    ASSERT_TRUE(TryEncodeDate(1899, 12, 30, w));
    EXPECT_EQ(w, 0);
    // From 30 December 1899 it is 2 days to 1 January 1900, then 100 years with 24 leap days: 2 +
    // 36500 + 24 = 36526.
    ASSERT_TRUE(TryEncodeDate(2000, 1, 1, w));
    EXPECT_EQ(w, 36526);
    // 2100 is divisible by 100 but not by 400 and has no 29 February; 2000 has one.
    EXPECT_FALSE(TryEncodeDate(2100, 2, 29, w));
    EXPECT_TRUE(TryEncodeDate(2000, 2, 29, w));
    EXPECT_EQ(UnixMillisekundenZuDateTime(0), 25569);
    // One day of 86,400,000 ms plus 1,500 ms.
    EXPECT_EQ(DateTimeZuUnixMillisekunden(Zeitpunkt(1970, 1, 2, 0, 0, 1, 500)), 86'401'500);
}

// ---- Services on optionen.txt ----------------------------------------------------------

class Optionen : public ::testing::Test {
  protected:
    TempOrdner T;
    std::string D = T.Daten();
    // This test's own services; the options file answers through them.
    TOptionenDienste Dienste;
    // Built before SetUp fills the callbacks, yet the tests expect calls to arrive there, so the
    // object has to look at Dienste itself. The pointer lets a test destroy the object early and
    // so force the write.
    std::unique_ptr<TMeinIniFile> OptionenIni = std::make_unique<TMeinIniFile>(D + "optionen.txt", Dienste);
    std::vector<std::string> Log, Gemerkt, Temp;
    std::vector<std::string> Fragen, Meldungen;
    std::deque<bool> Antworten;

    void SetUp() override {
        TOptionenDienste& d = Dienste;
        d.FehlerLoggen = [this](const std::string& t) { Log.push_back(t); };
        d.DeinstallDateiMerken = [this](const std::string& p) { Gemerkt.push_back(p); };
        d.TempDateiMerken = [this](const std::string& p) { Temp.push_back(p); };
        d.Produktname = [] { return std::string("Jass"); };
        // Each question takes the next prepared answer; with none left it gets its own default.
        // The text is noted first, so Fragen also counts questions nobody prepared for.
        d.JaNeinFrage = [this](const std::string&, const std::string& text, bool vorgabe) {
            Fragen.push_back(text);
            if (Antworten.empty()) return vorgabe;
            const bool a = Antworten.front();
            Antworten.pop_front();
            return a;
        };
        d.InfoMeldung = [this](const std::string&, const std::string& t) { Meldungen.push_back(t); };
        // Errors share the list with plain messages to keep their order; "E:" tells them apart.
        d.FehlerMeldung = [this](const std::string&, const std::string& t) { Meldungen.push_back("E:" + t); };
    }
};

TEST_F(Optionen, OptionsFileThatCannotBeDecodedIsLoggedAndKept) {
    // The length takes in the literal's closing zero: FF FE 5B 00 00. Three bytes behind the
    // byte-order mark leave the last UTF-16 unit incomplete.
    const std::string kaputt("\xFF\xFE[\0", 5);
    TempOrdner::Schreiben(D + "kaputt.txt", kaputt);
    {
        // The destructor runs at the end of the block with a change pending. Nothing may be thrown
        // out of it; the failure shows only in the log, and the file stays as it was.
        TMeinIniFile ini(D + "kaputt.txt", Dienste);
        ini.WriteString("Einstellungen", "Hintergrund", "1");
    }
    EXPECT_EQ(Log, std::vector<std::string>{"inidatei unlesbar " + D + "kaputt.txt"});
    EXPECT_EQ(TempOrdner::Lesen(D + "kaputt.txt"), kaputt);
}

TEST_F(Optionen, AFolderNamedLikeTheOptionsFileReadsAsEmptyAndIsLogged) {
    std::filesystem::create_directories(D + "ordner.txt");
    {
        TMeinIniFile ini(D + "ordner.txt", Dienste);
        EXPECT_TRUE(ini.Unlesbar());
        EXPECT_EQ(ini.ReadString("Einstellungen", "Hintergrund", "vorgabe"), "vorgabe");
        ini.WriteString("Einstellungen", "Hintergrund", "1");
    }
    // Only the first log line is fixed here; the write at the end of the block may add others.
    EXPECT_EQ(Log.front(), "inidatei unlesbar " + D + "ordner.txt");
    EXPECT_TRUE(std::filesystem::is_directory(D + "ordner.txt"));
}

TEST_F(Optionen, DataFolderIsTheXdgFolderOfTheGameProgram) {
    EXPECT_EQ(D, T.Pfad + "xdg/Zavudorude/");
}

TEST_F(Optionen, RegistryValuesAreMirroredIntoWerteTxt) {
    // Blanks around the name are cut, and the call with an empty name leaves no trace in either
    // place.
    RegistryWertSchreiben(*OptionenIni, "  InstDir ", "/opt/duzo/");
    RegistryWertSchreiben(*OptionenIni, "", "nichts");
    EXPECT_EQ(OptionenIni->ReadString("Registry", "InstDir", ""), "/opt/duzo/");
    EXPECT_EQ(TempOrdner::Lesen(D + "werte.txt"), "[Registry]\r\nInstDir=/opt/duzo/\r\n\r\n");

    // The online client's own werte.txt is preferred once it exists.
    TempOrdner::Schreiben(D + "kvOnline/werte.txt", "[Registry]\nJAdm=Y\nInstDir=/alt/\n");
    EXPECT_EQ(RegistryWertLesen(*OptionenIni, "JAdm"), "Y");
    // The options file wins over the /alt/ of the online client, while JAdm is found only there.
    EXPECT_EQ(RegistryWertLesen(*OptionenIni, "InstDir"), "/opt/duzo/");
    // Writing an empty text removes the entry. With both gone the section has nothing left and is
    // not written, so the client's file ends with zero bytes.
    RegistryWertSchreiben(*OptionenIni, "JAdm", "");
    RegistryWertSchreiben(*OptionenIni, "InstDir", "");
    EXPECT_FALSE(OptionenIni->ValueExists("Registry", "InstDir"));
    EXPECT_EQ(RegistryWertLesen(*OptionenIni, "JAdm"), "");
    EXPECT_EQ(TempOrdner::Lesen(D + "kvOnline/werte.txt"), "");
}

TEST_F(Optionen, SpeichereOptionenWritesTheDisplayOptionsAndFlushes) {
    TAnzeigeOptionen o;
    o.Kartensatz = 2;
    o.Hintergrund = true;
    o.OrdnungN6AS = o.OrdnungMACHT = true;  // N6AS has precedence
    SpeichereOptionen(*OptionenIni, o);
    EXPECT_EQ(TempOrdner::Lesen(D + "optionen.txt"),
              "[Kartensatz]\r\nNummer=2\r\n\r\n"
              "[Einstellungen]\r\nHintergrund=1\r\nOrdnung=N6AS\r\nAlways on top=NO\r\n\r\n"
              "[Coiffeur_E]\r\nSpielstand=0\r\n\r\n");
    // The first save wrote no [TIMING] section, as ZPRO still had its initial value; 5 is stored.
    o.ZPRO = 5;
    o.OrdnungN6AS = o.OrdnungMACHT = false;
    o.ImmerOben = true;
    SpeichereOptionen(*OptionenIni, o);
    EXPECT_EQ(OptionenIni->ReadInteger("TIMING", "ZPRO", 0), 5);
    EXPECT_EQ(OptionenIni->ReadString("Einstellungen", "Ordnung", ""), "N6AS");  // none checked: kept
    EXPECT_EQ(OptionenIni->ReadString("Einstellungen", "Always on top", ""), "YES");
    EXPECT_FALSE(OptionenIni->Geaendert());
}

TEST_F(Optionen, WindowPositionsAreCentredStoredAndClampedToTheScreen) {
    const TGroesse form{200, 100}, schirm{1024, 768};
    // Nothing stored: -1 centres (vertically in 96 % of the screen), other values are taken.
    EXPECT_EQ(LadeFensterposition(*OptionenIni, "Haupt", -1, -1, form, schirm), (TPunkt{412, 318}));
    EXPECT_EQ(LadeFensterposition(*OptionenIni, "Haupt", 30, 40, form, schirm), (TPunkt{30, 40}));
    // The limit and the place a window is moved to differ. x may be up to 1014, ten short of the
    // screen width, but 1015 goes back to 964, which is 1024 - 60. y may be up to 737; 738 goes to
    // 637, so the form's 100 rows end at 737. Negative values become 0.
    const struct {
        int X, Y;
        TPunkt Erwartet;
    } faelle[] = {
        {5000, 100, {964, 100}}, {-5, -7, {0, 0}}, {1014, 737, {1014, 737}}, {1015, 738, {964, 637}}};
    for (const auto& f : faelle) {
        SpeichereFensterposition(*OptionenIni, "", f.X, f.Y);
        EXPECT_EQ(OptionenIni->ReadInteger("Fensterpositionen", "F XY_X", 0), f.X);
        EXPECT_FALSE(OptionenIni->Geaendert());  // flushed
        // The stored position must win over the -1 that asks for centring.
        EXPECT_EQ(LadeFensterposition(*OptionenIni, "", -1, -1, form, schirm), f.Erwartet)
            << f.X << "," << f.Y;
    }
}

TEST_F(Optionen, PriorityOutsideItsRangeBecomes32AndIsWrittenBack) {
    // Both ends, 32 and 256, belong to the range. A value above it is not cut to 256 but replaced:
    // 257 gives 32, just as 31 does.
    for (const auto& [gespeichert, erwartet, zurueck] :
         std::vector<std::tuple<int, int, int>>{{256, 256, 256}, {32, 32, 32}, {257, 32, 32}, {31, 32, 32}}) {
        OptionenIni->WriteInteger("Grafik-Priority", "PrioNum", gespeichert);
        EXPECT_EQ(lies_priority(*OptionenIni), erwartet);
        EXPECT_EQ(OptionenIni->ReadInteger("Grafik-Priority", "PrioNum", 0), zurueck);
    }
    OptionenIni->EraseSection("Grafik-Priority");
    // A missing entry is treated like a wrong one, and the 32 is written too.
    EXPECT_EQ(lies_priority(*OptionenIni), 32);
    EXPECT_EQ(OptionenIni->ReadInteger("Grafik-Priority", "PrioNum", 0), 32);
}

TEST_F(Optionen, CleanUpErasesObsoleteSectionsAndDeinstallEntriesOfMissingFiles) {
    TempOrdner::Schreiben(D + "da.txt", "x");
    TempOrdner::Schreiben(D + "spiele/fertig/a.txt", "x");
    OptionenIni->WriteString("Vars", "a", "1");
    OptionenIni->WriteString("Siegchance", "a", "1");
    // Entries of existing files stay in their spelling, but their value is set to Y. The backslash
    // path has to be found as spiele/fertig/a.txt, and an absolute path counts as well.
    OptionenIni->WriteString("Deinstall", "da.txt", "1");
    OptionenIni->WriteString("Deinstall", "spiele\\fertig\\a.txt", "Y");
    OptionenIni->WriteString("Deinstall", "weg.txt", "Y");
    OptionenIni->WriteString("Deinstall", D + "da.txt", "Y");
    OptionenAufraeumen(*OptionenIni);
    EXPECT_FALSE(OptionenIni->SectionExists("Vars"));
    EXPECT_FALSE(OptionenIni->SectionExists("Siegchance"));
    EXPECT_EQ(OptionenIni->ReadSectionValues("Deinstall"),
              (std::vector<std::string>{"da.txt=Y", "spiele\\fertig\\a.txt=Y", D + "da.txt=Y"}));
}

TEST_F(Optionen, DefaultsAreWrittenOnlyWhenMissing) {
    OptionenIni->WriteInteger("Einstellungen", "Schieberstaerke", 2);
    OptionenIni->WriteInteger("KSpeed", "Weishoehe", 400);
    OptionenVorgaben(*OptionenIni);
    EXPECT_EQ(OptionenIni->ReadInteger("KSpeed", "Weishoehe", 0), 400);
    EXPECT_EQ(OptionenIni->ReadInteger("Einstellungen", "Trainingsstaerke", 0), 3);
    EXPECT_EQ(OptionenIni->ReadInteger("Einstellungen", "Schieberstaerke", 0), 2);
    EXPECT_EQ(OptionenIni->ReadInteger("Einstellungen", "Schieberstaerke_TR", 0), 5);
    EXPECT_EQ(OptionenIni->ReadInteger("Internet", "MaxConnectVersuche", 0), 3);
    // Setting the defaults also reports these files for the uninstall list. This is checked after
    // the first call alone.
    EXPECT_EQ(Gemerkt, (std::vector<std::string>{"sch_experten.txt", "experten_log.txt", "kvOnline.txt"}));
    // A stored -1 counts as missing and gets the default 1000, whereas the 400 above was kept.
    OptionenIni->WriteInteger("KSpeed", "Weishoehe", -1);
    OptionenVorgaben(*OptionenIni);
    EXPECT_EQ(OptionenIni->ReadInteger("KSpeed", "Weishoehe", 0), 1000);
}

TEST_F(Optionen, FirstLineNStartsTheOptionsFileAfresh) {
    TempOrdner::Schreiben(D + "optionen.txt", "[Kartensatz]\r\nNummer=2\r\n");
    // The file was changed behind the object's back, so it has to be read again before the check
    // of the first line.
    OptionenIni->NeuEinlesen();
    OptionenErsteZeilePruefen(*OptionenIni);
    EXPECT_EQ(OptionenIni->ReadInteger("Kartensatz", "Nummer", 0), 2);

    TempOrdner::Schreiben(D + "optionen.txt", "N\r\n[Kartensatz]\r\nNummer=2\r\n");
    OptionenIni->NeuEinlesen();
    OptionenErsteZeilePruefen(*OptionenIni);
    // Only the notice is left on disk. The object must be emptied as well, or its next write would
    // bring the old sections back.
    EXPECT_EQ(TempOrdner::Lesen(D + "optionen.txt"),
              "Jass Optionenfile - Nicht editieren, nicht l\xF6schen!\r\n");
    EXPECT_FALSE(OptionenIni->SectionExists("Kartensatz"));
}

// The text is cut before the second dot. With a single dot it stays whole, so "7." keeps its dot;
// without one the result is empty.
TEST(VersionKurz, MajorAndMinor) {
    EXPECT_EQ(VersionKurz("1.23.4.5678"), "1.23");
    EXPECT_EQ(VersionKurz("2.5"), "2.5");
    EXPECT_EQ(VersionKurz("7."), "7.");
    EXPECT_EQ(VersionKurz("1234"), "");
}

// An earlier installation in <tmp>/alt with optionen.old and two result files.
class Import : public Optionen {
  protected:
    std::string Alt = T.Pfad + "alt/";
    void SetUp() override {
        // This override replaces the base SetUp, so without the call the callbacks would stay
        // unset.
        Optionen::SetUp();
        // Of the listed files two exist, fehlt.res does not, and ../draussen.txt exists but lies
        // outside the old folder.
        TempOrdner::Schreiben(Alt + "optionen.old",
                              "[Kartensatz]\r\nNummer=2\r\n\r\n[Deinstall]\r\nr100.res=Y\r\n"
                              "players.res=Y\r\nfehlt.res=Y\r\n../draussen.txt=Y\r\n\r\n[Ver]\r\nL=1.0\r\n");
        TempOrdner::Schreiben(Alt + "r100.res", "R100");
        TempOrdner::Schreiben(Alt + "players.res", "P");
        TempOrdner::Schreiben(T.Pfad + "draussen.txt", "fremd");
        OptionenIni->WriteString("Registry", "InstDir", Alt);
        OptionenIni->WriteString("Deinstall", "errors.txt", "Y");
        // The own value 1 differs from the old 2, so a test can tell whether the import took
        // place.
        OptionenIni->WriteString("Kartensatz", "Nummer", "1");
    }
};

TEST_F(Import, YesTakesOverSettingsAndFilesAndKeepsThemAfterTheNextWriteBack) {
    // Yes to the takeover, no to deleting the old place.
    Antworten = {true, false};
    ResultateUebernehmen(*OptionenIni, 0);
    EXPECT_TRUE(Log.empty());
    ASSERT_EQ(Fragen.size(), 2u);
    EXPECT_EQ(
        Fragen[0],
        "Jass Resultate Update\n\nJass hat Resultatdateien von einer früheren\nInstallation entdeckt.\n\n"
        "Wollen Sie diese Dateien in diese Version von Jass\nübernehmen ?");
    EXPECT_EQ(Meldungen, (std::vector<std::string>{"Sämtliche Daten wurden erfolgreich importiert."}));
    EXPECT_EQ(Temp, (std::vector<std::string>{D + "deinst.txt"}));
    // The old text arrives without its [Deinstall] section; those entries go to deinst.txt
    // instead.
    EXPECT_EQ(TempOrdner::Lesen(D + "optionen.txt"), "[Kartensatz]\r\nNummer=2\r\n\r\n[Ver]\r\nL=1.0\r\n");
    EXPECT_EQ(TempOrdner::Lesen(D + "r100.res"), "R100");
    // Full paths, first the entry of the current settings, then the files copied. fehlt.res is not
    // among them.
    EXPECT_EQ(TempOrdner::Lesen(D + "deinst.txt"),
              D + "errors.txt\r\n" + D + "r100.res\r\n" + D + "players.res\r\n");
    // A listed path that leads out of the old folder is neither copied nor deleted.
    EXPECT_FALSE(TempOrdner::Da(D + "draussen.txt"));
    // The settings object holds the import, so writing it back keeps it.
    EXPECT_EQ(OptionenIni->ReadInteger("Kartensatz", "Nummer", 0), 2);
    OptionenIni->WriteString("Test", "Test", "1");
    // Runs the destructor, which writes the file. Had the object kept its settings from before the
    // import, they would overwrite it here.
    OptionenIni.reset();
    EXPECT_EQ(TempOrdner::Lesen(D + "optionen.txt"),
              "[Kartensatz]\r\nNummer=2\r\n\r\n[Ver]\r\nL=1.0\r\n\r\n[Test]\r\nTest=1\r\n\r\n");
    EXPECT_TRUE(TempOrdner::Da(Alt + "r100.res"));  // "No" to the deletion
}

TEST_F(Import, DeletingTheOldPlaceRemovesOnlyItsListedFiles) {
    Antworten = {true, true};
    TempOrdner::Schreiben(Alt + "fremd.txt", "bleibt");
    ResultateUebernehmen(*OptionenIni, 0);
    EXPECT_FALSE(TempOrdner::Da(Alt + "r100.res"));
    EXPECT_FALSE(TempOrdner::Da(Alt + "optionen.old"));
    EXPECT_TRUE(TempOrdner::Da(Alt + "fremd.txt"));
    EXPECT_TRUE(TempOrdner::Da(T.Pfad + "draussen.txt"));
    // fremd.txt is not on the list, so it stays, the folder cannot be removed, and the user is
    // told.
    EXPECT_EQ(Meldungen.back(), "E:Im Verzeichnis " + Alt +
                                    " befinden sich noch Dateien.\nJass kann deshalb "
                                    "das Verzeichnis nicht\nautomatisch löschen.");
    std::filesystem::remove(Alt + "fremd.txt");
    // The first round deleted optionen.old, so a new one is needed. With no foreign file left,
    // this round may remove the folder itself.
    TempOrdner::Schreiben(Alt + "optionen.old", "[A]\r\nb=1\r\n");
    OptionenIni->WriteString("Registry", "InstDir", Alt);  // the import replaced the settings
    Antworten = {true, true};
    ResultateUebernehmen(*OptionenIni, 0);
    EXPECT_FALSE(TempOrdner::Da(Alt));
}

TEST_F(Import, NoTakesNothingAndAProgramInTheOldFolderKeepsIt) {
    Antworten = {false};
    ResultateUebernehmen(*OptionenIni, 0);
    EXPECT_FALSE(TempOrdner::Da(D + "r100.res"));
    EXPECT_FALSE(TempOrdner::Da(D + "deinst.txt"));
    EXPECT_EQ(OptionenIni->ReadInteger("Kartensatz", "Nummer", 0), 1);

    // An empty file with the program's name is enough to count as an installation still in use.
    TempOrdner::Schreiben(Alt + "duzo", "");
    Antworten = {true};
    Fragen.clear();
    ResultateUebernehmen(*OptionenIni, 0);
    EXPECT_EQ(Fragen.size(), 1u);  // no offer to delete while the old program is still there
}

TEST_F(Import, FromTheDataFolderItselfNothingIsDeleted) {
    TempOrdner::Schreiben(D + "optionen.old", "[Deinstall]\r\nr100.res=Y\r\n[Ver]\r\nL=2\r\n");
    TempOrdner::Schreiben(D + "r100.res", "eigene");
    // The second yes must stay unused. Here the old place is the data folder itself, and deleting
    // it would take the user's current results.
    Antworten = {true, true};
    ResultateUebernehmen(*OptionenIni, 1);
    EXPECT_EQ(Fragen.size(), 1u);
    EXPECT_EQ(TempOrdner::Lesen(D + "r100.res"), "eigene");
    EXPECT_TRUE(TempOrdner::Da(D + "optionen.old"));
    EXPECT_EQ(OptionenIni->ReadString("Ver", "L", ""), "2");
}

TEST_F(Import, AKilledImportLeavesTheOldOrTheImportedOptionsFile) {
    std::string alt = "[Ver]\r\nL=2\r\n";
    // 6000 sections make about 215,000 bytes, so that writing takes long enough to be interrupted.
    // There is no [Deinstall] section, so a finished import equals this text byte for byte.
    for (int i = 0; i < 6000; ++i) alt += "[Fensterpositionen" + std::to_string(i) + "]\r\nF XY_X=17\r\n";
    TempOrdner::Schreiben(D + "optionen.old", alt);
    const std::string vorher = "[Kartensatz]\r\nNummer=3\r\n";
    TempOrdner::Schreiben(D + "optionen.txt", vorher);
    // No answers are prepared, so a question gets its default.
    toetentest::WaehrendDesSchreibensToeten(
        toetentest::Toetungen(8), [&](unsigned) { ResultateUebernehmen(*OptionenIni, 1); },
        [&](int k) {
            const std::string jetzt = TempOrdner::Lesen(D + "optionen.txt");
            // Anything but these two texts would be a half-written file; the size in the message
            // shows how far it got.
            EXPECT_TRUE(jetzt == vorher || jetzt == alt) << "kill " << k << ": " << jetzt.size() << " bytes";
        },
        150000);  // one import reads, writes and reads back the whole file
}

TEST_F(Optionen, DeinstallListIsTakenOverForFilesInsideTheDataFolder) {
    TempOrdner::Schreiben(D + "a.res", "");
    TempOrdner::Schreiben(T.Pfad + "fremd.res", "");
    // Only the first path is kept: the second file is missing, the third begins with the data
    // folder but leads out of it, and the fourth exists elsewhere. The empty last line is skipped.
    TempOrdner::Schreiben(D + "deinst.txt", D + "a.res\r\n" + D + "fehlt.res\r\n" + D + "../fremd.res\r\n" +
                                                T.Pfad + "fremd.res\r\n\r\n");
    DeinstallListeUebernehmen(Dienste);
    EXPECT_EQ(Gemerkt, (std::vector<std::string>{D + "a.res"}));
    // The list is removed after use, so it is taken over only once.
    EXPECT_FALSE(TempOrdner::Da(D + "deinst.txt"));
}

}  // namespace
