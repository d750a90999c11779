#include "duzo/shell/programmupdatedienste.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "common/anwendungsdatendir.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/shell/updateuebergabe.h"
#include "platform/messagebox.h"
#include "tests/common/signierschluessel.h"
#include "tests/duzo/shell/datendienste_testhilfe.h"
#include "tests/duzo/shell/programm_testhilfe.h"
#include "tests/duzo/shell/rollen_testhilfe.h"

using namespace common;
using namespace platform;
using namespace duzo;
using namespace duzo::shell;

namespace fs = std::filesystem;

namespace {

// The Qt window's part: closing the window runs the program's close road.
struct TFenster : shellrollen::TFensterDouble {
    TTavolinaForm* Form = nullptr;
    int Minimiert = 0;
    void Minimieren() override { ++Minimiert; }
    void Schliessen() override {
        if (Form) Form->Close();
    }
};

struct TNetz : shellrollen::TNetzDouble {
    std::vector<std::string> Gesendet;
    bool SendeAnOnlineClient(int befehl, const std::string& text, bool) override {
        Gesendet.push_back(std::to_string(befehl) + " " + text);
        return true;
    }
};

// A started program object with its own update road; the installer's start is recorded.
class UpdateDienste : public ::testing::Test {
  protected:
    void TearDown() override {
        Form.reset();
        platform::ProcessMessages();
        setMessageBoxHandler(nullptr);
        AnwendungsDatenZuruecksetzen();
    }

    // A fresh home and data folder for the next program object.
    void Frisch() {
        TearDown();
        Ordner = std::make_unique<TTempOrdner>();
        ProgrammUmgebungSetzen(*Ordner);
        Daten = AnwendungsDatenVerzeichnis();
        Programmordner = ProgrammOrdner();
        Boxen = std::make_shared<ScriptedMessageBoxes>();
        setMessageBoxHandler(Boxen);
        Netz = {};
        DatenDienst = {};
        Fenster.Minimiert = 0;
        Gestartet.clear();
    }

    // A program object started on the folders. The setup put the installer into the program
    // folder unless `ohneInstaller`.
    TTavolinaForm& Starten(std::vector<std::string> parameter = {}, bool ohneInstaller = false) {
        if (!ohneInstaller) {
            fs::create_directories(Programmordner);
            DateiAnlegen(Programmordner + "patcher", "#!installer");
        }
        Kommandozeile = std::make_unique<TKommandozeile>(std::move(parameter));
        TTavolinaFormDienste d;
        d.Fenster = &Fenster;
        d.Netz = &Netz;
        d.Daten = &DatenDienst;
        Form = std::make_unique<TTavolinaForm>(*Kommandozeile, d);
        Fenster.Form = Form.get();
        Update().ProgrammStarten = [this](const std::string& pfad) {
            Gestartet.push_back(pfad);
            return 0;
        };
        Form->FormCreate();
        Form->OptionenIni->WriteString("Update", "Schluessel", K.Hex);
        return *Form;
    }
    TProgrammUpdateDienste& Update() { return dynamic_cast<TProgrammUpdateDienste&>(Form->Update); }
    std::string PaketName() { return Update().Uebergabe()->VersionsPaketName(); }
    // A downloaded package that waits in [UpdateBeiStart].
    void Anstehend(const std::string& pfad, bool anlegen = true) {
        if (anlegen) K.SigniertAnlegen(pfad, "Update-32 package");
        Form->OptionenIni->WriteString("UpdateBeiStart", "UpdateDatei", pfad);
    }
    // The messages the program posted to itself, run until none is left.
    void Abarbeiten() {
        for (int i = 0; i < 10 && platform::ProcessMessages() > 0; ++i) {
        }
    }
    std::string UpdateTxt(const std::string& s, const std::string& k) {
        return TMeinIniFile(Daten + "update.txt").ReadString(s, k, "<fehlt>");
    }
    bool Gesendet(const std::string& text) {
        return std::count(Netz.Gesendet.begin(), Netz.Gesendet.end(), text) > 0;
    }
    bool BoxMit(const std::string& text) {
        return std::any_of(Boxen->shown.begin(), Boxen->shown.end(),
                           [&](const auto& b) { return b.text.find(text) != std::string::npos; });
    }

    TSignierSchluessel K;
    std::unique_ptr<TTempOrdner> Ordner;
    std::string Daten, Programmordner;
    std::shared_ptr<ScriptedMessageBoxes> Boxen;
    TFenster Fenster;
    TNetz Netz;
    TTestDatenDienste DatenDienst;
    std::vector<std::string> Gestartet;
    std::unique_ptr<TKommandozeile> Kommandozeile;
    std::unique_ptr<TTavolinaForm> Form;
};

}  // namespace

// The three roads to the installer: a package waiting for the start, a package named on the
// command line, a package waiting for the close.
TEST_F(UpdateDienste, HandsAPackageToTheInstallerAndCloses) {
    {
        SCOPED_TRACE("waiting for the start");
        Frisch();
        auto& f = Starten();
        EXPECT_EQ(DateiLesen(Daten + "patcher"), "#!installer");
        const std::string paket = Daten + PaketName();
        Anstehend(Ordner->Name() + PaketName());
        Abarbeiten();

        EXPECT_EQ(UpdateTxt("UpdateDatei", "Name"), paket);
        EXPECT_EQ(UpdateTxt("UpdateDatei", "Ziel"), Programmordner);
        EXPECT_EQ(UpdateTxt("Update", "Starte"), Programmordner + "duzo");
        EXPECT_EQ(DateiLesen(paket), "Update-32 package");
        EXPECT_EQ(Gestartet, std::vector<std::string>{Daten + "patcher"});
        EXPECT_TRUE(f.Update.InstallerGestartet());
        // The warning before the installer runs, with the main window out of its way.
        const auto warnung = std::find_if(Boxen->shown.begin(), Boxen->shown.end(), [](const auto& b) {
            return b.text.find(" will ein Update installieren.") != std::string::npos;
        });
        ASSERT_NE(warnung, Boxen->shown.end());
        EXPECT_EQ(warnung->kind, ScriptedMessageBoxes::Box::Warning);
        EXPECT_EQ(Fenster.Minimiert, 1);
        for (const char* t : {"250 KVUPDATE MINIMIZE", "250 UPDATEN CLOSE", "250 Abmelden und Updaten"}) {
            EXPECT_TRUE(Gesendet(t)) << t;
        }
        EXPECT_TRUE(std::count(DatenDienst.Gemerkt.begin(), DatenDienst.Gemerkt.end(), Daten + "update.txt"));
        // Closed through the main window's close for an update; the pending entry is gone.
        EXPECT_TRUE(f.FuerUpdateSchliessen);
        EXPECT_TRUE(f.Geschlossen);
        EXPECT_EQ(f.OptionenIni->ReadString("UpdateBeiStart", "UpdateDatei", "<fehlt>"), "<fehlt>");
        EXPECT_FALSE(fs::exists(Daten + "optionen.old"));
    }
    {
        SCOPED_TRACE("named on the command line");
        Frisch();
        const std::string paket = Ordner->Name() + "mein paket.upd";
        K.SigniertAnlegen(paket, "Update-32 package");
        auto& f = Starten({Ordner->Name() + "mein", "paket.upd"});
        Abarbeiten();
        EXPECT_EQ(UpdateTxt("UpdateDatei", "Name"), paket);
        EXPECT_EQ(UpdateTxt("Update", "Starte"), ProgrammDatei());
        EXPECT_EQ(Gestartet, std::vector<std::string>{Daten + "patcher"});
        EXPECT_TRUE(f.Geschlossen);
    }
    {
        SCOPED_TRACE("waiting for the close");
        Frisch();
        auto& f = Starten();
        Abarbeiten();
        ASSERT_TRUE(Gestartet.empty());
        Anstehend(Daten + PaketName());
        ASSERT_TRUE(f.Close());
        Abarbeiten();
        EXPECT_EQ(UpdateTxt("UpdateDatei", "Name"), Daten + PaketName());
        EXPECT_EQ(UpdateTxt("Update", "Starte"), "<fehlt>");
        EXPECT_EQ(Gestartet, std::vector<std::string>{Daten + "patcher"});
        EXPECT_TRUE(f.BeendenAngefordert);
    }
}

// A package that the publisher did not sign as it is now is refused on each road the program
// takes to the installer, with a box, and the program goes on.
TEST_F(UpdateDienste, AnUnsignedPackageIsRefusedOnEveryRoad) {
    for (const int weg : {0, 1, 2}) {
        SCOPED_TRACE(weg == 0 ? "waiting for the start" : weg == 1 ? "command line" : "dropped");
        Frisch();
        // Signed, then swapped on the disk after the check.
        const auto vertauscht = [this](const std::string& datei) {
            fs::create_directories(fs::path(datei).parent_path());
            K.SigniertAnlegen(datei, "Update-32 package");
            DateiAnlegen(datei, "Update-32 getauscht");
        };
        const std::string woanders = Ordner->Name() + "x/kv1000.upd";
        if (weg != 0) vertauscht(woanders);
        auto& f = Starten(weg == 1 ? std::vector<std::string>{woanders} : std::vector<std::string>{});
        if (weg == 0) {
            vertauscht(Ordner->Name() + PaketName());
            Anstehend(Ordner->Name() + PaketName(), false);
        }
        if (weg == 2) f.Update.DateienFallengelassen({woanders});
        Abarbeiten();
        EXPECT_TRUE(BoxMit("nicht vom Hersteller signiert")) << weg;
        EXPECT_FALSE(fs::exists(Daten + "update.txt"));
        EXPECT_TRUE(Gestartet.empty());
        EXPECT_FALSE(f.Update.InstallerGestartet());
        EXPECT_FALSE(f.Geschlossen);
        EXPECT_TRUE(f.Close());
    }
}

// Nothing to hand over, or nothing to hand it to: the program goes on as before and can still
// be closed.
TEST_F(UpdateDienste, NoHandOverLeavesTheProgramAsItWas) {
    struct Fall {
        const char* name;
        std::vector<std::string> parameter;
        bool ohneInstaller;
        std::function<void()> vorbereiten;
        bool updateTxt;
        const char* fehlerBox;
    };
    const std::vector<Fall> faelle = {
        {"package of another version",
         {},
         false,
         [this] { Anstehend(Ordner->Name() + "kv1000.upd"); },
         false,
         nullptr},
        {"waiting package gone",
         {},
         false,
         [this] { Anstehend(Ordner->Name() + PaketName(), false); },
         false,
         nullptr},
        {"command line names no file", {"/nirgends/kvpaket.upd"}, false, [] {}, false, nullptr},
        {"no installer",
         {},
         true,
         [this] { Anstehend(Ordner->Name() + PaketName()); },
         true,
         "patcher nicht gefunden."},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Frisch();
        auto& f = Starten(fall.parameter, fall.ohneInstaller);
        const std::string wartet = "<fehlt>";
        fall.vorbereiten();
        const std::string anstehend = f.OptionenIni->ReadString("UpdateBeiStart", "UpdateDatei", wartet);
        const byte status = f.Tisch.TischStatus;
        Abarbeiten();

        EXPECT_EQ(fs::exists(Daten + "update.txt"), fall.updateTxt);
        EXPECT_EQ(fall.fehlerBox != nullptr, fall.fehlerBox && BoxMit(fall.fehlerBox));
        EXPECT_TRUE(Gestartet.empty());
        EXPECT_FALSE(f.Update.InstallerGestartet());
        EXPECT_FALSE(f.Geschlossen);
        EXPECT_FALSE(Gesendet("250 UPDATEN CLOSE"));
        if (!fall.updateTxt) {
            EXPECT_EQ(f.OptionenIni->ReadString("UpdateBeiStart", "UpdateDatei", wartet), anstehend);
        }
        EXPECT_EQ(f.Tisch.TischStatus, status);
        EXPECT_TRUE(f.Close());
    }
}

// The update check's "download" answer opens the download window through the program's update
// road, as command 47 does; without a window the check says so instead of claiming a download.
TEST_F(UpdateDienste, TheUpdateCheckOpensTheDownloadWindow) {
    struct TDownload : TUpdateFenster {
        bool Auf = false;
        int Erzeugt = 0;
        std::vector<bool> Gezeigt;
        bool Offen() override { return Auf; }
        bool Erzeugen() override {
            ++Erzeugt;
            Auf = true;
            return true;
        }
        void Zeigen(bool autoStart) override { Gezeigt.push_back(autoStart); }
        void SetupReparieren() override {}
    } download;
    const auto pruefen = [this](TTavolinaForm& f) {
        f.OptionenIni->WriteInteger("ServerUpdate", "Build", 999999);
        Boxen->answers = {true, true};
        return Update().Uebergabe()->EventuellGibtEsEinUpdate();
    };
    {
        SCOPED_TRACE("no download window");
        Frisch();
        auto& f = Starten();
        Abarbeiten();
        Update().DownloadFenster = nullptr;
        EXPECT_FALSE(pruefen(f));
        EXPECT_EQ(Fenster.Minimiert, 0);
        EXPECT_FALSE(Gesendet("250 KVUPDATE MINIMIZE"));
    }
    {
        SCOPED_TRACE("download window");
        Frisch();
        auto& f = Starten();
        Abarbeiten();
        Update().DownloadFenster = &download;
        EXPECT_TRUE(pruefen(f));
        EXPECT_EQ(download.Erzeugt, 1);
        EXPECT_EQ(download.Gezeigt, std::vector<bool>{false});
        EXPECT_EQ(Fenster.Minimiert, 1);
        EXPECT_TRUE(Gesendet("250 KVUPDATE MINIMIZE"));
        // An open window is not made twice (command 47, the download's command).
        f.BefehlAbarbeiten(47, 0);
        EXPECT_EQ(download.Erzeugt, 1);
        download.Auf = false;
        f.BefehlAbarbeiten(47, 0);
        EXPECT_EQ(download.Erzeugt, 2);
        Update().DownloadFenster = nullptr;
    }
}
