// The client's side jobs as a user meets them, with the program built as main() builds it and a
// stand-in game program on the local link: the tray, the info page from a stand-in web server on
// 127.0.0.1 with a settable clock, the delete dialog, the download progress window, the support
// mail and the shell opener (both through recording stand-ins of the desktop's programs), the
// diagnostic files and the approval of net-update packages.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>

#include "common/md5.h"
#include "common/texte.h"
#include "kvonline/shell/kleinedienste.h"
#include "kvonline/shell/webzugriff.h"
#include "tests/kvonline/shell/kvonline_testhilfe.h"
#include "tests/platform/sntp_testhilfe.h"
#include "tests/platform/webserver_testhilfe.h"

using namespace kvonline::shell;
namespace fs = std::filesystem;

namespace {

class KvZusatz : public TKvOnlineMitDuzo {
  protected:
    void SetUp() override {
        TKvOnlineMitDuzo::SetUp();
        AlterPfad = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The client starts the game program it finds: here always the stand-in, never the real
        // one of the build, which would outlive the test.
        StandInAnlegen();
    }
    void TearDown() override {
        setenv("PATH", AlterPfad.c_str(), 1);
        TKvOnlineMitDuzo::TearDown();
    }
    // The clock the client reads: UTC at will, a monotonic count that stands still.
    void UhrSetzen() {
        platform::setClockForTests([this] { return Ms; }, [this] { return Jetzt; });
    }
    // Stand-ins of the desktop's programs (xdg-open, xdg-email) that note their arguments.
    void DesktopStandIns() {
        const std::string bin = Ordner + "bin/";
        fs::create_directories(bin);
        for (const char* name : {"xdg-open", "xdg-email"}) {
            std::ofstream s(bin + name);
            s << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" << Ordner << name << ".txt'\n";
            s.close();
            fs::permissions(bin + name, fs::perms::owner_all);
        }
        setenv("PATH", (bin + ":" + AlterPfad).c_str(), 1);
    }
    std::string Aufgerufen(const char* name) { return KvDateiLesen(Ordner + name + ".txt"); }
    void WerteSetzen(const std::string& sektion, const std::string& key, const std::string& wert) {
        fs::create_directories(Daten());
        common::TMeinIniFile w(Daten() + "werte.txt");
        w.WriteString(sektion, key, wert);
        w.UpdateFile();
    }
    // A new run of the program in the same data folder.
    void Neustart() {
        P.reset();
        platform::ProcessMessages();
        P = std::make_unique<TkvOnlineProgramm>();
        ProgrammAufbauen(*P, {}, &Einzelstart);
        P->Fenster->show();
    }
    // Procedure 59 of this run has come to its end.
    bool InfoSeiteGelaufen() {
        return Pumpen([&] {
            return std::fabs(P->Form->Werte->ReadDateTime("Einstellungen", "LadeInfoWebSeite", 0) - Jetzt) <
                   1e-6;
        });
    }
    QSystemTrayIcon* Tray() { return P->Fenster->findChild<QSystemTrayIcon*>("TrayIcon"); }
    QWidget* Panel() { return P->Fenster->findChild<QWidget*>("WebPanel"); }
    int AnzGez() { return P->Form->Werte->ReadInteger("InfoWeb", "AnzGez", 0); }

    std::string AlterPfad;
    std::uint64_t Ms = 5'000'000;
    double Jetzt = 46000 + 1.0 / 24;  // 01:00 UTC
};

}  // namespace

TEST_F(KvZusatz, HidingToTheTrayAndShowingAreAnnouncedToTheGameProgram) {
    MitStandInVerbinden();
    TkvOnlineForm& f = *P->Form;
    ASSERT_TRUE(f.TrayIconDa);
    ASSERT_NE(Tray(), nullptr);
    EXPECT_EQ(Tray()->toolTip().toStdString(), "Zavudorude\nStatus:Offline");

    // The own player sits at an open table.
    auto& ich = f.Netz->Spielerinnen[0];
    f.Netz->EigeneNummer = 0;
    ich.Name = "Anna";
    ich.Status = kvonline::peer::TStatus::OffenesSpiel;
    ich.SpielNummer = "Anna-3";

    // The left click on the icon hides the window, tells the game and leaves the open table.
    emit Tray()->activated(QSystemTrayIcon::Trigger);
    ASSERT_TRUE(Pumpen([&] { return Duzo.Gefunden(249, "HIDE") != nullptr; }));
    ASSERT_TRUE(Pumpen([&] { return Duzo.Gefunden(240, "16") != nullptr; }));
    EXPECT_EQ(ich.Status, kvonline::peer::TStatus::Warten);
    EXPECT_EQ(ich.SpielNummer, "");
    EXPECT_TRUE(f.ImTrayVersteckt);
    EXPECT_TRUE(f.SchliessenVersteckt);
    EXPECT_FALSE(P->Fenster->isVisible());
    // The right click opens the pop-up menu and leaves the hidden window hidden.
    emit Tray()->activated(QSystemTrayIcon::Context);
    platform::ProcessMessages();
    auto* menu = P->Fenster->findChild<QMenu*>("PopupMenu1");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(P->Fenster->isVisible());
    menu->hide();
    emit Tray()->activated(QSystemTrayIcon::Trigger);
    ASSERT_TRUE(Pumpen([&] { return Duzo.Gefunden(249, "SHOW") != nullptr; }));
    EXPECT_FALSE(f.ImTrayVersteckt);
    EXPECT_TRUE(P->Fenster->isVisible());

    // Minimising on close during a game tells the game nothing and keeps the open table.
    ich.Status = kvonline::peer::TStatus::OffenesSpiel;
    ich.SpielNummer = "Anna-4";
    const std::size_t vorher = Duzo.Empfangen.size();
    f.InTrayMinimieren();
    EXPECT_TRUE(f.ImTrayVersteckt);
    EXPECT_FALSE(f.SchliessenVersteckt);
    EXPECT_EQ(ich.SpielNummer, "Anna-4");
    platform::ProcessMessages();
    EXPECT_EQ(Duzo.Empfangen.size(), vorher);

    // The tip: the same text once, an empty one never, cut to 63 characters.
    f.TrayTipSetzen("Zavudorude\n3 online");
    EXPECT_EQ(f.TrayTip, "Zavudorude\n3 online");
    f.TrayTipSetzen("");
    EXPECT_EQ(f.TrayTip, "Zavudorude\n3 online");
    f.TrayTipSetzen(std::string(80, 'x'));
    EXPECT_EQ(Tray()->toolTip().size(), 63);
    f.TrayIconEntfernen();
    f.TrayTipSetzen("danach");
    EXPECT_NE(f.TrayTip, "danach");
}

// The server's time in the member list sets the synchronised clock, which runs on with the tick;
// a PC clock that moves against the tick widens the clock's error the mesh compares with its peers.
TEST_F(KvZusatz, TheServersTimeSetsTheClockThatRunsOnWithTheTick) {
    // A machine up for more than 49.7 days: the tick no longer fits 32 bits.
    Ms += std::uint64_t{1} << 32;
    UhrSetzen();
    Starten();
    TkvOnlineForm& f = *P->Form;
    EXPECT_DOUBLE_EQ(f.ServerZeitGMT(), Jetzt);
    f.NetzAnbindung.PCStartZeitSetzen("2026/12/16-10:00:00");
    const double server = ServerDatumLesen("2026/12/16-10:00:00");
    EXPECT_NEAR(f.ServerZeitGMT(), server, 1e-9);
    EXPECT_NEAR(f.Werte->ReadDateTime("ConnT", "CStart", 0), server - Ms / 86400000.0, 1e-5);
    EXPECT_EQ(f.NetzAnbindung.UhrAbweichung(), 0);
    Ms += 60000;
    Jetzt += 59750 / 86400000.0;
    EXPECT_NEAR(f.ServerZeitGMT(), server + 60000 / 86400000.0, 1e-9);
    EXPECT_NEAR(f.NetzAnbindung.UhrAbweichung(), 250, 1);
    // A PC clock put a day off says nothing of the drift; a large drift counts as one minute.
    Jetzt += 2;
    EXPECT_NEAR(f.NetzAnbindung.UhrAbweichung(), 250, 1);
    Jetzt -= 2 - 300 / 86400.0;
    EXPECT_EQ(f.NetzAnbindung.UhrAbweichung(), 60000);
}

// A time server of the setting sets the clock and the own quality from its round trip; a slow one
// is noted, one a year off counts as failed; the base outlives a restart of the client but not of
// the PC.
TEST_F(KvZusatz, ATimeServerSetsTheClockAndTheBaseOutlivesARestartButNotAReboot) {
    std::atomic<std::uint64_t> tick{Ms};
    platform::setClockForTests([&] { return tick.load(); }, [this] { return Jetzt; });
    MitStandInVerbinden();
    TkvOnlineForm* f = P->Form.get();
    f->Netz->EigeneNummer = 3;
    auto* eigene = &f->Netz->Spielerinnen[3];
    eigene->Name = "Anna";
    TTestZeitServer server;
    const double wahr = Jetzt + 120 / 86400.0;
    server.Setzen(wahr);
    std::atomic<int> antwortZeit{40};
    server.VorDerAntwort = [&] { tick += static_cast<std::uint64_t>(antwortZeit.load()); };
    const std::string sync = Daten() + "tempFiles/timesync.txt";
    // No server in the setting: nothing is asked.
    f->UhrSynchronisieren();
    EXPECT_EQ(server.Fragen, 0);
    // A server that failed last time is passed over.
    {
        common::TMeinIniFile t(sync);
        t.WriteBool("verbindung", "127.0.0.1:1", false);
        t.UpdateFile();
    }
    f->Werte->WriteString("Einstellungen", "Zeitserver", "127.0.0.1:1, " + server.Adresse());
    f->UhrSynchronisieren();
    EXPECT_EQ(server.Fragen, 1);
    EXPECT_NEAR(f->ServerZeitGMT(), wahr, 1e-9);
    EXPECT_EQ(eigene->ZeitGuete, 21);
    // The game program learns the new base.
    char basisText[48];
    std::snprintf(basisText, sizeof basisText, "%.10f", f->SyncUhr.ServerZeitBasis);
    EXPECT_TRUE(Pumpen([&] { return Duzo.Gefunden(247, basisText) != nullptr; })) << basisText;
    EXPECT_NE(f->Protokoll.ProtokollSpeicher.find("Uhr synchronisiert - Genauigkeit +/- 21ms."),
              std::string::npos);
    {
        common::TMeinIniFile t(sync);
        EXPECT_EQ(t.ReadString("LastOK", "server", ""), server.Adresse());
        EXPECT_EQ(t.ReadInteger("Zeit", server.Adresse(), -1), 40);
        EXPECT_TRUE(t.ReadBool("verbindung", server.Adresse(), false));
    }
    // A good clock set a moment ago is not asked again.
    f->UhrSynchronisieren();
    EXPECT_EQ(server.Fragen, 1);
    // A poor one is; a slow answer still sets the clock, but not the quality.
    eigene->ZeitGuete = 5000;
    antwortZeit = 2000;
    f->UhrSynchronisieren();
    EXPECT_EQ(server.Fragen, 2);
    EXPECT_EQ(eigene->ZeitGuete, 5000);
    EXPECT_NE(f->Protokoll.ProtokollSpeicher.find("Verbindung zu langsam SNTP Ping=2000ms"),
              std::string::npos);
    EXPECT_EQ(common::TMeinIniFile(sync).ReadInteger("Zeit", server.Adresse(), -1), 2000);
    // An answer a year off the PC's clock is no answer.
    antwortZeit = 0;
    server.Setzen(Jetzt + 400);
    const double vorher = f->ServerZeitGMT();
    f->UhrSynchronisieren();
    EXPECT_EQ(server.Fragen, 3);
    EXPECT_NEAR(f->ServerZeitGMT(), vorher, 1e-9);
    {
        common::TMeinIniFile t(sync);
        EXPECT_FALSE(t.ReadBool("verbindung", server.Adresse(), true));
        EXPECT_EQ(t.ReadString("LastOK", "server", "-"), "-");
    }

    // The client starts again an hour later, the PC ran on: the base is back.
    tick += 3600000;
    Jetzt += 1.0 / 24;
    const double basis = f->SyncUhr.ServerZeitBasis;
    f->Werte->UpdateFile();
    Neustart();
    EXPECT_NEAR(P->Form->SyncUhr.ServerZeitBasis, basis, 1e-8);
    // After a new start of the PC (its start time moved) the stored base is dropped.
    P->Form->Werte->UpdateFile();
    P.reset();
    platform::ProcessMessages();
    Jetzt += 1.0 / 24;
    P = std::make_unique<TkvOnlineProgramm>();
    ProgrammAufbauen(*P, {}, &Einzelstart);
    EXPECT_EQ(P->Form->SyncUhr.ServerZeitBasis, 0);
    EXPECT_FALSE(P->Form->Werte->ValueExists("ConnT", "CStart"));
    platform::setClockForTests(nullptr, nullptr);
}

// The main window's small services: the password hint names the address the mail went to, the
// minimised state follows the window both ways, and a window is found by its name in any case.
TEST_F(KvZusatz, ThePasswordHintTheMinimisedStateAndWindowsFoundByName) {
    WerteSetzen("Teste", "eMail", "anna@example.org");
    Starten();
    auto* knopf = P->Fenster->findChild<QPushButton*>("passwortbutton");
    ASSERT_NE(knopf, nullptr);
    knopf->click();
    EXPECT_TRUE(BoxGezeigt("Geben Sie das Passwort ins nebenstehende Feld ein."));
    EXPECT_TRUE(BoxGezeigt("Die eMail wurde gesendet an: anna@example.org"));

    P->Fenster->setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(P->Form->Minimiert);
    P->Fenster->setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(P->Form->Minimiert);

    EXPECT_FALSE(P->Fenster->IstFormOffen("DateiDownloadForm"));
    P->Fenster->DownloadFensterOeffnen();
    EXPECT_TRUE(P->Fenster->IstFormOffen("DATEIDOWNLOADFORM"));
    P->Fenster->DownloadFensterSchliessen();
    EXPECT_TRUE(Pumpen([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !P->Fenster->IstFormOffen("dateidownloadform");
    }));
}

// The main window's menu entries of the peer layer, as the user reaches them.
TEST_F(KvZusatz, TheMenusShowTheQualityNoteTheAdminsRoutingTableAndAskForAPendingUpdateFirst) {
    Starten();
    TkvOnlineForm& f = *P->Form;
    const auto eintrag = [&](const char* name) {
        auto* a = P->Fenster->findChild<QAction*>(name);
        EXPECT_NE(a, nullptr) << name;
        return a;
    };
    eintrag("Qualittsinfo1")->trigger();
    EXPECT_TRUE(BoxGezeigt("wer in den vergangenen 30 Tagen wie oft Spiele"));

    // The routing table is for administrators only.
    auto* routing = eintrag("CCRouting1");
    auto* menu = P->Fenster->findChild<QMenuBar*>()->actions().front()->menu();
    emit menu->aboutToShow();
    EXPECT_FALSE(routing->isVisible());
    f.AdminFlagge[0] = true;
    emit menu->aboutToShow();
    EXPECT_TRUE(routing->isVisible());
    f.Netz->CRouten.CSpielerinnen[7].Name = "Xena";
    routing->trigger();
    const std::string tabelle = KvDateiLesen(Daten() + "tempFiles/ccRTable.txt");
    EXPECT_NE(tabelle.find("*** Server Liste ***\r\n"), std::string::npos);
    EXPECT_NE(tabelle.find("*** C-Liste ***\r\nXena          \r\n"), std::string::npos) << tabelle;

    // A tournament table from the game menus: a downloaded update is offered first.
    f.UpdateGeladen = true;
    Boxen->answers = {false};
    eintrag("SchieberohneWeisen1")->trigger();
    EXPECT_TRUE(BoxGezeigt("Soll das Update jetzt installiert werden?"));
    EXPECT_EQ(f.Netz->UpdateGefragt, 1);
    const std::size_t boxen = Boxen->shown.size();
    f.UpdateGeladen = false;
    eintrag("MisreMolotoweinzelnohneHandweis1")->trigger();
    EXPECT_EQ(Boxen->shown.size(), boxen);
}

// Closing the client ends a download that hangs; the previous copy stays.
TEST_F(KvZusatz, AHangingDownloadIsAbortedByTheMainClientsAbort) {
    TTestWebServer server;
    server.Setzen("/haengt", Antwort(TServerArt::Haengen));
    WerteSetzen("Einstellungen", "InfoWebSeite", "0");
    MitStandInVerbinden();
    TkvOnlineForm& f = *P->Form;
    ASSERT_FALSE(f.httpget.busy());
    const std::string ziel = Daten() + "tempFiles/KVTemp.txt";
    fs::create_directories(Daten() + "tempFiles");
    { std::ofstream(ziel) << "alt"; }
    // Closing comes while the download waits for the server.
    bool geschlossen = false;
    QTimer::singleShot(50, P->Fenster.get(), [&] {
        geschlossen = true;
        f.SchliesseSockets();
    });
    std::string fehler;
    EXPECT_FALSE(HttpDateiLaden(f.httpget, server.Adresse() + "/haengt", ziel, fehler));
    EXPECT_TRUE(geschlossen) << fehler;
    EXPECT_FALSE(fehler.empty());
    EXPECT_EQ(KvDateiLesen(ziel), "alt");
    EXPECT_FALSE(f.httpget.busy());
}

TEST(KvWebzugriff, ADownloadIsKeptOnlyWithStatus200AndTheAnnouncedSize) {
    KvTestAnwendung();
    TTestWebServer server;
    const fs::path ordner = fs::temp_directory_path() / ("webzugriff_" + std::to_string(getpid()));
    fs::create_directories(ordner);
    const std::string ziel = (ordner / "seite.htm").string();
    server.Setzen("/gut", "<html>neu</html>");
    server.Setzen("/fehlt", Antwort(TServerArt::Text, "weg", 404));
    server.Setzen("/kurz", Antwort(TServerArt::ZuKurz, "abgeschnitten"));
    server.Setzen("/ohne", Antwort(TServerArt::OhneLaenge, "ohne Laenge"));
    std::string fehler;
    platform::HttpClient client;
    ASSERT_TRUE(HttpDateiLaden(client, server.Adresse() + "/gut", ziel, fehler)) << fehler;
    EXPECT_EQ(KvDateiLesen(ziel), "<html>neu</html>");
    for (const char* pfad : {"/fehlt", "/kurz", "/ohne"}) {
        EXPECT_FALSE(HttpDateiLaden(client, server.Adresse() + pfad, ziel, fehler)) << pfad;
        EXPECT_FALSE(fehler.empty()) << pfad;
        // The previous copy stays, and nothing half-written lies beside it.
        EXPECT_EQ(KvDateiLesen(ziel), "<html>neu</html>") << pfad;
        EXPECT_FALSE(fs::exists(ziel + ".neu")) << pfad;
    }
    fs::remove_all(ordner);
}

TEST_F(KvZusatz, TheInfoPageComesOncePerSixHourBlockAndShowsThreeTimesPerVersion) {
    TTestWebServer server;
    const std::string seite =
        R"(<html><body><img src="bilder/karte.jpg"> Hallo <img src="logo.gif"></body></html>)";
    server.Setzen("/info", seite);
    server.Setzen("/info/bilder/karte.jpg", "JPEG");
    server.Setzen("/info/logo.gif", "GIF89a");
    WerteSetzen("Edition", "HauptServer", server.Adresse().substr(7));
    UhrSetzen();
    MitStandInVerbinden();
    ASSERT_TRUE(InfoSeiteGelaufen());
    EXPECT_EQ(server.Anfragen("/info").size(), 1u);
    EXPECT_EQ(KvDateiLesen(Daten() + "infoweb/bilder/karte.jpg"), "JPEG");
    EXPECT_EQ(KvDateiLesen(Daten() + "infoweb/logo.gif"), "GIF89a");
    EXPECT_EQ(AnzGez(), 1);
    EXPECT_TRUE(Panel()->isVisible());

    // Two more starts in the same six-hour block use the local copy and show it.
    for (int lauf = 2; lauf <= 3; ++lauf) {
        Jetzt += 2.0 / 1440;
        Neustart();
        ASSERT_TRUE(InfoSeiteGelaufen());
        EXPECT_EQ(server.Anfragen("/info").size(), 1u) << lauf;
        EXPECT_EQ(AnzGez(), lauf);
        EXPECT_TRUE(Panel()->isVisible()) << lauf;
    }
    // The fourth showing of the same page does not come.
    Jetzt += 2.0 / 1440;
    Neustart();
    ASSERT_TRUE(InfoSeiteGelaufen());
    EXPECT_EQ(AnzGez(), 3);
    EXPECT_FALSE(Panel()->isVisible());

    // A start within a minute of the previous one never loads (crash guard).
    Jetzt += 0.5 / 1440;
    const double vorher = Jetzt - 0.5 / 1440;
    Neustart();
    ASSERT_TRUE(Pumpen([&] {
        return P->Form->Protokoll.ProtokollSpeicher.find("Nicht laden <1 Minute") != std::string::npos;
    }));
    EXPECT_NEAR(P->Form->Werte->ReadDateTime("Einstellungen", "LadeInfoWebSeite", 0), vorher, 1e-6);

    // In the next block a changed page is fetched and shown three times again.
    server.Setzen("/info", seite + "<p>neu</p>");
    Jetzt = 46000 + 7.0 / 24;
    Neustart();
    ASSERT_TRUE(InfoSeiteGelaufen());
    EXPECT_EQ(server.Anfragen("/info").size(), 2u);
    EXPECT_EQ(AnzGez(), 1);
    EXPECT_TRUE(Panel()->isVisible());
    // Logging in takes the panel away.
    P->Form->WebPanelEinAus(false, "");
    EXPECT_FALSE(Panel()->isVisible());
}

TEST_F(KvZusatz, APicturePathThatLeavesTheInfoFolderIsRefused) {
    TTestWebServer server;
    server.Setzen("/info", R"(<img src="../../boese.jpg"><img src="/tmp/boese.gif">)");
    server.Setzen("/boese.jpg", "X");
    WerteSetzen("Edition", "HauptServer", server.Adresse().substr(7));
    UhrSetzen();
    MitStandInVerbinden();
    ASSERT_TRUE(InfoSeiteGelaufen());
    EXPECT_NE(P->Form->Protokoll.ProtokollSpeicher.find("Bildpfad verweigert: ../../boese.jpg"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(Daten() + "../boese.jpg"));
    EXPECT_EQ(server.Anfragen("/boese.jpg").size(), 0u);
    EXPECT_FALSE(Panel()->isVisible());
}

TEST_F(KvZusatz, TheDeleteDialogKeepsItsChoiceAndDeletesOnlyTheTickedKinds) {
    WerteSetzen("Wartung", "Tisch", "0");
    WerteSetzen("Einstellungen", "InfoWebSeite", "0");
    MitStandInVerbinden();
    const std::vector<std::string> dateien = {"Daten/Bilder/a.jpg",         "Daten/Bilder/bilder.txt",
                                              "Daten/Meldungen/alle/m.txt", "tempFiles/Chats/c.txt",
                                              "p2p/rec/neu/f.dat",          "Daten/Bilder/bleibt.png"};
    for (const auto& d : dateien) {
        fs::create_directories(fs::path(Daten() + d).parent_path());
        std::ofstream(Daten() + d) << "x";
    }
    auto oeffnen = [&]() -> QWidget* {
        P->Fenster->findChild<QAction*>("Lschen2")->trigger();
        return P->Fenster->findChild<QWidget*>("loeschenForm");
    };
    QWidget* dlg = oeffnen();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle().toStdString(), "Löschen");
    EXPECT_TRUE(dlg->findChild<QCheckBox*>("bildbox")->isChecked());
    EXPECT_FALSE(dlg->findChild<QCheckBox*>("tischbox")->isChecked());
    // "Abbrechen" deletes nothing but keeps the boxes as they stand.
    dlg->findChild<QCheckBox*>("meldungenbox")->setChecked(false);
    dlg->findChild<QPushButton*>("Button1")->click();
    ASSERT_TRUE(Pumpen([&] { return P->Fenster->findChild<QWidget*>("loeschenForm") == nullptr; }));
    for (const auto& d : dateien) EXPECT_TRUE(fs::exists(Daten() + d)) << d;
    EXPECT_FALSE(common::TMeinIniFile(Daten() + "werte.txt").ReadBool("Wartung", "Meldungen", true));

    dlg = oeffnen();
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(dlg->findChild<QCheckBox*>("meldungenbox")->isChecked());
    dlg->findChild<QPushButton*>("Button2")->click();
    ASSERT_TRUE(Pumpen([&] { return P->Fenster->findChild<QWidget*>("loeschenForm") == nullptr; }));
    EXPECT_FALSE(fs::exists(Daten() + "Daten/Bilder/a.jpg"));
    EXPECT_FALSE(fs::exists(Daten() + "Daten/Bilder/bilder.txt"));
    EXPECT_FALSE(fs::exists(Daten() + "p2p/rec/neu/f.dat"));
    EXPECT_TRUE(fs::exists(Daten() + "Daten/Bilder/bleibt.png"));
    EXPECT_TRUE(fs::exists(Daten() + "Daten/Meldungen/alle/m.txt"));
    EXPECT_TRUE(fs::exists(Daten() + "tempFiles/Chats/c.txt"));
}

TEST_F(KvZusatz, TheDownloadWindowFollowsTheFilesOfATransfer) {
    WerteSetzen("Einstellungen", "InfoWebSeite", "0");
    MitStandInVerbinden();
    TkvOnlineForm& f = *P->Form;
    auto fenster = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "dateidownloadform") return w;
        return static_cast<QWidget*>(nullptr);
    };
    f.DownloadFortschrittZeigen(1, 1);
    EXPECT_EQ(fenster(), nullptr);
    f.DownloadFortschrittZeigen(1, 4);
    ASSERT_NE(fenster(), nullptr);
    EXPECT_EQ(fenster()->windowTitle().toStdString(), "Dateidownload");
    EXPECT_EQ(fenster()->findChild<QLabel*>("Label1")->text().toStdString(), "0%");
    f.DownloadFortschrittZeigen(2, 4);
    EXPECT_EQ(fenster()->findChild<QProgressBar*>("ProgressBar1")->value(), 50);
    // For a look at it: KVONLINE_BILDER names a folder for a picture of the window.
    if (const char* bilder = std::getenv("KVONLINE_BILDER"))
        fenster()->grab().save(QString::fromStdString(std::string(bilder) + "/dateidownload.png"));
    f.DownloadFortschrittZeigen(3, 4);
    EXPECT_EQ(fenster()->findChild<QLabel*>("Label1")->text().toStdString(), "75%");
    f.DownloadFortschrittZeigen(4, 4);
    ASSERT_TRUE(Pumpen([&] { return fenster() == nullptr; }));
    // A later transfer opens it again.
    f.DownloadFortschrittZeigen(1, 2);
    EXPECT_NE(fenster(), nullptr);
}

TEST_F(KvZusatz, TheSupportMailCarriesTheProtocolAndNoPassword) {
    DesktopStandIns();
    WerteSetzen("BenutzerIn", "Name", "Anna");
    WerteSetzen("BenutzerIn", "Passwort", "GeheimesWort");
    WerteSetzen("Einstellungen", "InfoWebSeite", "0");
    MitStandInVerbinden();
    QAction* mailen = P->Fenster->findChild<QAction*>("eMailen1");
    ASSERT_NE(mailen, nullptr);
    EXPECT_EQ(mailen->text().toStdString(), "an tavolina.example eMailen");

    // Declined: nothing goes out, not even the request to the game program.
    Boxen->answers = {false};
    mailen->trigger();
    platform::ProcessMessages();
    EXPECT_EQ(Aufgerufen("xdg-email"), "");
    EXPECT_EQ(Duzo.Gefunden(249, "Bitte TechInfosSenden"), nullptr);

    Boxen->answers = {true};
    mailen->trigger();
    ASSERT_TRUE(Pumpen([&] { return Duzo.Gefunden(249, "Bitte TechInfosSenden") != nullptr; }));
    // The mail program runs on its own: its note is complete once the last argument is in.
    ASSERT_TRUE(
        Pumpen([&] { return Aufgerufen("xdg-email").find("info@tavolina.example") != std::string::npos; }));
    const std::string aufruf = Aufgerufen("xdg-email");
    EXPECT_NE(aufruf.find("Tavolina!! Verbindungsprotokoll"), std::string::npos);
    EXPECT_NE(aufruf.find("Verbindungsprotokoll von Anna"), std::string::npos);
    EXPECT_NE(aufruf.find("info@tavolina.example"), std::string::npos);
    EXPECT_NE(aufruf.find(Daten() + "proto.txt"), std::string::npos);
    EXPECT_NE(aufruf.find(Daten() + "tempFiles/forms.txt"), std::string::npos);
    EXPECT_NE(aufruf.find(Daten() + "tempFiles/prgrms.txt"), std::string::npos);
    // The settings go as a copy without the password; the real werte.txt is never attached.
    EXPECT_EQ(aufruf.find(Daten() + "werte.txt"), std::string::npos);
    ASSERT_NE(aufruf.find(Daten() + "tempFiles/werte.txt"), std::string::npos);
    const std::string kopie = KvDateiLesen(Daten() + "tempFiles/werte.txt");
    EXPECT_NE(kopie.find("Name=Anna"), std::string::npos);
    EXPECT_EQ(kopie.find("GeheimesWort"), std::string::npos);
    EXPECT_NE(KvDateiLesen(Daten() + "tempFiles/forms.txt").find("kvOnlineForm\r\nLeft="), std::string::npos);
    const std::string proto = KvDateiLesen(Daten() + "proto.txt");
    EXPECT_NE(proto.find(std::string(49, '-') + "\r\nMeldungen : "), std::string::npos);
    EXPECT_NE(proto.find("\r\nZeit : "), std::string::npos);
}

TEST_F(KvZusatz, TheShellOpensTheProtocolButNoForeignTarget) {
    DesktopStandIns();
    WerteSetzen("Einstellungen", "InfoWebSeite", "0");
    MitStandInVerbinden();
    P->Fenster->findChild<QAction*>("anzeigen1")->trigger();
    ASSERT_TRUE(Pumpen([&] { return Aufgerufen("xdg-open").find("verbproto.txt") != std::string::npos; }));
    EXPECT_EQ(Aufgerufen("xdg-open"), Daten() + "verbproto.txt\n");
    EXPECT_TRUE(fs::exists(Daten() + "verbproto.txt"));

    // A peer's or server's text that is no web address and no file of the data folder.
    for (const char* ziel : {"file:///etc/passwd", "/etc/passwd", "--version", "javascript:alert(1)"}) {
        Boxen->shown.clear();
        EXPECT_LE(P->Form->ShellHOpenURL(ziel), 32) << ziel;
        EXPECT_TRUE(BoxGezeigt("nicht anzeigen.")) << ziel;
    }
    // A folder with a trailing separator opens without it.
    fs::create_directories(Daten() + "p2p/rec/GesendetVon/Beat");
    EXPECT_EQ(P->Form->ShellHOpenURL(Daten() + "p2p/rec/GesendetVon/Beat/"), 33);
    ASSERT_TRUE(Pumpen([&] { return Aufgerufen("xdg-open").find("Beat\n") != std::string::npos; }));
    EXPECT_EQ(Aufgerufen("xdg-open").find("passwd"), std::string::npos);

    // A link of a page from the web server reaches the opener only as an encoded web address.
    std::ofstream(Daten() + "seite.htm") << "<a href=\"http://x\">x</a>";
    P->Form->WebPanelEinAus(true, Daten() + "seite.htm");
    auto* browser = P->Fenster->findChild<QTextBrowser*>("WebBrowser");
    ASSERT_NE(browser, nullptr);
    emit browser->anchorClicked(QUrl("file:///etc/passwd"));
    emit browser->anchorClicked(QUrl(QString::fromUtf8("http://www.jass.ch/a b?ort=Zürich;rm -rf")));
    ASSERT_TRUE(Pumpen([&] { return Aufgerufen("xdg-open").find("jass.ch") != std::string::npos; }));
    EXPECT_NE(Aufgerufen("xdg-open").find("http://www.jass.ch/a%20b?ort=Z%C3%BCrich;rm%20-rf\n"),
              std::string::npos);
    EXPECT_EQ(Aufgerufen("xdg-open").find("passwd"), std::string::npos);
}

// A file sent to this PC is kept only on an administrator's PC, under its bare name in
// tempFiles/ADMIN with the sender's name (letters and digits, the rest as codes) in front.
TEST_F(KvZusatz, AFileWordIsKeptOnlyOnAnAdministratorsPCUnderItsBareName) {
    DesktopStandIns();
    Starten();
    TkvOnlineForm& f = *P->Form;
    const std::string admin = Daten() + "tempFiles/ADMIN/";
    f.AdminDateiEmpfangen("Beat", "13&verbproto.txtInhalt");
    EXPECT_FALSE(fs::exists(admin + "Beatverbproto.txt"));
    f.AdminFlagge[0] = true;
    struct Fall {
        std::string text, datei, inhalt;
    };
    const std::vector<Fall> faelle = {
        {"13&verbproto.txtZeile 1\r\nZeile 2", "verbproto.txt", "Zeile 1\r\nZeile 2"},
        {"15&../../boese.txtweg", "boese.txt", "weg"},
        {"20&C:\\Windows\\boese.exeMZ", "boese.exe", "MZ"},
        {"9&Grüße.txtÄ&Ö", "Grüße.txt", "\xC4&\xD6"},
    };
    for (const auto& fall : faelle) {
        f.AdminDateiEmpfangen("Be at_", fall.text);
        EXPECT_EQ(KvDateiLesen(admin + "Be32at95" + fall.datei), fall.inhalt) << fall.text;
    }
    // Nothing is written outside the folder, and a name that is no name is refused.
    EXPECT_FALSE(fs::exists(Daten() + "boese.txt") || fs::exists(Daten() + "tempFiles/boese.txt"));
    const auto anzahl = [&] {
        return std::distance(fs::directory_iterator(admin), fs::directory_iterator());
    };
    const auto vorher = anzahl();
    for (const char* text : {"3&../x", "2&..", "0&x", "99&kurz", "x&y"}) f.AdminDateiEmpfangen("Beat", text);
    EXPECT_EQ(anzahl(), vorher);
    EXPECT_NE(Aufgerufen("xdg-open").find("tempFiles/ADMIN"), std::string::npos);
}

// The adapter window: the warning first; the saved adapter or else the first one shown; an address
// no adapter has keeps the window open; the first adapter is stored as empty, in werte.txt and in
// optionen.txt.
TEST_F(KvZusatz, TheLANAdapterWindowStoresTheChosenAdapterAndRefusesAForeignAddress) {
    Starten();
    TkvOnlineForm& f = *P->Form;
    auto* menu = P->Fenster->findChild<QAction*>("LANAdapterwhlen1");
    ASSERT_NE(menu, nullptr);
    menu->trigger();
    EXPECT_TRUE(BoxGezeigt("Hier müssen Sie nur dann Änderungen vornehmen"));
    QPointer<TLANAdapterForm> fenster = P->Fenster->LANAdapterFenster();
    ASSERT_FALSE(fenster.isNull());
    EXPECT_EQ(fenster->windowTitle().toStdString(), "LAN Adapter wählen");
    EXPECT_TRUE(fenster->isVisible());
    fenster->close();
    ASSERT_TRUE(Pumpen([&] { return P->Fenster->LANAdapterFenster() == nullptr; }));

    const auto werte = [&](const char* key) { return f.Werte->ReadString("LANIP", key, "weg"); };
    const auto optionen = [&](const char* key) {
        return common::TMeinIniFile(Daten() + "optionen.txt").ReadString("LANIP", key, "weg");
    };
    const std::vector<std::string> adapter = {"192.168.1.5", "10.0.0.7"};
    f.Werte->WriteString("LANIP", "AdapterIP", "10.9.9.9");
    fenster = new TLANAdapterForm(f, adapter);
    fenster->show();
    EXPECT_EQ(fenster->ComboBox1->currentText().toStdString(), "192.168.1.5");
    EXPECT_EQ(werte("AdapterIP"), "");
    EXPECT_TRUE(fenster->defaultCB->isChecked());
    EXPECT_FALSE(fenster->ComboBox1->isEnabled());
    fenster->defaultCB->click();
    EXPECT_TRUE(fenster->ComboBox1->isEnabled());
    fenster->ComboBox1->setEditText("10.1.1.1");
    fenster->OKClick();
    EXPECT_TRUE(BoxGezeigt("keinem Adapter in Ihrem PC zugeordnet"));
    EXPECT_FALSE(fenster.isNull());
    fenster->ComboBox1->setEditText("10.0.0.7");
    fenster->OKClick();
    EXPECT_TRUE(BoxGezeigt("neu, damit die Änderung vorgenommen werden kann."));
    ASSERT_TRUE(Pumpen([&] { return fenster.isNull(); }));
    EXPECT_EQ(werte("AdapterIP"), "10.0.0.7");
    EXPECT_EQ(werte("Default"), "0");
    EXPECT_EQ(optionen("AdapterIP"), "10.0.0.7");
    EXPECT_EQ(optionen("Default"), "0");

    // Opened again: the saved adapter; "Standard" goes back to the first, stored as empty.
    fenster = new TLANAdapterForm(f, adapter);
    fenster->show();
    EXPECT_EQ(fenster->ComboBox1->currentText().toStdString(), "10.0.0.7");
    EXPECT_FALSE(fenster->defaultCB->isChecked());
    fenster->StandardClick();
    EXPECT_TRUE(fenster->defaultCB->isChecked());
    EXPECT_FALSE(fenster->Button3->isEnabled());
    EXPECT_EQ(fenster->ComboBox1->currentText().toStdString(), "192.168.1.5");
    fenster->OKClick();
    ASSERT_TRUE(Pumpen([&] { return fenster.isNull(); }));
    EXPECT_EQ(werte("AdapterIP"), "");
    EXPECT_EQ(optionen("AdapterIP"), "weg");
    EXPECT_EQ(optionen("Default"), "1");

    // A single adapter is told; without any, OK says so.
    fenster = new TLANAdapterForm(f, {"192.168.1.5"});
    fenster->show();
    EXPECT_TRUE(BoxGezeigt("Dein Windows findet nur einen LAN Adapter."));
    fenster->close();
    ASSERT_TRUE(Pumpen([&] { return fenster.isNull(); }));
    fenster = new TLANAdapterForm(f, {});
    fenster->show();
    fenster->OKClick();
    EXPECT_TRUE(BoxGezeigt("kvOnline hat keinen Adapter gefunden."));
    fenster->close();
    ASSERT_TRUE(Pumpen([&] { return fenster.isNull(); }));
}

TEST_F(KvZusatz, DiagnosticFilesKeepTheirFormats) {
    WerteSetzen("Einstellungen", "Debug", "1");
    WerteSetzen("BenutzerIn", "Name", "Anna B.");
    WerteSetzen("Einstellungen", "InfoWebSeite", "0");
    UhrSetzen();
    MitStandInVerbinden();
    TkvOnlineForm& f = *P->Form;
    // The debug mode reaches the game program after its hello; its lines come back into kvass.txt.
    Duzo.Senden(224, "Hallo&");
    ASSERT_TRUE(Pumpen([&] { return Duzo.Gefunden(249, "Debug&1") != nullptr; }));
    Duzo.Senden(250, "D&erste Zeile");
    Duzo.Senden(250, "D&zweite Zeile");
    ASSERT_TRUE(Pumpen([&] { return f.DebugSpeicher.find("zweite Zeile") != std::string::npos; }));
    const std::string debug = KvDateiLesen(Daten() + "debug/kvass.txt");
    EXPECT_EQ(debug.rfind("Duzo Build ", 0), 0u);
    // One time prefix (minutes:seconds,milliseconds) for lines of the same moment.
    EXPECT_NE(debug.find("\r\n00:00,000 erste Zeile\r\nzweite Zeile\r\n"), std::string::npos);

    // Frame errors: a counter past 1000000 starts at 0.
    f.DatenstromFehlerZaehlen("Beat", 3);
    f.DatenstromFehlerZaehlen("Beat", 3);
    const std::string dserr = Daten() + "tempFiles/Verbindungen/dserr.txt";
    EXPECT_EQ(common::TMeinIniFile(dserr).ReadInteger("Beat", "3", 0), 2);
    {
        common::TMeinIniFile ini(dserr);
        ini.WriteInteger("Beat", "3", 1000000);
        ini.UpdateFile();
    }
    f.DatenstromFehlerZaehlen("Beat", 3);
    common::TMeinIniFile ini(dserr);
    EXPECT_EQ(ini.ReadInteger("Beat", "3", -1), 0);
    EXPECT_EQ(ini.ReadString("Beat", "D3", ""), "09.12.2025 01:00:00");
    EXPECT_EQ(ini.ReadString("LastError", "Time", ""), "09.12.2025 01:00:00");
    f.DatenstromFehlerZaehlen("", 3);

    // The game's file word: a file of the data folder to the own name lands in tempFiles/ADMIN, one
    // outside is refused.
    std::ofstream(Daten() + "verbinfo.txt") << "Bericht";
    const std::string eigene = Daten() + "verbinfo.txt";
    Duzo.Senden(250, "SENDEDATEI&Anna B.&" + std::to_string(eigene.size()) + "&" + eigene);
    Duzo.Senden(250, "SENDEDATEI&Anna B.&11&/etc/passwd");
    ASSERT_TRUE(Pumpen([&] {
        return f.Protokoll.ProtokollSpeicher.find("SendeDieDatei verweigert: /etc/passwd") !=
               std::string::npos;
    }));
    EXPECT_EQ(KvDateiLesen(Daten() + "tempFiles/ADMIN/Anna32B46verbinfo.txt"), "Bericht");
    EXPECT_FALSE(fs::exists(Daten() + "tempFiles/ADMIN/Anna32B46passwd"));

    // The memory report at start.
    const std::string speicher = KvDateiLesen(Daten() + "memory.txt");
    EXPECT_EQ(speicher.rfind("HeapStatus\r\n", 0), 0u);
    EXPECT_NE(speicher.find("\r\n\r\nGlobalMemoryStatus\r\npercent of memory in use     "),
              std::string::npos);

    // The start copy of the protocol is named after the synchronised clock.
    f.SpeichereStartVerbProto("Start", 1);
    EXPECT_TRUE(fs::exists(Daten() + "Start/vprot20251209010000.txt"));
}

TEST_F(KvZusatz, ANetUpdatePackageIsPassedOnOnlyWhenApprovedOnThisPC) {
    WerteSetzen("Einstellungen", "InfoWebSeite", "0");
    MitStandInVerbinden();
    TkvOnlineForm& f = *P->Form;
    Duzo.Senden(250, "DUZO.EXE BUILD&1.2.3");
    ASSERT_TRUE(Pumpen([&] { return f.DuzoVersion == "1.2.3"; }));
    const std::string paket = f.NetUpdateDateiName();
    EXPECT_EQ(paket, Daten() + "netupdate/kv123.upd");
    fs::create_directories(Daten() + "netupdate");
    std::ofstream(paket, std::ios::binary) << "Update-32 Inhalt";
    const std::string freigabe = Daten() + "netupdate/kv123.up_";

    // Without the second administrator right nobody is asked and nothing counts.
    EXPECT_EQ(f.NetUpdateFreigabe(paket), "");
    EXPECT_TRUE(Boxen->shown.empty());
    EXPECT_FALSE(fs::exists(freigabe));

    // The administrator approves: that call still says no, the next says yes.
    f.AdminFlagge[1] = true;
    Boxen->answers = {true};
    EXPECT_EQ(f.NetUpdateFreigabe(paket), "");
    EXPECT_TRUE(BoxGezeigt("Update-Datei " + paket + " erstellen?"));
    EXPECT_EQ(f.NetUpdateFreigabe(paket), "Y");
    EXPECT_EQ(common::TMeinIniFile(freigabe).ReadString(common::MD5VonText(common::GrossText(paket)),
                                                        common::MD5VonDatei(paket), ""),
              "Y");
    // The game's word that it has an update checks the approval.
    Duzo.Senden(250, "UPDATE VORHANDEN");
    ASSERT_TRUE(Pumpen(
        [&] { return f.Protokoll.ProtokollSpeicher.find("NetUpdate freigegeben") != std::string::npos; }));

    // A changed package is not approved any more; the same content under another path neither.
    f.AdminFlagge[1] = false;
    std::ofstream(paket, std::ios::binary | std::ios::app) << "geaendert";
    EXPECT_EQ(f.NetUpdateFreigabe(paket), "");
    const std::string anderswo = Daten() + "netupdate/kv124.upd";
    fs::copy_file(paket, anderswo);
    EXPECT_EQ(f.NetUpdateFreigabe(anderswo), "");
    EXPECT_EQ(f.NetUpdateFreigabe(Daten() + "netupdate/fehlt.upd"), "");
}

TEST_F(KvZusatz, DifferentBuildsOfTheTwoProgramsOfferARepairThatClosesTheClient) {
    DesktopStandIns();
    WerteSetzen("Einstellungen", "InfoWebSeite", "0");
    MitStandInVerbinden();
    TkvOnlineForm& f = *P->Form;
    Duzo.Senden(250, "DUZO.EXE BUILD&1.0.0.7");
    ASSERT_TRUE(Pumpen([&] { return f.DuzoVersion == "1.0.0.7"; }));
    // The log-in first offers the repair; Yes hands it to the game and the client closes.
    Boxen->answers = {true};
    f.AnmeldenClick();
    ASSERT_TRUE(Pumpen([&] { return Duzo.Gefunden(249, "SetupRepair") != nullptr; }));
    EXPECT_TRUE(f.VersionenUngleich);
    EXPECT_EQ(common::TMeinIniFile(Daten() + "werte.txt").ReadString("SetupRepair", " Builds", ""), "7-1");
    ASSERT_TRUE(Pumpen([&] { return Geschlossen(); }));
    EXPECT_NE(f.Protokoll.ProtokollSpeicher.find("SetupRepair gestartet => kvOnline beenden."),
              std::string::npos);
}

TEST_F(KvZusatz, ARepairTriedBeforeOpensTheHelpPageAndTheLogInGoesOn) {
    DesktopStandIns();
    WerteSetzen("Einstellungen", "InfoWebSeite", "0");
    WerteSetzen("SetupRepair", " Builds", "7-1");
    MitStandInVerbinden();
    TkvOnlineForm& f = *P->Form;
    Duzo.Senden(250, "DUZO.EXE BUILD&1.0.0.7");
    ASSERT_TRUE(Pumpen([&] { return f.DuzoVersion == "1.0.0.7"; }));
    // The same pair again: the repair failed; the help page opens instead, and the key goes.
    f.AnmeldenClick();
    ASSERT_TRUE(Pumpen([&] { return Aufgerufen("xdg-open").find("jassupdate.html") != std::string::npos; }));
    EXPECT_NE(f.Protokoll.ProtokollSpeicher.find("Setup bereits versucht - fehlgeschlagen"),
              std::string::npos);
    EXPECT_FALSE(common::TMeinIniFile(Daten() + "werte.txt").ValueExists("SetupRepair", " Builds"));
    // The log-in goes on: without a password of the service's form it stops there.
    ASSERT_TRUE(Pumpen([&] { return BoxGezeigt("Überprüfen Sie Name und Passwort."); }));
}

TEST_F(KvZusatz, TheRankingListsFromTheWebStopAfterTheFourthFailure) {
    TTestWebServer server;
    server.Setzen("/turnier/vov_ranglisten.htm", "<html>Ranglisten</html>");
    server.Setzen("/turnier/rang.htm", "<html>Rang</html>");
    server.Setzen("/turnier/VOV1.txt", "1;Anna;1200\r\n");
    WerteSetzen("Edition", "HauptServer", server.Adresse().substr(7));
    WerteSetzen("Einstellungen", "InfoWebSeite", "0");
    MitStandInVerbinden();
    TkvOnlineForm& f = *P->Form;
    // Without an attempt through the other players the web is not asked.
    f.LadeRanglistenAusWeb();
    EXPECT_TRUE(server.Anfragen().empty());

    // Online at a running table the web waits until the user is back in the room.
    f.SetzeOnlineState(TState::Online);
    f.Netz->EigeneNummer = 0;
    f.Netz->Spielerinnen[0].Name = "Anna";
    f.Netz->Spielerinnen[0].Status = kvonline::peer::TStatus::SpielLaeuft;
    P->Fenster->findChild<QAction*>("Ranglisten1")->trigger();
    ASSERT_TRUE(Pumpen([&] { return f.LadeRanglistenAusWebFlag; }));
    platform::ProcessMessages();
    EXPECT_TRUE(server.Anfragen().empty());
    EXPECT_FALSE(f.RanglistenWebGeladen);
    // A co-player's change does not start it; the own return to waiting does.
    f.Netz->SetzeStatusVon(3, kvonline::peer::TStatus::Warten, 0);
    platform::ProcessMessages();
    EXPECT_TRUE(server.Anfragen().empty());
    f.Netz->SetzeStatusVon(0, kvonline::peer::TStatus::Warten, 0);
    ASSERT_TRUE(Pumpen([&] { return server.Anfragen("/turnier/VOV6.txt").size() == 1; }));
    EXPECT_FALSE(f.LadeRanglistenAusWebFlag);
    platform::ProcessMessages();
    platform::ProcessMessages();
    EXPECT_EQ(KvDateiLesen(Daten() + "top/vov_ranglisten.htm"), "<html>Ranglisten</html>");
    EXPECT_EQ(KvDateiLesen(Daten() + "top/rang.htm"), "<html>Rang</html>");
    EXPECT_EQ(KvDateiLesen(Daten() + "tempFiles/KV1.txt"), "1;Anna;1200\r\n");
    EXPECT_EQ(KvDateiLesen(Daten() + "top/vov1.txt"), "1;Anna;1200\r\n");
    // The lists come through the scratch file; the failed ones below leave it as it was.
    EXPECT_EQ(KvDateiLesen(Daten() + "tempFiles/KVTemp.txt"), "1;Anna;1200\r\n");
    // Each downloaded copy keeps its origin record, so that other players may be served from it.
    EXPECT_EQ(KvDateiLesen(Daten() + "tempFiles/vov1.txtDN"), common::MD5VonText("1;Anna;1200\r\n") + "\r\n");
    // 26, 2, 4 and 6 fail: the chain ends there.
    for (const char* t : {"26", "2", "4"})
        EXPECT_EQ(server.Anfragen(std::string("/turnier/VOV") + t + ".txt").size(), 1u) << t;
    EXPECT_TRUE(server.Anfragen("/turnier/VOV9.txt").empty());
    EXPECT_FALSE(fs::exists(Daten() + "top/VOV_Champions.txt"));
    // A second call in the same session does nothing.
    const std::size_t anfragen = server.Anfragen().size();
    f.LadeRanglistenAusWeb();
    platform::ProcessMessages();
    EXPECT_EQ(server.Anfragen().size(), anfragen);
}

// A downloaded update package of the game's version is announced in the room chat when the own
// status changes, at most every 45 minutes, and only for a real package while a newer build exists.
TEST_F(KvZusatz, AWaitingUpdatePackageIsAnnouncedAtMostEveryFortyFiveMinutes) {
    UhrSetzen();
    MitStandInVerbinden();
    TkvOnlineForm& f = *P->Form;
    f.EigenerBuild = 3100;
    f.DuzoVersion = "7.3.100";
    f.Netz->EigeneNummer = 0;
    f.Netz->Spielerinnen[0].Name = "Anna";
    const auto hinweise = [&] {
        std::size_t n = 0;
        for (std::size_t p = 0;
             (p = f.Protokoll.ProtokollSpeicher.find("Updateinfo: Dein", p)) != std::string::npos; ++p)
            ++n;
        return n;
    };
    auto statusWechsel = [&] {
        const auto s = f.Netz->Spielerinnen[0].Status == kvonline::peer::TStatus::Warten
                           ? kvonline::peer::TStatus::OffenesSpiel
                           : kvonline::peer::TStatus::Warten;
        f.Netz->SetzeStatusVon(0, s, 0);
    };
    fs::create_directories(Daten() + "netupdate");
    std::ofstream(Daten() + "voraussetzung.txt") << "[Version]\r\nMaxBuild=3200\r\n";
    // Not a package: nothing.
    std::ofstream(Daten() + "netupdate/kv73100.upd") << "Update-16 kaputt";
    statusWechsel();
    EXPECT_EQ(hinweise(), 0u);
    std::ofstream(Daten() + "netupdate/kv73100.upd") << "Update-32 Inhalt";
    statusWechsel();
    EXPECT_EQ(hinweise(), 1u);
    EXPECT_NE(f.Protokoll.ProtokollSpeicher.find("\"Hilfe -> Download Update\""), std::string::npos);
    Ms += 2'699'000;
    statusWechsel();
    EXPECT_EQ(hinweise(), 1u);
    Ms += 1'000;
    statusWechsel();
    EXPECT_EQ(hinweise(), 2u);
    // The own build is the newest: no notice.
    f.EigenerBuild = 3200;
    Ms += 2'700'000;
    statusWechsel();
    EXPECT_EQ(hinweise(), 2u);
}

// Before the log-in: a problem reported in the game program offers the update once (the report's
// date goes either way); sent error reports offer it once per new count, and only while a newer
// build is out.
TEST_F(KvZusatz, TheLogInOffersAnUpdateOncePerReportedProblemAndPerNewErrorReports) {
    WerteSetzen("Einstellungen", "InfoWebSeite", "0");
    MitStandInVerbinden();
    TkvOnlineForm& f = *P->Form;
    f.EigenerName = "Anna";
    f.EigenerBuild = 3100;
    f.OKBuild = 3200;
    const auto boxen = [&](const std::string& teil) {
        return std::count_if(Boxen->shown.begin(), Boxen->shown.end(),
                             [&](const auto& b) { return b.text.find(teil) != std::string::npos; });
    };
    f.Werte->WriteDateTime("TechProb", "D", 46000.5);
    Boxen->answers = {true};
    f.AnmeldenClick();
    ASSERT_TRUE(Pumpen([&] { return Duzo.Gefunden(249, "DOWNLOAD UPDATE") != nullptr; }));
    EXPECT_EQ(boxen("Hallo Anna,\nDu hast am 09.12.2025 (UTC) ein Problem"), 1);
    EXPECT_FALSE(f.Werte->ValueExists("TechProb", "D"));
    const auto anmeldungen = [&] {
        std::size_t n = 0;
        for (auto p = f.Protokoll.ProtokollSpeicher.find("JetztAnmelden BEGIN"); p != std::string::npos;
             p = f.Protokoll.ProtokollSpeicher.find("JetztAnmelden BEGIN", p + 1))
            ++n;
        return n;
    };
    Pumpen([&] { return platform::PendingMessages() == 0; });
    EXPECT_EQ(anmeldungen(), 0u);

    // Two error reports since the last offer: asked once; No goes on to the log-in.
    f.Werte->WriteInteger("kvOnlineExceptions", "FeedBack", 2);
    Boxen->answers = {false};
    f.AnmeldenClick();
    EXPECT_EQ(boxen("hat ein Problem entdeckt"), 1);
    EXPECT_EQ(f.Werte->ReadInteger("kvOnlineExceptions", "lFU", 0), 2);
    ASSERT_TRUE(Pumpen([&] { return anmeldungen() == 1; }));
    f.AnmeldenClick();
    EXPECT_EQ(boxen("hat ein Problem entdeckt"), 1);

    // A new report while the own build is the newest: nothing is offered.
    f.Werte->WriteInteger("DuzoExceptions", "FeedBack", 1);
    f.EigenerBuild = 3200;
    f.AnmeldenClick();
    EXPECT_EQ(boxen("hat ein Problem entdeckt"), 1);
    EXPECT_NE(f.Protokoll.ProtokollSpeicher.find("Kein Update vorhanden."), std::string::npos);
}
