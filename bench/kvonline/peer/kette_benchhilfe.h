// A chain of mesh objects on loopback for the benches, each linked only to its neighbours (its
// member list names no one else).
#pragma once

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "kvonline/peer/peernetz.h"
#include "platform/messages.h"
#include "tests/kvonline/peer/netzdienste_double.h"
#include "tests/kvonline/schleife_testhilfe.h"

namespace kvonline::peer::bench {

using kvonline::test::Drehen;

// Netz comes last and so is destroyed first: it is built on D and PingTimer, which have to outlive
// it.
struct TKnoten {
    TNetzDiensteDouble D;
    platform::Timer PingTimer{7000};
    platform::HWND Fenster = 0;
    std::unique_ptr<TPeerNetz> Netz;
};

// Looks from a's side only. A connected slot counts once it carries the other's name, so a link
// whose name is still unknown does not.
inline bool Verbunden(TKnoten& a, const std::string& name) {
    for (int s = 0; s < kSlots; ++s)
        if (a.Netz->SlotVerbunden(s) && a.Netz->Spielerinnen[s].Name == name) return true;
    return false;
}

// `n` nodes, each linked to the nodes `nachbar` names (its member list names no one else); false
// when they did not link within two minutes.
template <typename Nachbar>
bool NetzBauen(std::vector<std::unique_ptr<TKnoten>>& knoten, int n, Nachbar nachbar) {
    for (int i = 0; i < n; ++i) {
        auto k = std::make_unique<TKnoten>();
        k->D.Name = "Knoten" + std::to_string(i);
        platform::TcpListener frei;
        frei.Listen("127.0.0.1", 0);
        // The listener takes the port above the base port: if the system hands out 40001, 40000 is
        // written. The probe is closed before ListenAufDieAnderen so that the port is free again.
        k->D.Werte->WriteString("VERBINDUNG", "BASISPORT", std::to_string(frei.Port() - 1));
        frei.Close();
        // The handler keeps the plain pointer because k is moved into the vector below; the node
        // itself stays at its heap address even when the vector grows.
        TKnoten* roh = k.get();
        k->Fenster = platform::RegisterWindow([roh](std::uint32_t m, platform::WPARAM w, platform::LPARAM l) {
            if (m == WM_VERBINDUNGSANFRAGE) roh->Netz->VerbindungsAnfrageAusfuehren(static_cast<int>(w));
            if (m == WM_NOCHMEHRABARBEITEN) roh->Netz->BefehleAbarbeiten(static_cast<int>(l));
            return platform::LRESULT{0};
        });
        k->Netz = std::make_unique<TPeerNetz>(k->D, k->Fenster, k->PingTimer);
        k->Netz->ListenAufDieAnderen();
        knoten.push_back(std::move(k));
    }
    const auto zeile = [&](int i) {
        return std::to_string(10 + i) + ",127.0.0.1,127.0.0.1," +
               std::to_string(knoten[static_cast<std::size_t>(i)]->Netz->ListenerPort());
    };
    // A second pass, since a member line needs the listening port of its node, and all of them
    // listen only after the first.
    for (int i = 0; i < n; ++i) {
        std::vector<std::string> antwort = {"OK", "NR=" + std::to_string(10 + i), "IPLIST BEGIN"};
        for (int j = 0; j < n; ++j)
            if (j == i || nachbar(i, j) || nachbar(j, i)) antwort.push_back(zeile(j));
        antwort.insert(antwort.end(), {"IPLIST END", "Raum=Jassraum"});
        knoten[static_cast<std::size_t>(i)]->Netz->MitgliederListeUebernehmen(antwort);
    }
    const auto grenze = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // Each linked pair is checked from both ends, as one side can know the other's name earlier.
    const auto fertig = [&] {
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if (i != j && (nachbar(i, j) || nachbar(j, i)) &&
                    !Verbunden(*knoten[static_cast<std::size_t>(i)],
                               knoten[static_cast<std::size_t>(j)]->D.Name))
                    return false;
        return true;
    };
    while (!fertig())
        if (std::chrono::steady_clock::now() > grenze)
            return false;
        else
            Drehen();
    return true;
}

// A chain of `relais` + 2 nodes, each linked to its neighbours.
inline bool KetteBauen(std::vector<std::unique_ptr<TKnoten>>& kette, int relais) {
    // One relay gives three nodes, 0-1-2, whose ends reach each other only through node 1; zero
    // relays give two nodes linked directly.
    return NetzBauen(kette, relais + 2, [](int i, int j) { return j == i + 1; });
}

inline void Abbauen(std::vector<std::unique_ptr<TKnoten>>& kette) {
    for (auto& k : kette) {
        // The mesh goes before the window whose handle it was given. The closing Drehen runs when
        // no handler with a pointer to a node is registered any more.
        k->Netz.reset();
        platform::UnregisterWindow(k->Fenster);
    }
    kette.clear();
    Drehen();
}

}  // namespace kvonline::peer::bench
