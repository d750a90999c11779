// The online client's surroundings in tests and benches: the Qt application all clients of a
// process share, a fresh home, and a stand-in game program at the far end of a client's local link.
#pragma once

#include <QApplication>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <stdlib.h>

#include "common/anwendungsdatendir.h"
#include "common/onlinerahmen.h"
#include "platform/sockets.h"
#include "tests/platform/faeden_testhilfe.h"

inline QApplication& KvTestAnwendung() {
    static int argc = 1;
    static char name[] = "kvonline_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    // Every thread of the test program ends before the leak checker looks at the exit.
    ArbeitsfaedenBeimEndeBeenden();
    return *app;
}

// A fresh temporary home: its own data, settings and runtime folders, which the client's data
// folder follows. Its path, ending in "/".
inline std::string TestHeimAnlegen(const std::string& praefix) {
    std::random_device z;
    const std::string ordner =
        (std::filesystem::temp_directory_path() / (praefix + std::to_string(z()) + std::to_string(z())))
            .string() +
        "/";
    std::filesystem::create_directories(ordner + "run");
    std::filesystem::permissions(ordner + "run", std::filesystem::perms::owner_all);
    setenv("HOME", ordner.c_str(), 1);
    setenv("XDG_DATA_HOME", (ordner + "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (ordner + "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (ordner + "run").c_str(), 1);
    common::AnwendungsDatenZuruecksetzen();
    return ordner;
}

inline std::string KvDateiLesen(const std::string& pfad) {
    std::ifstream ein(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(ein), {}};
}

// One frame read off a stream, as the game program's reader reads it.
struct TKvRahmen {
    int befehl = -1;
    std::string text;
};

// The game program's end of a line, played by the test: it collects every frame it gets.
struct TDuzoStandIn {
    std::unique_ptr<platform::Line> Leitung;
    std::string Puffer;
    std::vector<TKvRahmen> Empfangen;
    bool Verbunden = false, Geschlossen = false;

    void Setzen(std::unique_ptr<platform::Line> l) {
        Leitung = std::move(l);
        Leitung->SetEvents({[this] { Verbunden = true; },
                            [this](const std::string& b) {
                                Puffer += b;
                                for (;;) {
                                    int befehl = -1, ergebnis = 0;
                                    std::vector<std::string> felder;
                                    std::string text;
                                    common::OnlineRahmenLesen(Puffer, befehl, felder, ergebnis, text);
                                    if (ergebnis != common::RahmenGelesen) break;
                                    Empfangen.push_back({befehl, text});
                                }
                            },
                            [this] { Geschlossen = true; },
                            [this](int, const std::string&) { Geschlossen = true; }});
    }
    void TcpVerbinden(int port) {
        auto s = std::make_unique<platform::TcpSocket>();
        platform::TcpSocket* roh = s.get();
        Setzen(std::move(s));
        roh->ConnectToHost("127.0.0.1", port);
    }
    void Senden(int befehl, const std::string& text) { Leitung->Send(common::OnlineRahmen(befehl, text)); }
    const TKvRahmen* Gefunden(int befehl, const std::string& anfang) const {
        for (const auto& r : Empfangen)
            if (r.befehl == befehl && r.text.rfind(anfang, 0) == 0) return &r;
        return nullptr;
    }
};
