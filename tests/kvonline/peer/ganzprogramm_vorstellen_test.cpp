// The chat server introduces a newcomer to the C-marked PCs it serves: a room of online clients on
// loopback where the C-marked one lets no caller in (it links out only) and came before the
// newcomer, so the two never meet unless the chat server asks the C-marked one to call.
#include "tests/kvonline/peer/raum_testhilfe.h"

using namespace kvonline::peer::test;
using kvonline::peer::kSlots;

namespace {

class GanzprogrammVorstellen : public TRaumFixture {
  protected:
    // A client whose own slot loses the C mark as after a call from outside (loopback is a private
    // network: no call here takes it), told to its peers.
    static void OhneCMarke(TClient& c) {
        auto& n = c.Netz();
        n.Spielerinnen[static_cast<std::size_t>(n.EigeneNummer)].CMarke = false;
        for (int s = 0; s < kSlots; ++s) n.SendeBefehlAn(20, s, "");
    }
    // Whether `a` sees `b` with the C mark as given.
    bool SiehtMitC(TClient& a, const std::string& b, bool c) {
        const int s = a.Netz().SpielerNummerVon(b);
        return s >= 0 && a.Netz().SlotVerbunden(s) &&
               a.Netz().Spielerinnen[static_cast<std::size_t>(s)].CMarke == c;
    }
};

}  // namespace

// Spieler0 serves the room; Spieler1 is C-marked behind a router that lets nobody in; Spieler2 comes
// later. Ten seconds into the room Spieler2 names its chat server in its record, and that server asks
// Spieler1 to call it.
TEST_F(GanzprogrammVorstellen, TheChatServerNamedInANewcomersRecordHasItsCPeersCallTheNewcomer) {
    ClientsStarten(2, 20, 1);
    RouterStellen(Clients[1], [](const std::string&) { return false; });
    Clients.resize(3);
    Clients[2].Name = "Spieler2";
    Clients[2].Nr = 22;
    auto& server = Clients[0];
    auto& cPeer = Clients[1];
    auto& neu = Clients[2];
    ListeVeroeffentlichen();
    Anmelden(server);
    Anmelden(cPeer);
    ASSERT_TRUE(Pumpen([&] { return Links(server, "Spieler1") == 1 && server.Netz().LetzterRefresh != 0; }));
    OhneCMarke(server);
    ASSERT_TRUE(
        Pumpen([&] { return SiehtMitC(cPeer, "Spieler0", false) && SiehtMitC(server, "Spieler1", true); }));

    Starten(neu);
    ListeVeroeffentlichen();
    Anmelden(neu);
    // The newcomer's call to Spieler1 is turned away; it links to the chat server only.
    ASSERT_TRUE(Pumpen([&] {
        return Links(neu, "Spieler0") == 1 && Router.at("Spieler1")->Abgewiesen > 0 &&
               neu.Netz().LetzterRefresh != 0;
    }));
    OhneCMarke(neu);
    ASSERT_TRUE(Pumpen([&] { return SiehtMitC(server, "Spieler2", false); }));
    EXPECT_EQ(Links(cPeer, "Spieler2"), 0);

    // Ten seconds into the room the newcomer's record names its chat server; the server asks for it
    // as a peer does, and Spieler1 calls the newcomer.
    const std::uint64_t eintritt = neu.Netz().RaumEintritt;
    ASSERT_TRUE(Pumpen([&] { return Jetzt() - eintritt > 10000; }));
    server.Netz().SendeBefehlAn(0, server.Netz().SpielerNummerVon("Spieler2"), "");
    ASSERT_TRUE(Pumpen([&] { return Links(cPeer, "Spieler2") == 1 && Links(neu, "Spieler1") == 1; }, 3000));
}
