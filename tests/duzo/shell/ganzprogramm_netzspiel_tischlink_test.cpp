// Four game programs built as main() builds them, each started by its own stand-in online client,
// linked as one table on 127.0.0.1 through the tests' proxy: what the online clients relay is
// checked against the table's seats, the online name the client gives is the table's, the
// organiser's closed seat closes the own one, and a seat answers a Handjass round once.

#include <gtest/gtest.h>

#include "common/ansitext.h"
#include "duzo/network/netzspiel.h"
#include "duzo/network/tischpaket.h"
#include "duzo/shell/onlinetisch.h"
#include "tests/duzo/shell/ganzprogramm_netzspiel_testhilfe.h"
#include "tests/duzo/shell/menuwahl_testhilfe.h"

using namespace duzo::shell;
using duzo::shell::testhilfe::GanzprogrammNetzSpiel;
namespace net = duzo::network;

namespace {

class GanzprogrammNetzSpielTischLink : public GanzprogrammNetzSpiel {
  protected:
    // The organiser and the first `clients` programs as one table through the proxy.
    void Verbinden(int clients) {
        for (int k = 0; k < 4; ++k) Spieler[k].P->Form->MeldungsfensterSchliessen(1);
        Link(0).AlsOrganisatorWarten(clients);
        Proxy = std::make_unique<duzo::test::TTestProxy>(std::stoi(Link(0).ListenPortText));
        for (int k = 1; k <= clients; ++k) {
            Link(k).AlsClientVerbinden("127.0.0.1", std::to_string(Proxy->Port()));
            ASSERT_TRUE(Bis([&] { return Link(k).EigenerSitz != 0; })) << k;
        }
        ASSERT_TRUE(Bis([&] {
            for (int k = 0; k <= clients; ++k)
                if (!Link(k).AlleVerbunden) return false;
            return true;
        }));
    }
    std::size_t Zugestellt(int k, const std::string& teil) {
        std::size_t n = 0;
        for (const auto& m : Netz(k).TischNetz().Zugestellt) n += m.find(teil) != std::string::npos;
        return n;
    }
    // A packet the online client hands over as relayed from a seat ("VSDATA IN").
    void Relais(int k, const std::string& sitz, const net::NEWmeldtype& m) {
        Clients[k].Senden(249, "VSDATA IN&" + sitz + "&0&" + common::AnsiZuUtf8(net::PaketBauen(m, 0)));
    }
};

// The seat of a relayed packet is the relay's word: one claiming the organiser's own seat, or a
// seat nobody sits at, is refused there; a seated player's goes to the others as before.
TEST_F(GanzprogrammNetzSpielTischLink, ARelayedPacketNeverClaimsTheReceiversOwnSeatOrAnEmptyOne) {
    MitOnlineClientsStarten();
    Verbinden(2);
    const int a = Link(1).EigenerSitz, b = Link(2).EigenerSitz, leer = 9 - a - b;
    ASSERT_TRUE(leer >= 2 && leer <= 4);
    const int abgewiesen = Link(0).AbgewieseneMeldungen;
    Relais(0, "1", net::MeldungBauen(1, 20, "eigen"));
    Relais(0, std::to_string(leer), net::MeldungBauen(static_cast<std::uint8_t>(leer), 20, "leer"));
    Relais(0, std::to_string(a), net::MeldungBauen(static_cast<std::uint8_t>(a), 20, "echt"));
    const std::string echt = std::to_string(a) + ":20:echt";
    ASSERT_TRUE(Bis([&] { return Zugestellt(0, echt) == 1 && Zugestellt(2, echt) == 1; }));
    for (int i = 0; i < 200; ++i) Drehen();
    EXPECT_EQ(Link(0).AbgewieseneMeldungen, abgewiesen + 2);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(Zugestellt(j, "eigen"), 0u) << j;
        EXPECT_EQ(Zugestellt(j, "leer"), 0u) << j;
    }
}

// Command 206 and the word "OnlineName" give the program its online name, in place of the user
// its online client started it for: the organiser's game code ends with it and every seat has it
// from message 9.
TEST_F(GanzprogrammNetzSpielTischLink, Command206AndTheWordOnlineNameSetTheNameOfTheGameCodeAndMessage9) {
    Benutzer = {"Alt0", "Alt1", "Alt2", "Alt3"};
    MitOnlineClientsStarten();
    Clients[0].Senden(206, "Orgi");
    Clients[1].Senden(249, "OnlineName&Klienta");
    ASSERT_TRUE(Bis([&] {
        return Netz(0).TischNetz().OnlineName() == "Orgi" && Netz(1).TischNetz().OnlineName() == "Klienta";
    }));
    Verbinden(3);
    const int s1 = Link(1).EigenerSitz;
    for (int k = 0; k < 4; ++k) {
        EXPECT_TRUE(Bis([&] { return Link(k).SitzOnlineName[1] == "Orgi"; })) << k;
        EXPECT_TRUE(Bis([&] { return Link(k).SitzOnlineName[static_cast<std::size_t>(s1)] == "Klienta"; }))
            << k;
    }
    testhilfe::MenuEintragWaehlen(*Spieler[0].P, "Duzo1", "ohneWeisen1");
    ASSERT_TRUE(Bis([&] { return Netz(0).NetzSpiel().AlleGestartet; }));
    const std::string code = Spieler[0].P->Form->Ablaufcode.SpielCode;
    EXPECT_TRUE(code.ends_with("-Orgi")) << code;
}

// "VSERVERGESCHLOSSEN" from the organiser through the online clients: its seat is closed, and the
// own seat with it; from another seat only that seat.
TEST_F(GanzprogrammNetzSpielTischLink, TheOrganisersClosedSeatClosesTheOwnSeatToo) {
    MitOnlineClientsStarten();
    Verbinden(3);
    const std::string org = Link(1).SitzNamen[1];
    const int s1 = Link(1).EigenerSitz;
    const std::string ich = Link(1).SitzNamen[static_cast<std::size_t>(s1)];
    // From another client: only that seat's line, which a client does not have.
    const int s2 = Link(2).EigenerSitz;
    const std::string anderer = Link(1).SitzNamen[static_cast<std::size_t>(s2)];
    Clients[1].Senden(249, "MELDUNGVIAONLINE&" + anderer + "&" + ich + "&VSERVERGESCHLOSSEN&" +
                               std::to_string(s2) + "&" + anderer);
    Clients[1].Senden(249, "KVPING&7");
    ASSERT_TRUE(Bis([&] { return Clients[1].Gefunden(250, "KVPONG&7") != nullptr; }));
    EXPECT_NE(Link(1).Leitungen[static_cast<std::size_t>(s1)].RelaisStatus, net::VGeschlossen);
    Clients[1].Senden(249, "MELDUNGVIAONLINE&" + org + "&" + ich + "&VSERVERGESCHLOSSEN&1&" + org);
    ASSERT_TRUE(Bis([&] { return Link(1).Leitungen[1].RelaisStatus == net::VGeschlossen; }));
    EXPECT_EQ(Link(1).Leitungen[static_cast<std::size_t>(s1)].RelaisStatus, net::VGeschlossen);
    EXPECT_EQ(Link(1).Leitungen[static_cast<std::size_t>(s1)].LeitungsStatus, net::VGeschlossen);
    EXPECT_NE(Link(1).Leitungen[static_cast<std::size_t>(s1)].SchliessZeit, 0.0);
}

// A seat answers a Handjass round once: a second answer for the same round, a packet of its own,
// is refused and the first one stands.
TEST_F(GanzprogrammNetzSpielTischLink, ASecondHandjassAnswerForTheSameRoundIsRefused) {
    MitOnlineClientsStarten();
    Verbinden(3);
    const int s = Link(2).EigenerSitz;
    const int p = Link(0).SitzPosition[static_cast<std::size_t>(s)];
    const int abgewiesen = Netz(0).NetzSpiel().Abgewiesen;
    const std::string sitz = std::to_string(s);
    Link(2).SendenAnAlle(net::MeldungWort, "HIK5&" + sitz + "&1&");
    Link(2).SendenAnAlle(net::MeldungWort, "HIK5&" + sitz + "&0&");
    ASSERT_TRUE(Bis([&] { return Netz(0).NetzSpiel().Abgewiesen == abgewiesen + 1; }));
    EXPECT_EQ(Netz(0).NetzSpiel().HandjassEntscheid(5, p), 1);
    // The next round takes its answer.
    Link(2).SendenAnAlle(net::MeldungWort, "HIK6&" + sitz + "&0&");
    ASSERT_TRUE(Bis([&] { return Netz(0).NetzSpiel().HandjassEntscheid(6, p) == 0; }));
    EXPECT_EQ(Netz(0).NetzSpiel().Abgewiesen, abgewiesen + 1);
}

}  // namespace
