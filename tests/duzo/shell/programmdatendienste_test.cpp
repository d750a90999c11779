// The program's data-file services: the deinstall list, the local players' files at start, the
// course-of-game file of a Schieber round.
#include "duzo/shell/programmdatendienste.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "duzo/engine/spielerdateien.h"
#include "duzo/shell/ablaufdatei.h"
#include "duzo/shell/nichtdoppeltstarten.h"
#include "duzo/shell/tavolinaform.h"
#include "platform/messagebox.h"
#include "tests/duzo/shell/programm_testhilfe.h"
#include "tests/duzo/shell/rollen_testhilfe.h"

namespace fs = std::filesystem;

namespace {

// A program object with its own data-file services on a fresh data folder.
class DatenDienste : public ::testing::Test {
  protected:
    // The order counts: the working directory is kept before a start can change it, and the
    // surroundings are set before the data folder is asked for. The message boxes are scripted
    // before anything could show one, so no test waits for a click.
    void SetUp() override {
        Arbeitsordner = fs::current_path();
        ProgrammUmgebungSetzen(Ordner);
        // Asked for after the environment points into Ordner, so the path lies in the test's
        // folder and not in the user's own.
        Daten = AnwendungsDatenVerzeichnis();
        setMessageBoxHandler(std::make_shared<ScriptedMessageBoxes>());
        TDateTime utc = 0;
        TryEncodeDate(2026, 12, 14, utc);
        // Noon of 14 December 2026, since half a day is 0.5 in a TDateTime. Local time and UTC are
        // equal here, so no result depends on the machine's time zone.
        Zeit.Utc = Zeit.Lokal = utc + 0.5;
        Zeit.Ms = 1000000;
        Kommandozeile = std::make_unique<TKommandozeile>(std::vector<std::string>{});
        // The single-start check runs before the form exists, because Starten hands the form this
        // same guard.
        Guard.EinzelstartPruefen(*Kommandozeile, "/opt/duzo/duzo");
    }
    void TearDown() override {
        // The program makes its data folder the current one; it goes with the test.
        fs::current_path(Arbeitsordner);
        // The form is destroyed while the scripted boxes are still installed; then the messages it
        // left are worked off, and only after that is the handler taken away.
        Form.reset();
        platform::ProcessMessages();
        setMessageBoxHandler(nullptr);
        AnwendungsDatenZuruecksetzen();
    }
    // Makes the form and runs its FormCreate, which is the program start these tests look at.
    // Files the start should find must be written before this call. The form is given pointers to
    // members of the fixture, so it must not outlive them.
    TTavolinaForm& Starten() {
        TTavolinaFormDienste d;
        d.Fenster = &Fenster;
        d.Uhr = &Zeit;
        d.Einzelstart = &Guard;
        Form = std::make_unique<TTavolinaForm>(*Kommandozeile, d);
        Form->FormCreate();
        return *Form;
    }

    fs::path Arbeitsordner;
    TTempOrdner Ordner;
    std::string Daten;
    TTestUhr Zeit;
    shellrollen::TFensterDouble Fenster;
    std::unique_ptr<TKommandozeile> Kommandozeile;
    TNichtDoppeltStarten Guard;
    // Declared last and so destroyed first: the form holds pointers to Fenster, Zeit and Guard.
    std::unique_ptr<TTavolinaForm> Form;
};

}  // namespace

TEST_F(DatenDienste, DeinstallListeNimmtNurDateienDesDatenordners) {
    TTavolinaForm& f = Starten();
    auto& ini = *f.OptionenIni;
    ini.WriteString("Deinstall", Daten + "spiele/alt.dat", "Y");  // a full path kept by an older run
    struct {
        std::string pfad;
        const char* schluessel;  // the key written, nullptr: none
    } const faelle[] = {
        {Daten + "spiele/alt.dat", "spiele\\alt.dat"},
        {"  bank.res ", "bank.res"},
        {"/etc/passwd", nullptr},
        {"../fremd/datei.txt", nullptr},
        {Daten + "../fremd/datei.txt", nullptr},
        {Daten + "spiele/../../fremd.txt", nullptr},
        {"", nullptr},
    };
    // For a path inside the folder the data folder's prefix is cut off, slashes become backslashes
    // and blanks around the name go. The path "spiele/../../fremd.txt" begins with the data folder
    // and still ends outside it, so comparing the prefix alone would not be enough.
    for (const auto& fall : faelle) {
        const auto vorher = ini.ReadSection("Deinstall").size();
        f.Daten.DeinstallDateiMerken(fall.pfad);
        if (fall.schluessel) {
            EXPECT_EQ(ini.ReadString("Deinstall", fall.schluessel, ""), "Y") << fall.pfad;
        } else {
            // A refused path has no key to look up, so the unchanged number of entries shows that
            // nothing was written under another name.
            EXPECT_EQ(ini.ReadSection("Deinstall").size(), vorher) << fall.pfad;
        }
    }
    // The full-path key put in at the top is gone, and only the short form "spiele\alt.dat" stands
    // for that file.
    EXPECT_FALSE(ini.ValueExists("Deinstall", Daten + "spiele/alt.dat"));
    // The close handlers register nothing.
    f.InSchliessHandler = true;
    f.Daten.DeinstallDateiMerken(Daten + "spaet.txt");
    f.InSchliessHandler = false;
    EXPECT_FALSE(ini.ValueExists("Deinstall", "spaet.txt"));
}

// A file of the data folder is registered and deleted; a name leading out of it deletes nothing.
TEST_F(DatenDienste, EineDateiImDatenordnerWirdGemerktUndGeloescht) {
    TTavolinaForm& f = Starten();
    DateiAnlegen(Daten + "tempBR2.bmp", "bild");
    DateiAnlegen(Ordner.Name() + "fremd.bmp", "fremd");
    f.Daten.DateiImDatenordnerLoeschen("tempBR2.bmp");
    f.Daten.DateiImDatenordnerLoeschen("tempBR3.bmp");
    f.Daten.DateiImDatenordnerLoeschen("../fremd.bmp");
    EXPECT_FALSE(fs::exists(Daten + "tempBR2.bmp"));
    EXPECT_EQ(f.OptionenIni->ReadString("Deinstall", "tempBR2.bmp", ""), "Y");
    // The file was never there, so asking for its deletion leaves no entry in the list either.
    EXPECT_FALSE(f.OptionenIni->ValueExists("Deinstall", "tempBR3.bmp"));
    EXPECT_TRUE(fs::exists(Ordner.Name() + "fremd.bmp"));
    // The close clears the pictures of the rankings away.
    DateiAnlegen(Daten + "rang_form16.bmp", "bild");
    // An assertion, because a refused close would leave the picture in place and the next check
    // would say nothing about the clearing.
    ASSERT_TRUE(f.Close());
    EXPECT_FALSE(fs::exists(Daten + "rang_form16.bmp"));
}

TEST_F(DatenDienste, DerStartUebernimmtDieListenDesInstallersUndDerTemporaerenDateien) {
    fs::create_directories(Daten);
    // What the installer wrote, and a temporary file the last run left.
    std::ofstream(Daten + "updatedfiles.txt")
        << "; Installer\r\nneu.dll\r\nspiele\\neu.dat\r\n..\\draussen.txt\r\n";
    // The unnamed streams close at the end of their statement, so the contents are on the disk
    // before Starten reads them.
    std::ofstream(Daten + "alt.tmp") << "t";
    std::ofstream(Daten + "tempfiles.txt") << "alt.tmp\r\n";
    TTavolinaForm& f = Starten();
    auto& ini = *f.OptionenIni;
    EXPECT_EQ(ini.ReadString("Deinstall", "neu.dll", ""), "Y");
    EXPECT_EQ(ini.ReadString("Deinstall", "spiele\\neu.dat", ""), "Y");
    // Of the installer's four lines the comment and the name with ".." leave no entry; the two
    // names inside the folder were checked above.
    for (const std::string& name : ini.ReadSection("Deinstall"))
        EXPECT_EQ(name.find(".."), std::string::npos) << name;
    // Both lists are used up by the start, so the next one does not work through them again.
    EXPECT_FALSE(fs::exists(Daten + "updatedfiles.txt"));
    EXPECT_FALSE(fs::exists(Daten + "alt.tmp"));
    EXPECT_FALSE(fs::exists(Daten + "tempfiles.txt"));
    // A temporary file of this run goes at its close.
    std::ofstream(Daten + "jetzt.tmp") << "t";
    f.Daten.TempDateiMerken(Daten + "jetzt.tmp");
    // The list of temporary files lies in the data folder itself, so noting the first name
    // registers the list for the deinstallation too.
    EXPECT_EQ(ini.ReadString("Deinstall", "tempfiles.txt", ""), "Y");
    EXPECT_TRUE(f.Close());
    EXPECT_FALSE(fs::exists(Daten + "jetzt.tmp"));
}

TEST_F(DatenDienste, DasDeinstallierenNimmtAuchDieResultateDiesesLaufs) {
    TTavolinaForm& f = Starten();
    // The table wrote them at a match's end, after the start had looked for them.
    for (const char* datei : {"r100.res", "coiff.txt", "R100_Schieber.txt"})
        std::ofstream(Daten + datei) << "x";
    // Nothing in this test registers the three files, so the deletion has to find them by itself
    // instead of relying on the entries made at the start.
    f.Daten.AlleDatenLoeschen();
    for (const char* datei : {"r100.res", "coiff.txt", "R100_Schieber.txt"})
        EXPECT_FALSE(fs::exists(Daten + datei)) << datei;
}

TEST_F(DatenDienste, DerStartLegtDieSpielerdateienAnUndPflegtPlayersRes) {
    // A player whose values are all older than a month, and one with a value of yesterday.
    fs::create_directories(Daten);
    const TSpielerDatei players(Daten);
    // The cast cuts off the half day and leaves the whole day number, the unit in which the
    // records keep their days.
    const auto heute = static_cast<std::int32_t>(Zeit.Utc);
    ASSERT_EQ(players.SpielerAnzahl(), 0u);
    for (std::int32_t tag : {heute - 40, heute - 1}) {
        TSpielerSatz s;
        for (int b = 1; b <= 3; ++b)
            for (int k = 1; k <= 100; ++k) {
                // All 300 values of a player get the same day, so the first player has none
                // younger than 40 days.
                s.SetzeTag(b, k, tag);
                s.SetzeWert(b, k, 7);
            }
        // Writing at the index equal to the count appends: the first player becomes record 0, the
        // second record 1.
        ASSERT_TRUE(players.SpielerSchreiben(players.SpielerAnzahl(), s));
    }
    TTavolinaForm& f = Starten();
    ASSERT_EQ(players.SpielerAnzahl(), 1u);
    // The younger player was record 1 and has moved up to 0, so an index taken before the start no
    // longer fits.
    EXPECT_EQ(players.SpielerLesen(0).Tag(1, 1), heute - 1);
    for (const char* datei : {"top20fi.res", "halloff.res"}) {
        EXPECT_EQ(fs::file_size(Daten + datei), 23u * 40u) << datei;
        EXPECT_EQ(f.OptionenIni->ReadString("Deinstall", datei, ""), "Y") << datei;
    }
    EXPECT_EQ(f.OptionenIni->ReadString("Deinstall", "players.res", ""), "Y");
    // The table writes its results into the data folder.
    EXPECT_EQ(f.Tisch.Wertung.DatenOrdner, fs::path(Daten));
}

TEST(Ablaufdatei, EineRundeWirdDasNaechsteSpielDerDatei) {
    TRegeln regeln;
    // Pairs of neighbours share a value: 0 and 1 get 1, 2 and 3 get 2, up to 6 and 7 with 4.
    // Written one after the other they give the "11223344" expected below.
    for (int t = 0; t < 8; ++t) regeln.SchieberBewertung[t] = t < 2 ? 1 : t < 4 ? 2 : t < 6 ? 3 : 4;
    TSpielSituation s{};
    s.Trumpf = 6;
    s.TrumpfMacher = 3;
    s.Vorhand = 0;
    s.Punkte[1] = 101;
    s.Punkte[2] = 56;
    for (int sitz = 1; sitz <= 4; ++sitz)
        for (int i = 1; i <= 9; ++i) {
            // Seat and position can be read off each card: the fourth card of seat 2 has Farbe 1
            // and Wert 3 and appears as "13".
            s.Hand[sitz][i].Farbe = static_cast<byte>(sitz - 1);
            s.Hand[sitz][i].Wert = static_cast<byte>(i - 1);
        }
    for (int i = 1; i <= 9; ++i) {
        s.Stiche[i].Ausspieler = 2;
        s.Stiche[i].Gewinner = 4;
        for (int sitz = 1; sitz <= 4; ++sitz) s.Stiche[i].Karten[sitz] = s.Hand[sitz][i];
    }
    EXPECT_EQ(AblaufDateiName(s, regeln, false), "ablOffl6T.dat");
    EXPECT_EQ(AblaufDateiName(s, regeln, true), "ablOnl6T.dat");

    common::TIniDatei datei("");
    // Four games are in the file already, so the new one goes to section S5 and the counter rises
    // to 5.
    datei.WriteInteger("Spiel", "Nr", 4);
    std::string schritte;
    AblaufEintragen(datei, s, regeln, "01000", schritte);
    EXPECT_EQ(schritte, "123456");
    EXPECT_EQ(datei.ReadInteger("Spiel", "Nr", 0), 5);
    // The same value as SchieberBewertung[6], the entry for Trumpf 6.
    EXPECT_EQ(datei.ReadString("S5", "VF", ""), "4");
    EXPECT_EQ(datei.ReadString("S5", "VFS", ""), "11223344");
    EXPECT_EQ(datei.ReadString("S5", "Z", ""), "01000");
    EXPECT_EQ(datei.ReadString("S5", "Pu1", ""), "101");
    EXPECT_EQ(datei.ReadString("S5", "Pu2", ""), "56");
    // The digits of TrumpfMacher 3 and Vorhand 0.
    EXPECT_EQ(datei.ReadString("S5", "Tr", ""), "30");
    EXPECT_EQ(datei.ReadString("S5", "P2", ""), "101112131415161718");
    // Trick 3 reads as Ausspieler 2, Gewinner 4, then the third card of seats 1 to 4: 02, 12, 22,
    // 32.
    EXPECT_EQ(datei.ReadString("S5", "V3", ""), "2402122232");
}
