#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "common/anwendungsdatendir.h"
#include "common/inidatei.h"
#include "patcher/updatefm.h"
#include "tests/common/signierschluessel.h"
#include "tests/patcher/paketbau.h"
#include "tests/patcher/recorder.h"

using namespace common;
using namespace patcher;

namespace fs = std::filesystem;

namespace {

struct Fenster {
    TempOrdner programm;  // the installer's own folder
    TempOrdner daten;
    TempOrdner ziel;
    AnzeigeRecorder anzeige;
    SystemRecorder system;
    TPatcher patcher{anzeige, system, programm.Str()};
    TUpdateForm form{patcher, daten.Str()};
    // The publisher's key pair; the game program's settings hold the public key.
    TSignierSchluessel schluessel;

    Fenster() {
        TIniDatei optionen(daten.Str() + "optionen.txt");
        optionen.WriteString("Update", "Schluessel", schluessel.Hex);
        optionen.UpdateFile();
    }
    // A package that adds the file neu.txt with these contents, signed by the publisher.
    std::string Paket(const std::string& inhalt = "neu") {
        const std::string pfad = programm.Str() + "kv123.upd";
        const Bytes b = PaketBytes(Nutzlast({HinzuEintrag("neu.txt", BytesVon(inhalt))}));
        schluessel.SigniertAnlegen(pfad, std::string(b.begin(), b.end()));
        return pfad;
    }
    void UpdateTxt(const std::string& name, const std::string& ziel, const std::string& starte = "",
                   int delay = -1) {
        TIniDatei ini(daten.Str() + "update.txt");
        ini.WriteString("UpdateDatei", "Name", name);
        ini.WriteString("UpdateDatei", "Ziel", ziel);
        ini.WriteString("Update", "Starte", starte);
        if (delay >= 0) ini.WriteInteger("AutoUpdate", "DelayStart", delay);
        ini.UpdateFile();
    }
    // Ticks until the update ran; the number of ticks it took.
    int TicksBisUpdate(int hoechstens) {
        for (int t = 1; t <= hoechstens; ++t) {
            form.Timer1Timer();
            if (!anzeige.logs.empty() || !anzeige.meldungen.empty()) return t;
        }
        return -1;
    }
};

}  // namespace

TEST(InstallerWindow, HandOverRunsAtTheFourthTickAndIsUsedOnce) {
    Fenster f;
    const std::string paket = f.Paket();
    f.UpdateTxt(paket, f.ziel.Str(), f.ziel.Str() + "duzo");
    f.form.FormCreate();
    EXPECT_EQ(f.form.UpdateVerzoegerung, 3);
    EXPECT_EQ(TIniDatei(f.daten.Str() + "update.txt").ReadString("AutoUpdate", "DelayStart", ""), "3");
    EXPECT_EQ(f.TicksBisUpdate(10), 4);
    EXPECT_FALSE(f.form.Timer1Enabled);
    EXPECT_EQ(f.patcher.UpdateTargetDir, f.ziel.Str());
    EXPECT_TRUE(fs::exists(f.ziel.pfad / "neu.txt"));
    EXPECT_FALSE(fs::exists(f.daten.pfad / "update.txt"));
    // What the window held is recorded, keys in their order.
    TIniDatei info(f.daten.Str() + "updateinfo.txt");
    EXPECT_EQ(
        info.ReadSection("UpdateLog"),
        (std::vector<std::string>{"Name", "File existiert", "ZielDir", "DuzoStarteteUpdate", "UpdateFile",
                                  "TargetDir", "updatedateialvera", "Modus", "UpdateInfo"}));
    EXPECT_EQ(info.ReadString("UpdateLog", "Name", ""), paket);
    EXPECT_EQ(info.ReadString("UpdateLog", "File existiert", ""), "1");
    EXPECT_EQ(info.ReadString("UpdateLog", "UpdateInfo", ""), f.daten.Str() + "updateinfo.txt");
    // The log's OK saved updatelog.txt in the installer's folder and closed the window.
    EXPECT_TRUE(fs::exists(f.programm.pfad / "updatelog.txt"));
    EXPECT_TRUE(f.anzeige.hauptfensterGeschlossen);
    EXPECT_TRUE(f.form.FormCloseQuery());
    // Closing starts the game program, the suite's own program of the target folder.
    DateiSchreiben(f.ziel.pfad / "duzo", BytesVon("#!"));
    f.form.FormDestroy();
    ASSERT_EQ(f.system.gestartet.size(), 1u);
    EXPECT_EQ(f.system.gestartet[0], std::vector<std::string>{f.ziel.Str() + "duzo"});
}

// The game program checked the package and handed it over; while its box waited, the package was
// swapped for another (its signature left as it was). The installer checks the publisher's
// signature itself and applies nothing that it does not sign, whatever road the package came by.
TEST(InstallerWindow, APackageSwappedAfterTheGameProgramsCheckIsRefused) {
    Fenster f;
    const std::string paket = f.Paket("echt");
    const Bytes echt = ::DateiLesen(paket);
    // The swap: a valid package of another content under the same name, the old signature beside it.
    const Bytes fremd = PaketBytes(Nutzlast({HinzuEintrag("neu.txt", BytesVon("fremd"))}));
    DateiSchreiben(paket, fremd);
    f.UpdateTxt(paket, f.ziel.Str(), "", 0);
    f.form.FormCreate();
    EXPECT_EQ(f.TicksBisUpdate(3), 1);
    EXPECT_FALSE(fs::exists(f.ziel.pfad / "neu.txt"));
    EXPECT_TRUE(f.patcher.UpdateFailed);
    ASSERT_EQ(f.anzeige.logs.size(), 1u);
    ASSERT_GE(f.anzeige.logs[0].size(), 4u);
    EXPECT_EQ(f.anzeige.logs[0][0], "Updates not applied.");
    EXPECT_EQ(f.anzeige.logs[0][2], "   " + paket);
    EXPECT_EQ(f.anzeige.logs[0][3], "is not signed by the publisher, or its signature does not match.");
    // "Update" pressed again refuses it again; the package the publisher signed is applied.
    f.patcher.UpdateFailed = false;
    f.form.GoBtnClick();
    EXPECT_TRUE(f.patcher.UpdateFailed);
    EXPECT_FALSE(fs::exists(f.ziel.pfad / "neu.txt"));
    DateiSchreiben(paket, echt);
    f.patcher.UpdateFailed = false;
    f.form.GoBtnClick();
    EXPECT_FALSE(f.patcher.UpdateFailed);
    EXPECT_EQ(::DateiLesen(f.ziel.pfad / "neu.txt"), BytesVon("echt"));
}

TEST(InstallerWindow, WaitsWhileAProgramOfTheSuiteRuns) {
    for (const char* laeuft : {"duzo", "kvOnline/kvOnline"}) {
        Fenster f;
        f.UpdateTxt(f.Paket(), f.ziel.Str(), "", 0);
        f.form.FormCreate();
        f.system.laufend.insert(f.programm.Str() + laeuft);
        // Programs of the target folder do not count: the installer looks in its own folder.
        f.system.laufend.insert(f.ziel.Str() + "duzo");
        EXPECT_EQ(f.TicksBisUpdate(20), -1) << laeuft;
        f.form.SetChangesFile(f.programm.Str() + "kv123.upd");
        f.form.GoBtnClick();
        EXPECT_EQ(
            f.anzeige.meldungen,
            std::vector<std::string>{"Beenden Sie das Jassprogramm und drücken Sie dann erneut Update."});
        f.system.laufend.clear();
        f.anzeige.meldungen.clear();
        EXPECT_EQ(f.TicksBisUpdate(20), 1) << laeuft;
    }
}

TEST(InstallerWindow, UpdateButtonWhileAnUpdateRunsStartsNoSecondOne) {
    Fenster f;
    f.UpdateTxt(f.Paket(), f.ziel.Str(), "", 0);
    f.form.FormCreate();
    // The progress window lets window messages run: a second click on Update arrives mid-update.
    f.anzeige.beimZeichnen = [&f] { f.form.GoBtnClick(); };
    EXPECT_EQ(f.TicksBisUpdate(3), 1);
    ASSERT_EQ(f.anzeige.logs.size(), 1u);
    EXPECT_EQ(f.anzeige.logs[0],
              (std::vector<std::string>{"Added new file:", "   " + f.ziel.Str() + "neu.txt", ""}));
    EXPECT_FALSE(f.patcher.UpdateFailed);
    // Once it has ended, the button works again.
    f.form.GoBtnClick();
    EXPECT_EQ(f.anzeige.logs.size(), 2u);
}

TEST(InstallerWindow, MissingPackageKeepsTheHandOverAndOpensDropping) {
    Fenster f;
    f.UpdateTxt(f.programm.Str() + "fehlt.upd", f.ziel.Str(), "", 0);
    f.form.FormCreate();
    EXPECT_EQ(f.TicksBisUpdate(3), 1);
    EXPECT_TRUE(fs::exists(f.daten.pfad / "update.txt"));
    EXPECT_TRUE(f.form.DropEnabled);
    ASSERT_GE(f.anzeige.logs[0].size(), 2u);
    EXPECT_EQ(f.anzeige.logs[0][0], "Updates not applied.");
    EXPECT_EQ(f.anzeige.logs[0][1], "Can't find file containing changes");
}

TEST(InstallerWindow, MissingTargetFolderStopsBeforeTheHandOverIsUsed) {
    Fenster f;
    f.UpdateTxt(f.Paket(), f.ziel.Str() + "gibtsnicht", "", 0);
    f.form.FormCreate();
    EXPECT_EQ(f.TicksBisUpdate(3), 1);
    EXPECT_EQ(f.anzeige.meldungen.size(), 1u);
    EXPECT_TRUE(f.anzeige.logs.empty());
    EXPECT_TRUE(fs::exists(f.daten.pfad / "update.txt"));
    EXPECT_FALSE(f.form.Timer1Enabled);
}

TEST(InstallerWindow, DroppedPackageMustMatchTheInstalledVersion) {
    Fenster f;
    fs::remove(f.daten.pfad / "optionen.txt");
    f.form.DropEnabled = true;
    f.form.DropFileTarget1Drop({"/x/kv123.upd"});
    EXPECT_EQ(f.anzeige.meldungen.back(),
              "Das Updateprogramm konnte die Datei optionen.txt nicht öffnen.\nHinweis: Duzo darf während "
              "einem Update NICHT laufen.");
    DateiSchreiben(f.daten.pfad / "optionen.txt", BytesVon("[Ver]\r\nL=\r\n"));
    f.form.DropFileTarget1Drop({"/x/kv123.upd"});
    EXPECT_EQ(f.anzeige.meldungen.back().substr(0, 41), "Update kann die Versionsnummer von Ihrem ");
    DateiSchreiben(f.daten.pfad / "optionen.txt", BytesVon("[Ver]\r\nL=1.2.3\r\n"));
    f.form.DropFileTarget1Drop({"/x/kv124.upd"});
    EXPECT_EQ(f.anzeige.meldungen.back(),
              "Ungültige Updatedatei:\nUpdate erwartet eine Datei mit dem Namen 'kv123.upd'.");
    EXPECT_FALSE(f.form.GoBtnEnabled);
    const std::size_t meldungen = f.anzeige.meldungen.size();
    for (const char* name : {"/Pakete/KV123.UPD", "/Pakete/DEFAULT.UPD", "/Pakete/default.upd"}) {
        f.form.DropFileTarget1Drop({name});
        EXPECT_EQ(f.form.ChangesFile, name);
        EXPECT_TRUE(f.form.GoBtnEnabled);
    }
    EXPECT_EQ(f.anzeige.meldungen.size(), meldungen);
    // Until an update started, the window asks to be used before it closes.
    EXPECT_FALSE(f.form.FormCloseQuery());
    EXPECT_EQ(f.anzeige.meldungen.back(), "Sie können updaten, indem Sie den Knopf Update drücken.");
    f.system.laufend.insert(f.programm.Str() + "duzo");
    f.form.DropFileTarget1Drop({"/x/kv123.upd"});
    EXPECT_EQ(f.anzeige.meldungen.back(), "Beenden Sie alle Jassprogramme, bevor Sie updaten.");
}

TEST(InstallerWindow, StartsOnlyTheSuitesProgramsOfTheProgramFolder) {
    Fenster f;
    f.form.TargetDirectory = f.ziel.Str();
    for (const char* p : {"duzo", "patcher", "kvOnline/kvOnline", "anderes"})
        DateiSchreiben(f.ziel.pfad / p, BytesVon("#!"));
    struct Fall {
        std::string starte;
        bool gestartet;
    };
    const std::vector<Fall> faelle = {
        {f.ziel.Str() + "duzo /PORT:5000", true},
        {"\"" + f.ziel.Str() + "patcher\"", true},
        {f.ziel.Str() + "kvOnline/../kvOnline/kvOnline", true},
        {f.ziel.Str() + "anderes", false},
        {"/bin/sh -c \"rm -rf /\"", false},
        {f.programm.Str() + "duzo", false},
        {"duzo", false},
        {f.ziel.Str() + "duzo; rm -rf /", false},
    };
    for (const auto& fall : faelle) {
        f.system.gestartet.clear();
        f.form.StarteNachUpdate = fall.starte;
        f.form.FormDestroy();
        EXPECT_EQ(f.system.gestartet.size(), fall.gestartet ? 1u : 0u) << fall.starte;
    }
    // The game program hands over its own path as it stands, also when its folder has blanks.
    f.form.TargetDirectory = f.ziel.Str() + "Meine Spiele/";
    DateiSchreiben(f.form.TargetDirectory + "duzo", BytesVon("#!"));
    f.system.gestartet.clear();
    f.form.StarteNachUpdate = f.form.TargetDirectory + "duzo";
    f.form.FormDestroy();
    EXPECT_EQ(f.system.gestartet, std::vector<std::vector<std::string>>{{f.form.TargetDirectory + "duzo"}});
}

TEST(InstallerWindow, DataFolderIsPortableOrBelowTheApplicationData) {
    TempOrdner programm, appData;
    ::setenv("XDG_DATA_HOME", appData.pfad.c_str(), 1);
    AnwendungsDatenZuruecksetzen();
    EXPECT_EQ(PatcherDatenVerzeichnis(programm.Str()), appData.Str() + "Zavudorude/");
    DateiSchreiben(programm.pfad / "kvOnline" / "werte.txt", {});
    EXPECT_EQ(PatcherDatenVerzeichnis(programm.Str()), programm.Str());
    AnwendungsDatenZuruecksetzen();
}
