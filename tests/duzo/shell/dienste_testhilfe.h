#pragma once
// Test helpers of the shell services: a clock set by hand, a temporary data folder, a log that
// records its entries, and file reading.

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "duzo/shell/shelldienste.h"

using namespace common;
using namespace duzo;
using namespace duzo::shell;

struct TTestUhr : TUhr {
    std::uint64_t Ms = 0;
    TDateTime Utc = 0, Lokal = 0;
    std::vector<std::uint32_t> Geschlafen;
    std::uint64_t MonotonMs() override { return Ms; }
    TDateTime SystemzeitUTC() override { return Utc; }
    TDateTime LokaleZeit() override { return Lokal; }
    void Schlafen(std::uint32_t ms) override {
        Geschlafen.push_back(ms);
        Ms += ms;
    }
};

struct TTestLog : TFehlerSenke {
    std::vector<std::string> Tags;
    void FehlerMelden(const std::string& tag, const std::string&) override { Tags.push_back(tag); }
};

// A fresh folder under the system's temporary folder, removed with the object. Path ends with "/".
struct TTempOrdner {
    std::filesystem::path Pfad;
    TTempOrdner() {
        std::random_device zufall;
        Pfad = std::filesystem::temp_directory_path() /
               ("duzo-shell-" + std::to_string(zufall()) + std::to_string(zufall()));
        std::filesystem::create_directories(Pfad);
    }
    ~TTempOrdner() {
        std::error_code ec;
        std::filesystem::remove_all(Pfad, ec);
    }
    std::string Name() const { return Pfad.string() + "/"; }
};

inline std::string DateiLesen(const std::string& name) {
    std::ifstream f(name, std::ios::binary);
    std::ostringstream inhalt;
    inhalt << f.rdbuf();
    return inhalt.str();
}

inline void DateiAnlegen(const std::string& name, const std::string& inhalt) {
    std::ofstream f(name, std::ios::binary);
    f << inhalt;
}
