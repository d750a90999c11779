// Four links in memory as one table: the set-up gives every client its seat and every program the
// seats' names and online names, messages of every seat reach every other seat once and in order
// through the organiser, a cut line is carried round and rebuilt and what it held is resent, a
// damaged packet is refused and resent.

#include <gtest/gtest.h>

#include <algorithm>

#include "common/ansitext.h"
#include "tests/duzo/network/vierer.h"

namespace duzo::network::test {
namespace {

TEST(TischVier, TheOrganiserGivesSeatsAndEveryMessageArrivesOnceInOrder) {
    TVierer v;
    v.Tische[2]->U.Online = "Clä Schönbächler";
    v.Tische[3]->U.EigenerName = "Dörte";
    v.Aufbauen();
    // Clients connecting one after the other get lines 4, 3, 2.
    EXPECT_EQ(v.Tische[1]->Tcp.EigenerSitz, 4);
    EXPECT_EQ(v.Tische[2]->Tcp.EigenerSitz, 3);
    EXPECT_EQ(v.Tische[3]->Tcp.EigenerSitz, 2);
    for (auto& t : v.Tische) {
        EXPECT_TRUE(t->Tcp.AlleVerbunden) << t->U.EigenerName;
        EXPECT_TRUE(t->Tcp.IstNetzSpiel());
        EXPECT_EQ(t->Tcp.VerbindungsPhase, 5);
        EXPECT_EQ(t->U.Fertig, 1);
        for (int p = 1; p <= 4; ++p) EXPECT_TRUE(t->Tcp.IstPositionVerbunden(p)) << t->U.EigenerName << p;
    }
    EXPECT_TRUE(v.Org().Tcp.IstServer());
    EXPECT_FALSE(v.Tische[1]->Tcp.IstServer());
    EXPECT_EQ(v.Org().U.Status, "Ihr PC ist Server. Wählen Sie ein Spiel aus dem Menu Duzo!");
    EXPECT_EQ(v.Tische[1]->U.Status, "Alle Verbindungen sind aufgebaut. Das Spiel kann beginnen.");
    EXPECT_EQ(v.Org().Tcp.SitzNamen[4], "Beat");
    EXPECT_EQ(v.Tische[3]->Tcp.SitzNamen[3], "Cla");
    // A client's own name goes on the wire as the wire writes it.
    EXPECT_EQ(v.Org().Tcp.SitzNamen[2], common::Utf8ZuAnsi("Dörte"));
    EXPECT_EQ(v.Tische[1]->Tcp.SitzNamen[2], common::Utf8ZuAnsi("Dörte"));
    // Every program knows every seat's online name, its own too, cut to 12 characters of the wire.
    for (auto& t : v.Tische) {
        EXPECT_EQ(t->Tcp.SitzOnlineName[1], "Ursula") << t->U.EigenerName;
        EXPECT_EQ(t->Tcp.SitzOnlineName[3], common::Utf8ZuAnsi("Clä Schönbäc")) << t->U.EigenerName;
        EXPECT_EQ(t->Tcp.SitzOnlineName[4], "Beat") << t->U.EigenerName;
    }
    v.Austauschen(30, "m");
    v.Alles();
    v.Pruefen(30, "m");
    // Everything acknowledged, nothing waits for a resend.
    for (auto& t : v.Tische)
        for (int i = 1; i <= 4; ++i)
            EXPECT_TRUE(t->Tcp.Leitungen[i].SendePuffer.empty()) << t->U.EigenerName << i;
    // The same in pieces of three bytes.
    v.Netz.Stueck = 3;
    v.Austauschen(5, "s");
    v.Alles();
    v.Pruefen(5, "s");
}

TEST(TischVier, ADamagedPacketIsRefusedAndResent) {
    TVierer v;
    v.Aufbauen();
    int zaehler = 0;
    v.Netz.Stoerung = [&](std::string& b) {
        if (++zaehler % 7 == 0 && b.size() > 20) b[b.size() / 2] ^= 0x55;
    };
    v.Austauschen(20, "d");
    v.Alles();
    v.Netz.Stoerung = nullptr;
    v.Warten(60000);
    v.Pruefen(20, "d");
    int fehler = 0;
    for (auto& t : v.Tische) fehler += t->U.InfoDa("DatenstromfehlerB");
    EXPECT_GT(fehler, 0);
}

TEST(TischVier, ACutLineGoesRoundIsRebuiltAndResendsWhatItHeld) {
    TVierer v(true);
    v.Aufbauen();
    TTestTisch& client = *v.MitSitz(3);
    // Messages on their way when the line is cut.
    v.Austauschen(3, "a");
    auto* socket = static_cast<TSpeicherSocket*>(client.Tcp.Leitungen[1].Socket.get());
    v.Netz.Trennen(socket);
    v.Alles();
    EXPECT_EQ(client.Tcp.Leitungen[1].LeitungsStatus, VNetzStoerung);
    EXPECT_EQ(v.Org().Tcp.Leitungen[3].LeitungsStatus, VNetzStoerung);
    // The table hears of it, the line break as the chat writes it.
    ASSERT_FALSE(v.Org().U.ChatGesendet.empty());
    EXPECT_TRUE(v.Org().U.ChatGesendet[0].starts_with("Netzstörung auf der Leitung "))
        << v.Org().U.ChatGesendet[0];
    EXPECT_TRUE(v.Org().U.ChatGesendet[0].ends_with(".\nBitte warten.")) << v.Org().U.ChatGesendet[0];
    // While the line is down, its packets go round through the online clients.
    v.Austauschen(3, "b");
    v.Alles();
    // The client looks for its organiser and the line comes back.
    v.Warten(11000);
    EXPECT_EQ(client.Tcp.Leitungen[1].LeitungsStatus, VVerbunden);
    EXPECT_EQ(v.Org().Tcp.Leitungen[3].LeitungsStatus, VVerbunden);
    EXPECT_TRUE(v.Org().Tcp.Leitungen[3].StatusVerlauf.find("_4_5_1") != std::string::npos)
        << v.Org().Tcp.Leitungen[3].StatusVerlauf;
    v.Austauschen(3, "c");
    v.Alles();
    v.Warten(30000);
    v.Pruefen(3, "a");
    v.Pruefen(3, "b");
    v.Pruefen(3, "c");
    EXPECT_GT(client.Tcp.Leitungen[1].BytesWiederaufbau + v.Org().Tcp.Leitungen[3].BytesWiederaufbau, 0u);
}

// A table without online clients whose seat 2 lost its line to the organiser.
struct TGetrennt {
    TVierer v;
    TTestTisch* Client = nullptr;
    TGetrennt() {
        v.Aufbauen();
        Client = v.MitSitz(2);
        v.Netz.Trennen(static_cast<TSpeicherSocket*>(Client->Tcp.Leitungen[1].Socket.get()));
        v.Alles();
    }
};

TEST(TischVier, WithoutTheOnlineClientACutLineClosesForGood) {
    TGetrennt g;
    TVierer& v = g.v;
    TTestTisch& client = *g.Client;
    EXPECT_EQ(client.Tcp.Leitungen[1].LeitungsStatus, VGeschlossen);
    EXPECT_EQ(v.Org().Tcp.Leitungen[2].LeitungsStatus, VGeschlossen);
    EXPECT_FALSE(v.Org().Tcp.IstPositionVerbunden(v.Org().Tcp.SitzPosition[2]));
    // The other clients learn that seat 2 is gone.
    EXPECT_EQ(v.MitSitz(4)->Tcp.SitzVerbunden[2], 0);
    // The client knows nobody at the table any more and sends nothing.
    EXPECT_TRUE(client.Tcp.KeinAndererSitzVerbunden());
    client.Tcp.SendenAnAlle(20, "allein");
    EXPECT_EQ(client.Tcp.Leitungen[1].SendeZaehler, 0u);
}

// What the set-up and a closed line leave in the info channel and in the info buffer that the
// status sheet prints.
TEST(TischVier, TheSeatGivenAndTheBuffersClearedAreNoted) {
    TGetrennt g;
    TVierer& v = g.v;
    struct Fall {
        int Programm;
        bool ImPuffer;
        const char* Text;
    };
    const Fall faelle[] = {
        {1, true, "YOUR_TCPNR 4"},
        {3, true, "YOUR_TCPNR 2"},
        {1, false, "Unsere TCP Nummer = 4 Beat"},
        {2, false, "Unsere TCP Nummer = 3 Cla"},
        {0, true, "Input Buffer leeren 2"},
        {3, true, "Input Buffer leeren 1"},
        {3, true, "Output Buffer leeren"},
        {0, true, "Output Buffer leeren"},
    };
    for (const Fall& f : faelle) {
        const TTestUmgebung& u = v.Tische[static_cast<std::size_t>(f.Programm)]->U;
        const auto& liste = f.ImPuffer ? u.Puffer : u.Infos;
        EXPECT_NE(std::find(liste.begin(), liste.end(), f.Text), liste.end()) << f.Programm << ": " << f.Text;
    }
    // The organiser is given no seat.
    for (const auto& text : v.Org().U.Puffer) EXPECT_NE(text.rfind("YOUR_TCPNR", 0), 0u) << text;
}

TEST(TischVier, ListeningMovesToTheNextPortWhenTaken) {
    TVierer v;
    v.Org().U.Einstellungen["Internet/Basis Port"] = "8000";
    v.Netz.Belegt = {8000, 8001};
    v.Org().Tcp.VerbindungBereitMachen();
    EXPECT_EQ(v.Org().Tcp.ListenPortText, "8002");
    EXPECT_EQ(v.Org().Tcp.VerbindungsPhase, 1);
    // Command 226: the base ports.
    v.Org().Tcp.SendeBasisPorts();
    EXPECT_EQ(v.Org().U.OnlineBefehle.back(), (std::pair<int, std::string>{227, "8000&8013&8014"}));
    // A five-digit port is used by its first four digits; no free port at all shows the box.
    TVierer w;
    w.Org().U.Einstellungen["Internet/Basis Port"] = "12345";
    for (int p = 1234; p < 1334; ++p) w.Netz.Belegt.push_back(p);
    w.Org().Tcp.VerbindungBereitMachen();
    ASSERT_EQ(w.Org().U.Boxen.size(), 1u);
    EXPECT_NE(w.Org().U.Boxen[0].find("Es konnte kein freier Listenport gefunden werden."),
              std::string::npos);
}

}  // namespace
}  // namespace duzo::network::test
