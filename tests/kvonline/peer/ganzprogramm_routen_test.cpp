// A room of eight online clients on loopback where not every pair can link: each client sits
// behind a router of the test, one of them behind a router that lets no caller in (it links out
// only), and one pair never reaches each other. The game programs' words still reach every other
// player, once each, through the relays; moderation is obeyed only from a listed administrator
// on the own link.
#include <algorithm>
#include <map>
#include <set>

#include "kvonline/peer/peerrahmen.h"
#include "tests/kvonline/peer/raum_testhilfe.h"
#include "tests/kvonline/peer/raumrouter.h"

using namespace kvonline::peer::test;
using kvonline::peer::kSlots;

namespace {

class GanzprogrammRouten : public TRaumFixture {
  protected:
    // Spieler1 and Spieler2 never link; nobody calls into Spieler7.
    static bool Verboten(const std::string& a, const std::string& b) {
        return (a == "Spieler1" && b == "Spieler2") || (a == "Spieler2" && b == "Spieler1");
    }

    bool SoVermascht() { return Vermascht(Verboten); }
    int Erhalten(TClient& c, const std::string& text) {
        int n = 0;
        for (const auto& r : c.Duzo->Empfangen) n += r.befehl == 249 && r.text == text;
        return n;
    }
    // How often a text stands in the client's trace.
    static int Zaehlen(TClient& c, const std::string& text) {
        const std::string& p = c.P->Form->Protokoll.ProtokollSpeicher;
        int n = 0;
        for (std::size_t i = p.find(text); i != std::string::npos; i = p.find(text, i + 1)) ++n;
        return n;
    }
    // `n` clients, each behind a router that drops the callers `verboten` names for it; logged in and
    // linked as far as the routers let them.
    void HinterRouternAnmelden(int n,
                               const std::function<bool(const std::string&, const std::string&)>& verboten) {
        ClientsStarten(n, 10, 3);
        for (auto& c : Clients)
            RouterStellen(c, [ziel = c.Name, verboten](const std::string& a) { return !verboten(ziel, a); });
        ListeVeroeffentlichen();
        for (auto& c : Clients) Anmelden(c);
        ASSERT_TRUE(Pumpen([&] { return Vermascht(verboten); }));
    }
};

}  // namespace

TEST_F(GanzprogrammRouten, EveryMemberReachesEveryOtherThroughRelaysOnceAndOnlyListedAdministratorsModerate) {
    Clients.resize(8);
    for (int i = 0; i < 8; ++i) {
        auto& c = Clients[static_cast<std::size_t>(i)];
        c.Name = "Spieler" + std::to_string(i);
        c.Nr = 10 + 3 * i;
        Starten(c);
        RouterStellen(
            c, [ziel = c.Name](const std::string& a) { return ziel != "Spieler7" && !Verboten(ziel, a); });
    }
    // Spieler4 lists Spieler0 as its administrator.
    Clients[4].P->Form->Werte->WriteString("Einstellungen", "Administratoren", "Spieler0");
    ListeVeroeffentlichen();
    for (auto& c : Clients) Anmelden(c);
    // Spieler2's call to Spieler1 was turned away at Spieler1's router.
    ASSERT_TRUE(Pumpen([&] { return SoVermascht() && Router.at("Spieler1")->Abgewiesen > 0; }));
    // The refresh after the second reading of the member list marks each PC with C until a call
    // from outside shows otherwise; it runs once a log-in, before the calls below stand in for those.
    ASSERT_TRUE(Pumpen([&] {
        return std::all_of(Clients.begin(), Clients.end(),
                           [](TClient& c) { return c.Netz().LetzterRefresh != 0; });
    }));
    // Loopback is a private network: the clients that take calls lose the C mark as if a call had
    // come from outside, and tell their peers (command 20); Spieler7 keeps it.
    for (int i = 0; i < 7; ++i) {
        auto& n = Clients[static_cast<std::size_t>(i)].Netz();
        n.Spielerinnen[static_cast<std::size_t>(n.EigeneNummer)].CMarke = false;
        for (int s = 0; s < kSlots; ++s) n.SendeBefehlAn(20, s, "");
    }
    ASSERT_TRUE(Pumpen([&] {
        for (auto& a : Clients)
            for (int s = 0; s < kSlots; ++s)
                if (a.Netz().SlotVerbunden(s) &&
                    a.Netz().Spielerinnen[s].CMarke != (a.Netz().Spielerinnen[s].Name == "Spieler7"))
                    return false;
        return true;
    }));

    // Each game program tells each other player's that its player wants to leave.
    const auto text = [](TClient& a, TClient& b, int runde) {
        return "WILLDASPIELVERLASSEN&" + a.Name + "&" + b.Name + "&" + a.Name + ">" + b.Name + "#" +
               std::to_string(runde);
    };
    for (int runde = 1; runde <= 2; ++runde) {
        for (auto& a : Clients)
            for (auto& b : Clients)
                if (&a != &b)
                    a.Duzo->Senden(250, "WILLSPIELVERLASSEN&" + a.Name + "&" + b.Name + "&" + a.Name + ">" +
                                            b.Name + "#" + std::to_string(runde));
        ASSERT_TRUE(Pumpen([&] {
            for (auto& a : Clients)
                for (auto& b : Clients)
                    if (&a != &b && Erhalten(b, text(a, b, runde)) == 0) return false;
            return true;
        }));
        for (auto& a : Clients)
            for (auto& b : Clients)
                if (&a != &b) {
                    EXPECT_LE(Erhalten(b, text(a, b, 1)), 1) << a.Name << " -> " << b.Name;
                }
    }
    // The pair without a link learned its way through a relay.
    auto& eins = Clients[1].Netz();
    const int weg = eins.Routen.GetRoute(-1, "Spieler2");
    ASSERT_GE(weg, 0);
    EXPECT_NE(eins.Spielerinnen[static_cast<std::size_t>(weg)].Name, "Spieler2");
    // Its packets asked for a gateway: the answers of Spieler2 named peers linked to both, never
    // the C-marked Spieler7, whom no one takes as a relay either.
    int gateway = -1;
    ASSERT_TRUE(Pumpen([&] { return (gateway = eins.CRouten.getCCGateway("Test", "Spieler2").first) >= 0; }));
    const std::string gName = eins.Spielerinnen[static_cast<std::size_t>(gateway)].Name;
    EXPECT_NE(gName, "Spieler2");
    EXPECT_NE(gName, "Spieler7");
    EXPECT_EQ(Links(Clients[static_cast<std::size_t>(std::stoi(gName.substr(7)))], "Spieler2"), 1) << gName;
    for (auto& a : Clients) {
        int zweite = -1;
        const int beste = a.Netz().Routen.ChatServerNummerExt(zweite, false, 0);
        ASSERT_GE(beste, 0);
        EXPECT_NE(a.Netz().Spielerinnen[static_cast<std::size_t>(beste)].Name, "Spieler7") << a.Name;
    }

    // A forged STOP from an ordinary peer changes nothing; the listed administrator's is obeyed.
    auto& vier = Clients[4].Netz();
    Clients[3].Netz().SendeBefehlAn(98, Clients[3].Netz().SpielerNummerVon("Spieler4"), "STOP&15");
    Clients[3].Netz().SendeBefehlAn(66, Clients[3].Netz().SpielerNummerVon("Spieler4"), "");
    Clients[0].Netz().SendeBefehlAn(98, Clients[0].Netz().SpielerNummerVon("Spieler4"), "STOP&15");
    ASSERT_TRUE(Pumpen([&] { return vier.Verbannt; }));
    ASSERT_TRUE(Pumpen([&] {
        const std::string& p = Clients[4].P->Form->Protokoll.ProtokollSpeicher;
        return p.find("Protokollanfrage von Spieler3 abgelehnt.") != std::string::npos &&
               p.find("STOP von Spieler3 abgelehnt.") != std::string::npos;
    }));
    EXPECT_EQ(Clients[3].Netz().Verbannt, false);
    // Quiet mode likewise: an ordinary peer's order changes nothing, the administrator's holds.
    Clients[3].Netz().SendeBefehlAn(52, Clients[3].Netz().SpielerNummerVon("Spieler4"), "30");
    ASSERT_TRUE(Pumpen([&] { return Zaehlen(Clients[4], "Ruhe von Spieler3 abgelehnt.") == 1; }));
    EXPECT_EQ(Clients[4].P->Form->RuheBis, 0);
    Clients[0].Netz().SendeBefehlAn(52, Clients[0].Netz().SpielerNummerVon("Spieler4"), "30");
    ASSERT_TRUE(Pumpen([&] { return Clients[4].P->Form->RuheBis > 0; }));

    // A chat line of Spieler0 reaches every other player once. A personal message reaches its reader
    // once: directly, and between the pair without a link through a relay of the sender's.
    Clients[0].Duzo->Senden(225, "Hallo Raum");
    auto& drei = Clients[3].Netz();
    drei.SendeBefehlAn(60, drei.SpielerNummerVon("Spieler5"), "Gruezi");
    const int relais = eins.Routen.ChatServerNummer(false);
    ASSERT_GE(relais, 0);
    eins.SendeBefehlAn(89, relais,
                       "3M&Spieler1&Spieler2&" + kvonline::peer::TextVerschleiern("Ueber den Umweg"));
    const auto angekommen = [&] {
        for (std::size_t i = 1; i < Clients.size(); ++i)
            if (Zaehlen(Clients[i], "Spieler0: Hallo Raum") == 0) return false;
        return Zaehlen(Clients[5], "Meldung von Spieler3 jetzt anzeigen.") > 0 &&
               Zaehlen(Clients[2], "Will Meldung lesen") > 0;
    };
    ASSERT_TRUE(Pumpen(angekommen));
    Pumpen([] { return false; }, 100);
    for (std::size_t i = 1; i < Clients.size(); ++i)
        EXPECT_EQ(Zaehlen(Clients[i], "Spieler0: Hallo Raum"), 1) << Clients[i].Name;
    EXPECT_EQ(Zaehlen(Clients[0], "Spieler0: Hallo Raum"), 0);
    EXPECT_EQ(Zaehlen(Clients[5], "Meldung von Spieler3 jetzt anzeigen."), 1);
    EXPECT_EQ(Zaehlen(Clients[2], "Will Meldung lesen"), 1);
    EXPECT_EQ(Zaehlen(Clients[2], "Meldung von Spieler1"), 1);
}

// Spieler0 and Spieler2 never link. Spieler0 searches behind its firewall: the lobby's timer compares
// its count with the best chat server's, which sees more, and asks that server for the players it
// lacks. The server then reports Spieler2 and each change of it, and both pictures of Spieler2 and
// the digests agree; a copy that drifts is sent again whole, and Spieler2 leaving is told.
TEST_F(GanzprogrammRouten, ARelayServerListKeepsTheClientsPictureOfAnUnlinkedPlayerEqualToTheOthers) {
    const auto verboten = [](const std::string& a, const std::string& b) {
        return (a == "Spieler0" && b == "Spieler2") || (a == "Spieler2" && b == "Spieler0");
    };
    ClientsStarten(3, 10, 3);
    for (auto& c : Clients) {
        c.P->Form->EigenerBuild = 3000;
        RouterStellen(c, [ziel = c.Name, verboten](const std::string& a) { return !verboten(ziel, a); });
    }
    Clients[0].P->Form->Werte->WriteBool("Einstellungen", "FireModemSuche", true);
    ListeVeroeffentlichen();
    for (auto& c : Clients) Anmelden(c);
    ASSERT_TRUE(Pumpen([&] { return Vermascht(verboten) && Router.at("Spieler0")->Abgewiesen > 0; }));
    for (auto& c : Clients) {
        auto& n = c.Netz();
        n.Spielerinnen[static_cast<std::size_t>(n.EigeneNummer)].CMarke = false;
        for (int s = 0; s < kSlots; ++s) n.SendeBefehlAn(20, s, "");
    }
    auto& client = Clients[0].Netz();
    auto& server = Clients[1].Netz();
    ASSERT_TRUE(Pumpen([&] {
        const int s = client.SpielerNummerVon("Spieler1");
        return s >= 0 && !client.Spielerinnen[static_cast<std::size_t>(s)].CMarke &&
               client.Spielerinnen[static_cast<std::size_t>(s)].Sequenz >= 0;
    }));
    // What the client holds of Spieler2 against what the server sees of it.
    const auto bild = [&] {
        const int e = client.VS.GetVSpielerNummer("Spieler2", true);
        return e < 0
                   ? std::string()
                   : kvonline::peer::TVSListe::ItemText(client.VS.VSpielerinnen[static_cast<std::size_t>(e)]);
    };
    const auto gleich = [&] {
        return !bild().empty() && bild() == server.VS.VSInfoSpieler(server.SpielerNummerVon("Spieler2"));
    };
    // The lobby's timer: the counts differ (2 against 3), the server is asked for its list.
    client.AnpingenTimer.Tick();
    ASSERT_TRUE(Pumpen([&] { return client.VS.MeinServer == "Spieler1" && gleich(); }));
    EXPECT_EQ(server.VS.VSKunden, std::vector<std::string>{"Spieler0"});
    EXPECT_EQ(client.VS.VSRouterNr("Spieler2"), client.SpielerNummerVon("Spieler1"));
    EXPECT_EQ(client.VS.VSAnzahlSCVSpieler(), 3);
    // The digests that followed the items agree.
    EXPECT_EQ(client.VS.VSNamenFehlerSeit, 0u);
    EXPECT_EQ(client.VS.VSDatenFehlerSeit, 0u);

    // Spieler2 opens a table: the change reaches the client.
    auto& drei = Clients[2].Netz();
    drei.SetzeStatusVon(drei.EigeneNummer, kvonline::peer::TStatus::OffenesSpiel, 0);
    ASSERT_TRUE(Pumpen([&] { return gleich() && bild().find("&S1&") != std::string::npos; }));
    // The client's copy drifts; the next change brings a digest that does not match, and the server
    // sends the whole item text again.
    const int e = client.VS.GetVSpielerNummer("Spieler2", true);
    client.VS.VSpielerinnen[static_cast<std::size_t>(e)].PersCode = "verdreht";
    drei.SetzeStatusVon(drei.EigeneNummer, kvonline::peer::TStatus::Warten, 0);
    ASSERT_TRUE(Pumpen([&] { return gleich() && bild().find("&S0&") != std::string::npos; }));
    // The digest that came with that change found the old copy; the next one agrees again.
    drei.SetzeStatusVon(drei.EigeneNummer, kvonline::peer::TStatus::OffenesSpiel, 0);
    ASSERT_TRUE(Pumpen([&] { return gleich() && client.VS.VSDatenFehlerSeit == 0; }));

    // Spieler2 leaves: the server tells its client, whose copy is gone.
    Beenden(Clients[2]);
    ASSERT_TRUE(Pumpen([&] { return client.VS.GetVSpielerNummer("Spieler2", true) < 0; }));
    EXPECT_TRUE(server.VS.VSInfoUeber.count("Spieler2") == 0);
}

// Spieler1 sits at Spieler0's table but the two never link. Its game program's cry for the organiser
// (230) and its offer to be called (232) go routed through Spieler2: the organiser's game program
// hears the cry (231) while the game is still its own, and otherwise Spieler1's learns that the game
// is gone (234); the offer reaches the organiser, which knows no address of Spieler1's.
TEST_F(GanzprogrammRouten, AGameProgramThatCannotReachItsOrganiserIsHeardThroughARelay) {
    const auto verboten = [](const std::string& a, const std::string& b) {
        return (a == "Spieler0" && b == "Spieler1") || (a == "Spieler1" && b == "Spieler0");
    };
    HinterRouternAnmelden(3, verboten);
    // The table runs (the lobby's start sets both players so).
    auto& org = Clients[0];
    auto& client = Clients[1];
    for (TClient* c : {&org, &client}) {
        auto& n = c->Netz();
        n.Spielerinnen[static_cast<std::size_t>(n.EigeneNummer)].SpielNummer = "Spieler0-1";
        n.SetzeStatusVon(n.EigeneNummer, kvonline::peer::TStatus::SpielLaeuft, 0);
    }
    client.Duzo->Senden(230, "Keine Verbindung");
    ASSERT_TRUE(
        Pumpen([&] { return org.Duzo->Gefunden(231, "Spieler1&Keine Verbindung") != nullptr; }, 3000));
    EXPECT_EQ(Zaehlen(client, "Server Spieler0 nicht gefunden"), 1);

    // The organiser has moved on to another game: the client's game program is told.
    org.Netz().Spielerinnen[static_cast<std::size_t>(org.Netz().EigeneNummer)].SpielNummer = "Spieler0-2";
    client.Duzo->Senden(230, "Immer noch nicht");
    ASSERT_TRUE(Pumpen([&] { return client.Duzo->Gefunden(234, "") != nullptr; }, 3000));
    EXPECT_EQ(org.Duzo->Gefunden(231, "Spieler1&Immer noch nicht"), nullptr);

    // The offer to be called: routed, and with no address of Spieler1 the organiser's game program
    // is not sent anywhere.
    client.Duzo->Senden(232, "Spieler0&x&8123");
    ASSERT_TRUE(Pumpen([&] { return Zaehlen(org, "Keine Adresse von Spieler1 für Port 8123") == 1; }, 3000));
    EXPECT_EQ(org.Duzo->Gefunden(233, ""), nullptr);
}
