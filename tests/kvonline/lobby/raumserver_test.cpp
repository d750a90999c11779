// The room server's client against our stand-in of the room server, in this process on loopback:
// the jobs as the server receives them, LOGON and its confirmation, a silent server, two frames
// in one write, broken and endless answers, LOGOFF only on a free line, the room data turned into
// server files, and the info channel. The clock is the test's; the 2-second timer is ticked by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/dateiersetzen.h"
#include "kvonline/lobby/raeume.h"
#include "kvonline/lobby/raumserver.h"
#include "kvonline/lobby/syncuhrpflicht.h"
#include "kvonline/peer/peernetz.h"
#include "platform/clock.h"
#include "platform/messages.h"
#include "tests/kvonline/peer/netzdienste_double.h"
#include "tests/kvonline/schleife_testhilfe.h"
#include "tests/kvonline/standin/raumserver_standin.h"

using namespace kvonline::lobby;
using kvonline::peer::TPeerNetz;
using kvonline::test::Pumpen;

namespace {

class TLobbyDouble final : public TRaumServerDienste {
  public:
    std::string RaumServerEinstellung() override { return Adresse; }
    bool IPListePosten(bool backup, const std::string& url, bool wartendeZuerst) override {
        Posts.push_back((backup ? "B " : "H ") + url + (wartendeZuerst ? " W" : ""));
        return PostenGeht;
    }
    void ProzedurPosten(int nummer) override { Prozeduren.push_back(nummer); }
    std::string Adresse;
    bool PostenGeht = true;
    std::vector<std::string> Posts;
    std::vector<int> Prozeduren;
};

class RaumServerClient : public ::testing::Test {
  protected:
    void SetUp() override {
        PeerTestAnwendung();
        Fenster =
            platform::RegisterWindow([](std::uint32_t, platform::WPARAM, platform::LPARAM) { return 0; });
        Netz = std::make_unique<TPeerNetz>(D, Fenster, PingTimer);
        Raeume = std::make_unique<TRaeume>(D, *Netz, Lobby);
        RS = std::make_unique<TRaumServer>(D, *Netz, *Raeume, Lobby);
        Lobby.Adresse = "127.0.0.1:" + std::to_string(Standin.Port());
        Netz->EigeneNummer = 3;
        auto& e = Netz->Spielerinnen[3];
        e.Name = "Anna";
        e.Raum = "Jassraum";
        e.WanIP = "203.0.113.7";
        e.LanIP = "10.0.0.7";
        e.Port = "7001";
        e.CMarke = false;
        e.Leute = 2;
        Netz->AktuellerRaum = "Jassraum";
        Netz->RaumEintritt = Uhr.Ms;
        Raeume->StartRaum = "Jassraum";
    }
    void TearDown() override {
        RS.reset();
        Raeume.reset();
        Netz.reset();
        platform::ProcessMessages();
        platform::UnregisterWindow(Fenster);
    }
    std::string Standin_(const std::string& zeile) { return Standin.Steuern(zeile); }
    bool Frei() {
        return Pumpen([&] { return !RS->VerbindungOffen(); });
    }
    int Auftraege() { return std::stoi(Standin.Steuern("raum auftraege").substr(3)); }

    TTestUhr Uhr;
    TNetzDiensteDouble D;
    TLobbyDouble Lobby;
    kvonline::standin::TRaumServerStandin Standin;
    platform::HWND Fenster = 0;
    platform::Timer PingTimer{7000};
    std::unique_ptr<TPeerNetz> Netz;
    std::unique_ptr<TRaeume> Raeume;
    std::unique_ptr<TRaumServer> RS;
};

}  // namespace

TEST_F(RaumServerClient, ALogonReachesTheServerAsWrittenAndItsByeConfirmsIt) {
    D.Werte->WriteString("Einstellungen", "TimCo", "2024-5-5-12-0-0-0-1");
    RS->RaumServerLogon();
    EXPECT_TRUE(RS->VerbindungOffen());
    ASSERT_TRUE(Frei());
    EXPECT_TRUE(RS->RaumServerAngemeldet);
    EXPECT_EQ(RS->LogonJobNummer, "1");
    EXPECT_EQ(
        Standin.Steuern("raum letzter"),
        "OK JOB=LOGON&NAME=Anna&RAUM=Jassraum&REG=Anna&JASSTYP=1&IP=203.0.113.7&LANIP=10.0.0.7&PORT=7001"
        "&SERVER=1&STARTRAUM=Jassraum&TIMECODE=2024-5-5-12-0-0-0-1&JOBID=1");
    EXPECT_EQ(Standin.Steuern("raum mitglieder Jassraum"), "OK Anna");
    EXPECT_TRUE(D.Enthaelt("BYE => Close ServerSock JOBID=1"));
    EXPECT_TRUE(D.Enthaelt("Wer ist wo? ServerAnmeldung OK"));
    EXPECT_EQ(RS->RaumServerAdresse, "127.0.0.1");
    // Confirmed: the periodic check stays quiet within the hour in the room...
    Uhr.Ms += 200000;
    RS->RaumServerLogonPruefen();
    EXPECT_FALSE(RS->VerbindungOffen());
    // ...and announces the client again in the next hour.
    Uhr.Ms += 3600000;
    RS->RaumServerLogonPruefen();
    ASSERT_TRUE(Frei());
    EXPECT_EQ(Auftraege(), 2);
    EXPECT_EQ(RS->LogonJobNummer, "2");
    EXPECT_TRUE(RS->RaumServerAngemeldet);
}

TEST_F(RaumServerClient, ASilentServerLosesTheJobAfterTwoSecondsAndTheLogonIsRepeatedAfter180) {
    Standin.Steuern("raum schweigen 1");
    RS->RaumServerLogon();
    ASSERT_TRUE(Pumpen([&] { return Standin.Steuern("raum verbindungen") == "OK 1"; }));
    // The client's 2 seconds are up.
    RS->serversocktimer.Tick();
    EXPECT_FALSE(RS->VerbindungOffen());
    EXPECT_FALSE(RS->RaumServerAngemeldet);
    EXPECT_TRUE(D.Enthaelt(
        "Raumserver Fehler: keine Antwort innerhalb von 2 s (JOB=LOGON JOBID=1) - Auftrag aufgegeben"));
    // Within 180 s no second LOGON; after them one, which the server now confirms.
    Uhr.Ms += 179000;
    RS->RaumServerLogonPruefen();
    EXPECT_FALSE(RS->VerbindungOffen());
    Uhr.Ms += 1000;
    RS->RaumServerLogonPruefen();
    ASSERT_TRUE(Frei());
    EXPECT_TRUE(RS->RaumServerAngemeldet);
    EXPECT_EQ(RS->LogonJobNummer, "2");
    // Nobody counted in the room: no LOGON at all.
    RS->LogonZuruecksetzen();
    Netz->Spielerinnen[3].Leute = 0;
    RS->RaumServerLogonPruefen();
    EXPECT_FALSE(RS->VerbindungOffen());
}

TEST_F(RaumServerClient, TwoFramesInOneWriteAreBothTaken) {
    Standin.Steuern("raum zweiframes");
    RS->RaumServerLogon();
    ASSERT_TRUE(Frei());
    EXPECT_TRUE(RS->RaumServerAngemeldet);
    // The room data and their BYE together.
    Standin.MitgliedEintragen("Beat", "Jassraum", "198.51.100.2", "10.0.0.2", "7002");
    Standin.Steuern("raum zweiframes");
    RS->RaumDatenAnfordern();
    ASSERT_TRUE(Frei());
    EXPECT_TRUE(D.Enthaelt("BYE => Close ServerSock JOBID=2"));
    EXPECT_EQ(Raeume->RaumNamen, (std::vector<std::string>{"Jassraum"}));
}

TEST_F(RaumServerClient, BrokenAndEndlessAnswersEndTheExchangeWithAClearError) {
    Standin.Steuern("raum badlaenge");
    RS->RaumServerLogon();
    ASSERT_TRUE(Frei());
    EXPECT_TRUE(D.Enthaelt(
        "Raumserver Fehler: das Längenfeld ist keine Zahl (JOB=LOGON JOBID=1) - Verbindung geschlossen"));
    EXPECT_FALSE(RS->RaumServerAngemeldet);
    // A BYE that claims 99999 characters is far above what a LOGON can need.
    Standin.Steuern("raum langelaenge");
    RS->RaumServerLogon();
    ASSERT_TRUE(Frei());
    EXPECT_TRUE(
        D.Enthaelt("Raumserver Fehler: Länge 99999 über 2000 (JOB=LOGON JOBID=2) - Verbindung geschlossen"));
    // Room data that never end: the frame at its bound, then the rest is no frame; nothing grows.
    Standin.Steuern("raum endlos");
    RS->RaumDatenAnfordern();
    ASSERT_TRUE(Frei());
    EXPECT_TRUE(D.Enthaelt("Raumserver Fehler: das Längenfeld ist keine Zahl (JOB=GETRAUMDATEN JOBID=3)"));
    EXPECT_TRUE(Raeume->RaumNamen.empty());
    // The line is free again for the next job.
    RS->RaumServerLogon();
    ASSERT_TRUE(Frei());
    EXPECT_TRUE(RS->RaumServerAngemeldet);
}

TEST_F(RaumServerClient, LogoffGoesOnlyOnAFreeLineAndNoJobLeavesWhileClosing) {
    Standin.Steuern("raum schweigen 1");
    RS->RaumServerLogon();
    RS->RaumServerLogoff();
    EXPECT_TRUE(D.Enthaelt("keine Abmeldung: Socket nicht geschlossen"));
    RS->serversocktimer.Tick();
    RS->RaumServerLogon();
    ASSERT_TRUE(Frei());
    EXPECT_EQ(Standin.Steuern("raum mitglieder Jassraum"), "OK Anna");
    RS->RaumServerLogoff();
    ASSERT_TRUE(Frei());
    EXPECT_EQ(Standin.Steuern("raum letzter"), "OK JOB=LOGOFF&NAME=Anna&JOBID=3");
    EXPECT_EQ(Standin.Steuern("raum mitglieder Jassraum"), "OK");
    D.Schliessen = 1;
    EXPECT_EQ(RS->ServerJobSenden("JOB=LOGOFF&NAME=Anna"), 0);
    EXPECT_EQ(RS->JobZaehler, 0);
    EXPECT_FALSE(RS->VerbindungOffen());
}

TEST_F(RaumServerClient, RoomDataBecomeServerFilesWithCleanNamesAndGoToThePeers) {
    Standin.MitgliedEintragen("Beat", "Jassraum", "198.51.100.2", "10.0.0.2", "7002");
    Standin.MitgliedEintragen("Cla", "../../Spiel Raum", "198.51.100.3", "10.0.0.3", "7003");
    Standin.MitgliedEintragen("Dora", "../../Spiel Raum", "198.51.100.4", "10.0.0.4", "7004");
    D.Online = false;
    RS->RaumDatenAnfordern();
    EXPECT_FALSE(RS->VerbindungOffen());
    D.Online = true;
    RS->RaumDatenAnfordern();
    ASSERT_TRUE(Frei());
    EXPECT_EQ(Standin.Steuern("raum letzter"), "OK JOB=GETRAUMDATEN&STARTRAUM=Jassraum&JOBID=1");
    ASSERT_EQ(Raeume->RaumNamen, (std::vector<std::string>{"../../Spiel Raum", "Jassraum"}));
    EXPECT_EQ(Raeume->RaumAnzahlen, (std::vector<std::string>{"2", "1"}));
    const std::string text = ServerDateiZeile(1, "198.51.100.3", "10.0.0.3", "7003") +
                             ServerDateiZeile(2, "198.51.100.4", "10.0.0.4", "7004");
    EXPECT_EQ(Raeume->RaumDaten[0], text);
    // A room's name never names a folder: the file lies in tempFiles under the cleaned name.
    const std::string datei = D.Ordner + "tempFiles/server_46_46_47_46_46_47Spiel_32Raum.txt";
    EXPECT_EQ(Raeume->ServerDateiName("../../Spiel Raum"), datei);
    EXPECT_EQ(common::DateiLesen(datei), text + "\r\n");
    EXPECT_EQ(common::DateiLesen(D.Ordner + "tempFiles/lastconn_46_46_47_46_46_47Spiel_32Raum.txt"),
              text + "\r\n");
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(D.Ordner).parent_path().parent_path() / "Spiel Raum"));
    // New rooms: the peers are told (deferred procedure 29); the same rooms at once again: not.
    EXPECT_EQ(Lobby.Prozeduren, (std::vector<int>{29}));
    RS->RaumDatenAnfordern();
    ASSERT_TRUE(Frei());
    EXPECT_EQ(Lobby.Prozeduren.size(), 1u);
    // Three minutes later the same rooms go out again.
    Uhr.Ms += 181000;
    RS->RaumDatenAnfordern();
    ASSERT_TRUE(Frei());
    EXPECT_EQ(Lobby.Prozeduren.size(), 2u);
}

TEST_F(RaumServerClient, RoomInformationFromAPeerIsTakenOnlyAsWholeFileLines) {
    const std::string gut = ServerDateiZeile(1, "198.51.100.3", "10.0.0.3", "7003");
    Raeume->RaumInfoUebernehmen("Beat", "Stube&" + gut + "&Boese&../../x\r\n&&Leer&");
    EXPECT_EQ(Raeume->RaumNamen, (std::vector<std::string>{"Stube"}));
    EXPECT_EQ(common::DateiLesen(D.Ordner + "tempFiles/serverStube.txt"), gut + "\r\n");
    EXPECT_TRUE(D.Enthaelt("RAUMINFO von Beat: 1 Räume verworfen"));
    EXPECT_TRUE(Netz->TimerOnlineBox.Enabled());
}

TEST_F(RaumServerClient, TheInfoChannelReportsThePeopleAndEndsOnBye) {
    RS->InfoVerbindungOeffnen("127.0.0.1", Standin.InfoPort(), "updateliste");
    ASSERT_TRUE(Pumpen([&] { return Standin.Steuern("info liste") != "OK "; }));
    EXPECT_EQ(Standin.Steuern("info liste"), "OK Jassraum&");
    // The server's BYE BYE: answered, and the connection ends.
    ASSERT_TRUE(Pumpen([&] { return !RS->InfoTestAktiv; }));
    // The READY split over two receptions is put together.
    RS->InfoTestAktiv = false;
    RS->InfoModus = "updateliste";
    RS->InfoDatenEmpfangen(-1, "5  4  ");
    EXPECT_FALSE(RS->InfoTestAktiv);
    RS->InfoDatenEmpfangen(-1, "   READYTEST");
    EXPECT_TRUE(RS->InfoTestAktiv);
    // Anything else before READY is not taken.
    RS->InfoTestAktiv = false;
    RS->InfoDatenEmpfangen(-1, "7  0     BYE BYE");
    EXPECT_FALSE(RS->InfoTestAktiv);
}
