#pragma once
// Stand-ins for the installer's windows and system that record what the logic asks of them.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "patcher/updateanzeige.h"

using namespace patcher;

struct AnzeigeRecorder : UpdateAnzeige {
    std::vector<std::string> meldungen;
    std::vector<std::vector<std::string>> logs;
    std::vector<std::string> logTitel;
    std::string fortschrittTitel;
    int zeichnungen = 0;
    int fehlerBeiZeichnung = -1;  // throws at that repaint, as running out of memory would
    bool fortschrittSichtbar = false;
    bool hauptfensterGeschlossen = false;
    // Runs once at the next repaint, as a click the progress window lets through would.
    std::function<void()> beimZeichnen;
    void FortschrittTitelSetzen(const std::string& t) override { fortschrittTitel = t; }
    void FortschrittSichtbar(bool s) override { fortschrittSichtbar = s; }
    void FortschrittZeichnen(const std::string&, int, int) override {
        if (zeichnungen++ == fehlerBeiZeichnung) throw std::bad_alloc();
        if (beimZeichnen) std::exchange(beimZeichnen, nullptr)();
    }
    bool LogFensterZeigen(const std::vector<std::string>& z, const std::string& titel) override {
        logs.push_back(z);
        logTitel.push_back(titel);
        return true;
    }
    void Meldung(const std::string& text, MeldungsArt) override { meldungen.push_back(text); }
    void HauptfensterSchliessen() override { hauptfensterGeschlossen = true; }
};

struct SystemRecorder : UpdateSystem {
    std::set<std::string> laufend;
    std::vector<std::vector<std::string>> gestartet;
    std::vector<std::string> arbeitsOrdner;
    std::map<std::string, std::string> registry;
    bool IsProcessRunning(const std::string& p) override { return laufend.count(p) > 0; }
    bool ProgrammStarten(const std::vector<std::string>& a, const std::string& ordner) override {
        gestartet.push_back(a);
        arbeitsOrdner.push_back(ordner);
        return true;
    }
    std::string ReadRegString(const std::string& p) override { return registry.count(p) ? registry[p] : ""; }
    void WriteRegString(const std::string& p, const std::string& w) override { registry[p] = w; }
};
