// The room of online clients for the whole-program tests: a stand-in web server gives the room's
// member list, which each client takes as the log-in hands it over.
#pragma once

#include <httplib.h>

#include <QAction>

#include "tests/kvonline/peer/raum.h"
#include "tests/kvonline/peer/raumrouter.h"
#include "tests/kvonline/shell/kvonline_testhilfe.h"
#include "tests/platform/webserver_testhilfe.h"

namespace kvonline::peer::test {

class TRaumFixture : public ::testing::Test, public TRaum {
  protected:
    void SetUp() override { Oeffnen(Server.Adresse().substr(7)); }
    void TearDown() override { Schliessen(); }

    void Starten(TClient& c) { ASSERT_TRUE(TRaum::Starten(c)); }
    // `n` clients "Spieler0", "Spieler1", ... with the numbers nr, nr + schritt, ..., started.
    void ClientsStarten(int n, int nr, int schritt) {
        Clients.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            auto& c = Clients[static_cast<std::size_t>(i)];
            c.Name = "Spieler" + std::to_string(i);
            c.Nr = nr + schritt * i;
            Starten(c);
        }
    }
    // A router of the test before the client's listener that lets in only the callers `erlaubt`
    // takes; the room's list gives its port.
    void RouterStellen(TClient& c, std::function<bool(const std::string&)> erlaubt) {
        Router[c.Name] = std::make_unique<TRaumRouter>(c.Netz().ListenerPort(), std::move(erlaubt));
        RouterPorts[c.Name] = Router[c.Name]->Port();
    }
    std::map<std::string, std::unique_ptr<TRaumRouter>> Router;
    // The web server's reply for each member.
    void ListeVeroeffentlichen() {
        for (auto& c : Clients) Server.Setzen("/login/" + c.Name, MitgliederAntwort(c));
    }
    // The log-in's hand-over, fed from the stand-in web server's reply.
    void Anmelden(TClient& c) {
        httplib::Client web("127.0.0.1", std::stoi(Server.Adresse().substr(Server.Adresse().rfind(':') + 1)));
        const auto r = web.Get("/login/" + c.Name);
        ASSERT_TRUE(r);
        AnmeldungUebergeben(c, r->body);
    }

    TTestWebServer Server;
};

}  // namespace kvonline::peer::test
