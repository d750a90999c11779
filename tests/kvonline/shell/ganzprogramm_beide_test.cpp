// The online client and the game program, each built as its main() builds it in one temporary
// home (the client's data folder inside the game's, as on an installed machine), linked over the
// real local link on loopback with the one-time token. The client's start of the game program is
// a note of its command line and token; the test builds the game with them. The words of the
// lobby and the other players' online clients (not part of this link) are sent by the test from
// the client's own side, as the lobby would.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/anwendungsdatendir.h"
#include "common/meininifile.h"
#include "duzo/shell/chatfenster.h"
#include "duzo/shell/onlinetisch.h"
#include "duzo/shell/programmnetzdienste.h"
#include "duzo/shell/tabbruchform.h"
#include "duzo/shell/testspielfenster.h"
#include "duzo/shell/verbindungsfenster.h"
#include "kvonline/shell/kvonlinefenster.h"
#include "kvonline/shell/nichtdoppeltstarten.h"
#include "tests/duzo/shell/ganzprogramm_onlinelink_testhilfe.h"
#include "tests/duzo/shell/onlinetisch_probe.h"

namespace fs = std::filesystem;

namespace {

class GanzprogrammBeide : public TGanzprogrammOnlineBasis {
  protected:
    void TearDown() override {
        // The client goes first; the game notes its link closing.
        K.reset();
        platform::ProcessMessages();
        TGanzprogrammOnlineBasis::TearDown();
    }
    kvonline::shell::TkvOnlineForm& KF() { return *K->Form; }
    TProgrammNetzDienste& Netz() { return dynamic_cast<TProgrammNetzDienste&>(P->Form->Netz); }
    TOnlineTisch& O() { return P->Form->OnlineTisch(); }
    bool ImProtokoll(const std::string& teil) {
        return KF().Protokoll.ProtokollSpeicher.find(teil) != std::string::npos;
    }
    // What the client noted of a command from the game ("<<") or of its info channel (">>").
    bool VomSpiel(const std::string& teil) {
        return ImProtokoll("<< " + KF().Edition.Produktname + " " + teil);
    }
    bool InfoVomSpiel(const std::string& teil) {
        return ImProtokoll(">> " + KF().Edition.Produktname + " : " + teil);
    }
    // The menu "Internet-Duzo" as the user opens it: the entry's state.
    QAction* InternetMenu(const char* eintrag) {
        auto* menu = P->TischFenster->menuBar()->findChild<QMenu*>("DidoroziRava1");
        EXPECT_NE(menu, nullptr);
        if (menu) emit menu->aboutToShow();
        return P->TischFenster->Aktion(eintrag);
    }

    // The client first, as a user starts it; then the game with the command line and token the
    // client started it with.
    void BeideStarten() {
        P.reset();
        platform::ProcessMessages();
        const std::string duzoDatei = common::ProgrammDatei();
        common::AnwendungsDatenZuruecksetzen();
        common::ProgrammDateiSetzen(Ordner.Name() + "programm/kvOnline/kvOnline");
        const std::string kvDaten = common::AnwendungsDatenVerzeichnis();
        ASSERT_EQ(kvDaten, Daten + "kvOnline/");
        fs::create_directories(kvDaten);
        {
            common::TMeinIniFile werte(kvDaten + "werte.txt");
            werte.WriteString("VERBINDUNG", "BASISPORT", "0");
            // No internet: the start's info page fails at once at a closed local port.
            werte.WriteString("Edition", "HauptServer", "127.0.0.1:9");
            werte.UpdateFile();
        }
        const std::string notiz = Ordner.Name() + "gestartet.txt";
        {
            std::ofstream s(kvDaten + "duzo");
            s << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$DUZO_LINK_TOKEN\" \"$1\" > '" << notiz << ".tmp' && mv '"
              << notiz << ".tmp' '" << notiz << "'\n";
        }
        fs::permissions(kvDaten + "duzo", fs::perms::owner_all);
        ASSERT_EQ(KvEinzelstart.EinzelstartPruefen(common::ProgrammDatei()),
                  kvonline::shell::TEinzelstart::Weiter);
        K = std::make_unique<kvonline::shell::TkvOnlineProgramm>();
        kvonline::shell::ProgrammAufbauen(*K, {}, &KvEinzelstart);
        K->Fenster->show();
        ASSERT_TRUE(Pumpen([&] { return fs::exists(notiz); }));
        std::string token, parameter;
        {
            std::ifstream in(notiz);
            std::getline(in, token);
            std::getline(in, parameter);
        }
        ASSERT_EQ(parameter.rfind("/PORT:" + KF().DuzoLinkPort + "/ADDR:127.0.0.1", 0), 0u) << parameter;
        common::AnwendungsDatenZuruecksetzen();
        common::ProgrammDateiSetzen(duzoDatei);
        setenv(duzo::network::kLinkTokenVariable, token.c_str(), 1);
        MitKommandozeileStarten(parameter);
        ASSERT_EQ(P->Form->DatenVerzeichnis, Daten);
        // The game shows the token, the two greet each other; the game tells its folder.
        ASSERT_TRUE(Pumpen([&] {
            return KF().DuzoBegruesst && KF().ZugriffstestGelaufen && P->Form->Netz.IstOnlineVerbunden();
        }));
        EXPECT_EQ(KF().Abgewiesen, 0);
    }

    kvonline::shell::TNichtDoppeltStarten KvEinzelstart;
    std::unique_ptr<kvonline::shell::TkvOnlineProgramm> K;
};

// The organiser's role at an online table, the menu that follows it, chat both ways, and an abort
// each way: the user's own through the menu, and another player's that the client reports.
TEST_F(GanzprogrammBeide, TheClientHandsTheGameTheOrganisersRoleChatAndAbortsCrossBothWays) {
    BeideStarten();
    // Linked but at no table yet: "Online jassen" is hidden, leaving a table offered but off.
    EXPECT_FALSE(InternetMenu("ZavudorudeenkvOnline1")->isVisible());
    QAction* verlassen = InternetMenu("SollSpieltischverlassen1");
    EXPECT_TRUE(verlassen->isVisible());
    EXPECT_FALSE(verlassen->isEnabled());

    // The lobby makes the user organiser of tournament game 4: the game's wizard opens on the
    // organiser's page, listens, and tells the client its port (201).
    Antworten["Verbindung"] = [](QDialog&) {};  // the wizard stays open as a user leaves it
    KF().SendeAnDuzo(200, "Beat&1&4");
    ASSERT_TRUE(Pumpen([&] { return Netz().Assistent() && !Netz().TischLink().ListenPortText.empty(); }));
    const std::string port = Netz().TischLink().ListenPortText;
    ASSERT_TRUE(Pumpen([&] { return VomSpiel(port + "&"); }));
    EXPECT_TRUE(O().OnlineOrganisatorRolle);
    EXPECT_EQ(O().Turnier().TurnierSpielNummer, 4);
    EXPECT_EQ(Netz().Assistent()->Seite(), TVerbindung::TabSheet2);
    EXPECT_FALSE(Netz().Assistent()->PageControl1->isTabVisible(TVerbindung::TabSheet3));
    // The menu's organiser window names the user; its button reaches the client (248).
    Antworten["kvonlineserverform"] = [](QDialog& d) {
        auto& f = dynamic_cast<Tkvonlineserverform&>(d);
        EXPECT_EQ(f.Label2->text().toStdString(), "Beat ist Server.");
        f.Edit1->setText("Schieber");
        f.Button1->click();
        d.accept();
    };
    InternetMenu("kvOnlineSpielServer1")->trigger();
    ASSERT_TRUE(Pumpen([&] { return VomSpiel("31&Beat&Schieber&"); }));

    // Chat: a co-player's line through the client shows in the game; the user's line for the
    // room (behind the escape sign) goes to the client, umlauts intact both ways.
    KF().SendeAnDuzo(249, "CHAT&Carla&Hoi zäme");
    ASSERT_TRUE(Pumpen([&] {
        for (const auto& z : O().ChatZeilen)
            if (z.find("Carla: Hoi zäme") != std::string::npos) return true;
        return false;
    }));
    // The user opens the chat window from the menu.
    P->TischFenster->MenuBefehl("Chat2");
    ASSERT_TRUE(O().IstChatFensterDa());
    TkvChatForm& chat = *O().ChatFenster();
    chat.Memo2->setPlainText(QString::fromUtf8("<Grüezi mitenand\n"));
    chat.EingabeSenden();
    ASSERT_TRUE(Pumpen([&] { return VomSpiel("Grüezi mitenand"); }));

    // The user leaves the table before anyone joined: the game tells him the table is empty and
    // asks the client to put him back among the waiting players (a word for the lobby).
    // The client takes the game's frames one per turn of its loop: the info line that follows the
    // word is waited for as well.
    P->TischFenster->MenuBefehl("Verbindungabbrechen1");
    ASSERT_TRUE(Pumpen([&] { return ImProtokoll("Duzo ABBRUCH WIEDER WARTEN ohne Raum"); }));
    EXPECT_TRUE(Pumpen([&] { return InfoVomSpiel("Keine Verbindungen => Abbruch erlaubt"); }));
    EXPECT_EQ(duzo::shell::TOnlineTischProbe::AbbruchDialog(O()), nullptr);

    // Another player's abort, reported by the client: the game leaves the table and says so.
    KF().SendeAnDuzo(249, "Spiel abgebrochen&Carla");
    ASSERT_TRUE(Pumpen([&] {
        return InfoVomSpiel("Wir verlassen den Tisch. Der Server meldet uns Spielabbruch durch Carla");
    }));

    // The client ends. At its greeting it asked the game to close with it (238): the game notes
    // the link's end and, at no table, closes without asking. The close is posted after the link's
    // end is noted, so it is waited for.
    EXPECT_TRUE(O().MitOnlineClientSchliessen);
    K.reset();
    ASSERT_TRUE(Pumpen([&] { return !P->Form->Netz.IstOnlineVerbunden(); }));
    EXPECT_TRUE(Pumpen([&] { return !P->Fenster->isVisible(); }));
}

}  // namespace
