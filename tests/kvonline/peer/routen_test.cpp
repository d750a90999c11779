// Routed packets on a mesh object with real peers on loopback: the direct link and the relays a
// packet takes, the relay's forwarding under its hop budget, duplicates within and after their
// window, the route table learned and aged, the packet numbers, the rerouted commands, and who may
// speak for whom.
#include "kvonline/peer/routen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/md5.h"
#include "common/pruefcode.h"
#include "kvonline/peer/peernetz.h"
#include "kvonline/peer/peerrahmen.h"
#include "tests/kvonline/peer/netzdienste_double.h"
#include "tests/kvonline/schleife_testhilfe.h"

using namespace kvonline::peer;
using kvonline::test::Pumpen;

namespace {

class Routen : public ::testing::Test {
  protected:
    struct TPeer {
        std::unique_ptr<platform::TcpSocket> s = std::make_unique<platform::TcpSocket>();
        std::string empfangen;
        int slot = -1;
    };

    void SetUp() override {
        PeerTestAnwendung();
        Fenster = platform::RegisterWindow(
            [](std::uint32_t, platform::WPARAM, platform::LPARAM) { return platform::LRESULT{0}; });
        Netz = std::make_unique<TPeerNetz>(D, Fenster, PingTimer);
        Netz->EigeneNummer = 0;
        Netz->Spielerinnen[0].Name = "Anna";
        Netz->Spielerinnen[0].MittelPing = 100;
        platform::TcpListener frei;
        ASSERT_TRUE(frei.Listen("127.0.0.1", 0));
        const int port = frei.Port();
        frei.Close();
        D.Werte->WriteString("VERBINDUNG", "BASISPORT", std::to_string(port - 1));
        Netz->ListenAufDieAnderen();
        ASSERT_NE(Netz->ListenerPort(), 0);
    }
    void TearDown() override {
        Peers.clear();
        Netz.reset();
        platform::ProcessMessages();
        platform::UnregisterWindow(Fenster);
    }

    static std::vector<std::pair<int, std::string>> Rahmen(std::string strom) {
        std::vector<std::pair<int, std::string>> aus;
        int befehl = 0, code = 0;
        std::string fehler, text;
        std::vector<std::string> felder;
        while (FrameLesen(0, strom, befehl, fehler, code, text, felder)) aus.emplace_back(befehl, text);
        return aus;
    }
    // A linked peer of the given name: no C mark, good pings, a relay in full mode.
    TPeer& Peer(const std::string& name, int ping = 100) {
        auto& p = Peers[name];
        p = std::make_unique<TPeer>();
        TPeer& g = *p;
        g.s->SetEvents({{}, [&g](const std::string& b) { g.empfangen += b; }, {}, {}});
        std::array<bool, kSlots> vorher{};
        for (int i = 0; i < kSlots; ++i) vorher[static_cast<std::size_t>(i)] = Netz->SlotVerbunden(i);
        g.s->ConnectToHost("127.0.0.1", Netz->ListenerPort());
        EXPECT_TRUE(Pumpen([&] {
            for (int i = 0; i < kSlots; ++i)
                if (!vorher[static_cast<std::size_t>(i)] && Netz->SlotVerbunden(i)) g.slot = i;
            return g.slot >= 0 && g.s->IsConnected() && Rahmen(g.empfangen).size() >= 2;
        }));
        auto& sp = Netz->Spielerinnen[static_cast<std::size_t>(g.slot)];
        sp.Name = name;
        sp.CMarke = false;
        sp.Ping = ping;
        sp.MittelPing = 100;
        sp.Build = 1;
        sp.LinkZustand = 1;
        return g;
    }
    // What each peer got since the last call: the payloads of the given command.
    std::map<std::string, std::vector<std::string>> Abholen(int befehl = 101) {
        std::map<std::string, std::vector<std::string>> aus;
        for (const auto& [name, rahmen] : AllesAbholen())
            for (const auto& [b, t] : rahmen)
                if (b == befehl) aus[name].push_back(t);
        return aus;
    }
    // Every frame each peer got since the last call. A marker frame on every link shows that
    // everything sent before it has arrived.
    std::map<std::string, std::vector<std::pair<int, std::string>>> AllesAbholen() {
        for (auto& [name, p] : Peers) Netz->SendeBefehlAn(68, p->slot, "MARKE");
        std::map<std::string, std::vector<std::pair<int, std::string>>> aus;
        EXPECT_TRUE(Pumpen([&] {
            for (auto& [name, p] : Peers) {
                bool da = false;
                for (const auto& [b, t] : Rahmen(p->empfangen)) da |= b == 68 && t == "MARKE";
                if (!da) return false;
            }
            return true;
        }));
        for (auto& [name, p] : Peers) {
            auto& liste = aus[name];
            for (const auto& [b, t] : Rahmen(p->empfangen))
                if (b != 68 || t != "MARKE") liste.emplace_back(b, t);
            p->empfangen.clear();
        }
        return aus;
    }
    void Einspeisen(const std::string& von, int befehl, const std::string& text) {
        const int slot = Peers[von]->slot;
        Netz->SlotPuffer[static_cast<std::size_t>(slot)] += PeerRahmen(befehl, text);
        Netz->BefehleAbarbeiten(slot);
    }
    int Slot(const std::string& name) { return Peers[name]->slot; }

    TTestUhr Uhr;
    TNetzDiensteDouble D;
    platform::Timer PingTimer{7000};
    platform::HWND Fenster = 0;
    std::unique_ptr<TPeerNetz> Netz;
    std::map<std::string, std::unique_ptr<TPeer>> Peers;
};

}  // namespace

TEST_F(Routen, APacketTakesTheDirectLinkASlowOneAlsoTheRouteAndAnUnlinkedPlayerTwoRelays) {
    Peer("Beat");
    Peer("Chris");
    Abholen();
    auto& r = Netz->Routen;
    // Fast direct link: that link only, numbered per pair.
    r.SendeDatenPaketAn("Anna", "Beat", "KV&hallo", true, false);
    r.SendeDatenPaketAn("Anna", "Beat", "KV&nochmals", true, false);
    auto a = Abholen();
    EXPECT_EQ(a["Beat"], (std::vector<std::string>{"Anna&Beat&3&1&KV&hallo", "Anna&Beat&3&2&KV&nochmals"}));
    EXPECT_TRUE(a["Chris"].empty());
    // A slow direct line and a cheaper way through Chris: both carry it.
    Netz->Spielerinnen[static_cast<std::size_t>(Slot("Beat"))].Ping = 800;
    r.RerouteTabelle("Chris", "Beat", true);
    r.SendeDatenPaketAn("Anna", "Beat", "KV&x", true, false);
    a = Abholen();
    EXPECT_EQ(a["Beat"], (std::vector<std::string>{"Anna&Beat&3&3&KV&x"}));
    EXPECT_EQ(a["Chris"], (std::vector<std::string>{"Anna&Beat&3&3&KV&x"}));
    // A player without a link: the best and the second relay; only one of them when once is enough.
    r.SendeDatenPaketAn("Anna", "Dora", "KV&y", true, false);
    a = Abholen();
    EXPECT_EQ(a["Beat"].size() + a["Chris"].size(), 2u);
    r.SendeDatenPaketAn("Anna", "Dora", "KV&z", true, true);
    a = Abholen();
    EXPECT_EQ(a["Beat"].size() + a["Chris"].size(), 1u);
    // No receiver: nothing. The own player: straight to the own game program.
    r.SendeDatenPaketAn("Anna", "", "KV&leer", true, false);
    r.SendeDuzoDatenAn("Anna", "Anna", "an mich");
    a = Abholen();
    EXPECT_TRUE(a["Beat"].empty() && a["Chris"].empty());
    ASSERT_FALSE(D.AnDuzo.empty());
    EXPECT_EQ(D.AnDuzo.back(), (std::pair<int, std::string>{249, "an mich"}));
}

TEST_F(Routen, ARelayForwardsUnderItsHopBudgetNeverBackAndRefusesForgedSenders) {
    Peer("Beat");
    Peer("Chris");
    Peer("Dora");
    Abholen();
    struct TFall {
        const char* kommtVon;
        const char* paket;
        std::map<std::string, std::vector<std::string>> erwartet;
    };
    const std::vector<TFall> faelle = {
        // First-hand, to a linked player: on with one hop less.
        {"Beat", "Beat&Chris&3&1&KV&a", {{"Chris", {"Beat&Chris&2&1&KV&a"}}}},
        // The same again: a duplicate.
        {"Beat", "Beat&Chris&3&1&KV&a", {}},
        // Used-up budget to a linked player is still delivered.
        {"Beat", "Eva&Chris&0&1&KV&b", {{"Chris", {"Eva&Chris&-1&1&KV&b"}}}},
        // Used-up budget to a player without a link: dropped.
        {"Beat", "Eva&Fritz&0&2&KV&c", {}},
        // With budget: to one relay, never back to where it came from nor to its sender.
        // The sender's relay is asked to stop routing to a player it has no way to.
        {"Beat",
         "Chris&Fritz&2&1&KV&d",
         {{"Dora", {"Chris&Fritz&1&1&KV&d"}}, {"Beat", {"Anna&Beat&3&1&RE&Fritz"}}}},
        // A first-hand packet in another's name, one in ours, an inflated budget: refused.
        {"Beat", "Dora&Chris&3&5&KV&e", {}},
        {"Beat", "Anna&Chris&2&5&KV&f", {}},
        {"Beat", "Beat&Chris&9&6&KV&g", {}},
    };
    for (const auto& f : faelle) {
        Einspeisen(f.kommtVon, 101, f.paket);
        auto a = Abholen();
        for (const auto& name : {"Beat", "Chris", "Dora"}) {
            const auto it = f.erwartet.find(name);
            EXPECT_EQ(a[name], it == f.erwartet.end() ? std::vector<std::string>{} : it->second)
                << f.paket << " bei " << name;
        }
    }
    // What was forwarded taught the way back to its sender.
    EXPECT_EQ(Netz->Routen.GetRoute(-1, "Eva"), Slot("Beat"));
}

TEST_F(Routen, PacketsForUsAreTakenOnceWithinTheirWindowAndAgainAfterIt) {
    Peer("Beat");
    Abholen();
    Uhr.Ms = Uhr.Ms - Uhr.Ms % 60000 + 60000 + 1000;  // early in a 20-second slice
    const auto zumSpiel = [&] {
        int n = 0;
        for (const auto& [b, t] : D.AnDuzo) n += b == 249 && t == "text";
        return n;
    };
    Einspeisen("Beat", 101, "Eva&Anna&2&7&KV&text");
    EXPECT_EQ(zumSpiel(), 1);
    EXPECT_EQ(Netz->Routen.GetRoute(-1, "Eva"), Slot("Beat"));
    Uhr.Ms += 30000;
    Einspeisen("Beat", 101, "Eva&Anna&2&7&KV&text");
    EXPECT_EQ(zumSpiel(), 1);
    // Number 71 is another packet than 7.
    Einspeisen("Beat", 101, "Eva&Anna&2&71&KV&text");
    EXPECT_EQ(zumSpiel(), 2);
    Uhr.Ms += 45000;
    Einspeisen("Beat", 101, "Eva&Anna&2&7&KV&text");
    EXPECT_EQ(zumSpiel(), 3);
}

// The words of the file exchange go to it with their sender; the game program sees none of them.
TEST_F(Routen, TheFileExchangesWordsReachItWithTheirSender) {
    Peer("Beat");
    Abholen();
    const std::size_t anDuzo = D.AnDuzo.size();
    Einspeisen("Beat", 101, "Eva&Anna&2&8&WDD&11&angebot");
    Einspeisen("Beat", 101, "Eva&Anna&2&9&PCK&0&daten");
    EXPECT_EQ(D.DateiTauschWorte, (std::vector<std::string>{"Eva&WDD&11&angebot", "Eva&PCK&0&daten"}));
    EXPECT_EQ(D.AnDuzo.size(), anDuzo);
}

TEST_F(Routen, RoutesAreLearnedReplacedAskedForAndAged) {
    Peer("Beat");
    Peer("Chris");
    Abholen();
    auto& r = Netz->Routen;
    // No line: a linked destination is its own slot; an unlinked one asks the slot given.
    EXPECT_EQ(r.GetRoute(-1, "Chris"), Slot("Chris"));
    EXPECT_EQ(r.GetRoute(Slot("Beat"), "Eva"), -1);
    auto a = Abholen();
    ASSERT_EQ(a["Beat"].size(), 1u);
    EXPECT_EQ(a["Beat"][0], "Anna&Beat&3&1&RE&Eva");
    // Learned through Beat, replaced by force through Chris, kept without force.
    r.RouteEvtAufzeichnen(Slot("Beat"), "Eva", true);
    EXPECT_EQ(r.GetRoute(-1, "Eva"), Slot("Beat"));
    r.RouteEvtAufzeichnen(Slot("Chris"), "Eva", false);
    EXPECT_EQ(r.GetRoute(-1, "eva"), Slot("Beat"));
    r.RouteEvtAufzeichnen(Slot("Chris"), "Eva", true);
    EXPECT_EQ(r.GetRoute(-1, "Eva"), Slot("Chris"));
    // The slot of the destination itself writes nothing.
    r.RouteEvtAufzeichnen(Slot("Beat"), "Beat", true);
    EXPECT_EQ(r.RouteTabelle.size(), 1u);
    // "RE" from Beat does not touch a route through Chris; from Chris it deletes it.
    Einspeisen("Beat", 101, "Beat&Anna&3&1&RE&Eva");
    EXPECT_EQ(r.GetRoute(-1, "Eva"), Slot("Chris"));
    Einspeisen("Chris", 101, "Chris&Anna&3&1&RE&Eva");
    EXPECT_TRUE(r.RouteTabelle.empty());
    // A relay being closed is never the answer.
    r.RouteEvtAufzeichnen(Slot("Chris"), "Eva", true);
    Netz->Spielerinnen[static_cast<std::size_t>(Slot("Chris"))].LinkZustand = 2;
    EXPECT_EQ(r.GetRoute(-1, "Eva"), -1);
    Netz->Spielerinnen[static_cast<std::size_t>(Slot("Chris"))].LinkZustand = 1;
    // Lines older than two minutes go at the next clean-up, which runs at most every two minutes.
    r.RouteTabelleGeputzt = Uhr.Ms;
    Uhr.Ms += 120001;
    r.RouteEvtAufzeichnen(Slot("Beat"), "Fritz", true);
    Uhr.Ms += 1;
    r.RouteTablePutzen();
    ASSERT_EQ(r.RouteTabelle.size(), 1u);
    EXPECT_EQ(r.RouteTabelle[0].Ziel, "Fritz");
    r.RouteTablePutzen();
    EXPECT_EQ(r.RouteTabelle.size(), 1u);
    // A line whose relay left is deleted when asked.
    Peers.erase("Beat");
    ASSERT_TRUE(Pumpen([&] { return Netz->SpielerNummerVon("Beat") < 0; }));
    EXPECT_EQ(r.GetRoute(-1, "Fritz"), -1);
    EXPECT_TRUE(r.RouteTabelle.empty());
}

TEST_F(Routen, PacketNumbersCountPerPairAndStartAgainAfterTheLargest) {
    auto& r = Netz->Routen;
    EXPECT_EQ(r.GetPakNum("Anna", "Beat"), 1);
    EXPECT_EQ(r.GetPakNum("Anna", "Beat"), 2);
    EXPECT_EQ(r.GetPakNum("Beat", "Anna"), 1);
    r.PaketNummern["Anna&Beat"] = 2147483646;
    EXPECT_EQ(r.GetPakNum("Anna", "Beat"), 2147483647);
    EXPECT_EQ(r.GetPakNum("Anna", "Beat"), 1);
    r.Anmeldung();
    EXPECT_EQ(r.GetPakNum("Beat", "Anna"), 1);
}

TEST_F(Routen, TheRelayChoicePrefersFastFullRelaysWithoutTheCMark) {
    int zweite = 0;
    EXPECT_EQ(Netz->Routen.ChatServerNummerExt(zweite, false, 0), -1);
    EXPECT_EQ(zweite, -1);
    Peer("Beat");
    EXPECT_EQ(Netz->Routen.ChatServerNummerExt(zweite, false, 0), Slot("Beat"));
    EXPECT_EQ(zweite, Slot("Beat"));
    Peer("Chris", 40);
    Peer("Dora", 20);
    Netz->Spielerinnen[static_cast<std::size_t>(Slot("Dora"))].CMarke = true;
    Netz->Spielerinnen[static_cast<std::size_t>(Slot("Beat"))].Leute = 5;
    Netz->Spielerinnen[static_cast<std::size_t>(Slot("Chris"))].Leute = 5;
    EXPECT_EQ(Netz->Routen.ChatServerNummerExt(zweite, false, 0), Slot("Chris"));
    EXPECT_EQ(zweite, Slot("Beat"));
    // Null mode is passed over while two others will relay; a way through a slow relay costs
    // nothing known.
    Netz->Spielerinnen[static_cast<std::size_t>(Slot("Chris"))].Servermodus = 2;
    Netz->Spielerinnen[static_cast<std::size_t>(Slot("Dora"))].CMarke = false;
    Netz->Spielerinnen[static_cast<std::size_t>(Slot("Dora"))].Leute = 5;
    EXPECT_EQ(Netz->Routen.ChatServerNummerExt(zweite, false, 0), Slot("Dora"));
    EXPECT_EQ(zweite, Slot("Beat"));
    Netz->Spielerinnen[static_cast<std::size_t>(Slot("Beat"))].Ping = 3000;
    EXPECT_EQ(Netz->Routen.WegKostenUeber(Slot("Chris"), Slot("Beat")), kKeinPingWert);
    EXPECT_EQ(Netz->Routen.WegKostenUeber(Slot("Beat"), Slot("Chris")), 40 + 100);
}

TEST_F(Routen, RerouteCarriesOnlyItsCommandsToALinkedPlayer) {
    Peer("Beat");
    Peer("Chris");
    Abholen();
    Einspeisen("Chris", 102, "99&Beat&tisch&1");
    Einspeisen("Chris", 102, "99&Eva&tisch&2");
    Einspeisen("Chris", 102, "1&Beat&Falsch&Record");
    Einspeisen("Chris", 102, "101&Beat&Anna&Beat&3&1&KV&x");
    EXPECT_EQ(Abholen(99)["Beat"], (std::vector<std::string>{"tisch&1"}));
    Einspeisen("Chris", 102, "1&Beat&Falsch&Record");
    Einspeisen("Chris", 102, "101&Beat&Anna&Beat&3&1&KV&x");
    auto a = Abholen(1);
    EXPECT_TRUE(a["Beat"].empty());
    EXPECT_TRUE(Abholen(101)["Beat"].empty());
    // Our own reroute: straight on a link, else through a relay.
    Netz->Routen.ReRouteBefehl(99, "Beat", "t");
    Netz->Routen.ReRouteBefehl(99, "Eva", "u");
    a = Abholen(102);
    EXPECT_EQ(a["Beat"].size() + a["Chris"].size(), 1u);
}

TEST_F(Routen, ModerationAndTunnelsAreObeyedOnlyFromTheirOwnLink) {
    Peer("Beat");
    Peer("Chris");
    Abholen();
    // Nobody is an administrator by default.
    Einspeisen("Beat", 66, "");
    Einspeisen("Beat", 98, "STOP&15");
    EXPECT_TRUE(Abholen(67)["Beat"].empty());
    EXPECT_FALSE(Netz->Verbannt);
    // Listed: obeyed on Beat's own link; in Beat's name through Chris: not.
    D.Werte->WriteString("Einstellungen", "Administratoren", "Zora, Beat");
    Netz->MitgliederListeUebernehmen({});
    Einspeisen("Chris", 101, "Beat&Anna&2&1&Sende DEBUG");
    Einspeisen("Beat", 66, "");
    EXPECT_EQ(Abholen(67)["Beat"], (std::vector<std::string>{"Spur"}));
    Einspeisen("Beat", 98, "STOP&15");
    EXPECT_TRUE(Netz->Verbannt);
    EXPECT_TRUE(D.Enthaelt("Sende DEBUG von Beat über einen Umweg abgelehnt."));
    // A tunnel of frames reaches only the slot of the link it came on, from its own player.
    const std::string frame = PeerRahmen(68, "7");
    Einspeisen("Chris", 101, "Beat&Anna&2&2&RP&" + frame);
    EXPECT_EQ(Netz->Spielerinnen[static_cast<std::size_t>(Slot("Beat"))].Leute, 0);
    Einspeisen("Beat", 101, "Beat&Anna&3&3&RP&" + frame);
    ASSERT_TRUE(
        Pumpen([&] { return Netz->Spielerinnen[static_cast<std::size_t>(Slot("Beat"))].Leute == 7; }));
    EXPECT_EQ(Netz->Spielerinnen[static_cast<std::size_t>(Slot("Chris"))].Leute, 0);
}

TEST(Felder, NextAndLengthFieldsTakeTheirPartOffTheFront) {
    std::string t = "a&b";
    EXPECT_EQ(NaechstesFeld(t), "a");
    EXPECT_EQ(NaechstesFeld(t), "b");
    EXPECT_EQ(t, "");
    t = LaengenFeld("x&y") + "rest";
    EXPECT_EQ(LaengenFeldLesen(t), "x&y");
    EXPECT_EQ(t, "rest");
    t = "zz&abc";
    EXPECT_EQ(LaengenFeldLesen(t), "");
    EXPECT_EQ(t, "zz&abc");
    // A length that runs past the text is a broken field.
    t = "5&ab";
    EXPECT_EQ(LaengenFeldLesen(t), "");
    EXPECT_EQ(t, "5&ab");
}

// ---- the routes to players without a direct link (route requests "RREQ", answers "ROUTE")

TEST_F(Routen, RouteRequestsGetTwoAnswersAThirdOnlyFromTheRequesterAndANewerRequestCountsAgain) {
    for (const char* p : {"Beat", "Chris", "Dora", "Xena"}) Peer(p);
    Abholen();
    int nummer = 0;
    const auto anfrage = [&](const std::string& ueber, int anfrageNr) {
        Einspeisen(
            ueber, 101,
            "Xena&Anna&0&" + std::to_string(++nummer) + "&RREQ&" + std::to_string(anfrageNr) + "&1234");
    };
    // The request tick of the answer is the requester's; ours is the low 32 bits of the clock.
    const auto antwort = [](int pak, int anfrageNr, int ankunft) {
        return "Anna&Xena&0&" + std::to_string(pak) + "&ROUTE&" + std::to_string(anfrageNr) + "&1234&" +
               std::to_string(ankunft) + "&123456";
    };
    anfrage("Beat", 7);
    anfrage("Chris", 7);
    anfrage("Dora", 7);  // a third copy through a relay
    anfrage("Xena", 7);  // a fourth, even first-hand
    auto a = Abholen();
    EXPECT_EQ(a["Beat"], (std::vector<std::string>{antwort(1, 7, 1)}));
    EXPECT_EQ(a["Chris"], (std::vector<std::string>{antwort(2, 7, 2)}));
    EXPECT_TRUE(a["Dora"].empty());
    EXPECT_TRUE(a["Xena"].empty());
    anfrage("Beat", 8);
    anfrage("Chris", 8);
    anfrage("Xena", 8);  // the third copy on the requester's own link
    anfrage("Dora", 8);
    anfrage("Dora", 9);  // a newer request
    Einspeisen("Beat", 101, "Xena&Anna&0&99&RREQ&x&1234");
    Einspeisen("Beat", 101, "Xena&Anna&0&98&RREQ&10&0");
    a = Abholen();
    EXPECT_EQ(a["Beat"], (std::vector<std::string>{antwort(3, 8, 1)}));
    EXPECT_EQ(a["Chris"], (std::vector<std::string>{antwort(4, 8, 2)}));
    EXPECT_EQ(a["Xena"], (std::vector<std::string>{antwort(5, 8, 3)}));
    EXPECT_EQ(a["Dora"], (std::vector<std::string>{antwort(6, 9, 1)}));
}

TEST_F(Routen, AnswersMakeTheGatewaysAndAGatewayThatFailsGivesWayToTheSecond) {
    for (const char* p : {"Beat", "Chris", "Dora"}) Peer(p);
    auto& c = Netz->CRouten;
    c.CSpielerinnen[3].Name = "Xena";
    auto& beat = Netz->Spielerinnen[static_cast<std::size_t>(Slot("Beat"))];
    // Our request went out 250 ms ago.
    const std::string gefragt = std::to_string(static_cast<std::uint32_t>(Uhr.Ms - 250));
    const auto route = [&](const std::string& ueber, int pak, int anfrageNr, int ankunft) {
        Einspeisen(ueber, 101,
                   "Xena&Anna&1&" + std::to_string(pak) + "&ROUTE&" + std::to_string(anfrageNr) + "&" +
                       gefragt + "&" + std::to_string(ankunft) + "&555");
    };
    // A line lives while its player is asked for.
    EXPECT_EQ(c.getCCGateway("t", "Xena"), std::make_pair(-1, -1));
    route("Beat", 1, 5, 1);
    EXPECT_EQ(c.getCCGateway("t", "Xena"), std::make_pair(Slot("Beat"), -1));
    EXPECT_EQ(c.CSpielerinnen[3].RoutenPing, 250);
    route("Chris", 2, 5, 2);
    EXPECT_EQ(c.getCCGateway("t", "Xena"), std::make_pair(Slot("Beat"), Slot("Chris")));
    // A first gateway that is slow or now someone else: the second serves.
    beat.Ping = 5000;
    EXPECT_EQ(c.getCCGateway("t", "Xena"), std::make_pair(Slot("Chris"), -1));
    beat.Ping = 100;
    beat.Name = "Bea";
    EXPECT_EQ(c.getCCGateway("t", "Xena"), std::make_pair(Slot("Chris"), -1));
    beat.Name = "Beat";
    // The answer of a newer request replaces the whole line.
    route("Dora", 3, 6, 1);
    EXPECT_EQ(c.getCCGateway("t", "Xena"), std::make_pair(Slot("Dora"), -1));
    route("Beat", 4, 6, 2);
    Netz->SchliesseVerbindungMitNr(Slot("Dora"), 0);
    ASSERT_TRUE(Pumpen([&] { return !Netz->SlotVerbunden(Slot("Dora")); }));
    EXPECT_EQ(c.getCCGateway("t", "Xena"), std::make_pair(Slot("Beat"), -1));
}

TEST_F(Routen, TheRoutingTableNamesEachPlayersGatewaysAndTheRouteTimeIsTheCPlayersPing) {
    for (const char* p : {"Beat", "Chris"}) Peer(p);
    auto& c = Netz->CRouten;
    c.CSpielerinnen[3].Name = "Xena";
    c.CSpielerinnen[4].Name = "?I";
    // Unknown until a route answer came back.
    EXPECT_EQ(c.getCCPing("Xena"), kKeinPingWert);
    EXPECT_EQ(c.getCCPing("Yves"), kKeinPingWert);
    const std::string gefragt = std::to_string(static_cast<std::uint32_t>(Uhr.Ms - 180));
    Einspeisen("Beat", 101, "Xena&Anna&1&1&ROUTE&5&" + gefragt + "&1&555");
    Einspeisen("Chris", 101, "Xena&Anna&1&2&ROUTE&5&" + gefragt + "&2&556");
    EXPECT_EQ(c.getCCPing("Xena"), 180);
    EXPECT_EQ(c.getCCEintrag("Xena"), "Xena          Beat          Chris         \r\n");
    // A linked player has no route line and so no gateway.
    EXPECT_EQ(c.getCCEintrag("Beat"), "Beat          \r\n");
    EXPECT_EQ(c.getCCEintrag("VeryLongPlayerName"), "VeryLongPlayer\r\n");
    EXPECT_EQ(c.getCCEintrag("?I"), "");
    EXPECT_EQ(c.getCCEintrag(""), "");
    // Written anew each time.
    std::filesystem::create_directories(D.Ordner + "tempFiles");
    {
        std::ofstream(D.Ordner + "tempFiles/ccRTable.txt")
            << "alt und viel zu lang " << std::string(500, 'x');
    }
    c.CCRoutingTable();
    std::ifstream ein(D.Ordner + "tempFiles/ccRTable.txt", std::ios::binary);
    const std::string tabelle{std::istreambuf_iterator<char>(ein), {}};
    // The slots in their order, then the C players.
    const std::string beat = "Beat          \r\n", chris = "Chris         \r\n";
    EXPECT_EQ(tabelle, "*** Server Liste ***\r\nAnna          \r\n" +
                           (Slot("Beat") < Slot("Chris") ? beat + chris : chris + beat) +
                           "\r\n\r\n*** C-Liste ***\r\nXena          Beat          Chris         \r\n");
}

TEST_F(Routen, ARequestGoesToTheSuitedPeersOnceIn15SecondsAndARouteInUseIsAskedAgainEvery20) {
    Peer("Beat");
    Peer("Chris");
    Peer("Dora", 600);
    Netz->Spielerinnen[static_cast<std::size_t>(Slot("Beat"))].Status = TStatus::Warten;
    Netz->Spielerinnen[static_cast<std::size_t>(Slot("Chris"))].CMarke = true;
    Abholen();
    auto& c = Netz->CRouten;
    const std::string tick = std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(Uhr.Ms)));
    EXPECT_EQ(c.getCCGateway("t", "Xena"), std::make_pair(-1, -1));
    EXPECT_EQ(c.CCPingAuftraege, (std::deque<std::string>{"Xena"}));
    c.CCPingNow();
    auto a = Abholen();
    EXPECT_EQ(a["Beat"], (std::vector<std::string>{"Anna&Xena&0&1&RREQ&1&" + tick}));
    EXPECT_TRUE(a["Chris"].empty());
    EXPECT_TRUE(a["Dora"].empty());
    // Asked again at once: queued, but nothing leaves within 15 s.
    c.getCCGateway("t", "Xena");
    c.CCPingNow();
    EXPECT_TRUE(Abholen()["Beat"].empty());
    EXPECT_TRUE(c.CCPingAuftraege.empty());
    Uhr.Ms += 15001;
    c.getCCGateway("t", "Xena");
    c.CCPingNow();
    const std::string tick2 = std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(Uhr.Ms)));
    EXPECT_EQ(Abholen()["Beat"], (std::vector<std::string>{"Anna&Xena&0&2&RREQ&2&" + tick2}));
    // Routed: a refresh over the gateway is queued only after 20 s.
    Einspeisen("Beat", 101, "Xena&Anna&1&1&ROUTE&2&" + tick2 + "&1&7");
    EXPECT_EQ(c.getCCGateway("t", "Xena").first, Slot("Beat"));
    EXPECT_TRUE(c.CCGatewayAuftraege.empty());
    Uhr.Ms += 20001;
    EXPECT_EQ(c.getCCGateway("t", "Xena").first, Slot("Beat"));
    EXPECT_EQ(c.getCCGateway("t", "Xena").first, Slot("Beat"));
    ASSERT_EQ(c.CCGatewayAuftraege.size(), 1u);
    c.CCCheckGatewayNow();
    a = Abholen();
    ASSERT_FALSE(a["Beat"].empty());
    EXPECT_NE(a["Beat"][0].find("&RREQ&3&"), std::string::npos) << a["Beat"][0];
    // Offline, the queued work waits.
    D.Online = false;
    Uhr.Ms += 20001;
    c.getCCGateway("t", "Xena");
    c.CCCheckGatewayNow();
    EXPECT_EQ(c.CCGatewayAuftraege.size(), 1u);
}

TEST_F(Routen, PacketsAndReroutesToAnUnlinkedPlayerTakeItsGatewayAndASlowLineGetsASecondCopy) {
    Peer("Beat");
    Peer("Chris", 40);
    Peer("Eva", 800);
    Abholen();
    const std::string jetzt = std::to_string(static_cast<std::uint32_t>(Uhr.Ms));
    auto& r = Netz->Routen;
    Netz->CRouten.getCCGateway("t", "Xena");
    Netz->CRouten.getCCGateway("t", "Eva");
    Einspeisen("Beat", 101, "Xena&Anna&1&1&ROUTE&1&" + jetzt + "&1&7");
    Einspeisen("Beat", 101, "Eva&Anna&1&1&ROUTE&1&" + jetzt + "&1&7");
    r.SendeDatenPaketAn("Anna", "Xena", "KV&x", true, true);
    r.ReRouteBefehl(99, "Xena", "t");
    r.ReRouteBefehl(99, "Eva", "u");
    using TRahmen = std::vector<std::pair<int, std::string>>;
    auto a = AllesAbholen();
    EXPECT_EQ(a["Beat"], (TRahmen{{101, "Anna&Xena&3&1&KV&x"}, {102, "99&Xena&t"}, {102, "99&Eva&u"}}));
    EXPECT_EQ(a["Eva"], (TRahmen{{99, "u"}}));
    EXPECT_TRUE(a["Chris"].empty());
    // A fast direct line carries it alone; so does a slow one when the setting is off.
    Netz->Spielerinnen[static_cast<std::size_t>(Slot("Eva"))].Ping = 100;
    r.ReRouteBefehl(99, "Eva", "v");
    Netz->Spielerinnen[static_cast<std::size_t>(Slot("Eva"))].Ping = 800;
    r.SchnellePfadSucheDirekt = false;
    r.ReRouteBefehl(99, "Eva", "w");
    a = AllesAbholen();
    EXPECT_TRUE(a["Beat"].empty());
    EXPECT_EQ(a["Eva"], (TRahmen{{99, "v"}, {99, "w"}}));
}

TEST_F(Routen, CListDigestsFollowWhatIsKnownNotWhereAndTheOwnTableIsSeenOnlyWithItsCPlayersLinked) {
    Peer("Beat");
    auto& c = Netz->CRouten;
    auto& beat = Netz->Spielerinnen[static_cast<std::size_t>(Slot("Beat"))];
    const auto leer = c.CInfosPruefcodes();
    // Beat as a linked C peer and as a C player of the same values: the same digests.
    beat.Status = TStatus::Warten;
    beat.Sequenz = 4;
    beat.CMarke = true;
    const auto verlinkt = c.CInfosPruefcodes();
    EXPECT_NE(verlinkt, leer);
    beat.CMarke = false;
    c.CSpielerinnen[40].Name = "Beat";
    c.CSpielerinnen[40].Build = 1;
    c.CSpielerinnen[40].Status = TStatus::Warten;
    c.CSpielerinnen[40].Sequenz = 4;
    EXPECT_EQ(c.CInfosPruefcodes(), verlinkt);
    // The order of the entries does not count; a changed status counts in both lists.
    c.CSpielerinnen[2].Name = "Xena";
    c.CSpielerinnen[7].Name = "Yves";
    const auto zwei = c.CInfosPruefcodes();
    std::swap(c.CSpielerinnen[2], c.CSpielerinnen[7]);
    std::swap(c.CSpielerinnen[40], c.CSpielerinnen[0]);
    EXPECT_EQ(c.CInfosPruefcodes(), zwei);
    c.CSpielerinnen[2].Status = TStatus::Warten;
    const auto neu = c.CInfosPruefcodes();
    EXPECT_NE(neu.first, zwei.first);
    EXPECT_NE(neu.second, zwei.second);

    // The C display (command 94) switches a C player's name in the lists.
    Einspeisen("Beat", 94, "CAnzeige&Xena&0");
    EXPECT_FALSE(c.CSpielerinnen[7].Sichtbar);
    Einspeisen("Beat", 94, "CAnzeige&Xena&1");
    EXPECT_TRUE(c.CSpielerinnen[7].Sichtbar);

    // Our table: Anna and Beat linked; a C player at it not linked directly.
    Netz->Spielerinnen[0].SpielNummer = "Anna-1";
    beat.SpielNummer = "Anna-1";
    EXPECT_TRUE(c.WirSehenAlle());
    c.CSpielerinnen[7].SpielNummer = "Anna-1";
    EXPECT_FALSE(c.WirSehenAlle());
    Peer("Chris");
    Peer("Dora");
    Netz->Spielerinnen[static_cast<std::size_t>(Slot("Chris"))].SpielNummer = "Anna-1";
    Netz->Spielerinnen[static_cast<std::size_t>(Slot("Dora"))].SpielNummer = "Anna-1";
    EXPECT_TRUE(c.WirSehenAlle());
}

TEST_F(Routen, APeersViewOfTheRoomIsAnsweredOnlyWhenItsDigestDiffers) {
    Peer("Beat");
    Peer("Chris");
    Netz->Spielerinnen[0].CMarke = false;
    Netz->Spielerinnen[static_cast<std::size_t>(Slot("Chris"))].CMarke = true;
    Abholen(98);
    // Anna sees Beat and herself without the C mark: the digest of the sorted names, 16 bytes that
    // may hold any character (the frames here are the wire's Windows-1252 bytes).
    const std::string d = common::PruefCode("Anna\r\nBeat\r\n");
    int c = 0;
    EXPECT_EQ(Netz->CRouten.SeheServerMD5(c), d);
    EXPECT_EQ(c, 2);
    Einspeisen("Beat", 98, "GET SIEHTANZLEUTE");
    Einspeisen("Beat", 98, "ANZL&2&" + d + "7");
    const std::string anders = "abcd&fghijklmnop";
    Einspeisen("Beat", 98, "ANZL&3&" + anders + "9");
    Einspeisen("Beat", 98, "ANZL");
    EXPECT_EQ(Abholen(98)["Beat"],
              (std::vector<std::string>{"ICH SEHE&2&2", "ANZA&3&2&" + anders + d + "2"}));
    const auto& beat = Netz->Spielerinnen[static_cast<std::size_t>(Slot("Beat"))];
    EXPECT_EQ(beat.Leute, 9);
    EXPECT_EQ(beat.GemeldeteAnzahl, 2002);
    EXPECT_EQ(Netz->Spielerinnen[0].PCsOhneC, 2);
}

// ---------------------------------------------------------------- relay-server lists

// Anna serves Beat the players it lacks: the list, each player's whole item text with its digest,
// afterwards only what changed, a whole resend on request, the leaving, and nothing more about a
// player Beat says it sees itself.
TEST_F(Routen, AListServerReportsWhatItsClientLacksThenOnlyChangesAndStopsWhenTold) {
    Peer("Beat");
    Peer("Carl");
    for (const char* n : {"Beat", "Carl"}) Netz->Spielerinnen[static_cast<std::size_t>(Slot(n))].Sequenz = 4;
    auto& carl = Netz->Spielerinnen[static_cast<std::size_t>(Slot("Carl"))];
    carl.PersCode = "77";
    AllesAbholen();
    int nr = 1;
    const auto vonBeat = [&](const std::string& text) {
        Einspeisen("Beat", 101, "Beat&Anna&3&" + std::to_string(nr++) + "&" + text);
    };
    const auto anBeat = [&] { return AllesAbholen()["Beat"]; };
    const auto endetMit = [](const std::string& t, const std::string& ende) {
        return t.size() >= ende.size() && t.compare(t.size() - ende.size(), ende.size(), ende) == 0;
    };

    vonBeat("GetSListe&" + std::string(32, '0'));
    auto r = anBeat();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(endetMit(r[0].second, "&SetSListe&6&Carl\r\n")) << r[0].second;

    vonBeat("BMyServer&6&Carl\r\n");
    std::string items = Netz->VS.VSInfoSpieler(Slot("Carl"));
    EXPECT_EQ(items, "NCarl&S0&I&A1&n&P-1&i77&V0&C0&c0&Z4&s&B1&U0");
    r = anBeat();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0], std::make_pair(98, std::string("VSINITALL")));
    EXPECT_EQ(r[1], std::make_pair(98, "VS&1&" + items + "&5" + common::PruefCode(items)));
    EXPECT_TRUE(
        endetMit(r[2].second, "&VSMD5&" + common::MD5VonText(items) + "&1&3&" + common::PruefCode("Carl&")))
        << r[2].second;

    // One item changed: the name, that item and the digest.
    carl.Zusatztext = "neu";
    Netz->VS.SendeAlleAenderungen();
    items = Netz->VS.VSInfoSpieler(Slot("Carl"));
    r = anBeat();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].second, "VS&1&NCarl&sneu&&5" + common::PruefCode(items));
    // Nothing changed: only the digest.
    Netz->VS.SendeAlleAenderungen();
    r = anBeat();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_NE(r[0].second.find("&VSMD5&"), std::string::npos);
    // Asked again: the whole text, kind 2.
    vonBeat("VSRES&Carl");
    r = anBeat();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].second, "VS&2&" + items + "&5" + common::PruefCode(items));
    // The same words from a relay in Beat's name are not taken.
    Peer("Dora");
    AllesAbholen();
    Einspeisen("Dora", 101, "Beat&Anna&2&" + std::to_string(nr++) + "&VSRES&Carl");
    EXPECT_TRUE(anBeat().empty());

    // Beat sees Carl itself: no more about Carl.
    vonBeat("NOVS&Carl");
    carl.Zusatztext = "noch neuer";
    Netz->VS.SendeAlleAenderungen();
    EXPECT_TRUE(anBeat().empty());
    EXPECT_EQ(Netz->VS.VSInfoUeber.count("Carl"), 0u);

    // Reported again, then Carl leaves: Beat is told.
    vonBeat("BMyServer&6&Carl\r\n");
    AllesAbholen();
    Netz->SchliesseVerbindungMitNr(Slot("Carl"), 5);
    Peers.erase("Carl");
    r = anBeat();
    ASSERT_FALSE(r.empty());
    EXPECT_TRUE(endetMit(r[0].second, "&VSCLO&Carl")) << r[0].second;

    // "VSSTOP": Beat is no client any more.
    vonBeat("VSSTOP");
    EXPECT_TRUE(Netz->VS.VSKunden.empty());
}

// Anna as the client of Beat's list: only Beat may report; a report of a player Anna sees itself is
// refused, a digest that does not match asks for the whole text, and a wrong names digest asks for
// a new list after 15 s, the next not before 30 s.
TEST_F(Routen, AListClientTakesReportsOnlyFromItsServerAndAsksAgainWhenItsCopyDrifts) {
    Peer("Beat");
    Peer("Carl");
    for (const char* n : {"Beat", "Carl"}) {
        auto& sp = Netz->Spielerinnen[static_cast<std::size_t>(Slot(n))];
        sp.Sequenz = 2;
        sp.Build = 3000;
    }
    Netz->Spielerinnen[static_cast<std::size_t>(Slot("Beat"))].Leute = 5;
    D.Werte->WriteBool("Einstellungen", "FireModemSuche", true);
    AllesAbholen();
    int nr = 1;
    const auto vonBeat = [&](const std::string& text) {
        Einspeisen("Beat", 101, "Beat&Anna&3&" + std::to_string(nr++) + "&" + text);
    };
    // The routed words Beat got, without their heads.
    const auto worte = [&] {
        std::vector<std::string> w;
        auto alles = AllesAbholen();
        for (const auto& [b, t] : alles["Beat"])
            if (b == 101) {
                std::string rest = t;
                for (int i = 0; i < 4; ++i) rest = rest.substr(rest.find('&') + 1);
                w.push_back(rest);
            }
        return w;
    };
    const std::string eva = "NEva&S1&I&A1&n&P-1&i9&V0&C0&c0&Z3&s&B3000&U1";
    const auto vs = [&](const std::string& items) {
        return "VS&1&" + items + "&5" + common::PruefCode(items);
    };

    // Not (yet) its list server: "VSSTOP".
    Einspeisen("Beat", 98, vs(eva));
    EXPECT_EQ(worte(), std::vector<std::string>{"VSSTOP"});
    EXPECT_LT(Netz->VS.GetVSpielerNummer("Eva", true), 0);

    Netz->VS.SendeMirSpielerListe(0);
    auto w = worte();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].rfind("GetSListe&", 0), 0u);
    vonBeat("SetSListe&11&Eva\r\nCarl\r\n");
    EXPECT_EQ(worte(), std::vector<std::string>{"BMyServer&5&Eva\r\n"});
    EXPECT_EQ(Netz->VS.MeinServer, "Beat");

    Einspeisen("Beat", 98, vs(eva));
    EXPECT_TRUE(worte().empty());
    const int e = Netz->VS.GetVSpielerNummer("Eva", true);
    ASSERT_GE(e, 0);
    EXPECT_EQ(TVSListe::ItemText(Netz->VS.VSpielerinnen[static_cast<std::size_t>(e)]), eva);
    EXPECT_EQ(Netz->VS.VSRouterNr("Eva"), Slot("Beat"));
    EXPECT_EQ(Netz->VS.VSAnzahlSCVSpieler(), 4);
    // A change whose digest does not fit the rebuilt copy: the whole text is asked for, and the
    // resend, of the same sequence number, rebuilds the copy.
    Einspeisen("Beat", 98, "VS&1&NEva&S2&&5" + common::PruefCode(eva));
    EXPECT_EQ(worte(), std::vector<std::string>{"VSRES&Eva"});
    Einspeisen("Beat", 98, "VS&2&" + eva + "&5" + common::PruefCode(eva));
    EXPECT_TRUE(worte().empty());
    EXPECT_EQ(TVSListe::ItemText(Netz->VS.VSpielerinnen[static_cast<std::size_t>(e)]), eva);
    // A report of a player Anna is linked to: "NOVS".
    Einspeisen("Beat", 98, vs("NCarl&S0"));
    EXPECT_EQ(worte(), std::vector<std::string>{"NOVS&Carl"});
    EXPECT_LT(Netz->VS.GetVSpielerNummer("Carl", true), 0);

    // A names digest that stays wrong: a new list after 15 s, the next not before 30 s. The same
    // digests from Carl, who is not the list server, ask for nothing.
    const std::string md5 = "VSMD5&x&1&4&" + common::PruefCode("Falsch&");
    int nrCarl = 1;
    for (int i = 0; i < 3; ++i) {
        Einspeisen("Carl", 101, "Carl&Anna&3&" + std::to_string(nrCarl++) + "&" + md5);
        Uhr.Ms += 15001;
    }
    for (const auto& [name, rahmen] : AllesAbholen()) EXPECT_TRUE(rahmen.empty()) << name;
    vonBeat(md5);
    Uhr.Ms += 15001;
    vonBeat(md5);
    w = worte();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].rfind("GetSListe&", 0), 0u);
    for (int i = 0; i < 2; ++i) {
        vonBeat(md5);
        Uhr.Ms += 15001;
        vonBeat(md5);
        EXPECT_EQ(worte().size(), static_cast<std::size_t>(i)) << i;
    }

    // "SetSListe" with the length 0 ends the service.
    vonBeat("SetSListe&0&");
    EXPECT_EQ(Netz->VS.MeinServer, "");
    // Without the search: a report with a name is refused, and the counts are not compared.
    Netz->VS.MeinServer = "Beat";
    D.Werte->WriteBool("Einstellungen", "FireModemSuche", false);
    Einspeisen("Beat", 98, vs(eva));
    EXPECT_EQ(worte(), std::vector<std::string>{"VSSTOP"});
    Netz->VS.MeinServer.clear();
    Netz->VS.VSAnzahlAbgleichen();
    EXPECT_TRUE(AllesAbholen()["Beat"].empty());
}

// Whether a C-marked PC may organise: the PCs without the C mark (the own one included) against
// the most people a peer reports, or the switch "... immer".
TEST_F(Routen, EnoughPCsWithoutTheCMarkAreAShareOfThePeopleSeenOrTheSwitch) {
    for (const char* n : {"Beat", "Carl", "Dora", "Emil"}) Peer(n);
    Netz->Spielerinnen[0].CMarke = false;
    const struct {
        int leute;
        bool genug;
        int prozent;
    } faelle[] = {{13, false, 38}, {12, true, 42}, {0, false, 0}};
    for (const auto& f : faelle) {
        Netz->Spielerinnen[static_cast<std::size_t>(Slot("Dora"))].Leute = static_cast<std::uint8_t>(f.leute);
        const auto r = Netz->GenugPCsOhneC();
        EXPECT_EQ(r.Anzahl, 5);
        EXPECT_EQ(r.MaxGesehen, f.leute);
        EXPECT_EQ(r.Prozent, f.prozent) << f.leute;
        EXPECT_EQ(r.Genug, f.genug) << f.leute;
    }
    // A C-marked peer does not count; offline only the switch answers.
    Netz->Spielerinnen[static_cast<std::size_t>(Slot("Emil"))].CMarke = true;
    EXPECT_EQ(Netz->AnzahlPCsOhneC(), 3);
    D.Online = false;
    EXPECT_FALSE(Netz->GenugPCsOhneC().Genug);
    D.Werte->WriteBool("VServer", "Einschalten", true);
    EXPECT_TRUE(Netz->GenugPCsOhneC().Genug);
    EXPECT_EQ(IPNetzPraefix("192.168.17.4"), "192.168.17.");
}

// The first table start switches "... wenn Server" on and marks it; later starts leave the setting.
TEST_F(Routen, TheFirstTableStartSwitchesServerRelayOnOnce) {
    Netz->WennServerDannVServerEinschalten();
    EXPECT_TRUE(D.Werte->ReadBool("VServer", "ServerWillVServer3", false));
    EXPECT_EQ(D.Werte->ReadString("VServer", "VSWSAutoEin", ""), "1");
    D.Werte->WriteBool("VServer", "ServerWillVServer3", false);
    Netz->WennServerDannVServerEinschalten();
    EXPECT_FALSE(D.Werte->ReadBool("VServer", "ServerWillVServer3", true));
}

TEST(VSZeit, SecondsBetweenTwoMomentsAreCutAndOnlyWithinADay) {
    const common::TDateTime t = 46000.5;
    const struct {
        double sekunden;
        int erwartet;
    } faelle[] = {{0, 0}, {1, 1}, {59.999, 59}, {-90, 90}, {86399, 86399}, {86400, 0}, {-200000, 0}};
    for (const auto& f : faelle)
        EXPECT_EQ(kvonline::peer::DeltaSekunden(t, t + f.sekunden / 86400.0), f.erwartet) << f.sekunden;
}

TEST(IPAlsZahl, TheDottedPartsMakeOneNumberAndWhatIsMissingCountsZero) {
    const std::pair<const char*, std::uint32_t> faelle[] = {{"10.0.0.1", 167772161u},
                                                            {"1.2", 16908288u},
                                                            {"", 0u},
                                                            {"255.255.255.255", 4294967295u},
                                                            {"a.1.b.2", 65538u}};
    for (const auto& [adresse, zahl] : faelle) EXPECT_EQ(kvonline::peer::IPAlsZahl(adresse), zahl) << adresse;
}
