// The whole program at an online table as a stand-in online client drives it over the local link:
// the commands that set the table's role and state, the words the link answers, the commands that
// change files obeyed only from the link itself, a tournament game announced and reported to a
// loopback web server with its records, the abort dialog with its record, and a problem report
// the user declines.
#include <gtest/gtest.h>

#include <QAction>
#include <QColorDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>

#include "common/dateiersetzen.h"
#include "common/inidatei.h"
#include "common/md5.h"
#include "common/onlinerahmen.h"
#include "duzo/network/tischpaket.h"
#include "duzo/network/turnierdatei.h"
#include "duzo/shell/befehl.h"
#include "duzo/shell/chatfenster.h"
#include "duzo/shell/programmdatendienste.h"
#include "duzo/shell/tabbruchform.h"
#include "duzo/shell/testspielfenster.h"
#include "duzo/shell/tischnetz.h"
#include "duzo/shell/verbindungsfenster.h"
#include "platform/clock.h"
#include "tests/duzo/shell/ganzprogramm_onlinelink_testhilfe.h"
#include "tests/duzo/shell/onlinetisch_probe.h"
#include "tests/platform/webserver_testhilfe.h"

namespace fs = std::filesystem;

namespace {

class GanzprogrammOnlineTisch : public TGanzprogrammOnlineBasis {
  protected:
    TOnlineTisch& O() { return P->Form->OnlineTisch(); }
    // The online client sends; the game has run it once the echo of a ping came back.
    void Senden(int befehl, const std::string& text) {
        Client.Senden(befehl, text);
        const std::string ping = "KVPING&" + std::to_string(++FPing);
        Client.Senden(249, ping);
        ASSERT_TRUE(
            Pumpen([&] { return Client.Gefunden(250, "KVPONG&" + std::to_string(FPing)) != nullptr; }));
    }
    bool ChatHat(const std::string& teil) {
        for (const auto& z : O().ChatZeilen)
            if (z.find(teil) != std::string::npos) return true;
        return false;
    }
    int FPing = 0;
};

TEST_F(GanzprogrammOnlineTisch, TheOnlineClientsCommandsSetTheTablesRoleAndState) {
    UeberTcpVerbinden();
    // 200: the organiser's role with a tournament game number.
    Senden(200, "Anna&1&4");
    EXPECT_EQ(O().Turnier().TurnierSpielNummer, 4);
    EXPECT_TRUE(O().OnlineOrganisatorRolle);
    // Without a number, or with 0, it is a game just for fun.
    Senden(200, "Anna&1");
    EXPECT_EQ(O().Turnier().TurnierSpielNummer, -1);
    Senden(200, "Anna&1&0");
    EXPECT_EQ(O().Turnier().TurnierSpielNummer, -1);
    // 202: a client's role and its own address.
    Senden(202, "127.0.0.1&9100&Beat&127.0.0.2&Anna-17");
    EXPECT_FALSE(O().OnlineOrganisatorRolle);
    EXPECT_EQ(O().OnlineEigeneAdresse, "127.0.0.2");
    EXPECT_EQ(O().OnlineSpielKennung, "Anna-17");
    // 240 without a reason aborts nothing and ends the tournament game.
    Senden(200, "Anna&1&4");
    Senden(240, "");
    EXPECT_EQ(O().Turnier().TurnierSpielNummer, -1);
    // 237, 238 (answered), 247.
    Senden(237, "1");
    EXPECT_EQ(O().OnlineClientZustand, 1);
    Senden(238, "1");
    EXPECT_TRUE(O().MitOnlineClientSchliessen);
    EXPECT_NE(Client.Gefunden(250, "TAVOLINA.SHOW"), nullptr);
    Senden(247, "46095,5");
    EXPECT_EQ(P->Form->Dienste.Zeitbasis(), 46095.5);

    // The internet goes and comes back: only a line in the chat.
    Senden(249, "1");
    EXPECT_TRUE(O().Turnier().InternetAusgefallen);
    EXPECT_TRUE(ChatHat(" Info: Dein Internet ist ausgefallen. Verbinde wieder mit dem Internet"));
    Senden(249, "0");
    EXPECT_FALSE(O().Turnier().InternetAusgefallen);
    EXPECT_TRUE(ChatHat(" Info: Dein PC ist wieder mit dem Internet verbunden."));
    // Words with fields.
    Senden(249, "KVKVTEST&hallo&du");
    EXPECT_NE(Client.Gefunden(250, "KVKVTESTR&hallo&du"), nullptr);
    Senden(249, "FE&979");
    EXPECT_EQ(O().Beendigungsquote, 979);
    Senden(249, "FE&viel");
    EXPECT_EQ(O().Beendigungsquote, -1);
    Senden(249, "5Zugang-77");
    EXPECT_EQ(O().ResultatZugangscode, "Zugang-77");
    Senden(249, "CHAT&Carla&Hoi zäme");
    EXPECT_TRUE(ChatHat("Carla: Hoi zäme"));
    Senden(249, "SILENCE&1");
    EXPECT_TRUE(O().ChatStumm);
    Senden(234, "");
    EXPECT_TRUE(ChatHat("Grund: Der Server hat inzwischen dein Spiel verlassen."));
    // A word nobody knows does nothing, and the link goes on.
    Senden(249, "GIBTSNICHT&1");
}

// The Duzo menu follows what the online client reports: its state (237) opens the game entries
// and, for a player of the Sidi Barrani test, the Sidi entries; a tournament game keeps only its
// own entry unless the settings let the menu choose by itself.
TEST_F(GanzprogrammOnlineTisch, TheDuzoMenuFollowsTheOnlineClientsStateAndTheTournamentGame) {
    UeberTcpVerbinden();
    table::TTischFenster& t = *P->TischFenster;
    auto sichtbar = [&](const char* eintrag) {
        auto* duzo = t.menuBar()->findChild<QMenu*>("Duzo1");
        if (!duzo) return false;
        emit duzo->aboutToShow();
        auto* a = t.findChild<QAction*>(eintrag);
        return a && a->isVisible();
    };
    // An offline tournament hides every game entry, as long as the client is not online.
    P->Form->Tisch.Spielmodus = 0;
    P->Form->SidiTestModus = true;
    Senden(237, "0");
    EXPECT_FALSE(sichtbar("Differenzler1"));
    EXPECT_FALSE(sichtbar("SidiBarranimitMisere1"));
    Senden(237, "1");
    EXPECT_TRUE(sichtbar("Differenzler1"));
    EXPECT_TRUE(sichtbar("SidiBarranimitMisere1"));
    P->Form->SidiTestModus = false;
    EXPECT_FALSE(sichtbar("SidiBarranimitMisere1"));
    // A tournament game (Differenzler, 1): with the default choice no game entry, with 0 its own.
    t.Optionen.TurnierSpielNummer = 1;
    EXPECT_FALSE(sichtbar("Differenzler1"));
    P->Form->OptionenIni->WriteInteger("Start", "TurnierAutomMenuAuswahl", 0);
    EXPECT_TRUE(sichtbar("Differenzler1"));
    EXPECT_FALSE(sichtbar("Sticheansagen1"));
}

// The words about the window, the trace, the seats' rates, a player who wants to leave, old
// provisional records and a test game.
TEST_F(GanzprogrammOnlineTisch, TheOnlineClientsWordsReachTheWindowTheTraceAndTheRecords) {
    UeberTcpVerbinden();
    TTavolinaForm& f = *P->Form;
    Senden(249, "Debug&1");
    EXPECT_TRUE(f.Protokoll.An);
    Senden(249, "Debug&0");
    EXPECT_FALSE(f.Protokoll.An);
    // Hidden by the online client, the window leaves the taskbar and the wizard's close asks
    // nothing; shown again it is back, and the client learns its window to stack its own in front.
    ASSERT_TRUE(P->Fenster->isVisible());
    Senden(249, "HIDE");
    EXPECT_TRUE(f.VonOnlineVersteckt);
    EXPECT_FALSE(P->Fenster->isVisible());
    Senden(249, "SHOW");
    EXPECT_FALSE(f.VonOnlineVersteckt);
    EXPECT_TRUE(P->Fenster->isVisible());
    EXPECT_FALSE(P->Fenster->isMinimized());
    EXPECT_NE(Client.Gefunden(250, "KVONLINE_VOR_DUZO_FENSTER&"), nullptr);
    // The automatic play: the table, the admin item "Autoplay" and the caption follow it.
    Senden(249, "BMODE&1");
    EXPECT_TRUE(f.Tisch.BModeAktiv);
    EXPECT_TRUE(f.Tisch.Autoplay1);
    EXPECT_TRUE(P->TischFenster->Optionen.BModeAktiv);
    Senden(249, "BMODE&0");
    EXPECT_FALSE(f.Tisch.BModeAktiv);
    EXPECT_FALSE(f.Tisch.Autoplay1);
    Senden(249, "FSR&990&viel&&1000");
    EXPECT_EQ(O().Sitze.SitzFSR, (std::array<int, 5>{0, 990, 1000, 1000, 1000}));
    // A player of our game wants to leave; another game's word is not ours.
    f.Ablaufcode.SpielCode = "20260314-101500-Beat";
    auto infoHat = [&](const std::string& teil) {
        for (const auto& r : Client.Empfangen)
            if (r.befehl == 254 && r.text.find(teil) != std::string::npos) return true;
        return false;
    };
    Senden(249, "WILLDASPIELVERLASSEN&Carla&x&20260101-000000-Anna");
    EXPECT_FALSE(infoHat("dass Carla das Spiel"));
    Senden(249, "WILLDASPIELVERLASSEN&Carla&x&20260314-101500-Beat");
    EXPECT_TRUE(Pumpen([&] {
        return infoHat(
            ": Wir erhalten die Meldung, dass Carla das Spiel 20260314-101500-Beat verlassen will.");
    }));
    // Provisional records older than a day go.
    const common::TDateTime jetzt = f.Dienste.JetztUTC();
    const std::string datei = Daten + duzo::network::TurnierDateiName(4, kName, "", jetzt);
    duzo::network::TTurnierSatz alt;
    alt.SpielCode = "alt";
    alt.Zustand = duzo::network::kSatzProvisorisch;
    alt.Start = jetzt - 5;
    duzo::network::TTurnierSatz jung = alt;
    jung.SpielCode = "jung";
    jung.Start = jetzt;
    ASSERT_TRUE(duzo::network::SaetzeAnhaengen(datei, {alt, jung}));
    Senden(249, "GRNULL&" + std::to_string(static_cast<long long>(jetzt)) + "&" + kName);
    EXPECT_EQ(duzo::network::TurnierDateiLesen(datei), std::vector<duzo::network::TTurnierSatz>{jung});
    // A test game with the online client's names around the table.
    Senden(249, "STARTE TEST SPIEL&4&Anna&Carla&&Dora&");
    EXPECT_EQ(O().Turnier().TurnierSpielNummer, 4);
    auto& t = dynamic_cast<TProgrammNetzDienste&>(f.Netz).TischLink();
    EXPECT_EQ(t.SitzNamen[1], "Anna");
    EXPECT_EQ(t.SitzNamen[2], "Carla");
    EXPECT_EQ(t.SitzNamen[4], "Dora");
    EXPECT_EQ(t.PositionSitz, (std::array<int, 5>{0, 1, 2, 3, 4}));
}

// The online client makes this program the organiser of a table it carries (virtual server),
// names its seats, and ends it again.
TEST_F(GanzprogrammOnlineTisch, AVirtualServerTableIsSetUpAndEndedByTheOnlineClient) {
    UeberTcpVerbinden();
    auto& netz = dynamic_cast<TProgrammNetzDienste&>(P->Form->Netz);
    duzo::network::TTcp& t = netz.TischLink();
    Senden(249, "VSERVER MENU DIDOROZI RAVA&Schieber");
    ASSERT_TRUE(Pumpen([&] { return Client.Gefunden(250, "VSERVER INTERNETBEREIT&Schieber") != nullptr; }));
    EXPECT_EQ(t.VServerRolle, duzo::network::VSServer);
    EXPECT_TRUE(t.VServerModusAktiv);
    ASSERT_NE(netz.Assistent(), nullptr);
    Senden(249, "VSERVERSPIELERDATEN&VS-7&Beat&Anna&&Dora&1");
    EXPECT_NE(Client.Gefunden(250, "VSERVER ALLES INITIALISIERT&VS-7&1"), nullptr);
    EXPECT_EQ(t.EigenerSitz, 1);
    EXPECT_EQ(t.SitzNamen[2], "Anna");
    EXPECT_EQ(t.Leitungen[2].LeitungsStatus, duzo::network::VVerbunden);
    EXPECT_EQ(t.Leitungen[3].LeitungsStatus, duzo::network::VGeschlossen);
    EXPECT_TRUE(O().IstChatFensterDa());
    // The own seat's name is ours at the table, and the own link values are set: the organiser
    // tells the online client it has them.
    EXPECT_EQ(netz.TischNetz().OnlineName(), "Beat");
    EXPECT_EQ(netz.TischNetz().Sitze().ProtokollVersion[1], "03.99");
    EXPECT_FALSE(netz.TischNetz().Sitze().ProgrammVersion[1].empty());
    EXPECT_NE(Client.Gefunden(250, "TCPDATEN ERHALTEN&1"), nullptr);
    // A bad seat changes nothing.
    Senden(249, "VSERVERSPIELERDATEN&VS-8&Beat&Anna&&Dora&7");
    EXPECT_EQ(Client.Gefunden(250, "VSERVER ALLES INITIALISIERT&VS-8"), nullptr);
    EXPECT_EQ(O().Sitze.SpielId, "VS-7");
    // The online client ends the table: the wizard goes, the table plays offline again.
    P->Form->Ablaufcode.SpielCode = "20260314-101500-Beat";
    netz.Assistent()->show();
    Senden(249, "Neues Spiel starten - InternetAbbrechen");
    EXPECT_NE(Client.Gefunden(250, "ABBRUCH WIEDER WARTEN"), nullptr);
    EXPECT_NE(Client.Gefunden(254, "VServer Modus beendet"), nullptr);
    EXPECT_TRUE(P->Form->Ablaufcode.SpielCode.empty());
    EXPECT_EQ(t.VServerRolle, duzo::network::VSKein);
    EXPECT_FALSE(t.VServerModusAktiv);
    EXPECT_FALSE(t.NetzSpielAktiv);
    EXPECT_TRUE(Pumpen([&] { return netz.Assistent() == nullptr; }));
    // The client's side of such a table; newer link versions at the table end it with a notice.
    Senden(249, "VSERVER CL MENU DIDOROZI RAVA&Schieber");
    ASSERT_NE(netz.Assistent(), nullptr);
    EXPECT_EQ(t.VServerRolle, duzo::network::VSClient);
    Boxen->shown.clear();
    P->Form->Netz.InternetAbbruch(4);
    ASSERT_FALSE(Boxen->shown.empty());
    EXPECT_EQ(Boxen->shown.back().text,
              "Sie müssen updaten, bevor Sie via Internet spielen können.\nSie benutzen die Netzjass-Version "
              "03.99\nAndere am Tisch benutzen neuere Versionen.");
    EXPECT_FALSE(t.NetzSpielAktiv);
}

TEST_F(GanzprogrammOnlineTisch, CommandsThatChangeFilesAreObeyedOnlyFromTheLocalLink) {
    UeberTcpVerbinden();
    const std::string satz = "AbbruchSpeichern&20260315-1-Carla&Carla&1&Anna&Beat&Carla&Dora";
    const std::string datei = Daten + "kvOnline/tempFiles/abbruch202603.txt";
    // Relayed by another program (the side channel of the table link): nothing happens.
    for (const std::string& t : {satz, std::string("DOWNLOAD UPDATE"), std::string("SetupRepair"),
                                 std::string("Bitte TechInfosSenden"), std::string("4WebServer&proto")}) {
        EXPECT_TRUE(O().Befehl(249, common::RahmenFelder(t), t, TBefehlsWeg::Weitergeleitet)) << t;
    }
    for (int befehl : {220, 229}) O().Befehl(befehl, {}, "", TBefehlsWeg::Weitergeleitet);
    EXPECT_FALSE(fs::exists(datei));
    EXPECT_FALSE(O().UpdateVonOnlineVerlangt);
    // The same record from the online client itself is kept.
    Senden(249, satz);
    ASSERT_TRUE(fs::exists(datei));
    EXPECT_EQ(common::TIniDatei(datei).ReadString("20260315-1-Carla", "S", ""), "Anna&Beat&Carla&Dora");
}

// A Differenzler match at the least strength, as a tournament game of the online client: the game
// is announced with seat 1's first card, the provisional rank 4 is written at the eighth card and
// replaced by the result at the end; the queued posts reach the web server when the online client
// reports its waiting state.
TEST_F(GanzprogrammOnlineTisch, ATournamentGameIsAnnouncedRecordedAndReported) {
    TTestWebServer server;
    server.Setzen("/cgi-bin/kvckvt/kvckvt.exe", "OK");
    server.Setzen("/cgi-bin/kvckvt/kvckvtres.exe", "OK");
    UeberTcpVerbinden();
    P->Form->OptionenIni->WriteString("WebServer", "Resultatserver1", server.Adresse());
    P->Form->OptionenIni->WriteString("WebServer", "Resultatserver2", server.Adresse());
    Senden(200, std::string(kName) + "&1&4");
    MitAutoplayStarten("Differenzler1");
    TTisch& tisch = P->Form->Tisch;
    // The game code comes with the start of a networked game (the organiser's table); a new game
    // clears it, so it is given once the game began.
    ASSERT_EQ(tisch.Spiel.KartenGespielt, 0);
    P->Form->Ablaufcode.SpielCode = "20260314-101500-Beat";
    const std::string datei =
        Daten + duzo::network::TurnierDateiName(4, tisch.Namen().SitzName(1), "20260314-101500-Beat", 0);
    bool provisorisch = false;
    for (int schritte = 0; schritte < kSchrittGrenze && !MatchZuEnde(); ++schritte) {
        Schritt();
        // Once the eighth card lay the provisional record stays until the match ends.
        if (!provisorisch && (tisch.Runde > 1 || tisch.Spiel.KartenGespielt > 8) && !MatchZuEnde()) {
            provisorisch = true;
            const auto s = duzo::network::TurnierDateiLesen(datei);
            ASSERT_EQ(s.size(), 1u);
            EXPECT_EQ(s[0].Zustand, duzo::network::kSatzProvisorisch);
            EXPECT_EQ(s[0].EigenerRang, 4);
        }
    }
    ASSERT_TRUE(MatchZuEnde());
    EXPECT_TRUE(provisorisch);
    const auto s = duzo::network::TurnierDateiLesen(datei);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].Zustand, duzo::network::kSatzResultat);
    EXPECT_EQ(s[0].EigenerRang, tisch.Wertung.Raenge[1]);
    EXPECT_EQ(O().Turnier().TurnierFileZustand, duzo::network::TFZgeschrieben);
    EXPECT_EQ(O().Turnier().TurnierSpielNummer, -1);
    // Both posts wait in the queue of each server until the online client waits again.
    const std::string queue = common::DateiLesen(Daten + "nachposten1.txt").value_or("");
    EXPECT_NE(queue.find("task=start&tc=20260314%2D101500%2DBeat"), std::string::npos);
    EXPECT_NE(queue.find("task=resultat&tc=20260314%2D101500%2DBeat"), std::string::npos);
    auto& daten = dynamic_cast<TProgrammDatenDienste&>(P->Form->Daten);
    for (int lauf = 0; lauf < 2; ++lauf) {
        Senden(249, "KVONLINESTATUS&0");
        Schritt();
        daten.Posten().Warten();
        Schritt();
    }
    EXPECT_EQ(server.Anfragen("/cgi-bin/kvckvt/kvckvt.exe").size(), 2u);
    EXPECT_EQ(server.Anfragen("/cgi-bin/kvckvt/kvckvtres.exe").size(), 2u);
    EXPECT_FALSE(Da("nachposten1.txt"));
}

// "Verbindung abbrechen" at a table without lines: nothing to check, the player is told so and
// the online client puts him back among the waiting players; no dialog, no record.
TEST_F(GanzprogrammOnlineTisch, LeavingATableWithoutLinesIsAllowedAndRecordsNothing) {
    UeberTcpVerbinden();
    Senden(200, std::string(kName) + "&1&4");
    P->Form->Ablaufcode.SpielCode = "20260314-101500-Beat";
    dynamic_cast<TProgrammDatenDienste&>(P->Form->Daten).Posten().turnierspielgemeldet =
        "20260314-101500-Beat";
    P->TischFenster->MenuBefehl("Verbindungabbrechen1");
    EXPECT_EQ(TOnlineTischProbe::AbbruchDialog(O()), nullptr);
    ASSERT_FALSE(Boxen->shown.empty());
    EXPECT_EQ(Boxen->shown.back().text, "Dein Tisch ist leer. Es sind keine Verbindungen aufgebaut.");
    EXPECT_TRUE(Pumpen([&] { return Client.Gefunden(250, "ABBRUCH WIEDER WARTEN") != nullptr; }));
    EXPECT_TRUE(
        Pumpen([&] { return Client.Gefunden(254, "Keine Verbindungen => Abbruch erlaubt") != nullptr; }));
    EXPECT_FALSE(O().Abbruch().AbbruchGemeldet);
    EXPECT_FALSE(fs::exists(Daten + "kvOnline/tempFiles/abbruch202603.txt"));
}

// Escape on the table while the online client is linked and no table is up gives the link up.
TEST_F(GanzprogrammOnlineTisch, EscapeOnTheTableWithoutATableGivesTheLinkUp) {
    UeberTcpVerbinden();
    QTest::keyClick(P->TischFenster->Flaeche, Qt::Key_Escape);
    EXPECT_TRUE(Pumpen([&] { return Client.Gefunden(254, "HVerbingungAbbrechen g=3") != nullptr; }));
    EXPECT_EQ(P->Form->Tisch.TischStatus, Spiel_beendet);
}

// Another player's "TEC" asks whether to send the own data as well; No sends nothing.
TEST_F(GanzprogrammOnlineTisch, DeclinedDataAfterAnotherPlayersProblemReportStaysHere) {
    TTestWebServer server;
    P->Form->OptionenIni->WriteString("WebServer", "Problemserver", server.Adresse() + "/cgi-bin/tech");
    Boxen->answers = {false, true, true};
    // The word of a seat outside the table asks nothing; seat 2's asks once it was handled.
    auto& tischNetz = dynamic_cast<TProgrammNetzDienste&>(P->Form->Netz).TischNetz();
    tischNetz.NetzMeldung(duzo::network::MeldungBauen(7, 185, "TECCarla"), 1, true);
    for (int i = 0; i < 5; ++i) Schritt();
    EXPECT_TRUE(Boxen->shown.empty());
    tischNetz.NetzMeldung(duzo::network::MeldungBauen(2, 185, "TECCarla"), 1, true);
    EXPECT_TRUE(Boxen->shown.empty());
    for (int i = 0; i < 5; ++i) Schritt();
    ASSERT_EQ(Boxen->shown.size(), 1u);
    EXPECT_NE(Boxen->shown[0].text.find("Daten einsenden?"), std::string::npos);
    EXPECT_TRUE(server.Anfragen().empty());
    EXPECT_FALSE(Da("kvOnline/tempFiles/abbruch/status0.txt"));
}

// The chat window from the Internet-Duzo menu with three co-players: their lines and the online
// client's notices arrive, one co-player is silenced by the conflict list, the player's own line
// goes out (the escape character to the online client), and the session log is kept at the close.
TEST_F(GanzprogrammOnlineTisch, TheChatWindowShowsTheTableAndKeepsItsLog) {
    UeberTcpVerbinden();
    P->TischFenster->MenuBefehl("Chat2");
    TkvChatForm* chat = O().ChatFenster();
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(chat->isVisible());
    EXPECT_TRUE(chat->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(chat->windowTitle().toStdString(), P->Form->Edition.Produktname() + " Chat");
    std::string namen[5];
    for (int p = 1; p <= 4; ++p) namen[p] = P->Form->Tisch.Namen().SitzName(p);
    Senden(249, "CHAT AUSBLENDEN&" + namen[3] + "&0");
    for (int p = 2; p <= 4; ++p) Senden(249, "CHAT&" + namen[p] + "&Hoi zäme");
    Senden(249, "1");
    EXPECT_NE(chat->Ausgabe.find(namen[2] + ": Hoi zäme"), std::string::npos);
    EXPECT_EQ(chat->Ausgabe.find(namen[3] + ": Hoi zäme"), std::string::npos);
    EXPECT_NE(chat->Ausgabe.find(namen[4] + ": Hoi zäme"), std::string::npos);
    EXPECT_NE(chat->Ausgabe.find("Info: Dein Internet ist ausgefallen."), std::string::npos);
    // Typed on the table, the characters go into the chat's input; backspace takes one back.
    QTest::keyClicks(P->TischFenster->Flaeche, "Hoi");
    QTest::keyClick(P->TischFenster->Flaeche, Qt::Key_Backspace);
    EXPECT_EQ(chat->Memo2->toPlainText().toStdString(), "Ho");
    // The player types: a line for the table, and one for the online client's room.
    chat->Memo2->setPlainText("Guete Abig\n");
    chat->EingabeSenden();
    EXPECT_NE(chat->Ausgabe.find(": Guete Abig"), std::string::npos);
    chat->Memo2->setPlainText("<Hallo Raum");
    chat->EingabeSenden();
    ASSERT_TRUE(Pumpen([&] { return Client.Gefunden(225, "Hallo Raum") != nullptr; }));
    EXPECT_EQ(chat->Ausgabe.find("Hallo Raum"), std::string::npos);
    // Silenced by the online client: the own line is shown but goes nowhere.
    Senden(249, "SILENCE&1");
    const std::size_t vorher = Client.Empfangen.size();
    chat->Memo2->setPlainText("<Niemand hoert das");
    chat->EingabeSenden();
    chat->Memo2->setPlainText("Still");
    chat->EingabeSenden();
    Senden(249, "KVPING&still");
    for (std::size_t i = vorher; i < Client.Empfangen.size(); ++i)
        EXPECT_NE(Client.Empfangen[i].befehl, 225) << Client.Empfangen[i].text;
    EXPECT_NE(chat->Ausgabe.find(": Still"), std::string::npos);
    Senden(249, "SILENCE&0");
    // The menu: the output's colour and the input's font are kept in the settings.
    Antworten["ColorDialog1"] = [](QDialog& d) {
        dynamic_cast<QColorDialog&>(d).setCurrentColor(QColor(10, 20, 30));
        d.accept();
    };
    chat->Cha1->trigger();
    EXPECT_EQ(P->Form->OptionenIni->ReadInteger("ChatFenster", "Memo1Col", 0), 10 | 20 << 8 | 30 << 16);
    // The font dialog offers what the system has: whatever it gave is what the settings keep,
    // for both fields.
    Antworten["FontDialog1"] = [](QDialog& d) {
        QFont schrift = dynamic_cast<QFontDialog&>(d).currentFont();
        schrift.setPointSize(schrift.pointSize() + 9);
        dynamic_cast<QFontDialog&>(d).setCurrentFont(schrift);
        d.accept();
    };
    const int hoeheVorher = QFontInfo(chat->Memo2->font()).pixelSize();
    chat->EingabefensterSchriftart1->trigger();
    const int hoehe = QFontInfo(chat->Memo2->font()).pixelSize();
    EXPECT_GT(hoehe, hoeheVorher);
    EXPECT_EQ(P->Form->OptionenIni->ReadInteger("Chat", "h2", 0), hoehe);
    EXPECT_EQ(P->Form->OptionenIni->ReadString("Chat", "n2", ""), chat->Memo2->font().family().toStdString());
    EXPECT_EQ(P->Form->OptionenIni->ReadInteger("Chat", "h1", 0), QFontInfo(chat->Memo1->font()).pixelSize());
    EXPECT_FALSE(chat->AlsMeldungsenden1->isVisible());
    chat->move(140, 90);
    const QPoint stelle = chat->pos();
    const std::string ausgabe = chat->Ausgabe;
    chat->Chatschliessen1->trigger();
    EXPECT_EQ(O().ChatFenster(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::string log;
    for (const auto& e : fs::directory_iterator(Daten + "kvOnline/tempFiles/Chats"))
        log = DateiLesen(e.path().string());
    EXPECT_NE(log.find("X=" + common::MD5VonText(ausgabe)), std::string::npos);
    // Opened again, the window stands where it was left, in the chosen colour.
    P->TischFenster->MenuBefehl("Chat2");
    ASSERT_NE(O().ChatFenster(), nullptr);
    EXPECT_EQ(O().ChatFenster()->pos(), stelle);
    EXPECT_EQ(O().ChatFenster()->Memo1->palette().color(QPalette::Base), QColor(10, 20, 30));
}

// The online client's automatic play greets the table at the first card of a game once the
// greeting's moment has come, and never sends the same line twice in that game.
TEST_F(GanzprogrammOnlineTisch, TheAutomaticPlayGreetsTheTableWhenItsMomentHasCome) {
    UeberTcpVerbinden();
    std::uint64_t ms = 5'000'000;
    platform::setClockForTests([&] { return ms; }, [&] { return 46095.5 + ms / 86'400'000.0; });
    Senden(249, "BMODE&1");
    P->TischFenster->MenuBefehl("Chat2");
    TkvChatForm* chat = O().ChatFenster();
    ASSERT_NE(chat, nullptr);
    auto gruesse = [&] {
        int n = 0;
        for (std::size_t i = chat->Ausgabe.find("gj"); i != std::string::npos;
             i = chat->Ausgabe.find("gj", i + 1))
            ++n;
        return n;
    };
    P->Form->Tisch.Runde = 1;
    O().TurnierRang4Merken(1, 1);
    auto abarbeiten = [&] {
        P->Form->BefehlPosten(HWM_BMODEEREIGNISSE, 0);
        for (int i = 0; i < 5; ++i) Schritt();
    };
    abarbeiten();
    EXPECT_EQ(gruesse(), 0);
    ms += 1500;
    abarbeiten();
    EXPECT_EQ(gruesse(), 1) << chat->Ausgabe;
    // The same line is not sent twice in one game.
    const std::size_t doppelpunkt = chat->Ausgabe.rfind(": ");
    ASSERT_NE(doppelpunkt, std::string::npos);
    std::string gruss = chat->Ausgabe.substr(doppelpunkt + 2);
    while (!gruss.empty() && (gruss.back() == '\n' || gruss.back() == '\r')) gruss.pop_back();
    O().BModeChatSenden(gruss);
    EXPECT_EQ(gruesse(), 1);
    platform::setClockForTests(nullptr, nullptr);
}

// In the automatic play the Differenzler estimate goes in as a person's would: not at once, but
// seven to twelve seconds after the table asked for it.
TEST_F(GanzprogrammOnlineTisch, TheAutomaticPlaysEstimateGoesInSecondsAfterTheTableAsks) {
    UeberTcpVerbinden();
    Senden(249, "BMODE&1");
    ASSERT_TRUE(P->Form->Tisch.Autoplay1);
    AmStartPanelStarten("Differenzler1");
    TTisch& tisch = P->Form->Tisch;
    for (int i = 0; i < kSchrittGrenze && tisch.TischStatus != Warte_auf_Eingabe; ++i) Schritt();
    ASSERT_EQ(tisch.TischStatus, Warte_auf_Eingabe);
    const std::uint64_t gefragt = Ms;
    for (int i = 0; i < kSchrittGrenze && tisch.TischStatus == Warte_auf_Eingabe && Ms - gefragt < 60'000;
         ++i)
        Schritt();
    ASSERT_NE(tisch.TischStatus, Warte_auf_Eingabe);
    // The clock also moves a little at each reading: the upper bound leaves room for that.
    EXPECT_GE(Ms - gefragt, 7000u);
    EXPECT_LT(Ms - gefragt, 16000u);
    EXPECT_EQ(tisch.Diff().Ansage[1], (tisch.Diff().EmpfohlenVon + tisch.Diff().EmpfohlenBis) / 2);
}

}  // namespace

// The hidden test windows of the Internet-Duzo menu: the server window asks the online client for
// a game of the name as it stands, each time; the client window does nothing.
TEST_F(GanzprogrammOnlineTisch, TheTestServerWindowAsksTheOnlineClientForANamedGame) {
    UeberTcpVerbinden();
    EXPECT_TRUE(P->TischFenster->Menu.Von("kvOnlineSpielServer1").Sichtbar == false);
    // Before the online client named the player the status line has no name.
    Antworten["kvonlineserverform"] = [](QDialog& d) {
        auto& f = dynamic_cast<Tkvonlineserverform&>(d);
        EXPECT_EQ(f.windowTitle().toStdString(), "kvOnline Server");
        EXPECT_EQ(f.Label2->text().toStdString(), " ist Server.");
        f.Edit1->clear();
        f.Button1->click();
        d.reject();
    };
    P->TischFenster->MenuBefehl("kvOnlineSpielServer1");
    ASSERT_TRUE(Pumpen([&] { return Client.Gefunden(248, "31&&&") != nullptr; }));
    Senden(200, "Anna&1");
    Antworten["kvonlineserverform"] = [](QDialog& d) {
        auto& f = dynamic_cast<Tkvonlineserverform&>(d);
        EXPECT_EQ(f.Label2->text().toStdString(), "Anna ist Server.");
        EXPECT_EQ(f.Edit1->text().toStdString(), "Testspiel");
        f.Button1->click();
        f.Button1->click();
        d.reject();
    };
    P->TischFenster->MenuBefehl("kvOnlineSpielServer1");
    auto anzahl = [&] {
        int n = 0;
        for (const auto& r : Client.Empfangen) n += r.befehl == 248 && r.text == "31&Anna&Testspiel&";
        return n;
    };
    ASSERT_TRUE(Pumpen([&] { return anzahl() == 2; }));
    Antworten["kvOnlineClientForm"] = [](QDialog& d) {
        auto& f = dynamic_cast<TkvOnlineClientForm&>(d);
        EXPECT_EQ(f.windowTitle().toStdString(), "kvOnline Client");
        f.Button1->click();
        d.reject();
    };
    P->TischFenster->MenuBefehl("kvOnlineSpielClient1");
    EXPECT_TRUE(Gezeigt("kvOnlineClientForm"));
}
