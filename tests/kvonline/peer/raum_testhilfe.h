// A room of online clients on loopback for the whole-program tests, each built as main() builds it
// with its own data folder, its own ports and a stand-in game program on its local link. A stand-in
// web server gives the room's member list, which each client takes as the log-in hands it over.
// The uptime clock is the test's: nothing waits for a protocol timer.
#pragma once

#include <httplib.h>

#include <QAction>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/meininifile.h"
#include "platform/clock.h"
#include "tests/kvonline/shell/kvonline_testhilfe.h"
#include "tests/platform/webserver_testhilfe.h"

namespace kvonline::peer::test {

using shell::TkvOnlineProgramm;

struct TClient {
    std::string Name, Daten, Notiz;
    int Nr = 0;
    std::unique_ptr<TkvOnlineProgramm> P;
    std::unique_ptr<TDuzoStandIn> Duzo;
    kvonline::peer::TPeerNetz& Netz() { return *P->Form->Netz; }
};

class TRaumFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        KvTestAnwendung();
        Arbeitsordner = std::filesystem::current_path();
        std::random_device z;
        Ordner =
            (std::filesystem::temp_directory_path() / ("raum_" + std::to_string(z()) + std::to_string(z())))
                .string() +
            "/";
        std::filesystem::create_directories(Ordner + "run");
        std::filesystem::permissions(Ordner + "run", std::filesystem::perms::owner_all);
        setenv("HOME", Ordner.c_str(), 1);
        setenv("XDG_DATA_HOME", (Ordner + "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (Ordner + "config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (Ordner + "run").c_str(), 1);
        common::AnwendungsDatenZuruecksetzen();
        common::ProgrammDateiSetzen(KVONLINE_PROGRAMM);
        Boxen = std::make_shared<platform::ScriptedMessageBoxes>();
        platform::setMessageBoxHandler(Boxen);
        platform::setClockForTests([this] { return Ms; },
                                   [this] { return 46000.0 + static_cast<double>(Ms) / 86400000.0; });
    }
    void TearDown() override {
        for (auto& c : Clients) Beenden(c);
        platform::ProcessMessages();
        platform::setClockForTests(nullptr, nullptr);
        std::filesystem::current_path(Arbeitsordner);
        platform::setMessageBoxHandler(nullptr);
        common::OnlineBenutzerSetzen("");
        common::AnwendungsDatenZuruecksetzen();
        common::ProgrammDateiSetzen("");
        std::error_code ec;
        std::filesystem::remove_all(Ordner, ec);
    }

    // Runs the loop, the clock moving on 20 ms a turn; the bound only catches a hang.
    bool Pumpen(const std::function<bool()>& bedingung, int runden = -1) {
        const auto ende = std::chrono::steady_clock::now() + std::chrono::minutes(10);
        while (!bedingung()) {
            if (std::chrono::steady_clock::now() > ende || runden-- == 0) return false;
            Ms += 20;
            kvonline::test::Drehen();
        }
        return true;
    }

    // The links `a` holds to the player `b`.
    int Links(TClient& a, const std::string& b) {
        int n = 0;
        for (int s = 0; s < kSlots; ++s) n += a.Netz().SlotVerbunden(s) && a.Netz().Spielerinnen[s].Name == b;
        return n;
    }
    // Every allowed pair of running clients holds exactly one link, seen from both sides (of two
    // links made at once one is closed, and a word sent on it before the close is seen is lost); a
    // forbidden pair has none.
    bool Vermascht(const std::function<bool(const std::string&, const std::string&)>& verboten = {}) {
        for (auto& a : Clients)
            for (auto& b : Clients)
                if (&a != &b && a.P && b.P &&
                    Links(a, b.Name) != (verboten && verboten(a.Name, b.Name) ? 0 : 1))
                    return false;
        return true;
    }

    // A port the system gives out now: the client's local link listens there, its peers one higher.
    static int FreierPort() {
        platform::TcpListener l;
        l.Listen("127.0.0.1", 0);
        return l.Port();
    }

    // The client as main() builds it for its user, linked with its stand-in game program.
    void Starten(TClient& c) {
        common::OnlineBenutzerSetzen(c.Name);
        c.Daten = common::AnwendungsDatenVerzeichnis();
        std::filesystem::create_directories(c.Daten);
        c.Notiz = Ordner + c.Name + ".txt";
        std::filesystem::remove(c.Notiz);
        {
            std::ofstream s(c.Daten + "duzo");
            s << "#!/bin/sh\nprintf '%s\\n' \"$DUZO_LINK_TOKEN\" > '" << c.Notiz << ".tmp' && mv '" << c.Notiz
              << ".tmp' '" << c.Notiz << "'\n";
        }
        std::filesystem::permissions(c.Daten + "duzo", std::filesystem::perms::owner_all);
        {
            common::TMeinIniFile werte(c.Daten + "werte.txt");
            werte.WriteString("VERBINDUNG", "BASISPORT", std::to_string(FreierPort()));
            werte.WriteString("BenutzerIn", "Name", c.Name);
            werte.WriteString("Edition", "HauptServer", Server.Adresse().substr(7));
            werte.UpdateFile();
        }
        c.P = std::make_unique<TkvOnlineProgramm>();
        ProgrammAufbauen(*c.P, {"USER" + c.Name}, nullptr);
        ASSERT_TRUE(Pumpen([&] { return std::filesystem::exists(c.Notiz); }));
        std::string token;
        std::ifstream(c.Notiz) >> token;
        c.Duzo = std::make_unique<TDuzoStandIn>();
        c.Duzo->TcpVerbinden(std::stoi(c.P->Form->DuzoLinkPort));
        ASSERT_TRUE(Pumpen([&] { return c.Duzo->Verbunden; }));
        c.Duzo->Senden(250, "LINKTOKEN&" + token);
        c.Duzo->Senden(250, "myHandle&" + std::to_string(getpid() * 256LL + c.Nr));
        ASSERT_TRUE(Pumpen([&] { return c.Duzo->Gefunden(238, "") != nullptr; }));
        ASSERT_NE(c.Netz().ListenerPort(), 0);
    }
    void Beenden(TClient& c) {
        if (c.P) c.P->Form->SchliessenSchritt = 1;
        c.P.reset();
        c.Duzo.reset();
    }

    // The port the room's list gives for a client: its listener, or the port of a router a test put
    // before it.
    std::map<std::string, int> RouterPorts;
    int VeroeffentlichterPort(TClient& c) {
        const auto r = RouterPorts.find(c.Name);
        return r != RouterPorts.end() ? r->second : c.Netz().ListenerPort();
    }
    // The web server's reply for each member: its number, then the clients that run.
    void ListeVeroeffentlichen() {
        for (auto& c : Clients) {
            std::string mitglieder;
            for (auto& m : Clients)
                if (m.P)
                    mitglieder += std::to_string(m.Nr) + ",127.0.0.1,127.0.0.1," +
                                  std::to_string(VeroeffentlichterPort(m)) + "\n";
            Server.Setzen("/login/" + c.Name, "OK\nNR=" + std::to_string(c.Nr) + "\nIPLIST BEGIN\n" +
                                                  mitglieder + "IPLIST END\nRaum=Jassraum\n");
        }
    }
    // The log-in's hand-over, fed from the stand-in web server's reply.
    void Anmelden(TClient& c) {
        httplib::Client web("127.0.0.1", std::stoi(Server.Adresse().substr(Server.Adresse().rfind(':') + 1)));
        const auto r = web.Get("/login/" + c.Name);
        ASSERT_TRUE(r);
        std::vector<std::string> zeilen;
        std::istringstream ein(r->body);
        for (std::string z; std::getline(ein, z);) zeilen.push_back(z);
        c.P->Form->AnmeldungAngenommen(zeilen);
    }

    // Every running client sees every other on exactly one link, named by its record.
    bool SiehtNiemand(const std::string& name) {
        for (auto& a : Clients)
            if (a.P)
                for (int s = 0; s < kSlots; ++s)
                    if (a.Netz().SlotVerbunden(s) && a.Netz().Spielerinnen[s].Name == name) return false;
        return true;
    }

    std::uint64_t Ms = (1ULL << 32) + 5000;  // beyond the 32-bit tick's wrap
    std::filesystem::path Arbeitsordner;
    std::string Ordner;
    std::shared_ptr<platform::ScriptedMessageBoxes> Boxen;
    TTestWebServer Server;
    std::vector<TClient> Clients;
};

}  // namespace kvonline::peer::test
