#include "kvonline/peer/verbindungslisten.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "kvonline/peer/spielerin.h"

namespace kvonline::peer {

std::string NullenVorne(std::int64_t n) {
    std::string s = std::to_string(n);
    if (s.size() < 6) s.insert(0, 6 - s.size(), '0');
    return s;
}

std::vector<std::string> SurfSpeedZeilen(const std::vector<TSurfEintrag>& eintraege,
                                         TSurfSortierung sortierung, int& breite) {
    std::vector<std::string> zeilen;
    breite = 0;
    if (sortierung == TSurfSortierung::NachName) {
        std::size_t laengste = 0;
        for (const auto& e : eintraege) {
            const std::string wert = e.MittelPing == kKeinPingWert ? "-" : std::to_string(e.MittelPing);
            zeilen.push_back(e.Name + " " + wert);
            laengste = std::max(laengste, zeilen.back().size());
        }
        for (std::size_t i = 0; i < zeilen.size(); ++i) {
            const std::string& name = eintraege[i].Name;
            zeilen[i].insert(name.size(), laengste - zeilen[i].size(), ' ');
            if (eintraege[i].PingOffen) zeilen[i] += "?";
        }
        return zeilen;
    }
    for (const auto& e : eintraege) {
        if (e.MittelPing == kKeinPingWert) {
            zeilen.push_back("     - " + e.Name.substr(0, 23));
            continue;
        }
        const std::string marke = e.Eigene ? "*" : e.PingOffen ? "?" : " ";
        zeilen.push_back(NullenVorne(e.MittelPing) + marke + e.Name);
        breite = std::max(breite, static_cast<int>(std::to_string(e.MittelPing).size()));
    }
    std::sort(zeilen.begin(), zeilen.end());
    if (sortierung == TSurfSortierung::LangsameZuerst) std::reverse(zeilen.begin(), zeilen.end());
    if (breite < 6) {
        const std::size_t weg = static_cast<std::size_t>(6 - breite);
        for (auto& z : zeilen) {
            z.erase(0, std::min(weg, z.size()));
            // The number stands right-aligned; a ping of 0 keeps its one digit.
            for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(breite) && i < z.size() && z[i] == '0';
                 ++i)
                z[i] = ' ';
        }
    }
    return zeilen;
}

std::vector<std::string> QualitaetZeilen(const std::vector<TQualiEintrag>& verbunden,
                                         const std::vector<TCQualiEintrag>& cSpieler,
                                         const std::vector<TVServerQualiEintrag>& vServer) {
    struct TRoh {
        std::string name, wert;
        bool offen;
    };
    std::vector<TRoh> roh;
    std::set<std::string> gesehen;
    for (const auto& s : verbunden) {
        if (!gesehen.insert(s.Name).second) continue;
        const std::string wert = s.Ping == 99999           ? "ERR"
                                 : s.Ping == kKeinPingWert ? "-"
                                                           : std::to_string(s.Ping);
        roh.push_back({s.Name, wert, s.PingOffen});
    }
    for (const auto& c : cSpieler) {
        if (c.Name.empty() || c.Zustand == 3 || !gesehen.insert(c.Name).second) continue;
        const bool mitPing = (c.Zustand == 1 || c.Zustand == 5) && c.Ping != kKeinPingWert;
        roh.push_back({c.Name, mitPing ? std::to_string(c.Ping) : "C", false});
    }
    for (const auto& v : vServer) {
        if (!gesehen.insert(v.Name).second) continue;
        roh.push_back({v.Name, v.C ? "!C" : "!S", false});
    }
    if (roh.empty()) return {kKeineVerbindungen};
    std::size_t breite = 0;
    for (const auto& r : roh) breite = std::max(breite, r.name.size() + r.wert.size() + 1);
    std::vector<std::string> zeilen;
    for (const auto& r : roh)
        zeilen.push_back(r.name + std::string(breite - r.name.size() - r.wert.size(), ' ') + r.wert +
                         (r.offen ? "?" : ""));
    std::sort(zeilen.begin(), zeilen.end());
    return zeilen;
}

std::string NameAusZeile(const std::string& zeile, bool pingOrdnung, int zahlBreite) {
    if (pingOrdnung) {
        // "  7 name", " 45*name", "  - name", and " name" when no one has a ping: every line holds
        // the number's column and one marker before the name.
        const std::size_t vorn = static_cast<std::size_t>(std::max(zahlBreite, 0)) + 1;
        return zeile.size() > vorn ? zeile.substr(vorn) : std::string();
    }
    std::string z = zeile;
    if (!z.empty() && z.back() == '?') z.pop_back();
    const auto blank = z.find_last_of(' ');
    if (blank == std::string::npos) return z;
    std::string name = z.substr(0, blank);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

}  // namespace kvonline::peer
