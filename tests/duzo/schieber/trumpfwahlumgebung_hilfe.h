#pragma once
// The trump choice's environment of the tests: settings in a map, the thinking log kept, the push
// counts asked counted, the seats named "Spieler 1".."Spieler 4".

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "duzo/schieber/trumpfwahl.h"

struct TTestTrumpfWahlUmgebung : duzo::schieber::TTrumpfWahlUmgebung {
    std::map<std::string, std::string> werte;  // "Abschnitt.Schluessel"
    std::vector<std::string> log;
    int zaehlerGelesen = 0;
    std::optional<std::string> EinstellungLesen(const std::string& a, const std::string& k) override {
        const auto it = werte.find(a + "." + k);
        return it == werte.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool EinstellungSchreiben(const std::string& a, const std::string& k, const std::string& w) override {
        werte[a + "." + k] = w;
        return true;
    }
    std::optional<int> GeschobenZaehler(const std::string&, const std::string&) override {
        ++zaehlerGelesen;
        return std::nullopt;
    }
    void DenkLog(const std::string& z) override { log.push_back(z); }
    std::string SitzName(int sitz) override { return "Spieler " + std::to_string(sitz); }
    bool Geloggt(const std::string& teil) const {
        for (const auto& z : log)
            if (z.find(teil) != std::string::npos) return true;
        return false;
    }
};
