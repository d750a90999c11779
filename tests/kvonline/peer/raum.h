// A room of online clients on loopback, each built as main() builds it with its own data folder,
// its own ports and a stand-in game program on its local link; the whole-program tests and the
// benches share it. The room's member list is what the log-in hands over. The uptime clock is the
// room's: each turn of the loop moves it on by `Vorlauf` ms, so nothing waits for a protocol timer;
// with `EchteZeit` the time that really passes counts as well.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/anwendungsdatendir.h"
#include "common/meininifile.h"
#include "kvonline/shell/kvonlinefenster.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/messages.h"
#include "platform/sockets.h"
#include "tests/kvonline/schleife_testhilfe.h"
#include "tests/kvonline/shell/duzo_standin.h"

namespace kvonline::peer::test {

using shell::TkvOnlineProgramm;

struct TClient {
    std::string Name, Daten, Notiz;
    int Nr = 0;
    std::unique_ptr<TkvOnlineProgramm> P;
    std::unique_ptr<TDuzoStandIn> Duzo;
    kvonline::peer::TPeerNetz& Netz() { return *P->Form->Netz; }
};

class TRaum {
  public:
    // A fresh home for the room's clients; `hauptServer` is where they find the service.
    void Oeffnen(const std::string& hauptServer) {
        KvTestAnwendung();
        HauptServer = hauptServer;
        Arbeitsordner = std::filesystem::current_path();
        Ordner = TestHeimAnlegen("raum_");
        common::ProgrammDateiSetzen(KVONLINE_PROGRAMM);
        Boxen = std::make_shared<platform::ScriptedMessageBoxes>();
        platform::setMessageBoxHandler(Boxen);
        Beginn = std::chrono::steady_clock::now();
        platform::setClockForTests([this] { return Jetzt(); },
                                   [this] { return 46000.0 + static_cast<double>(Jetzt()) / 86400000.0; });
    }
    void Schliessen() {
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

    std::uint64_t Jetzt() const {
        if (!EchteZeit) return Ms;
        return Ms + static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                   std::chrono::steady_clock::now() - Beginn)
                                                   .count());
    }

    // Runs the loop until the condition holds (or for `runden` turns); the bound only catches a hang.
    bool Pumpen(const std::function<bool()>& bedingung, int runden = -1) {
        const auto ende = std::chrono::steady_clock::now() + std::chrono::minutes(10);
        while (!bedingung()) {
            if (std::chrono::steady_clock::now() > ende || runden-- == 0) return false;
            Ms += Vorlauf;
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
    // No running client sees the player on a link.
    bool SiehtNiemand(const std::string& name) {
        for (auto& a : Clients)
            if (a.P)
                for (int s = 0; s < kSlots; ++s)
                    if (a.Netz().SlotVerbunden(s) && a.Netz().Spielerinnen[s].Name == name) return false;
        return true;
    }

    // A port the system gives out now: the client's local link listens there, its peers one higher.
    static int FreierPort() {
        platform::TcpListener l;
        l.Listen("127.0.0.1", 0);
        return l.Port();
    }

    // The client as main() builds it for its user, linked with its stand-in game program; false
    // when the game program's link did not come up.
    bool Starten(TClient& c) {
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
            werte.WriteString("Edition", "HauptServer", HauptServer);
            if (WerteVorbereiten) WerteVorbereiten(werte);
            werte.UpdateFile();
        }
        c.P = std::make_unique<TkvOnlineProgramm>();
        ProgrammAufbauen(*c.P, {"USER" + c.Name}, nullptr);
        if (!Pumpen([&] { return std::filesystem::exists(c.Notiz); })) return false;
        std::string token;
        std::ifstream(c.Notiz) >> token;
        c.Duzo = std::make_unique<TDuzoStandIn>();
        c.Duzo->TcpVerbinden(std::stoi(c.P->Form->DuzoLinkPort));
        if (!Pumpen([&] { return c.Duzo->Verbunden; })) return false;
        c.Duzo->Senden(250, "LINKTOKEN&" + token);
        c.Duzo->Senden(250, "myHandle&" + std::to_string(getpid() * 256LL + c.Nr));
        return Pumpen([&] { return c.Duzo->Gefunden(238, "") != nullptr; }) && c.Netz().ListenerPort() != 0;
    }
    void Beenden(TClient& c) {
        if (c.P) c.P->Form->SchliessenSchritt = 1;
        c.P.reset();
        c.Duzo.reset();
    }

    // The port the room's list gives for a client: its listener, or the port of a router put before it.
    std::map<std::string, int> RouterPorts;
    int VeroeffentlichterPort(TClient& c) {
        const auto r = RouterPorts.find(c.Name);
        return r != RouterPorts.end() ? r->second : c.Netz().ListenerPort();
    }
    // The service's reply to a member's log-in: its number, then the clients that run.
    std::string MitgliederAntwort(TClient& c) {
        std::string mitglieder;
        for (auto& m : Clients)
            if (m.P)
                mitglieder += std::to_string(m.Nr) + ",127.0.0.1,127.0.0.1," +
                              std::to_string(VeroeffentlichterPort(m)) + "\n";
        return "OK\nNR=" + std::to_string(c.Nr) + "\nIPLIST BEGIN\n" + mitglieder +
               "IPLIST END\nRaum=Jassraum\n";
    }
    // The log-in's hand-over of that reply.
    static void AnmeldungUebergeben(TClient& c, const std::string& antwort) {
        std::vector<std::string> zeilen;
        std::istringstream ein(antwort);
        for (std::string z; std::getline(ein, z);) zeilen.push_back(z);
        c.P->Form->AnmeldungAngenommen(zeilen);
    }

    // Further settings of each client's werte.txt before it starts (the service's other hosts).
    std::function<void(common::TMeinIniFile&)> WerteVorbereiten;
    std::uint64_t Ms = (1ULL << 32) + 5000;  // beyond the 32-bit tick's wrap
    std::uint64_t Vorlauf = 20;
    bool EchteZeit = false;
    std::chrono::steady_clock::time_point Beginn;
    std::filesystem::path Arbeitsordner;
    std::string Ordner, HauptServer;
    std::shared_ptr<platform::ScriptedMessageBoxes> Boxen;
    std::vector<TClient> Clients;
};

}  // namespace kvonline::peer::test
