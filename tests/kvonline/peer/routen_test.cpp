// Routed packets on a mesh object with real peers on loopback: the direct link and the relays a
// packet takes, the relay's forwarding under its hop budget, duplicates within and after their
// window, the route table learned and aged, the packet numbers, the rerouted commands, and who may
// speak for whom.
#include "kvonline/peer/routen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
    // What each peer got since the last call: the payloads of the given command. A marker frame
    // on every link shows that everything sent before it has arrived.
    std::map<std::string, std::vector<std::string>> Abholen(int befehl = 101) {
        for (auto& [name, p] : Peers) Netz->SendeBefehlAn(68, p->slot, "MARKE");
        std::map<std::string, std::vector<std::string>> aus;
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
                if (b == befehl) liste.push_back(t);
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
