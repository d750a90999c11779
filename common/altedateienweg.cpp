#include "common/altedateienweg.h"

#include "common/anwendungsdatendir.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>

namespace common {

namespace fs = std::filesystem;

namespace {

char Gross(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool Passt(const char* n, const char* m) {
    for (; *m != '\0'; ++m, ++n) {
        if (*m == '*') {
            while (m[1] == '*') ++m;
            for (const char* rest = n;; ++rest) {
                if (Passt(rest, m + 1)) return true;
                if (*rest == '\0') return false;
            }
        }
        if (*n == '\0' || (*m != '?' && Gross(*m) != Gross(*n))) return false;
    }
    return *n == '\0';
}

void Aufraeumen(const fs::path& ordner, const std::string& maske, double tage, bool rekursiv, int tiefe) {
    if (tiefe > 64) return;
    std::error_code ec;
    const auto jetzt = std::chrono::system_clock::now();
    std::vector<fs::path> unterordner;
    for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
        const fs::path& p = it->path();
        const std::string name = p.filename().string();
        const fs::file_status s = it->symlink_status(ec);
        if (ec) continue;
        if (fs::is_directory(s)) {
            if (rekursiv && name.rfind('.', 0) != 0) unterordner.push_back(p);
            continue;
        }
        if (!PasstZurMaske(name, maske)) continue;
        const auto geaendert = it->last_write_time(ec);
        if (ec) continue;
        const auto sys = fs::file_time_type::clock::to_sys(geaendert);
        const double alter = std::fabs(std::chrono::duration<double, std::ratio<86400>>(jetzt - sys).count());
        if (alter >= tage) fs::remove(p, ec);
    }
    for (const fs::path& u : unterordner) Aufraeumen(u, maske, tage, rekursiv, tiefe + 1);
}

}  // namespace

bool PasstZurMaske(const std::string& name, const std::string& maske) {
    if (maske == "*.*" || maske == "*") return true;
    return Passt(name.c_str(), maske.c_str());
}

void AlteDateienLoeschen(const std::string& ordner, const std::string& maske, double tage,
                         bool mitUnterordnern, bool nurImDatenordner) {
    try {
        if (ordner.empty() || ordner.front() == '.') return;
        const std::string gefunden = PfadOhneGrossKlein(PfadImOrdner("", ordner));
        if (nurImDatenordner && !LiegtImDatenordner(gefunden)) return;
        std::error_code ec;
        // Working on the resolved folder keeps every deletion inside the folder that was checked.
        const fs::path wurzel = fs::canonical(gefunden, ec);
        if (ec || !fs::is_directory(wurzel, ec)) return;
        Aufraeumen(wurzel, maske, tage, mitUnterordnern, 0);
    } catch (...) {
    }
}

}  // namespace common
