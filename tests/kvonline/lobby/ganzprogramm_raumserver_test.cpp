// Online clients built as main() builds them, each with its own data folder and ports, log in
// through the "Anmelden" button against the service's stand-in (a process of its own, with its
// room server and time server): the room server is silent once and the client is Online
// nonetheless, its LOGON following by the lobby's rules; the room data become server files and
// reach the room's other players; the room's IP-list duty elects one client, whose clock then
// follows the time server's offset and spreads to the room. The uptime clock is the room's:
// nothing waits for a protocol timer.
#include <QAction>

#include <algorithm>
#include <cmath>

#include "common/dateiersetzen.h"
#include "common/datumzeit.h"
#include "kvonline/lobby/raumserverformat.h"
#include "tests/kvonline/lobby/anmeldung_testhilfe.h"
#include "tests/kvonline/peer/raum.h"

using namespace kvonline::shell;
using namespace kvonline::peer::test;

namespace {

class GanzprogrammRaumServer : public ::testing::Test, public TRaum {
  protected:
    // Every client finds the stand-in's web server, room server and time server in its settings.
    void SetUp() override {
        Oeffnen("127.0.0.1:9");
        Dienst = std::make_unique<kvonline::standin::test::TStandinProzess>(Ordner);
        const std::string host = Dienst->Host();
        const std::string raum = "127.0.0.1:" + std::to_string(Dienst->Port("RAUM"));
        const std::string zeit = "127.0.0.1:" + std::to_string(Dienst->Port("SNTP"));
        WerteVorbereiten = [host, raum, zeit](common::TMeinIniFile& w) {
            kvonline::lobby::test::DienstEinstellen(w, host);
            w.WriteString("Edition", "RaumServer", raum);
            w.WriteString("Einstellungen", "Zeitserver", zeit);
        };
    }
    void TearDown() override {
        Schliessen();
        Dienst.reset();
    }
    static std::string Passwort(const TClient& c) { return std::to_string(10 + c.Nr) + "-geheim"; }
    void RaumBetreten(int anzahl) {
        Clients.resize(static_cast<std::size_t>(anzahl));
        for (int i = 0; i < anzahl; ++i) {
            TClient& c = Clients[static_cast<std::size_t>(i)];
            c.Name = "Spieler" + std::to_string(i);
            c.Nr = 20 + i;
            Dienst->Befehl("konto " + c.Name + " " + Passwort(c));
            ASSERT_TRUE(Starten(c));
        }
    }
    // Name and password typed, "Anmelden" pressed, until the client is Online.
    void Anmelden(TClient& c) {
        ASSERT_TRUE(kvonline::lobby::test::PerKnopfAnmelden(*c.P, c.Name, Passwort(c))) << c.Name;
        ASSERT_TRUE(Pumpen([&] { return c.P->Form->ClientZustand() == TState::Online; })) << c.Name;
    }
    // Every client pings the others, and they answer with their counts and load figures.
    void Anpingen() {
        for (auto& c : Clients) c.Netz().AnpingenTimer.Tick();
        ASSERT_TRUE(Pumpen([&] {
            for (auto& c : Clients)
                for (int s = 0; s < kvonline::peer::kSlots; ++s) {
                    const auto& sp = c.Netz().Spielerinnen[static_cast<std::size_t>(s)];
                    if (c.Netz().SlotVerbunden(s) &&
                        (sp.PingGesendetTick != 0 || sp.Ping == kvonline::peer::kKeinPingWert))
                        return false;
                }
            return true;
        }));
    }
    kvonline::peer::TSpielerin& Eigene(TClient& c) {
        return c.Netz().Spielerinnen[static_cast<std::size_t>(c.Netz().EigeneNummer)];
    }
    bool ImProtokoll(TClient& c, const std::string& teil) {
        return c.P->Form->Protokoll.ProtokollSpeicher.find(teil) != std::string::npos;
    }
    bool LetzterAuftragEnthaelt(const std::string& teil) {
        return Dienst->Abfrage("raum letzter").find(teil) != std::string::npos;
    }

    std::unique_ptr<kvonline::standin::test::TStandinProzess> Dienst;
};

}  // namespace

TEST_F(GanzprogrammRaumServer, AClientIsOnlineThoughTheRoomServerIsSilentOnceAndItsLogonFollows) {
    RaumBetreten(2);
    TClient& a = Clients[0];
    TClient& b = Clients[1];
    Dienst->Befehl("raum schweigen 1");
    Anmelden(a);
    ASSERT_TRUE(Pumpen([&] { return Dienst->Abfrage("raum verbindungen") == "1"; }));
    Anmelden(b);
    ASSERT_TRUE(Pumpen([&] { return Vermascht(); }));
    ASSERT_TRUE(Pumpen([&] { return b.P->Form->RaumServer->RaumServerAngemeldet; }));
    EXPECT_TRUE(LetzterAuftragEnthaelt("JOB=LOGON&NAME=Spieler1&RAUM=Plausch&"));
    // The first client's 2 seconds pass (on a busy machine they may have passed already): the job
    // is lost with a clear line, the client stays Online.
    if (a.P->Form->RaumServer->VerbindungOffen()) a.P->Form->RaumServer->serversocktimer.Tick();
    EXPECT_TRUE(ImProtokoll(a, "Raumserver Fehler: keine Antwort innerhalb von 2 s (JOB=LOGON JOBID=1)"));
    EXPECT_EQ(a.P->Form->ClientZustand(), TState::Online);
    EXPECT_FALSE(a.P->Form->RaumServer->RaumServerAngemeldet);
    // The pings count the people; 180 s later the lobby's rules announce the client again.
    Anpingen();
    ASSERT_EQ(Eigene(a).Leute, 2);
    Ms += 181000;
    a.Netz().AnpingenTimer.Tick();
    ASSERT_TRUE(Pumpen([&] { return a.P->Form->RaumServer->RaumServerAngemeldet; }));
    EXPECT_TRUE(LetzterAuftragEnthaelt("JOB=LOGON&NAME=Spieler0&RAUM=Plausch&"));
    EXPECT_EQ(Dienst->Abfrage("raum mitglieder Plausch"), "Spieler0 Spieler1");
    EXPECT_TRUE(ImProtokoll(a, "Wer ist wo? ServerAnmeldung OK"));
    // The first connection fixed the room server's address for the run.
    EXPECT_EQ(a.P->Form->RaumServer->RaumServerAdresse, "127.0.0.1");
    // A log-off through the menu sends the LOGOFF job: the room server lets the client go.
    auto* abmelden = b.P->Fenster->findChild<QAction*>("Abmelden1");
    ASSERT_NE(abmelden, nullptr);
    abmelden->trigger();
    ASSERT_TRUE(Pumpen([&] { return Dienst->Abfrage("raum mitglieder Plausch") == "Spieler0"; }));
    EXPECT_EQ(b.P->Form->ClientZustand(), TState::Offline);
}

TEST_F(GanzprogrammRaumServer, RoomDataBecomeServerFilesAndReachTheRoomsOtherPlayers) {
    RaumBetreten(2);
    for (auto& c : Clients) Anmelden(c);
    ASSERT_TRUE(Pumpen([&] { return Vermascht(); }));
    TClient& a = Clients[0];
    TClient& b = Clients[1];
    ASSERT_TRUE(Pumpen([&] {
        return a.P->Form->RaumServer->RaumServerAngemeldet && b.P->Form->RaumServer->RaumServerAngemeldet;
    }));
    Dienst->Befehl("raum mitglied Xaver 198.51.100.9 10.0.0.9 7009 Spiel Raum");
    a.P->Form->RaumServer->RaumDatenAnfordern();
    ASSERT_TRUE(Pumpen([&] { return a.P->Form->Raeume->RaumNamen.size() == 2; }));
    const std::string spielRaum = kvonline::lobby::ServerDateiZeile(1, "198.51.100.9", "10.0.0.9", "7009");
    EXPECT_EQ(common::DateiLesen(a.Daten + "tempFiles/serverSpiel_32Raum.txt"), spielRaum + "\r\n");
    // The other player learns the rooms from the first one ("RAUMINFO") and writes the same files.
    ASSERT_TRUE(Pumpen([&] { return b.P->Form->Raeume->RaumNamen.size() == 2; }));
    EXPECT_EQ(b.P->Form->Raeume->RaumNamen, a.P->Form->Raeume->RaumNamen);
    EXPECT_EQ(common::DateiLesen(b.Daten + "tempFiles/serverSpiel_32Raum.txt"), spielRaum + "\r\n");
    EXPECT_EQ(common::DateiLesen(b.Daten + "tempFiles/lastconnSpiel_32Raum.txt"), spielRaum + "\r\n");
}

TEST_F(GanzprogrammRaumServer, TheIPListDutyElectsOneClientWhoseClockFollowsTheTimeServer) {
    RaumBetreten(3);
    for (auto& c : Clients) Anmelden(c);
    ASSERT_TRUE(Pumpen([&] { return Vermascht(); }));
    // Loopback is a private network: the clients lose the C mark as if a call had come from
    // outside (after the log-in's second reading of the list and its refresh, which mark every PC
    // with C until then), and tell their peers; only PCs without C mark post the list.
    for (auto& c : Clients) c.Netz().Listenverbindung2Timer.Tick();
    ASSERT_TRUE(Pumpen([&] {
        return std::all_of(Clients.begin(), Clients.end(),
                           [](TClient& c) { return c.Netz().LetzterRefresh != 0; });
    }));
    for (auto& c : Clients) {
        Eigene(c).CMarke = false;
        for (int s = 0; s < kvonline::peer::kSlots; ++s) c.Netz().SendeBefehlAn(20, s, "");
    }
    ASSERT_TRUE(Pumpen([&] {
        for (auto& c : Clients)
            for (int s = 0; s < kvonline::peer::kSlots; ++s)
                if (c.Netz().SlotVerbunden(s) && c.Netz().Spielerinnen[static_cast<std::size_t>(s)].CMarke)
                    return false;
        return true;
    }));
    Anpingen();
    const auto pc = [&] { return 46000.0 + static_cast<double>(Ms) / 86400000.0; };
    const auto listeBauen = [&] {
        for (auto& c : Clients) {
            c.Netz().TimerOnlineBox.SetEnabled(true);
            c.Netz().TimerOnlineBox.Tick();
        }
    };
    std::uint64_t erstes = Ms, letztes = 0;
    for (auto& c : Clients) {
        erstes = std::min(erstes, c.Netz().LoginTick);
        letztes = std::max(letztes, c.Netz().LoginTick);
    }
    // Fifteen minutes after the first log-in nobody posts yet; the periodic pass takes each
    // client's mean ping.
    ASSERT_LT(Ms, erstes + 15 * 60000);
    Ms = erstes + 15 * 60000;
    for (auto& c : Clients) {
        c.P->Form->PingTimer.Tick();
        ASSERT_LT(Eigene(c).MittelPing, kvonline::peer::kKeinPingWert) << c.Name;
    }
    listeBauen();
    for (auto& c : Clients) EXPECT_TRUE(c.P->Form->IPListe->IPListenPoster.empty()) << c.Name;
    // Sixteen minutes after the last log-in the best connected announce themselves, and the room agrees on
    // one; the clock stands meanwhile, so that nobody's minute passes before the test moves it.
    Ms = letztes + 17 * 60000;
    Vorlauf = 0;
    listeBauen();
    std::string poster;
    ASSERT_TRUE(Pumpen([&] {
        poster = Clients[0].P->Form->IPListe->IPListenPoster;
        for (auto& c : Clients)
            if (poster.empty() || c.P->Form->IPListe->IPListenPoster != poster) return false;
        return true;
    }));
    TClient* waehler = nullptr;
    for (auto& c : Clients)
        if (c.Name == poster) waehler = &c;
    ASSERT_NE(waehler, nullptr);
    // A minute later it posts; its clock then asks the time server, which runs 90 s ahead.
    Ms += 61000;
    Dienst->Befehl("sntp uhr " + std::to_string(common::DateTimeZuUnixMillisekunden(pc())));
    Dienst->Befehl("sntp versatz 90000");
    waehler->Netz().TimerOnlineBox.SetEnabled(true);
    waehler->Netz().TimerOnlineBox.Tick();
    EXPECT_EQ(Dienst->Abfrage("sntp fragen"), "1");
    EXPECT_NEAR(waehler->P->Form->ServerZeitGMT(), pc() + 90 / 86400.0, 2 / 86400000.0);
    EXPECT_GT(Eigene(*waehler).ZeitGuete, 0);
    EXPECT_TRUE(waehler->P->Form->IPListe->IPListenPoster.empty());
    // The room learns of the posting and takes the better clock from the poster.
    for (auto& c : Clients) {
        if (&c == waehler) continue;
        ASSERT_TRUE(Pumpen([&] {
            return c.P->Form->IPListe->IPListeGepostetUm != 0 && Eigene(c).ZeitGuete > 0;
        })) << c.Name;
        EXPECT_NEAR(c.P->Form->ServerZeitGMT(), waehler->P->Form->ServerZeitGMT(), 1 / 86400.0) << c.Name;
    }
}

// A peer link whose first bytes are the info probe becomes an info link: it is told READY, and a
// BYE BYE is answered and ends it.
TEST_F(GanzprogrammRaumServer, APeerLinkThatOpensAsAnInfoLinkIsAnsweredAndEndsOnBye) {
    RaumBetreten(1);
    TClient& a = Clients[0];
    Anmelden(a);
    platform::TcpSocket info;
    std::string ein;
    bool verbunden = false, zu = false;
    platform::LineEvents e;
    e.connected = [&] { verbunden = true; };
    e.data = [&](const std::string& b) { ein += b; };
    e.closed = [&] { zu = true; };
    info.SetEvents(std::move(e));
    info.ConnectToHost("127.0.0.1", a.Netz().ListenerPort());
    ASSERT_TRUE(Pumpen([&] { return verbunden; }));
    info.Send(kvonline::lobby::kInfoProbe);
    ASSERT_TRUE(Pumpen([&] { return ein.find(kvonline::lobby::kInfoBereit) != std::string::npos; }));
    info.Send("7  0     BYE BYE");
    ASSERT_TRUE(Pumpen([&] { return zu; }));
    EXPECT_NE(ein.find(std::string(kvonline::lobby::kInfoBereit) + "7  0     BYE BYE"), std::string::npos);
    EXPECT_EQ(a.P->Form->ClientZustand(), TState::Online);
}

TEST_F(GanzprogrammRaumServer, APrivateRoomsPasswordNeverReachesTheLog) {
    RaumBetreten(1);
    TClient& a = Clients[0];
    a.P->Form->PrivatRaumCode = "STUBE1_GEHEIM7";
    Anmelden(a);
    ASSERT_EQ(a.Netz().AktuellerRaum, "STUBE1_GEHEIM7");
    // The room server must know the room as it is; the log never shows the password.
    ASSERT_TRUE(Pumpen([&] { return a.P->Form->RaumServer->RaumServerAngemeldet; }));
    EXPECT_TRUE(LetzterAuftragEnthaelt("JOB=LOGON&NAME=Spieler0&RAUM=STUBE1_GEHEIM7&"));
    const std::string& log = a.P->Form->Protokoll.ProtokollSpeicher;
    EXPECT_NE(log.find("Wir sind im Raum STUBE1_***"), std::string::npos) << log;
    EXPECT_EQ(log.find("GEHEIM7"), std::string::npos);
}

// A PC with the C mark asks a linked peer to call it back; the peer queues the call and confirms.
TEST_F(GanzprogrammRaumServer, APCWithTheCMarkIsCalledBackWhenAPeerLearnsItsOutsideAddress) {
    RaumBetreten(2);
    for (auto& c : Clients) Anmelden(c);
    ASSERT_TRUE(Pumpen([&] { return Vermascht(); }));
    TClient& a = Clients[0];
    TClient& b = Clients[1];
    // The log-in's refresh marks each PC with C and asks for a call back at once.
    for (auto& c : Clients) c.Netz().Listenverbindung2Timer.Tick();
    ASSERT_TRUE(Pumpen([&] { return a.Netz().LetzterRefresh != 0 && b.Netz().LetzterRefresh != 0; }));
    EXPECT_NE(a.P->Form->Rueckverbindung->RueckverbindungAngefordertUm, 0);
    // On loopback both PCs share their address, so the peer does not call; once the first PC
    // learns its outside address, it asks again and the peer confirms.
    EXPECT_FALSE(a.Netz().RueckverbindungBestaetigt);
    b.Netz().SendeBefehlAn(30, b.Netz().SpielerNummerVon(a.Name), "203.0.113.5");
    ASSERT_TRUE(Pumpen([&] { return a.Netz().RueckverbindungBestaetigt; }));
    EXPECT_EQ(Eigene(a).WanIP, "203.0.113.5");
}
