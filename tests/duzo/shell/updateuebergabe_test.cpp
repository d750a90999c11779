/*
 * Runs TUpdateUebergabe, which passes a downloaded package to the installer and closes the
 * program. The Uebergabe harness joins it with temporary data and program folders, a test clock, a
 * settings file and recorders that answer its questions and note its calls. A hand-over checks the
 * package's signature against the key in the settings, writes update.txt for the installer, starts
 * it and posts the closing command; a stop on the way must leave the later steps undone. Other
 * tests cover the daily update question, dropped files, waiting packages and the messages to the
 * online client.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>

#include "common/meininifile.h"
#include "duzo/shell/edition.h"
#include "duzo/shell/updateuebergabe.h"
#include "tests/common/signierschluessel.h"
#include "tests/duzo/shell/dienste_testhilfe.h"
#include "tests/duzo/shell/rollen_testhilfe.h"

using namespace common;
using namespace duzo;
using namespace duzo::shell;

namespace fs = std::filesystem;

namespace {

struct TUmgebungRecorder : shellrollen::TUpdateUmgebungDouble {
    std::deque<bool> Antworten;  // Yes/No answers in order; Yes once used up
    std::vector<std::string> Fragen, Fehler, Infos, Warnungen, Gestartet, InfoKanal, Deinstall;
    std::vector<std::pair<int, std::string>> AnOnline;
    std::vector<std::pair<int, int>> Status;
    std::vector<int> Befehle;
    // The defaults describe the smooth case: a start without error and no Windows shutdown under
    // way. ServerBuild is -1, which means that the server's build is unknown.
    int Startfehler = 0, ServerBuild = -1, Shutdown = 0;
    bool NetzSpiel = false, Online = false;
    bool JaNeinFrage(const std::string& t) override {
        // Recorded before the answer is chosen, so a question answered with No is counted too.
        Fragen.push_back(t);
        if (Antworten.empty()) return true;
        const bool a = Antworten.front();
        Antworten.pop_front();
        return a;
    }
    void FehlerMeldung(const std::string& t) override { Fehler.push_back(t); }
    void InfoMeldung(const std::string& t) override { Infos.push_back(t); }
    void WarnMeldung(const std::string& t) override { Warnungen.push_back(t); }
    int ProgrammStarten(const std::string& p) override {
        Gestartet.push_back(p);
        return Startfehler;
    }
    bool IstNetzSpiel() override { return NetzSpiel; }
    bool IstOnlineVerbunden() override { return Online; }
    int WindowsShutdownZaehler() override { return Shutdown; }
    int BuildAufServer() override { return ServerBuild; }
    bool SendeAnOnlineClient(int b, const std::string& t, bool) override {
        AnOnline.emplace_back(b, t);
        return true;
    }
    void InfoKanalSenden(const std::string& t, int q) override {
        // Number and text are joined into one string, so a single comparison covers both, as in
        // "0:HVerbingungAbbrechen g=12".
        InfoKanal.push_back(std::to_string(q) + ":" + t);
    }
    void TischStatusSetzen(int s, int a) override { Status.emplace_back(s, a); }
    bool BefehlPosten(int c, std::int64_t) override {
        Befehle.push_back(c);
        return true;
    }
    void DeinstallDateiMerken(const std::string& p) override { Deinstall.push_back(p); }
};

// The program's update road: counts the downloads asked for; `Oeffnet` false: no window opened.
struct TUpdateRecorder : shellrollen::TUpdateDouble {
    int Herunterladen = 0;
    bool Oeffnet = true;
    bool UpdateHerunterladen() override {
        // Counted even when Oeffnet is false, so a test can tell a failed opening from a download
        // that was never asked for.
        ++Herunterladen;
        return Oeffnet;
    }
};

struct TKontext : shellrollen::TKontextDouble {
    bool Online = false;
    void TischNeuZeichnen() override {}
    // TavolinaForm is the one form reported as open; every other name gives false.
    bool FormularOffen(const std::string& n) override { return n == "TavolinaForm"; }
    bool IstOnlineVerbunden() override { return Online; }
};

// Members are built from top to bottom, so the folders, clock, context, log, recorders and
// settings must stay above Dienste and U, which receive them. The folders come first and are
// therefore removed last.
struct Uebergabe {
    TTempOrdner Daten, Programm;
    TTestUhr Uhr;
    TTestLog Log;
    TKontext Kontext;
    TUmgebungRecorder Umgebung;
    TUpdateRecorder Update;
    TShellDienste Dienste{Daten.Name(), Programm.Name(), Uhr, Kontext, Log};
    TMeinIniFile Optionen{Daten.Name() + "optionen.txt"};
    TUpdateUebergabe U{Optionen, Dienste, Umgebung, Update, Log, "5.1.0.7", Programm.Name() + "duzo"};
    TSignierSchluessel K;
    Uebergabe() {
        // The clock counts in days: adding 2 moves it two days ahead, and subtracting 0.5 goes
        // back twelve hours.
        Uhr.Utc = 45000.5;
        // Matches the last part of version 5.1.0.7. Server builds such as 9, 7 and 5 in the tests
        // are newer, equal and older than this.
        U.BuildNummer = 7;
        // The key is written after U has been built and is read from the settings when a package
        // is checked, so a test can still change or empty it later.
        Optionen.WriteString("Update", "Schluessel", K.Hex);
    }
    // Any text will do as the installer, since starting it is only recorded.
    void Installer() { DateiAnlegen(Daten.Name() + U.PatcherDateiName, "#!installer"); }
    // A downloaded package of that name waits in the data folder for the next start.
    void Anstehend(const std::string& name) {
        // The package is signed first and then entered with its full path under UpdateBeiStart,
        // the same entry the download leaves when its window closes.
        K.SigniertAnlegen(Daten.Name() + name, "Update-32 package");
        Optionen.WriteString("UpdateBeiStart", "UpdateDatei", Daten.Name() + name);
    }
    // A package with the publisher's signature beside it, in the data folder.
    std::string Signiert(const std::string& name) {
        K.SigniertAnlegen(Daten.Name() + name, "Update-32 package");
        return Daten.Name() + name;
    }
    // Gives a new reader for each call, so it has to be called after the hand-over whose result is
    // to be read.
    TMeinIniFile UpdateTxt() { return TMeinIniFile(Daten.Name() + "update.txt"); }
};

// The expected texts are built with this name instead of a fixed one, so they follow what
// EditionsText returns.
const std::string P = EditionsText(1, 1);

}  // namespace

TEST(UpdateUebergabe, AsksForAnUpdateAtMostOnceADay) {
    // One row holds the starting state and what must come of it. The last three numbers count the
    // questions, error messages and notices of that single call.
    struct Fall {
        const char* name;
        bool netzSpiel;
        double gefragtVorTagen;
        std::deque<bool> antworten;
        int serverBuild;
        bool ergebnis;
        int fragen, fehler, infos;
    };
    // The rows follow the order of the decisions: a networked game or a recent question ends it
    // silently, then comes the first question, then the server's build. Against build 7, a 9 leads
    // to a second question, a 7 to a notice, a 5 to no message at all and a -1 to an error.
    const std::vector<Fall> faelle = {
        {"networked game", true, 5, {}, 9, false, 0, 0, 0},
        {"asked today", false, 0.5, {}, 9, false, 0, 0, 0},
        {"user says no", false, 2, {false}, 9, false, 1, 0, 0},
        {"server unknown", false, 2, {true}, -1, false, 1, 1, 0},
        {"newer build, download", false, 2, {true, true}, 9, true, 2, 0, 0},
        {"newer build, not now", false, 2, {true, false}, 9, false, 2, 0, 0},
        {"same build", false, 2, {true}, 7, false, 1, 0, 1},
        {"older build on the server", false, 2, {true}, 5, false, 1, 0, 0},
    };
    for (const auto& f : faelle) {
        // A new harness for each row, because a stored build, the time of the question and unused
        // answers would otherwise influence the next row.
        Uebergabe u;
        u.Umgebung.NetzSpiel = f.netzSpiel;
        u.Umgebung.Antworten = f.antworten;
        u.Umgebung.ServerBuild = f.serverBuild;
        // With the clock at 45000.5, "0.5 days ago" is stored as 45000.0 and blocks the question,
        // while "2 days ago" is 44998.5 and allows it.
        u.Optionen.WriteDateTime("ServerUpdate", "Gefragt", u.Uhr.Utc - f.gefragtVorTagen);
        EXPECT_EQ(u.U.EventuellGibtEsEinUpdate(), f.ergebnis) << f.name;
        EXPECT_EQ(u.Umgebung.Fragen.size(), static_cast<std::size_t>(f.fragen)) << f.name;
        EXPECT_EQ(u.Umgebung.Fehler.size(), static_cast<std::size_t>(f.fehler)) << f.name;
        EXPECT_EQ(u.Umgebung.Infos.size(), static_cast<std::size_t>(f.infos)) << f.name;
        // The download must be asked for exactly when the call returns true.
        EXPECT_EQ(u.Update.Herunterladen, f.ergebnis ? 1 : 0) << f.name;
    }
    {
        // A download that could not be opened is not reported as started.
        Uebergabe u;
        // Both questions are answered with Yes and the server has a newer build, so the window
        // that does not open is the only reason for the false result.
        u.Update.Oeffnet = false;
        u.Umgebung.Antworten = {true, true};
        u.Umgebung.ServerBuild = 9;
        EXPECT_FALSE(u.U.EventuellGibtEsEinUpdate());
        EXPECT_EQ(u.Update.Herunterladen, 1);
    }
    Uebergabe u;
    u.Umgebung.Antworten = {true, false};
    u.Umgebung.ServerBuild = 9;
    u.U.EventuellGibtEsEinUpdate();
    EXPECT_EQ(u.Umgebung.Fragen[0],
              "Eventuell liegt ein Update bereit, welches das Problem beheben kann.\n\nSoll " + P +
                  " jetzt prüfen, ob ein Update vorhanden ist?");
    EXPECT_EQ(u.Umgebung.Fragen[1], "Dein " + P +
                                        " hat Build-Nummer 7.\nAuf dem Server liegt eine neuere Version zum "
                                        "Download bereit (9).\n\nSoll dein " +
                                        P + " die neue Version herunterladen?");
    // The answer from the server and the time of the question are both kept, although the user
    // declined the download.
    EXPECT_EQ(u.Optionen.ReadInteger("ServerUpdate", "Build", -1), 9);
    EXPECT_DOUBLE_EQ(u.Optionen.ReadDateTime("ServerUpdate", "Gefragt", 0), u.Uhr.Utc);
    // The learned build is used again without asking the server.
    u.Umgebung.ServerBuild = -1;
    // Two days later, since on the same day the call would end before it needs any build.
    u.Uhr.Utc += 2;
    u.Umgebung.Antworten = {true, false};
    u.U.EventuellGibtEsEinUpdate();
    EXPECT_TRUE(u.Umgebung.Fehler.empty());
}

TEST(UpdateUebergabe, KeepsTheInstallerInTheDataFolder) {
    Uebergabe u;
    // Neither folder holds an installer yet. The missing source is reported on the info channel
    // only, and the user sees no message.
    u.U.UpdateProgrammInDenDatenOrdnerKopieren();
    EXPECT_EQ(u.Umgebung.InfoKanal, std::vector<std::string>{"200:Die Datei " + u.Programm.Name() +
                                                             u.U.PatcherDateiName + " existiert nicht."});
    // The file patchneu stands in for the installer while the program folder has none under its
    // proper name; UpdateProgrammFestlegen then puts it there.
    DateiAnlegen(u.Programm.Name() + "patchneu", "new installer");
    u.U.UpdateProgrammFestlegen();
    EXPECT_EQ(DateiLesen(u.Programm.Name() + u.U.PatcherDateiName), "new installer");
    u.U.UpdateProgrammInDenDatenOrdnerKopieren();
    EXPECT_EQ(DateiLesen(u.Daten.Name() + u.U.PatcherDateiName), "new installer");
    // The data folder already has a copy, so this checks that a changed installer replaces it.
    DateiAnlegen(u.Programm.Name() + u.U.PatcherDateiName, "newer installer");
    u.U.UpdateProgrammInDenDatenOrdnerKopieren();
    EXPECT_EQ(DateiLesen(u.Daten.Name() + u.U.PatcherDateiName), "newer installer");
    // An installer already in place is left alone by the fallback name.
    DateiAnlegen(u.Programm.Name() + "patchneu", "other");
    // The proper name exists now, so "other" from patchneu must not overwrite "newer installer".
    u.U.UpdateProgrammFestlegen();
    EXPECT_EQ(DateiLesen(u.Programm.Name() + u.U.PatcherDateiName), "newer installer");
    EXPECT_TRUE(u.Log.Tags.empty());
}

TEST(UpdateUebergabe, HandOverWritesUpdateTxtStartsTheInstallerAndCloses) {
    Uebergabe u;
    u.Installer();
    {
        // The inner block ends this writer before the hand-over works on the same file. The entry
        // "Alt" stands for what an earlier hand-over left behind.
        auto alt = u.UpdateTxt();
        alt.WriteString("UpdateDatei", "Alt", "x");
    }
    const std::string paket = u.Signiert("kv5107.upd");
    u.U.WendeUpdateDateiAn(true, paket, u.Programm.Name() + "duzo");
    auto uebergabe = u.UpdateTxt();
    // Compares the full list of keys, so the old "Alt" has to be gone and not merely joined by the
    // new entries.
    EXPECT_EQ(uebergabe.ReadSection("UpdateDatei"), (std::vector<std::string>{"Name", "Ziel"}));
    EXPECT_EQ(uebergabe.ReadString("UpdateDatei", "Name", ""), paket);
    // Ziel is the folder of the program passed in, ending in its separator, while Starte below
    // keeps the full path to the program.
    EXPECT_EQ(uebergabe.ReadString("UpdateDatei", "Ziel", ""), u.Programm.Name());
    EXPECT_EQ(uebergabe.ReadString("Update", "Starte", ""), u.Programm.Name() + "duzo");
    // The installer is started from the data folder and not from the program folder, so a copy has
    // to be there before a hand-over.
    EXPECT_EQ(u.Umgebung.Gestartet, std::vector<std::string>{u.Daten.Name() + u.U.PatcherDateiName});
    EXPECT_EQ(u.Umgebung.Status, (std::vector<std::pair<int, int>>{{102, 273}, {93, 274}}));
    EXPECT_EQ(u.Umgebung.AnOnline,
              (std::vector<std::pair<int, std::string>>{
                  {250, "KVUPDATE MINIMIZE"}, {250, "UPDATEN CLOSE"}, {250, "Abmelden und Updaten"}}));
    EXPECT_EQ(u.Umgebung.Warnungen.size(), 1u);
    EXPECT_EQ(u.Umgebung.Befehle, std::vector<int>{HWM_UPDATENSCHLIESSEN});
    EXPECT_EQ(u.Optionen.ReadString("Update", "Loesche", ""), paket);
    EXPECT_EQ(u.Optionen.ReadString("Update", "ExecuteFile", ""), u.Daten.Name() + u.U.PatcherDateiName);
    const std::string start = u.Optionen.ReadString("ShellExec", "Update", "");
    // Only the end is compared, since other text stands before it. The 5 is the length of " LE=0".
    // If the entry were missing, the subtraction would wrap around and substr would throw
    // std::out_of_range, which fails the test.
    EXPECT_EQ(start.substr(start.size() - (u.U.PatcherDateiName.size() + 5)), u.U.PatcherDateiName + " LE=0");
    EXPECT_TRUE(u.U.UpdateLaeuft && u.U.UpdaterGestartet && u.U.UpdateAbmeldungGesendet);
    // The flags above stay set because the program is closing. This one covers only the running
    // hand-over and is false again once it returns.
    EXPECT_FALSE(u.U.UebergabeLaeuft);
    // Without restart the installer is told to start nothing.
    u.U.WendeUpdateDateiAn(false, paket, "egal");
    // The first hand-over in this test wrote Starte, so the key must have been removed, not just
    // left out.
    EXPECT_FALSE(u.UpdateTxt().ValueExists("Update", "Starte"));
}

TEST(UpdateUebergabe, HandOverWithoutInstallerOrDuringShutdownStops) {
    Uebergabe u;
    u.U.WendeUpdateDateiAn(true, u.Signiert("p.upd"), "duzo");
    EXPECT_EQ(u.Umgebung.Fehler, std::vector<std::string>{u.U.PatcherDateiName +
                                                          " nicht gefunden.\nInstallieren Sie die Datei " +
                                                          u.U.PatcherDateiName});
    EXPECT_TRUE(u.Umgebung.Gestartet.empty());
    // update.txt is written before the installer is looked for, so the package is named there
    // although nothing could be started.
    EXPECT_EQ(u.UpdateTxt().ReadString("UpdateDatei", "Name", ""), u.Daten.Name() + "p.upd");
    Uebergabe s;
    s.Installer();
    // A Windows shutdown stops the hand-over earlier than a missing installer does: here not even
    // update.txt is written.
    s.Umgebung.Shutdown = 1;
    s.U.WendeUpdateDateiAn(true, s.Signiert("p.upd"), "duzo");
    EXPECT_FALSE(fs::exists(s.Daten.Name() + "update.txt"));
    EXPECT_TRUE(s.Umgebung.Gestartet.empty());
    EXPECT_FALSE(s.U.UebergabeLaeuft);
}

TEST(UpdateUebergabe, InstallingCopiesPackagesIntoTheDataFolder) {
    Uebergabe u;
    u.Installer();
    TTempOrdner woanders;
    // The package lies outside the data folder and has another name, so the test sees both the
    // copying and the renaming.
    u.K.SigniertAnlegen(woanders.Name() + "kvupdate.upd", "Update-32 package");
    u.U.UpdateInstallieren(true, woanders.Name() + "kvupdate.upd");
    EXPECT_EQ(DateiLesen(u.Daten.Name() + "kv5107.upd"), "Update-32 package");
    EXPECT_EQ(u.UpdateTxt().ReadString("UpdateDatei", "Name", ""), u.Daten.Name() + "kv5107.upd");
    EXPECT_EQ(u.UpdateTxt().ReadString("Update", "Starte", ""), u.Programm.Name() + "duzo");
    EXPECT_TRUE(u.U.InstallationLaeuft);  // the program is closing
    Uebergabe m;
    m.U.UpdateInstallieren(true, "/gibt/es/nicht.upd");
    EXPECT_EQ(m.Umgebung.Fehler, std::vector<std::string>{"/gibt/es/nicht.upd\nnicht gefunden."});
    // After a failure the flag is false again, unlike in the successful case above, where it stays
    // set until the program ends.
    EXPECT_FALSE(m.U.InstallationLaeuft);
    // Another file is copied after a question.
    Uebergabe t;
    // A file that is no package keeps its own name and goes no further than the data folder. The
    // question gets Yes because no answers were queued.
    DateiAnlegen(woanders.Name() + "karten.bmp", "pixels");
    t.U.UpdateInstallieren(true, woanders.Name() + "karten.bmp");
    EXPECT_EQ(DateiLesen(t.Daten.Name() + "karten.bmp"), "pixels");
    EXPECT_EQ(t.Umgebung.Infos.size(), 1u);
    EXPECT_TRUE(t.Umgebung.Gestartet.empty());
}

// Every road to the installer checks the package against the publisher's key as it is now: no
// signature, another key's, or a package changed after it was signed never reach the installer.
TEST(UpdateUebergabe, AnUnsignedOrChangedPackageNeverReachesTheInstaller) {
    struct Fall {
        const char* name;
        // Spoils a package that was correctly signed just before, so the one change is the reason
        // for the refusal. It receives the harness as well, because the last case changes the
        // settings instead of the file.
        std::function<void(Uebergabe&, const std::string& paket)> verderben;
    };
    const std::vector<Fall> faelle = {
        {"no signature", [](Uebergabe&, const std::string& p) { fs::remove(p + ".sig"); }},
        {"another key",
         [](Uebergabe&, const std::string& p) {
             // The temporary object has a key of its own. It signs the same content, so the
             // signature is well formed but does not belong to the key in the settings.
             TSignierSchluessel().SigniertAnlegen(p, "Update-32 package");
         }},
        {"changed after signing",
         [](Uebergabe&, const std::string& p) { DateiAnlegen(p, "Update-32 fremd"); }},
        {"no key in the settings",
         [](Uebergabe& u, const std::string&) { u.Optionen.WriteString("Update", "Schluessel", ""); }},
    };
    // The three ways a package can come in: handed over directly, dropped on the window, or
    // waiting from an earlier run.
    enum Weg { Befehl, Abgelegt, BeimStart };
    for (const auto& f : faelle) {
        for (const Weg weg : {Befehl, Abgelegt, BeimStart}) {
            // Adds the case and the road to each failure message, since twelve combinations run
            // through the same checks.
            SCOPED_TRACE(std::string(f.name) + " road " + std::to_string(weg));
            Uebergabe u;
            u.Installer();
            TTempOrdner woanders;
            std::string paket;
            if (weg == Befehl) {
                paket = u.Signiert("kv5107.upd");
                f.verderben(u, paket);
                u.U.WendeUpdateDateiAn(true, paket, "duzo");
            } else if (weg == Abgelegt) {
                paket = woanders.Name() + "kv5107.upd";
                u.K.SigniertAnlegen(paket, "Update-32 package");
                f.verderben(u, paket);
                // The package comes from another folder, so this road also covers a package that
                // would first have to be copied.
                u.U.DropFileTarget1Drop({paket});
            } else {
                u.Anstehend("kv5107.upd");
                f.verderben(u, u.Daten.Name() + "kv5107.upd");
                u.U.WmEventuellUpdaten(1);
            }
            // Exactly one message, so a package that passes through several steps is reported once
            // and not at each of them.
            EXPECT_EQ(u.Umgebung.Fehler, std::vector<std::string>{kPaketUnsigniert});
            EXPECT_TRUE(u.Umgebung.Gestartet.empty());
            // The refusal has to come before update.txt is written, so the installer finds no
            // order to carry out later.
            EXPECT_FALSE(fs::exists(u.Daten.Name() + "update.txt"));
            EXPECT_TRUE(u.Umgebung.Warnungen.empty());
            EXPECT_FALSE(u.U.UebergabeLaeuft);
        }
    }
}

TEST(UpdateUebergabe, PendingPackageIsInstalledOnlyForThisVersion) {
    Uebergabe u;
    u.Installer();
    // 5106 does not fit the running version 5107, so the waiting package is neither reported as
    // ready nor installed.
    u.Anstehend("kv5106.upd");
    EXPECT_FALSE(u.U.IstUpdateBereit());
    u.U.WmEventuellUpdaten(1);
    EXPECT_TRUE(u.Umgebung.Gestartet.empty());
    // Even without an installation, the call with 1 notes the program's own path as the one to
    // start afterwards.
    EXPECT_EQ(u.Optionen.ReadString("UpdateBeiStart", "ProgrammStarten", ""), u.Programm.Name() + "duzo");
    EXPECT_EQ(u.Umgebung.InfoKanal[0],
              "0:eventuellesupdateinstallieren u=" + u.Daten.Name() + "kv5106.upd p= s=1");

    // The name fits in spite of its capitals, so the comparison ignores case. update.txt later
    // keeps the spelling as it was entered.
    u.Anstehend("KV5107.UPD");
    EXPECT_TRUE(u.U.IstUpdateBereit());
    // During a shutdown nothing starts, but the entry has to survive: the next call installs the
    // package without it being entered again.
    u.Umgebung.Shutdown = 1;
    u.U.WmEventuellUpdaten(1);
    EXPECT_TRUE(u.Umgebung.Gestartet.empty());
    u.Umgebung.Shutdown = 0;
    u.U.WmEventuellUpdaten(1);
    // The entry is gone once the package has been handed over, so the next start does not install
    // it a second time.
    EXPECT_FALSE(u.Optionen.SectionExists("UpdateBeiStart"));
    EXPECT_EQ(u.Umgebung.Gestartet.size(), 1u);
    EXPECT_EQ(u.UpdateTxt().ReadString("UpdateDatei", "Name", ""), u.Daten.Name() + "KV5107.UPD");
    // At close the installer is to start nothing afterwards.
    Uebergabe z;
    z.Installer();
    z.Anstehend("default.upd");
    // The generic name does not count as ready here, yet the call below still installs it. The two
    // methods judge this name differently.
    EXPECT_FALSE(z.U.IstUpdateBereit());
    z.U.WmEventuellUpdaten(0);
    EXPECT_EQ(z.Umgebung.Gestartet.size(), 1u);
    EXPECT_FALSE(z.UpdateTxt().ValueExists("Update", "Starte"));
}

TEST(UpdateUebergabe, DroppedFilesGoWhereTheirKindBelongs) {
    // Extends the recorder by the two calls that only dropped files lead to.
    struct TDrop : TUmgebungRecorder {
        std::vector<std::string> Bilder, Texte;
        void HintergrundBildLaden(const std::string& d) override { Bilder.push_back(d); }
        void TextDateiPruefen(const std::string& d) override { Texte.push_back(d); }
    };
    Uebergabe u;
    TDrop drop;
    // A second object is needed because u.U reports to the recorder inside the harness and not to
    // this one.
    TUpdateUebergabe U{u.Optionen, u.Dienste, drop, u.Update, u.Log, "5.1.0.7", "duzo"};
    // Only the first file of a drop is used, so zweite.txt must not show up among the texts. The
    // capitals in JPG make no difference.
    U.DropFileTarget1Drop({"/a/tisch.JPG", "/a/zweite.txt"});
    U.DropFileTarget1Drop({"/a/b.bmp"});
    U.DropFileTarget1Drop({"/a/liste.txt"});
    U.DropFileTarget1Drop({"/a/fehlt.Upd"});
    // A blank name and an unknown ending are both passed over: neither leads to a picture, a text
    // or an error.
    U.DropFileTarget1Drop({"   "});
    U.DropFileTarget1Drop({"/a/x.zip"});
    EXPECT_EQ(drop.Bilder, (std::vector<std::string>{"/a/tisch.JPG", "/a/b.bmp"}));
    EXPECT_EQ(drop.Texte, std::vector<std::string>{"/a/liste.txt"});
    EXPECT_EQ(drop.Fehler, std::vector<std::string>{"/a/fehlt.Upd\nnicht gefunden."});
}

TEST(UpdateUebergabe, OnlineHelloAndLinkServices) {
    Uebergabe u;
    // A note in the form that a hand-over leaves in the settings, placed here so that the greeting
    // has something to report.
    u.Optionen.WriteString("ShellExec", "Update", "01.02.2023 10:00:00 patcher LE=0");
    u.U.OnlineHallo();
    // The second greeting sends its three messages again, which makes six, but must not repeat the
    // note about the installer's start.
    u.U.OnlineHallo();
    ASSERT_EQ(u.Umgebung.AnOnline.size(), 6u);
    EXPECT_EQ(u.Umgebung.AnOnline[0], std::make_pair(224, "Hello kvOnline!!, hier ist " + P + " 5.1.0.7&"));
    EXPECT_EQ(u.Umgebung.AnOnline[1], std::make_pair(248, "2" + u.Daten.Name()));
    // The explicit std::string gives the pair the same type as the recorded one, which the
    // comparison needs; a plain literal would make it a pair with a char pointer.
    EXPECT_EQ(u.Umgebung.AnOnline[2], std::make_pair(250, std::string("DUZO.EXE BUILD&5.1.0.7")));
    EXPECT_EQ(std::count(u.Umgebung.InfoKanal.begin(), u.Umgebung.InfoKanal.end(),
                         "190:ShellExec Update 01.02.2023 10:00:00 patcher LE=0"),
              1);
    // Cleared so that the list compared below holds only what the two following calls send.
    u.Umgebung.InfoKanal.clear();
    u.U.InternetVerbindungAbbrechen(12);
    u.U.WeitereSpieleMenuSetzen(1);
    EXPECT_EQ(u.Umgebung.InfoKanal,
              (std::vector<std::string>{"0:HVerbingungAbbrechen g=12",
                                        "268:Beim VOV/VUR Start waren 0 Spielerinnen/Spieler online.",
                                        "197:Internet EIN/AUS = 1"}));
    // Both calls only report on the info channel. The arguments 12 and 1 appear in the texts, and
    // no command is posted to the window.
    EXPECT_TRUE(u.Umgebung.Befehle.empty());
}
