// The update download window as the user meets it: opened from the help menu, "Download Update"
// fetches the version package from a loopback update server with the publisher's own key pair,
// and only a package whose signature and size hold is left for the installer.

#include <sodium.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSessionManager>
#include <QTimer>

#include <fstream>
#include <sstream>

#include "duzo/shell/programmupdatedienste.h"
#include "duzo/shell/updateform.h"
#include "duzo/shell/updateuebergabe.h"
#include "tests/duzo/shell/ganzprogramm_testhilfe.h"
#include "tests/platform/webserver_testhilfe.h"

namespace {

using duzo::shell::Tupdateform;

class GanzprogrammUpdatefenster : public TGanzesProgrammBasis {
  protected:
    void SetUp() override {
        TGanzesProgrammBasis::SetUp();
        ASSERT_GE(sodium_init(), 0);
        crypto_sign_keypair(Oeffentlich, Geheim);
        char hex[2 * crypto_sign_PUBLICKEYBYTES + 1];
        sodium_bin2hex(hex, sizeof hex, Oeffentlich, crypto_sign_PUBLICKEYBYTES);
        common::TMeinIniFile& o = *P->Form->OptionenIni;
        o.WriteString("Update", "Schluessel", hex);
        o.WriteString("WebServer", "Updateserver", Server.Adresse());
        auto& update = dynamic_cast<TProgrammUpdateDienste&>(P->Form->Update);
        update.ProgrammStarten = [this](const std::string& pfad) {
            Gestartet.push_back(pfad);
            return 0;
        };
        Paket = P->Form->ProgrammVersion;
        std::erase(Paket, '.');
        Paket = "kv" + Paket + ".upd";
        // The installer is fetched when the data folder lacks it.
        Signiert("/downloads/" + update.Uebergabe()->PatcherDateiName, "#!/bin/sh\n");
    }
    void Signiert(const std::string& pfad, const std::string& inhalt) {
        Server.Setzen(pfad, inhalt);
        Server.Setzen(pfad + ".sig", Signatur(inhalt));
    }
    std::string Signatur(const std::string& inhalt) const {
        unsigned char sig[crypto_sign_BYTES];
        crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(inhalt.data()),
                             inhalt.size(), Geheim);
        return std::string(reinterpret_cast<char*>(sig), crypto_sign_BYTES);
    }
    // The Hilfe menu as it opens.
    QAction* HilfeEintrag(const char* name) {
        auto* hilfe = P->TischFenster->menuBar()->findChild<QMenu*>("About1");
        if (!hilfe) return nullptr;
        emit hilfe->aboutToShow();
        return hilfe->findChild<QAction*>(name);
    }
    Tupdateform* Fenster() const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<Tupdateform*>(w); f && f->isVisible()) return f;
        return nullptr;
    }
    // "Download Update" in the help menu.
    Tupdateform* Oeffnen() {
        QAction* eintrag = HilfeEintrag("DownloadUpdate1");
        if (!eintrag || !eintrag->isVisible()) return nullptr;
        eintrag->trigger();
        Schritt();
        return Fenster();
    }
    std::string Text(const std::string& datei) const {
        std::ifstream ein(Daten + datei, std::ios::binary);
        std::stringstream s;
        s << ein.rdbuf();
        return s.str();
    }
    bool Gezeigt(const std::string& teil) const {
        for (const auto& b : Boxen->shown)
            if (b.text.find(teil) != std::string::npos) return true;
        return false;
    }

    unsigned char Oeffentlich[crypto_sign_PUBLICKEYBYTES], Geheim[crypto_sign_SECRETKEYBYTES];
    TTestWebServer Server;
    std::string Paket;
    std::vector<std::string> Gestartet;
};

TEST_F(GanzprogrammUpdatefenster, TheMenuOpensTheWindowAndItsButtonLeavesACheckedPackageForTheInstaller) {
    const std::string inhalt = "Update-32 Paket des Servers";
    Signiert("/updates/" + Paket, inhalt);
    Tupdateform* f = Oeffnen();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle().toStdString(), P->Form->Edition.Produktname() + " Update");
    EXPECT_EQ(f->Label1->text(), "Download File :");
    EXPECT_EQ(f->Button1->text(), "Download Update");
    EXPECT_EQ(f->Button2->text(), "Abbrechen / Cancel");
    EXPECT_EQ(f->Button3->text(), "Schliessen / Close");
    EXPECT_TRUE(f->Button1->isEnabled());
    EXPECT_FALSE(f->Button2->isEnabled());
    EXPECT_FALSE(f->Edit1->isVisible());
    EXPECT_TRUE(f->About1->isVisible());
    EXPECT_FALSE(f->ResetDownloads1->isVisible());
    EXPECT_TRUE(Server.Anfragen().empty());
    // A second "Download Update" finds the window open.
    HilfeEintrag("DownloadUpdate1")->trigger();
    Schritt();
    EXPECT_EQ(Fenster(), f);

    f->Button1->click();
    // The procedure has returned: the window shows its end and closes.
    EXPECT_EQ(f->ProgressBar1->value(), 100);
    const std::string log = f->Memo1->toPlainText().toStdString();
    EXPECT_NE(log.find("Download " + Server.Adresse() + "/updates/" + Paket), std::string::npos) << log;
    EXPECT_NE(log.find("File überprüft - i.O."), std::string::npos) << log;
    EXPECT_NE(log.find("Signatur geprüft - i.O."), std::string::npos) << log;
    for (int i = 0; i < 6; ++i) Schritt();
    EXPECT_EQ(Fenster(), nullptr);
    EXPECT_EQ(Text(Paket), inhalt);
    EXPECT_TRUE(Da("kvOnline/tempFiles/Updates/" + Paket));
    EXPECT_TRUE(Da(Paket.substr(0, Paket.size() - 1) + "_"));
    EXPECT_NE(Text("downloadproto.txt").find("Update Prozedur beendet."), std::string::npos);
    // The shown mode installs at once.
    EXPECT_NE(Text("update.txt").find(Paket), std::string::npos);
    EXPECT_EQ(Gestartet.size(), 1u);
}

// A refused download, a missing one, one of the wrong size and one whose signature does not hold:
// the window stays open with the reason in its log (never a success), and nothing is left for the
// installer.
TEST_F(GanzprogrammUpdatefenster, AFailedDownloadKeepsTheWindowOpenWithItsReasonAndLeavesNoPackage) {
    struct Fall {
        const char* name;
        TServerAntwort antwort;
        std::string imLog;
    };
    const Fall faelle[] = {
        {"refused", Antwort(TServerArt::Text, "verboten", 403), "Datei nicht gefunden. HTTP Fehler 403"},
        {"not found", Antwort(TServerArt::Text, "<html>nicht gefunden</html>", 404),
         "Datei nicht gefunden. HTTP Fehler 404"},
        {"no length", Antwort(TServerArt::OhneLaenge, "Update-32 ohne Laenge"),
         "File hat nicht korrekte Grösse - Erwartet : -1 Filegrösse 0"},
        {"wrong signature", Antwort(TServerArt::Text, "Update-32 gefaelscht"),
         "Die Signatur von " + Daten + Paket + " stimmt nicht."},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Server.Setzen("/updates/" + Paket, fall.antwort);
        Server.Setzen("/updates/" + Paket + ".sig", Signatur("Update-32 echt"));
        Tupdateform* f = Oeffnen();
        ASSERT_NE(f, nullptr);
        // No default.txt either: the setup offer is declined.
        Boxen->answers = {false};
        f->Button1->click();
        for (int i = 0; i < 4; ++i) Schritt();
        ASSERT_EQ(Fenster(), f);
        const std::string log = f->Memo1->toPlainText().toStdString();
        EXPECT_NE(log.find(fall.imLog), std::string::npos) << log;
        // From the package's download on, a status other than 200 is never a success.
        if (fall.antwort.Status != 200) {
            EXPECT_EQ(log.find("Download erfolgreich.", log.find("/updates/" + Paket)), std::string::npos)
                << log;
        }
        EXPECT_FALSE(Da(Paket));
        EXPECT_FALSE(P->Form->OptionenIni->SectionExists("UpdateBeiStart"));
        f->Button3->click();
        for (int i = 0; i < 3; ++i) Schritt();
        EXPECT_EQ(Fenster(), nullptr);
    }
    EXPECT_TRUE(Gezeigt("nicht vom Hersteller signiert"));
    EXPECT_TRUE(Gezeigt("keinen Kontakt zum Updateserver"));
    EXPECT_TRUE(Gestartet.empty());
}

// Closing the window while the server does not answer ends the request; the window stays until
// the user closes it again.
TEST_F(GanzprogrammUpdatefenster, ClosingDuringAHangingDownloadEndsTheRequestFirst) {
    Server.Setzen("/updates/" + Paket, Antwort(TServerArt::Haengen));
    Tupdateform* f = Oeffnen();
    ASSERT_NE(f, nullptr);
    Boxen->answers = {false};
    bool zuGeklickt = false;
    QTimer schliessen;
    QObject::connect(&schliessen, &QTimer::timeout, [&] {
        if (Server.Anfragen("/updates/" + Paket).empty()) return;
        schliessen.stop();
        EXPECT_TRUE(f->Button2->isEnabled());
        EXPECT_FALSE(f->Button1->isEnabled());
        f->close();
        zuGeklickt = true;
    });
    schliessen.start(0);
    f->Button1->click();
    ASSERT_TRUE(zuGeklickt);
    Schritt();
    ASSERT_EQ(Fenster(), f);
    EXPECT_TRUE(f->Button1->isEnabled());
    EXPECT_NE(f->Memo1->toPlainText().toStdString().find("Failed : 0"), std::string::npos);
    f->close();
    Schritt();
    EXPECT_EQ(Fenster(), nullptr);
}

// The background download shows no window; the checked package waits for the next start.
TEST_F(GanzprogrammUpdatefenster, TheBackgroundDownloadLeavesThePackageForTheNextStart) {
    Signiert("/updates/" + Paket, "Update-32 im Hintergrund");
    QAction* hintergrund = HilfeEintrag("DownloadUpdateimHintergrund1");
    ASSERT_NE(hintergrund, nullptr);
    hintergrund->trigger();
    for (int i = 0; i < 4; ++i) Schritt();
    EXPECT_EQ(Fenster(), nullptr);
    EXPECT_TRUE(Da(Paket));
    EXPECT_TRUE(P->Form->OptionenIni->ReadBool("AutoDownload", "Erfolg", false));
    EXPECT_EQ(P->Form->OptionenIni->ReadString("UpdateBeiStart", "UpdateDatei", ""), Daten + Paket);
    EXPECT_TRUE(Gestartet.empty());
}

// "About" starts the counters over; "Download File :" fetches the generic package after a yes.
TEST_F(GanzprogrammUpdatefenster, AboutResetsTheCountersAndTheLabelFetchesTheGenericPackage) {
    common::TMeinIniFile& o = *P->Form->OptionenIni;
    Server.Setzen("/updates/default.txt", "[Default]\r\nBuild=999999\r\n");
    Signiert("/updates/default.upd", "Update-32 generisch");
    Tupdateform* f = Oeffnen();
    ASSERT_NE(f, nullptr);
    o.WriteString("AutoDownload", "VonHandBuild", "812");
    o.WriteString("Downloads", "Anz", "3");
    f->About1->trigger();
    EXPECT_TRUE(Gezeigt("So können Sie updaten: Drücken Sie den Knopf \"Download Update\"."));
    EXPECT_FALSE(o.SectionExists("Downloads"));
    EXPECT_EQ(o.ReadString("AutoDownload", "VonHandBuild", ""), "");

    Boxen->answers = {true};
    QMouseEvent klick(QEvent::MouseButtonRelease, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(f->Label1, &klick);
    EXPECT_TRUE(Gezeigt("neu heruntergeladen werden?"));
    EXPECT_EQ(Text(Paket), "Update-32 generisch");
    // No copy of it is kept for the online client.
    EXPECT_FALSE(Da("kvOnline/tempFiles/Updates/" + Paket));
    EXPECT_EQ(o.ReadInteger("Downloads", "Anz", 0), 1);
    for (int i = 0; i < 3; ++i) Schritt();
    EXPECT_EQ(Fenster(), nullptr);
}

}  // namespace

// The end of the session reaches the open window as well as the main window: each reports it, the
// program counts both and stops its table; once the window has gone, only the main window hears it.
TEST_F(GanzprogrammUpdatefenster, TheOpenWindowReportsTheEndOfTheSessionAndLetsItEnd) {
    auto* sitzung = qApp->findChild<QSessionManager*>();
    ASSERT_NE(sitzung, nullptr);
    Tupdateform* f = Oeffnen();
    ASSERT_NE(f, nullptr);
    f->close();
    Schritt();
    ASSERT_EQ(Fenster(), nullptr);
    f = Oeffnen();
    ASSERT_NE(f, nullptr);

    emit qApp->commitDataRequest(*sitzung);
    EXPECT_EQ(P->Form->WindowsShutdownZaehler, 2);
    EXPECT_EQ(P->Form->Tisch.TischStatus, ProgrammSchliesst);
    EXPECT_TRUE(P->Form->SchliessenLaeuft);
    // The session may end: the window refused nothing and is still there to be closed.
    EXPECT_EQ(Fenster(), f);
    f->close();
    Schritt();
    EXPECT_EQ(Fenster(), nullptr);
    emit qApp->commitDataRequest(*sitzung);
    EXPECT_EQ(P->Form->WindowsShutdownZaehler, 3);
}
