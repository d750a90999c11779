// Four game programs built as main() builds them, each with its own data folder, set up as one
// online table: by hand through the connection wizard, and by each program's own stand-in online
// client on its local link (the organiser's page and the clients' page driven by its commands).
// At the table the chat window shows the co-players' lines, a vote removes a seat and the
// organiser's abort of a tournament game is recorded.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>
#include <filesystem>

#include "common/dateiersetzen.h"
#include "common/inidatei.h"
#include "common/onlinerahmen.h"
#include "duzo/network/onlinelink.h"
#include "duzo/shell/chatfenster.h"
#include "duzo/shell/onlinetisch.h"
#include "duzo/shell/programmdatendienste.h"
#include "duzo/shell/spielausschlussfenster.h"
#include "duzo/shell/tabbruchform.h"
#include "duzo/shell/verbindungsfenster.h"
#include "tests/duzo/network/onlineclient_standin.h"
#include "tests/duzo/shell/bildschirmbild.h"
#include "tests/duzo/shell/ganzprogramm_netzspiel_testhilfe.h"
#include "tests/duzo/shell/onlinetisch_probe.h"

using namespace duzo::shell;
using duzo::shell::testhilfe::GanzprogrammNetzSpiel;

namespace {

const char* const kNamen[4] = {"Anna", "Beat", "Carla", "Dora"};

class GanzprogrammOnlineTischVier : public GanzprogrammNetzSpiel {
  protected:
    void SetUp() override {
        GanzprogrammNetzSpiel::SetUp();
        Boxen = std::make_shared<ScriptedMessageBoxes>();
        setMessageBoxHandler(Boxen);
        // The wizard stays open as a user leaves it; other dialogs are answered.
        auto dialoge = std::make_shared<platform::ScriptedDialogs>();
        dialoge->answer = [](QDialog& d) {
            if (d.objectName() != "Verbindung") d.accept();
        };
        platform::setDialogHandler(dialoge);
    }
    TVerbindung* Assistent(int k) { return Netz(k).Assistent(); }
    TOnlineTisch& O(int k) { return Spieler[k].P->Form->OnlineTisch(); }
    bool AlleVerbunden() {
        for (int k = 0; k < 4; ++k)
            if (!Link(k).AlleVerbunden) return false;
        return true;
    }
    // Programs 1 up to `bis` (not included) got the organiser's message 29: its line is closed.
    bool OrganisatorGeschlossen(int bis) {
        for (int k = 1; k < bis; ++k) {
            const auto& z = Netz(k).TischNetz().Zugestellt;
            if (std::none_of(z.begin(), z.end(),
                             [](const std::string& m) { return m.rfind("1:29:", 0) == 0; }))
                return false;
        }
        return true;
    }
    // The online clients deliver the table chat's lines to the player they name.
    void ChatZustellen() {
        for (int k = 0; k < 4; ++k) {
            for (std::size_t i = Zugestellt[k]; i < Clients[k].Empfangen.size(); ++i) {
                const auto& r = Clients[k].Empfangen[i];
                if (r.befehl != 250 || r.text.rfind("TAVOLINACHAT&", 0) != 0) continue;
                const auto f = common::RahmenFelder(r.text);
                for (int z = 0; z < 4; ++z)
                    if (f.size() > 3 && f[2] == kNamen[z])
                        Clients[z].Senden(249, "CHAT&" + f[1] + "&" + f[3]);
            }
            Zugestellt[k] = Clients[k].Empfangen.size();
        }
    }
    static void Bild(QWidget& w, const std::string& name, QWidget* darunter = nullptr) {
        testhilfe::FensterBild(w, name, darunter);
    }

    std::shared_ptr<ScriptedMessageBoxes> Boxen;
    std::size_t Zugestellt[4] = {0, 0, 0, 0};
};

TEST_F(GanzprogrammOnlineTischVier, ATableIsSetUpByHandThroughTheWizard) {
    for (int k = 0; k < 4; ++k) Spieler[k].P->TischFenster->MenuBefehl("Verbinden2");
    ASSERT_TRUE(Bis([&] {
        for (int k = 0; k < 4; ++k)
            if (!Assistent(k) || !Assistent(k)->isVisible()) return false;
        return true;
    }));
    // The organiser: the information page first, the main window waits behind the wizard.
    TVerbindung& org = *Assistent(0);
    EXPECT_EQ(org.windowTitle().toStdString(), "Verbindung mit dem Internet");
    EXPECT_EQ(org.Seite(), TVerbindung::TabSheet1);
    EXPECT_FALSE(Spieler[0].P->Fenster->isVisible());
    EXPECT_NE(org.Memo1->toPlainText().toStdString().find("wählt \"Als Server verbinden\""),
              std::string::npos);
    Bild(org, "verbindung_information");
    org.PageControl1->setCurrentIndex(TVerbindung::TabSheet2);
    Bild(org, "verbindung_server");
    const std::string port = org.Edit10->text().toStdString();
    ASSERT_FALSE(port.empty());
    org.Button2->click();
    // The typed port differs from the one first listened on (the base port 0): it is listened on.
    EXPECT_EQ(Link(0).GewaehlterPort, port);
    EXPECT_EQ(Link(0).ListenPortText, port);
    EXPECT_EQ(org.Seite(), TVerbindung::TabSheet4);
    EXPECT_FALSE(org.PageControl1->isTabVisible(TVerbindung::TabSheet2));
    org.UpDown1->setValue(3);
    EXPECT_EQ(org.Edit2->text().toStdString(), "  3");
    org.Edit8->setText("Anna");
    Bild(org, "verbindung_anzahl");
    org.Button5->click();
    EXPECT_EQ(org.Seite(), TVerbindung::TabSheet5);
    EXPECT_EQ(Link(0).AnzahlMitspieler, 3);
    EXPECT_EQ(Link(0).SitzNamen[1], "Anna");

    // A client without a name is told so; then it connects.
    for (int k = 1; k < 4; ++k) {
        if (k == 3) {
            // Dora types and closes the wizard before she is linked: a notice, and it is freed; her
            // fields are kept and come back with the next wizard.
            TVerbindung& w = *Assistent(k);
            w.Edit5->setText("127.0.0.1");
            w.Edit6->setText(kNamen[k]);
            w.close();
            EXPECT_EQ(Boxen->shown.back().text,
                      "Es wurde nicht zu allen Spielern eine Verbindung hergestellt.");
            EXPECT_EQ(Tisch(k).StatusBox, "Internet-Verbindungen abgebrochen.");
            EXPECT_EQ(Assistent(k), nullptr);
            EXPECT_FALSE(Link(k).NetzSpielAktiv);
            EXPECT_TRUE(Spieler[k].P->Fenster->isVisible());
            Spieler[k].P->TischFenster->MenuBefehl("Verbinden2");
            ASSERT_TRUE(Bis([&] { return Assistent(k) && Assistent(k)->isVisible(); }));
            EXPECT_EQ(Assistent(k)->Edit6->text().toStdString(), kNamen[k]);
            EXPECT_EQ(Assistent(k)->Edit5->text().toStdString(), "127.0.0.1");
        }
        TVerbindung& w = *Assistent(k);
        w.PageControl1->setCurrentIndex(TVerbindung::TabSheet3);
        w.Edit5->setText("127.0.0.1");
        w.Edit9->setText(QString::fromStdString(port));
        if (k == 1) {
            w.Edit6->clear();
            w.Button4->click();
            EXPECT_EQ(Boxen->shown.back().text, "Sie müssen Ihren Namen eingeben.");
            EXPECT_EQ(Link(k).VerbindungsRolle, 2);
            Bild(w, "verbindung_client");
        }
        w.Edit6->setText(kNamen[k]);
        w.Button4->click();
        EXPECT_FALSE(w.Button4->isEnabled());
        ASSERT_TRUE(Bis([&] { return Link(k).EigenerSitz != 0; })) << k;
    }
    ASSERT_TRUE(Bis([&] { return AlleVerbunden(); }));
    // The wizards close (and stay while the table is linked), the main windows come back, the
    // organiser's waiting page names its players; the chat windows open.
    ASSERT_TRUE(Bis([&] { return !org.isVisible(); }));
    EXPECT_EQ(org.Edit3->text().toStdString(), "3");
    EXPECT_TRUE(Bis([&] { return org.Edit4->text().toStdString().find("Carla") != std::string::npos; }))
        << org.Edit4->text().toStdString() << "|" << Link(0).SitzNamen[2] << "|" << Link(0).SitzNamen[3]
        << "|" << int(Link(0).SitzVerbunden[2]);
    for (int k = 0; k < 4; ++k) {
        EXPECT_NE(Assistent(k), nullptr);
        EXPECT_TRUE(Spieler[k].P->Fenster->isVisible()) << k;
        EXPECT_TRUE(O(k).IstChatFensterDa()) << k;
    }

    // Without an online client "Verbindung abbrechen" asks first; No keeps the table.
    Boxen->answers = {false};
    Spieler[0].P->TischFenster->MenuBefehl("Verbindungabbrechen1");
    EXPECT_EQ(Boxen->shown.back().text, "Sollen alle Verbindungen geschlossen werden?");
    EXPECT_TRUE(Link(0).IstNetzSpiel());
    Boxen->answers = {true};
    Spieler[0].P->TischFenster->MenuBefehl("Verbindungabbrechen1");
    EXPECT_FALSE(Link(0).IstNetzSpiel());
    // The others learn that the organiser's line is closed (message 29).
    EXPECT_TRUE(Bis([&] { return OrganisatorGeschlossen(4); }));
}

TEST_F(GanzprogrammOnlineTischVier, AnOnlineTableWithChatAVoteAndAnAbort) {
    MitOnlineClientsStarten();
    // The organiser's role: a tournament game; its wizard opens on the organiser's page only.
    Clients[0].Senden(200, "Anna&1&4");
    ASSERT_TRUE(Bis([&] { return Clients[0].Gefunden(201, "") != nullptr; }));
    TVerbindung& org = *Assistent(0);
    EXPECT_FALSE(org.isVisible());
    EXPECT_FALSE(org.PageControl1->isTabVisible(TVerbindung::TabSheet1));
    EXPECT_FALSE(org.PageControl1->isTabVisible(TVerbindung::TabSheet3));
    EXPECT_EQ(org.Seite(), TVerbindung::TabSheet2);
    const std::string port = common::RahmenFelder(Clients[0].Gefunden(201, "")->text)[0];
    EXPECT_EQ(port, Link(0).ListenPortText);
    // 203: the counter, the pages pressed on to the waiting page, and 204 back.
    Clients[0].Senden(203, "3&Anna-1");
    ASSERT_TRUE(Bis([&] { return Clients[0].Gefunden(204, "") != nullptr; }));
    EXPECT_EQ(org.Seite(), TVerbindung::TabSheet5);
    EXPECT_EQ(org.UpDown1->value(), 3);
    EXPECT_EQ(org.Edit8->text().toStdString(), "Anna");
    EXPECT_EQ(O(0).OnlineSpielKennung, "Anna-1");
    EXPECT_EQ(Link(0).AnzahlMitspieler, 3);
    org.show();
    Bild(org, "verbindung_server_warten");
    org.hide();
    // The clients: 202, the client page tells 214, and 205 connects.
    for (int k = 1; k < 4; ++k) {
        Clients[k].Senden(202, "127.0.0.1&" + port + "&" + kNamen[k] + "&127.0.0.1&Anna-1");
        ASSERT_TRUE(Bis([&] { return Clients[k].Gefunden(214, "") != nullptr; })) << k;
        TVerbindung& w = *Assistent(k);
        EXPECT_EQ(w.Seite(), TVerbindung::TabSheet3);
        EXPECT_FALSE(w.PageControl1->isTabVisible(TVerbindung::TabSheet2));
        Clients[k].Senden(205, "");
        ASSERT_TRUE(Bis([&] { return Link(k).EigenerSitz != 0; })) << k;
        EXPECT_EQ(w.Edit6->text().toStdString(), kNamen[k]);
    }
    ASSERT_TRUE(Bis([&] { return AlleVerbunden() && Clients[0].Gefunden(207, "") != nullptr; }));
    // A line the organiser cannot reach: before the game starts it asks its online client once
    // to carry the table as virtual server; a client does not ask.
    Netz(0).TischNetz().VServerNeustartAnfragen("Leitung 3");
    Netz(0).TischNetz().VServerNeustartAnfragen("Leitung 4");
    Netz(1).TischNetz().VServerNeustartAnfragen("Leitung 1");
    ASSERT_TRUE(Bis([&] { return Clients[0].Gefunden(250, "VServerRestart&") != nullptr; }));
    EXPECT_EQ(Clients[0].Gefunden(250, "VServerRestart&")->text, "VServerRestart&Leitung 3");
    EXPECT_EQ(std::count_if(
                  Clients[0].Empfangen.begin(), Clients[0].Empfangen.end(),
                  [](const auto& r) { return r.befehl == 250 && r.text.rfind("VServerRestart&", 0) == 0; }),
              1);
    // Another player's reset reaches Beat through the online clients: Beat's stream starts again,
    // and the request does not go round the table once more.
    const auto resets = [&] {
        int n = 0;
        for (const auto& r : Clients[1].Empfangen)
            n += r.befehl == 250 && r.text == "RESET KVONLINE VERBINDUNG";
        return n;
    };
    const int resetsVorher = resets();
    Clients[1].Senden(249, "RESET KVONLINE VERBINDUNG");
    Clients[1].Senden(249, "KVPING&4711");
    ASSERT_TRUE(Bis([&] { return Clients[1].Gefunden(250, "KVPONG&4711") != nullptr; }));
    EXPECT_EQ(resets(), resetsVorher);
    EXPECT_EQ(Clients[1].Gefunden(250, "VServerRestart&"), nullptr);

    // Chat: the organiser's window shows its three co-players' lines.
    ASSERT_TRUE(Bis([&] { return O(0).IstChatFensterDa() && O(1).IstChatFensterDa(); }));
    for (int k = 1; k < 4; ++k) {
        TkvChatForm& chat = *O(k).ChatFenster();
        chat.Memo2->setPlainText(QString::fromStdString(std::string("Hoi zäme, ") + kNamen[k] + "\n"));
        chat.EingabeSenden();
    }
    ASSERT_TRUE(Bis([&] {
        return Clients[1].Gefunden(250, "TAVOLINACHAT&") && Clients[2].Gefunden(250, "TAVOLINACHAT&") &&
               Clients[3].Gefunden(250, "TAVOLINACHAT&");
    }));
    ChatZustellen();
    TkvChatForm& chat0 = *O(0).ChatFenster();
    ASSERT_TRUE(Bis([&] { return chat0.Ausgabe.find("Dora: Hoi zäme, Dora") != std::string::npos; }))
        << chat0.Ausgabe << "#" << [&] {
               std::string t;
               for (int k = 0; k < 4; ++k)
                   for (const auto& r : Clients[k].Empfangen)
                       if (r.befehl == 250 || r.befehl == 249)
                           t += std::to_string(k) + ":" + r.text.substr(0, 60) + "\n";
               return t;
           }();
    for (int k = 1; k < 4; ++k)
        EXPECT_NE(chat0.Ausgabe.find(std::string(kNamen[k]) + ": Hoi zäme, " + kNamen[k]), std::string::npos);
    EXPECT_NE(O(1).ChatFenster()->Ausgabe.find("Carla: Hoi zäme, Carla"), std::string::npos);
    Bild(chat0, "chat_drei_mitspieler", Spieler[0].P->Fenster.get());

    // A vote: the organiser wants Dora off the table; Beat and Carla agree in their vote windows.
    int doraPosition = 0;
    for (int p = 2; p <= 4; ++p)
        if (Link(0).PositionSitz[p] == Link(3).EigenerSitz) doraPosition = p;
    ASSERT_NE(doraPosition, 0);
    Boxen->answers = {true, true};
    const char* eintrag[] = {"", "", "SollSpieltischverlassenA1", "SollSpieltischverlassenB1",
                             "SollSpieltischverlassenC1"};
    Spieler[0].P->TischFenster->MenuBefehl(eintrag[doraPosition]);
    for (int k = 1; k <= 2; ++k) {
        ASSERT_TRUE(Bis([&] { return O(k).AusschlussFenster() != nullptr; })) << k;
        TSpielAusschluss& w = *O(k).AusschlussFenster();
        EXPECT_NE(w.Memo1->toPlainText().toStdString().find("den Ausschluss von Dora"), std::string::npos);
        EXPECT_EQ(O(k).AnzahlImmerObenFenster(), 2);
        Bild(w, "ausschluss_" + std::string(kNamen[k]), Spieler[k].P->Fenster.get());
        w.RadioButton1->setChecked(true);
        w.Button1->click();
    }
    EXPECT_EQ(O(3).AusschlussFenster(), nullptr);
    // The organiser, who counts the votes, asks its online client to take the player off the table.
    ASSERT_TRUE(Bis([&] { return Clients[0].Gefunden(250, "VERLASSEDASSPIEL&") != nullptr; }));
    EXPECT_EQ(Clients[0].Gefunden(250, "VERLASSEDASSPIEL&")->text,
              "VERLASSEDASSPIEL&" + Tisch(0).Namen().SitzName(doraPosition));

    // The organiser leaves the announced tournament game through the abort dialog.
    // The start reached both web servers, the result did not: the check proper runs.
    const std::string code = "20260314-101500-Anna";
    Spieler[0].P->Form->Ablaufcode.SpielCode = code;
    auto& posten = dynamic_cast<TProgrammDatenDienste&>(Spieler[0].P->Form->Daten).Posten();
    posten.turnierspielgemeldet = posten.ServerZuletztGemeldet[1] = posten.ServerZuletztGemeldet[2] = code;
    Spieler[0].P->TischFenster->MenuBefehl("Verbindungabbrechen1");
    // The lines decide (how good they are depends on the machine): a refusal says why, an
    // allowed abort names who caused it; either way the dialog asks.
    Tabbruchform* dlg = TOnlineTischProbe::AbbruchDialog(O(0));
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle().toStdString(), "Turnier - Spielabbruch");
    // The message reads in the chat history's font of the settings.
    EXPECT_EQ(dlg->Memo->font().family().toStdString(), "Arial");
    EXPECT_EQ(dlg->Memo->font().pixelSize(), 18);
    const network::TSpielAbbruch& pruefung = O(0).Abbruch();
    EXPECT_FALSE(pruefung.Erlaubt ? pruefung.AbbruchDurch.empty() : pruefung.AbbruchGrund.empty());
    EXPECT_TRUE(Bis([&] { return Clients[0].Gefunden(250, "SpielerImWartenFrage&") != nullptr; }));
    Bild(*dlg, "abbruch");
    // The buttons come after their pause; without a choice nothing happens.
    dlg->UhrAbgelaufen();
    Bild(*dlg, "abbruch_knoepfe");
    Boxen->shown.clear();
    dlg->SpielAbbrechen->click();
    EXPECT_NE(TOnlineTischProbe::AbbruchDialog(O(0)), nullptr);
    ASSERT_FALSE(Boxen->shown.empty());
    EXPECT_NE(Boxen->shown.back().text.find("Du musst eine Auswahl treffen."), std::string::npos);
    // "nicht werten"; the player does not go on and leaves for good. A line trouble timed for
    // this game points him to "OK", the way by the rules.
    O(0).Abbruch().StoerungSeit = Spieler[0].P->Form->Dienste.JetztUTC();
    O(0).Abbruch().StoerungSpielCode = code;
    dlg->Wahl[4]->setChecked(true);
    Boxen->answers = {false, true};
    Boxen->shown.clear();
    dlg->SpielAbbrechen->click();
    ASSERT_FALSE(Boxen->shown.empty());
    EXPECT_NE(
        Boxen->shown.front().text.find(
            "Falls du das Spiel gemäss Turnierspielregeln abbrechen willst, dann drücke den Button \"OK\"."),
        std::string::npos);
    EXPECT_EQ(TOnlineTischProbe::AbbruchDialog(O(0)), nullptr);
    EXPECT_TRUE(O(0).Abbruch().SpielVerlassenGedrueckt);
    EXPECT_TRUE(O(0).Abbruch().AbbruchGemeldet);
    const std::string daten0 = Spieler[0].P->Form->DatenVerzeichnis;
    common::TIniDatei satz(daten0 + "kvOnline/tempFiles/abbruch202603.txt");
    EXPECT_TRUE(satz.SectionExists(code));
    // The user's opinion and the abort report wait for both web servers.
    for (const char* q : {"nachposten1.txt", "nachposten2.txt"}) {
        const std::string text = common::DateiLesen(daten0 + q).value_or("");
        EXPECT_NE(text.find("task=UserMeinung&abbname=&niemand=1"), std::string::npos) << q;
        EXPECT_NE(text.find("task=abbruch&tc=20260314%2D101500%2DAnna"), std::string::npos) << q;
    }
    EXPECT_TRUE(Bis([&] { return Clients[0].Gefunden(250, "Spielabbruch&") != nullptr; }));
    // The others learn that the organiser's line is closed (message 29).
    EXPECT_TRUE(Bis([&] { return OrganisatorGeschlossen(3); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
