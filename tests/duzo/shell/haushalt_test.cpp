// The game program's housekeeping on a folder of its own: the lists of files it works through (each
// line kept inside its folder), the data removal, the backup pack, the file association with the
// desktop, the signature of a dropped text file and the mail's hand-over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/anwendungsdatendir.h"
#include "common/inidatei.h"
#include "duzo/shell/backuppack.h"
#include "duzo/shell/dateityp.h"
#include "duzo/shell/deinstallation.h"
#include "duzo/shell/signatur.h"
#include "platform/files.h"
#include "platform/mail.h"
#include "tests/duzo/shell/dienste_testhilfe.h"

namespace fs = std::filesystem;
using namespace duzo::shell;

namespace {

// Runs the housekeeping functions on real files in a temporary folder and checks what is deleted,
// kept, packed or restored. Haushalt sets up the data folder and, beside it, a folder "draussen"
// whose fremd.txt the lists try to reach; refused lines arrive through Melden in Abgelehnt.
// Verbindung adds private desktop folders through the environment and a recorder in place of the
// helper programs. Schreiben lays out the starting state: it makes missing parent folders and
// writes in binary, so line ends and zero bytes reach the disk unchanged.
void Schreiben(const fs::path& datei, const std::string& inhalt) {
    fs::create_directories(datei.parent_path());
    std::ofstream(datei, std::ios::binary) << inhalt;
}

// A data folder with a folder outside it that no list may reach.
struct Haushalt : ::testing::Test {
    // Has to be declared before Daten and Draussen, because their initialisers read its path.
    TTempOrdner Ordner;
    fs::path Daten = Ordner.Pfad / "Zavudorude";
    fs::path Draussen = Ordner.Pfad / "draussen";
    std::vector<std::string> Abgelehnt;
    // Adds to Abgelehnt for the whole test; nothing clears it between two calls, so a test with
    // several calls sees their refusals together.
    TAbgelehnt Melden = [this](const std::string& z) { Abgelehnt.push_back(z); };
    void SetUp() override {
        fs::create_directories(Daten);
        // The content matters as well: the pack test reads it back to see that nothing has
        // overwritten the file.
        Schreiben(Draussen / "fremd.txt", "fremd");
    }
};

}  // namespace

TEST_F(Haushalt, EineListenzeileBleibtImOrdnerUndFolgtKeinemLink) {
    // Two kinds of link are needed: one to a folder, through which a line would lead outside, and
    // one to a file, which is itself an entry of the data folder.
    fs::create_directory_symlink(Draussen, Daten / "link");
    fs::create_symlink(Draussen / "fremd.txt", Daten / "dateilink.txt");
    // Backslashes count as separators, blanks at the ends and "./" fall away, and an absolute path
    // is accepted if it lies inside the folder. So " spiele/./y.dat " becomes "spiele/y.dat",
    // while "." and the empty line are refused because they name no file.
    struct {
        std::string zeile;
        const char* erwartet;  // relative to the data folder; nullptr: refused
    } const faelle[] = {
        {"a.txt", "a.txt"},
        {"spiele\\x.dat", "spiele/x.dat"},
        {" spiele/./y.dat ", "spiele/y.dat"},
        {(Daten / "z.txt").string(), "z.txt"},
        {"../draussen/fremd.txt", nullptr},
        {"spiele/../../draussen/fremd.txt", nullptr},
        {(Draussen / "fremd.txt").string(), nullptr},
        {"link/fremd.txt", nullptr},
        {"dateilink.txt", "dateilink.txt"},  // removed or replaced as a link, never followed
        {".", nullptr},
        {"", nullptr},
    };
    for (const auto& f : faelle) {
        fs::path pfad;
        const bool ok = ListenPfad(Daten.string() + "/", f.zeile, pfad);
        // Stops at the first wrong case, since pfad is compared below on the strength of this
        // result.
        ASSERT_EQ(ok, f.erwartet != nullptr) << f.zeile;
        // A name that is only noted gets the same answer without the folder being resolved.
        EXPECT_EQ(ListenNameGueltig(Daten.string() + "/", f.zeile), ok) << f.zeile;
        if (ok) {
            // The folder itself is resolved, as the temporary directory may lie behind a link. The
            // expected name is appended unresolved, so "dateilink.txt" has to come back as the
            // link and not as its target.
            EXPECT_EQ(pfad, fs::weakly_canonical(Daten) / f.erwartet) << f.zeile;
        }
    }
}

TEST_F(Haushalt, TemporaereDateienGehenMitIhrerListe) {
    Schreiben(Daten / "t1.tmp", "1");
    Schreiben(Daten / "sub" / "t2.tmp", "2");
    EXPECT_TRUE(TempDateiEintragen(Daten, "t1.tmp"));
    // A false does not mean that the line was left out of the list: this file is deleted below all
    // the same, and the outside name further down turns up in Abgelehnt.
    EXPECT_FALSE(TempDateiEintragen(Daten, "sub\\t2.tmp"));
    EXPECT_FALSE(TempDateiEintragen(Daten, "schon_weg.tmp"));
    EXPECT_FALSE(TempDateiEintragen(Daten, "../draussen/fremd.txt"));
    TempDateienLoeschen(Daten, Melden);
    EXPECT_FALSE(fs::exists(Daten / "t1.tmp"));
    EXPECT_FALSE(fs::exists(Daten / "sub" / "t2.tmp"));
    // The list is deleted along with the files it names, so the next run starts without old
    // entries.
    EXPECT_FALSE(fs::exists(Daten / "tempfiles.txt"));
    EXPECT_TRUE(fs::exists(Draussen / "fremd.txt"));
    // The refusal comes from the deletion, as the entering call has no way to report. The name
    // that no longer exists is passed over without a report.
    EXPECT_EQ(Abgelehnt, std::vector<std::string>{"../draussen/fremd.txt"});
    // No list: nothing to do.
    EXPECT_NO_THROW(TempDateienLoeschen(Daten, Melden));
}

TEST_F(Haushalt, UpdateDateienOhneKommentareUndLeereZeilen) {
    Schreiben(Daten / "updatedfiles.txt", "; vom Installer\r\nneu.dll\r\n\r\n  spiele\\a.dat \r\n");
    // Blanks and line ends are trimmed and the order is kept, but the backslash stays: turning it
    // into a path is left to the code that uses the line.
    EXPECT_EQ(UpdateDateien(Daten / "updatedfiles.txt"),
              (std::vector<std::string>{"neu.dll", "spiele\\a.dat"}));
    EXPECT_TRUE(UpdateDateien(Daten / "fehlt.txt").empty());
}

TEST_F(Haushalt, DieDatenentfernungLoeschtGenauDieRegistriertenUndDieNeuenDateienDerEigenenOrdner) {
    const double instDat = 46000;  // the day of the first start
    // 20000 days are nearly 55 years, so a file with this time counts as older than instDat, while
    // files written during the test count as newer.
    const auto alt = fs::file_time_type::clock::now() - std::chrono::days(20000);
    // Files the program registered, and one of a name it never wrote.
    for (const char* d : {"optionen.old", "top20fi.res", "spiele/runde.dat"}) Schreiben(Daten / d, "x");
    Schreiben(Daten / "fremd.doc", "des Benutzers");
    // A folder the program made: its new files go, an old file and a foreign folder stay.
    fs::create_directories(Daten / "Stats" / "leer");
    OrdnerMerken(Daten, Daten / "Stats");
    OrdnerMerken(Daten, Daten / "Stats" / "leer");
    // The folder is noted before it exists; noting a path does not depend on it being there.
    OrdnerMerken(Daten, Daten / "Turnierspiele");
    fs::create_directories(Daten / "Turnierspiele");
    Schreiben(Daten / "Stats" / "neu.res", "n");
    Schreiben(Daten / "Stats" / "uralt.res", "u");
    // Has to follow the writing, which would set the time back to now.
    fs::last_write_time(Daten / "Stats" / "uralt.res", alt);
    // A link inside a made folder is deleted as a link, its target stays.
    fs::create_symlink(Draussen / "fremd.txt", Daten / "Turnierspiele" / "link.txt");
    // The list is drawn up before anything is deleted. It takes the new files of the noted folders
    // and leaves out uralt.res because of its age.
    DeinstallListeErstellen(Daten, instDat);
    EXPECT_TRUE(fs::exists(Daten / "deldats.txt"));
    EXPECT_EQ(DateiLesen((Daten / "deldats.txt").string()).find("uralt"), std::string::npos);

    // Lines as a program would register them, with backslashes. One leads outside and is reported;
    // "gibtsnicht.txt" does not exist and is passed over without a report.
    const std::vector<std::string> registriert = {"optionen.old",      "top20fi.res",
                                                  "spiele\\runde.dat", "..\\draussen\\fremd.txt",
                                                  "gibtsnicht.txt",    "kvOnline\\DuzoDirs.txt"};
    DeinstallDateienLoeschen(Daten, registriert, Melden);
    // symlink_status looks at the entry itself. A plain exists() follows a link, so a leftover
    // link with a missing target would go unnoticed.
    for (const char* d : {"optionen.old", "top20fi.res", "spiele/runde.dat", "Stats/neu.res",
                          "kvOnline/DuzoDirs.txt", "deldats.txt", "deldirs.txt", "Turnierspiele"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(Daten / d))) << d;
    // "spiele" stays although its file is gone, because it was not noted with OrdnerMerken.
    // "Stats" was noted but still holds uralt.res.
    for (const char* d : {"fremd.doc", "Stats/uralt.res", "spiele"}) EXPECT_TRUE(fs::exists(Daten / d)) << d;
    EXPECT_FALSE(fs::exists(Daten / "Stats" / "leer"));
    EXPECT_TRUE(fs::exists(Draussen / "fremd.txt"));
    EXPECT_EQ(Abgelehnt, std::vector<std::string>{"..\\draussen\\fremd.txt"});
}

TEST_F(Haushalt, DieListeDesOnlineClientsBleibtInSeinemOrdner) {
    Schreiben(Daten / "kvOnline" / "chat.log", "c");
    // Lines here count from kvOnline, so two steps up are needed to get out: kvOnline, then the
    // data folder, then "draussen" beside it.
    Schreiben(Daten / "kvOnline" / "deinstall.txt", "chat.log\r\n..\\..\\draussen\\fremd.txt\r\n");
    OnlineDeinstallListeAbarbeiten(Daten, Melden);
    EXPECT_FALSE(fs::exists(Daten / "kvOnline" / "chat.log"));
    EXPECT_FALSE(fs::exists(Daten / "kvOnline" / "deinstall.txt"));
    EXPECT_TRUE(fs::exists(Draussen / "fremd.txt"));
    EXPECT_EQ(Abgelehnt.size(), 1u);
}

namespace {

// Files of a run with their contents, among them one of 250,000 bytes (three blocks of the old
// container) and one in a subfolder.
std::map<std::string, std::string> PackDateien() {
    std::string gross(250'000, '\0');
    // The factor 7 is odd, so the bytes run through all 256 values before they repeat: 3, 10, 17
    // and so on. A lost or swapped piece would thus show up in the comparison, unless it were
    // shifted by a multiple of 256.
    for (std::size_t i = 0; i < gross.size(); ++i) gross[i] = static_cast<char>(i * 7 + 3);
    // The length 11 is given because the text begins with a zero byte; without it the string would
    // be empty.
    return {{"top20fi.res", std::string("\0\1\2binaer\r\n", 11)},
            {"spiele/code.dat", "Spielcode"},
            {"leer.txt", ""},
            {"gross.bin", gross}};
}

}  // namespace

TEST_F(Haushalt, DerPackNimmtDieDateienAufUndGibtSieByteGenauZurueck) {
    const auto dateien = PackDateien();
    fs::create_symlink(Draussen / "fremd.txt", Daten / "link.txt");
    // Six names that must not get into the pack: the options and their copy, a missing file, a
    // folder, a path outside and a link. The first four are skipped silently; the last two are
    // reported.
    std::vector<std::string> namen = {"optionen.txt", "copyof_optionen.txt",   "fehlt.txt",
                                      "spiele\\",     "../draussen/fremd.txt", "link.txt"};
    for (const auto& [name, inhalt] : dateien) {
        Schreiben(Daten / name, inhalt);
        // One name is passed with a backslash, as the program's lists write it, though the file on
        // disk lies in a subfolder.
        namen.push_back(name == "spiele/code.dat" ? "spiele\\code.dat" : name);
    }
    Schreiben(Daten / "optionen.txt", "[Allgemein]\r\n");
    ASSERT_TRUE(PackErstellen(Daten, namen, Melden));
    // Packing moves the files: once they are in the container, the originals are gone.
    for (const auto& [name, inhalt] : dateien) EXPECT_FALSE(fs::exists(Daten / name)) << name;
    EXPECT_TRUE(fs::exists(Daten / "optionen.txt"));
    EXPECT_TRUE(fs::exists(Draussen / "fremd.txt"));
    // The container is the bare contents one after the other: 250,000 for gross.bin, 11 for
    // top20fi.res, 9 for "Spielcode" and 0 for leer.txt. Names and sizes stand in jasspack.inf.
    EXPECT_EQ(fs::file_size(Daten / "jasspack.dat"), 250'000u + 11u + 9u);
    EXPECT_EQ(Abgelehnt, (std::vector<std::string>{"../draussen/fremd.txt", "link.txt"}));
    EXPECT_TRUE(fs::is_symlink(Daten / "link.txt"));

    ASSERT_TRUE(PackAuspacken(Daten, Melden));
    // Compares whole contents, so the zero bytes, the line ends and the empty file have to come
    // back as they were.
    for (const auto& [name, inhalt] : dateien) EXPECT_EQ(DateiLesen((Daten / name).string()), inhalt) << name;
    // The pack stays until the next close rewrites it.
    EXPECT_TRUE(fs::exists(Daten / "jasspack.inf"));
}

TEST_F(Haushalt, EinLeererPackIstGueltig) {
    ASSERT_TRUE(PackErstellen(Daten, {}, Melden));
    // Both files are written even when there is nothing to pack, and a list of 0 bytes unpacks
    // with success.
    EXPECT_EQ(fs::file_size(Daten / "jasspack.inf"), 0u);
    EXPECT_EQ(fs::file_size(Daten / "jasspack.dat"), 0u);
    EXPECT_TRUE(PackAuspacken(Daten, Melden));
    PackLoeschen(Daten);
    EXPECT_FALSE(fs::exists(Daten / "jasspack.inf"));
    EXPECT_TRUE(PackAuspacken(Daten, Melden));  // no pack at all
}

TEST_F(Haushalt, EinBeschaedigterPackGibtSeineHeilenDateienZurueckUndSchreibtNieHinaus) {
    // The list alternates name and size, and the container holds the bytes in that order. In the
    // first case a.txt takes "AAA"; b.txt wants 5 bytes and finds 2, so the call returns false,
    // a.txt stays restored and b.txt is not written.
    struct {
        const char* fall;
        std::string liste, behaelter;
        std::vector<std::string> heil;  // restored
    } const faelle[] = {
        {"kurzer Behälter", "a.txt\r\n3\r\nb.txt\r\n5\r\n", "AAAbb", {"a.txt"}},
        {"Grösse keine Zahl", "a.txt\r\n3\r\nb.txt\r\nfünf\r\n", "AAAbbbbb", {"a.txt"}},
        {"Name ohne Grösse", "a.txt\r\n3\r\nb.txt\r\n", "AAA", {"a.txt"}},
        {"riesige Grösse", "a.txt\r\n99999999999999\r\n", "AAA", {}},
    };
    for (const auto& f : faelle) {
        // Each case starts from an empty folder, or an a.txt restored by the case before would
        // pass for this one's.
        fs::remove_all(Daten);
        fs::create_directories(Daten);
        Schreiben(Daten / "jasspack.inf", f.liste);
        Schreiben(Daten / "jasspack.dat", f.behaelter);
        EXPECT_FALSE(PackAuspacken(Daten, Melden)) << f.fall;
        for (const std::string& d : f.heil) EXPECT_TRUE(fs::exists(Daten / d)) << f.fall << " " << d;
        EXPECT_FALSE(fs::exists(Daten / "b.txt")) << f.fall;
        // The container survives a failed unpacking, so the bytes that could not be restored are
        // still there.
        EXPECT_TRUE(fs::exists(Daten / "jasspack.dat")) << f.fall;
    }
    // A name that leads out is skipped with its bytes; the files after it still come out.
    Schreiben(Daten / "jasspack.inf", "../draussen/fremd.txt\r\n4\r\nc.txt\r\n2\r\n");
    // The refused name uses up its 4 bytes "BOSE", so c.txt starts at the right place and gets
    // "cc". The call still returns true: a refused name does not count as damage.
    Schreiben(Daten / "jasspack.dat", "BOSEcc");
    EXPECT_TRUE(PackAuspacken(Daten, Melden));
    EXPECT_EQ(DateiLesen((Draussen / "fremd.txt").string()), "fremd");
    EXPECT_EQ(DateiLesen((Daten / "c.txt").string()), "cc");
}

namespace {

// The desktop's folders of a test user, and the helper programs recorded instead of run. The
// recorder plays xdg-mime's part: "default" writes the user's mimeapps.list.
struct Verbindung : Haushalt {
    std::vector<std::vector<std::string>> Aufrufe;
    std::string DatenHeim, KonfigHeim;
    // Stores the program name followed by its arguments as one entry of Aufrufe and reports
    // success, so the code under test carries on as if the helper had run.
    THelferStart Helfer = [this](const std::string& programm, const std::vector<std::string>& a) {
        std::vector<std::string> aufruf{programm};
        aufruf.insert(aufruf.end(), a.begin(), a.end());
        Aufrufe.push_back(aufruf);
        // The arguments are the desktop file and then the type, but the list wants them the other
        // way round: "application/x-duzo-upd=duzo-upd.desktop". The whole file is rewritten, so
        // earlier defaults in it are lost.
        if (programm == "xdg-mime" && a.size() == 3 && a[0] == "default")
            Schreiben(KonfigHeim + "mimeapps.list", "[Default Applications]\n" + a[2] + "=" + a[1] + "\n");
        return true;
    };
    common::TIniDatei Optionen{(Ordner.Pfad / "optionen.txt").string()};
    // The environment as the test found it, put back afterwards.
    std::vector<std::pair<const char*, std::optional<std::string>>> Vorher;
    // The old value is copied before setenv, which may invalidate the pointer from getenv. An
    // empty optional means that the variable was not set, which differs from set but empty.
    void Setzen(const char* name, const std::string& wert) {
        const char* alt = std::getenv(name);
        Vorher.emplace_back(name, alt ? std::optional<std::string>(alt) : std::nullopt);
        setenv(name, wert.c_str(), 1);
    }
    void SetUp() override {
        Haushalt::SetUp();
        DatenHeim = Ordner.Name() + "xdgdata/";
        KonfigHeim = Ordner.Name() + "xdgconfig/";
        Setzen("XDG_DATA_HOME", DatenHeim);
        Setzen("XDG_CONFIG_HOME", KonfigHeim);
        // Points the system-wide folders into the test's own directory too, so that programs
        // installed on the machine cannot claim the ending.
        Setzen("XDG_DATA_DIRS", Ordner.Name() + "system");
        // Comes after the variables are set, and in TearDown after they are put back, so that no
        // folder worked out from the former environment lives on.
        common::AnwendungsDatenZuruecksetzen();
    }
    void TearDown() override {
        // Going forward is enough because each name is set once in SetUp; had a name been set
        // twice, the later entry with the intermediate value would win.
        for (const auto& [name, wert] : Vorher) {
            if (wert) {
                setenv(name, wert->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
        common::AnwendungsDatenZuruecksetzen();
    }
    std::string Desktop() const { return DatenHeim + "applications/duzo-upd.desktop"; }
    std::string Xml() const { return DatenHeim + "mime/packages/duzo-upd.xml"; }
};

}  // namespace

TEST_F(Verbindung, UpdDateienWerdenMitDemProgrammVerbundenUndBeimDeinstallierenGeloest) {
    // The blank in the folder name is deliberate: it forces the quotes in the Exec line checked
    // below.
    const std::string programm = "/opt/Duzo Jass/duzo";
    ASSERT_TRUE(DateiTypVerbinden(Optionen, "upd", programm, Helfer));
    EXPECT_EQ(Optionen.ReadString("Allgemein", "UPDFilesMitDuzoOeffnen", ""), "JA");
    EXPECT_NE(DateiLesen(Xml()).find("<glob pattern=\"*.upd\"/>"), std::string::npos);
    const std::string desktop = DateiLesen(Desktop());
    // The field code %f, which the desktop replaces with the file, stands outside the quotes, or
    // it would be part of the program's path.
    EXPECT_NE(desktop.find("Exec=\"/opt/Duzo Jass/duzo\" %f"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("MimeType=application/x-duzo-upd;"), std::string::npos);
    EXPECT_EQ(Aufrufe.back(), (std::vector<std::string>{"xdg-mime", "default", "duzo-upd.desktop",
                                                        "application/x-duzo-upd"}));
    // The command comes back as the bare program path, without quotes and %f, so it can be
    // compared with the path passed in.
    EXPECT_EQ(AssoziierterBefehl("upd"), programm);
    // The second start finds itself and writes nothing.
    Aufrufe.clear();
    // False here means that nothing had to be done, not that something failed.
    EXPECT_FALSE(DateiTypVerbinden(Optionen, "upd", programm, Helfer));
    EXPECT_TRUE(Aufrufe.empty());

    AssoziationEntfernen(Optionen, "upd", Helfer);
    EXPECT_FALSE(fs::exists(Desktop()));
    EXPECT_FALSE(fs::exists(Xml()));
    // The user's default has to go along with the two files, or it would point to a desktop file
    // that no longer exists.
    EXPECT_EQ(DateiLesen(KonfigHeim + "mimeapps.list").find("duzo-upd"), std::string::npos);
    EXPECT_EQ(AssoziierterBefehl("upd"), "");
}

TEST_F(Verbindung, EinFremdesProgrammBehaeltDieEndung) {
    // Another program's type claims "*.upd" and is the user's default for it.
    Schreiben(Ordner.Name() + "system/mime/globs2", "50:application/x-fremd:*.upd\n");
    Schreiben(Ordner.Name() + "system/applications/fremd.desktop",
              "[Desktop Entry]\nName=Fremd\nExec=\"/usr/bin/fremdprogramm\" --open %U\n");
    Schreiben(KonfigHeim + "mimeapps.list", "[Default Applications]\napplication/x-fremd=fremd.desktop;\n");
    // The lookup goes through three files: globs2 leads from "*.upd" to application/x-fremd,
    // mimeapps.list from there to fremd.desktop, and its Exec line gives the command.
    EXPECT_NE(AssoziierterBefehl("upd").find("/usr/bin/fremdprogramm"), std::string::npos);
    EXPECT_FALSE(DateiTypVerbinden(Optionen, "upd", "/opt/duzo/duzo", Helfer));
    EXPECT_FALSE(fs::exists(Desktop()));
    EXPECT_TRUE(Aufrufe.empty());
    // Removing leaves a foreign association alone, so the user's default for the other program is
    // still in place afterwards.
    AssoziationEntfernen(Optionen, "upd", Helfer);
    EXPECT_NE(DateiLesen(KonfigHeim + "mimeapps.list").find("fremd.desktop"), std::string::npos);
    // "Duzo" in its folder or its arguments makes no other program ours: only its file name counts.
    for (const char* befehl : {"/home/duzo/bin/fremdprogramm %U", "\"/opt/Duzo Spiele/fremd\" --open %U",
                               "/usr/bin/fremd /opt/duzo %U"}) {
        // Just the Exec line changes; the type and the default still lead to this file, so each
        // command is tested through the same lookup.
        Schreiben(Ordner.Name() + "system/applications/fremd.desktop",
                  std::string("[Desktop Entry]\nExec=") + befehl + "\n");
        EXPECT_FALSE(DateiTypVerbinden(Optionen, "upd", "/opt/duzo/duzo", Helfer)) << befehl;
        EXPECT_FALSE(fs::exists(Desktop())) << befehl;
    }

    // An update program or another Duzo may be replaced.
    for (const char* befehl : {"/usr/bin/UpdateManager %f", "/home/x/duzo-alt/duzo %f"}) {
        Schreiben(Ordner.Name() + "system/applications/fremd.desktop",
                  std::string("[Desktop Entry]\nExec=") + befehl + "\n");
        EXPECT_TRUE(DateiTypVerbinden(Optionen, "upd", "/opt/duzo/duzo", Helfer)) << befehl;
        // The recorder has just overwritten mimeapps.list with the program's own type. The foreign
        // default has to be put back so that the next command is found again.
        Schreiben(KonfigHeim + "mimeapps.list",
                  "[Default Applications]\napplication/x-fremd=fremd.desktop;\n");
    }
}

TEST_F(Verbindung, OhneErlaubnisInDenOptionenGeschiehtNichts) {
    // The value is compared exactly: "ja" in small letters does not count as "JA". An entry that
    // does not exist yet permits the association, as the first test of this fixture shows.
    for (const char* wert : {"ja", "NEIN"}) {
        Optionen.WriteString("Allgemein", "UPDFilesMitDuzoOeffnen", wert);
        EXPECT_FALSE(DateiTypVerbinden(Optionen, "upd", "/opt/duzo/duzo", Helfer)) << wert;
        EXPECT_FALSE(fs::exists(Desktop()));
        // Laid down by hand so that the removal has something it could delete; without permission
        // it has to leave even the program's own file.
        Schreiben(Desktop(), "[Desktop Entry]\nExec=/opt/duzo/duzo %f\n");
        AssoziationEntfernen(Optionen, "upd", Helfer);
        EXPECT_TRUE(fs::exists(Desktop())) << wert;
        // Cleared away for the next value, whose first check expects no desktop file.
        fs::remove(Desktop());
        EXPECT_EQ(Optionen.ReadString("Allgemein", "UPDFilesMitDuzoOeffnen", ""), wert);
    }
    EXPECT_TRUE(Aufrufe.empty());
}

TEST_F(Haushalt, DieSignaturzeileWirdVorDemGebrauchGeprueft) {
    const std::string text = "Zeile 1\r\nGrüsse\r\n";
    std::string signatur = SignaturZeile(text);
    std::string klein = signatur;
    // The first two characters keep their case so that the line is still recognised as a
    // signature. The expected result is therefore Falsch and not Keine, which shows that the rest
    // is compared with regard to case.
    for (std::size_t i = 2; i < klein.size(); ++i) klein[i] = static_cast<char>(std::tolower(klein[i]));
    // On disk in Windows-1252, as the program writes its files.
    const std::string ansi = "Zeile 1\r\nGr\xFCsse\r\n";
    // The signature is computed from the text as the program holds it, while the file is in
    // Windows-1252, so the check has to convert before it compares. A line break after the
    // signature is optional, one changed letter gives Falsch, and a file without a signature line,
    // even an empty one, gives Keine.
    struct {
        std::string inhalt;
        TSignatur erwartet;
    } const faelle[] = {
        {ansi + signatur + "\r\n", TSignatur::Ok},
        {ansi + signatur, TSignatur::Ok},
        {"Zeile 1\r\nGrusse\r\n" + signatur + "\r\n", TSignatur::Falsch},
        {ansi + klein + "\r\n", TSignatur::Falsch},
        {ansi, TSignatur::Keine},
        {"", TSignatur::Keine},
    };
    for (const auto& f : faelle) {
        Schreiben(Daten / "drop.txt", f.inhalt);
        EXPECT_EQ(SignaturPruefen((Daten / "drop.txt").string()), f.erwartet) << f.inhalt;
    }
    // A missing file raises an exception, so the caller can tell it from a file without a
    // signature.
    EXPECT_THROW(SignaturPruefen((Daten / "fehlt.txt").string()), std::exception);
}

TEST_F(Haushalt, DieMailGehtAlsArgumenteAnXdgEmail) {
    platform::MailMessage m;
    // Of these three just the first is passed on: "--help" would be read as an option by the mail
    // program, and the empty one names nobody.
    m.to = {"support@duzo.ch", "--help", ""};
    // The shell's special characters stay as they are, because subject and body travel as single
    // arguments and not as part of a command line.
    m.subject = "Duzo Fehlermeldung; rm -rf ~";
    m.body = "Text mit \"Anführungszeichen\" und $HOME";
    m.attachments = {(Daten / "errors.txt").string()};
    EXPECT_EQ(platform::xdgEmailArguments(m),
              (std::vector<std::string>{"--utf8", "--subject", m.subject, "--body", m.body, "--attach",
                                        m.attachments[0], "support@duzo.ch"}));
    // An attachment that is not there stops the mail before anything is handed over.
    EXPECT_EQ(platform::sendMail(m), platform::MailResult::AttachmentNotFound);
    // From here on the attachment exists, so the next result can come from the missing mail
    // program alone.
    Schreiben(Daten / "errors.txt", "Fehler");
    // Without a mail program the caller hears so.
    const std::string pfad = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The search path is narrowed to a folder that holds nothing but fremd.txt, so a mail program
    // installed on the machine is not found.
    setenv("PATH", Draussen.c_str(), 1);
    EXPECT_FALSE(platform::mailProgramAvailable());
    EXPECT_EQ(platform::sendMail(m), platform::MailResult::NotAvailable);
    // A program of that name in the path is found once it may be run.
    Schreiben(Draussen / "xdg-email", "#!/bin/sh\n");
    // The file just written has no execute permission yet, so its name alone does not make it a
    // program.
    EXPECT_FALSE(platform::mailProgramAvailable());
    fs::permissions(Draussen / "xdg-email", fs::perms::owner_all);
    EXPECT_TRUE(platform::mailProgramAvailable());
    // The environment belongs to the whole process, so the former path has to be back before other
    // tests run.
    setenv("PATH", pfad.c_str(), 1);
    EXPECT_NE(platform::mailAsText(m).find("Anhang: " + m.attachments[0]), std::string::npos);
}
