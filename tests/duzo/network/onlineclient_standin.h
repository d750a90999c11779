#pragma once
// A stand-in of the online client: it speaks the local link's frames over a TCP line or the
// user's local socket, and keeps what it received.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/ansitext.h"
#include "common/onlinerahmen.h"
#include "platform/sockets.h"

class TOnlineClientStandIn {
  public:
    struct Rahmen {
        int befehl;
        std::string text;
    };

    // Takes a connected (or connecting) line.
    void Uebernehmen(std::unique_ptr<platform::Line> leitung) {
        Leitung = std::move(leitung);
        Geschlossen = false;
        Leitung->SetEvents({[this] { Verbunden = true; },
                            [this](const std::string& b) {
                                Puffer += b;
                                int befehl, ergebnis;
                                std::vector<std::string> felder;
                                std::string text;
                                while (common::OnlineRahmenLesen(Puffer, befehl, felder, ergebnis, text))
                                    Empfangen.push_back({befehl, common::AnsiZuUtf8(text)});
                            },
                            [this] { Geschlossen = true; },
                            {}});
    }
    // Listens on 127.0.0.1 with a port the system picks; the game connects.
    int TcpLauschen() {
        Lauscher = std::make_unique<platform::TcpListener>();
        Lauscher->onNewClient = [this](std::unique_ptr<platform::TcpSocket> s) { Uebernehmen(std::move(s)); };
        return Lauscher->Listen("127.0.0.1", 0) ? Lauscher->Port() : 0;
    }
    // Listens on the local socket of a window handle of its own.
    bool LokalLauschen(platform::HWND handle) {
        Lokal = std::make_unique<platform::LocalServer>();
        Lokal->onNewClient = [this](std::unique_ptr<platform::LocalSocket> s) { Uebernehmen(std::move(s)); };
        return Lokal->Listen(handle);
    }
    void TcpVerbinden(int port) {
        auto s = std::make_unique<platform::TcpSocket>();
        platform::TcpSocket* roh = s.get();
        Uebernehmen(std::move(s));
        roh->ConnectToHost("127.0.0.1", port);
    }

    bool Senden(int befehl, const std::string& text) {
        return Leitung && Leitung->Send(common::OnlineRahmen(befehl, common::Utf8ZuAnsi(text)));
    }
    // The first frame of that command whose text begins so; null when none came.
    const Rahmen* Gefunden(int befehl, const std::string& anfang) const {
        for (const auto& r : Empfangen)
            if (r.befehl == befehl && r.text.rfind(anfang, 0) == 0) return &r;
        return nullptr;
    }

    std::unique_ptr<platform::TcpListener> Lauscher;
    std::unique_ptr<platform::LocalServer> Lokal;
    std::unique_ptr<platform::Line> Leitung;
    std::string Puffer;
    std::vector<Rahmen> Empfangen;
    bool Verbunden = false;
    bool Geschlossen = false;
};
