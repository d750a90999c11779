#pragma once
// Routed packets between the players of a room (peer command 101): the sender that takes the
// direct link or one or two relays, the relay's forwarding, the filter of duplicates, the choice
// of relays, the route table learned from arriving packets, the packet numbers per pair and the
// rerouted commands (peer command 102). One object of the mesh, on the GUI thread.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "kvonline/peer/felder.h"

namespace kvonline::peer {

class TPeerNetz;
class TNetzDienste;

// A dotted address as a number (a.b.c.d = a * 2^24 + b * 2^16 + c * 2^8 + d); a part that is missing
// or no number counts 0.
std::uint32_t IPAlsZahl(const std::string& adresse);

class TRouten {
  public:
    explicit TRouten(TPeerNetz& netz) : N(netz) {}

    // ---- packets
    void SendeDatenPaketAn(const std::string& von, const std::string& an, const std::string& daten,
                           bool direkt, bool nurEinmal);
    // Text for a player's game program; to the own player straight as command 249.
    void SendeDuzoDatenAn(const std::string& von, const std::string& an, const std::string& text);
    bool BereitsDa(const std::string& von, const std::string& an, std::int32_t nummer);
    // Peer command 101 on slot s: forwarded, or taken in when it is for us.
    void PaketEmpfangen(int s, const std::string& text);

    // ---- relays
    int ChatServerNummerExt(int& zweite, bool ohneEigeneWAN, int minBuild);
    int ChatServerNummer(bool ohneEigeneWAN);
    // The chat server every client of the room picks alike: among the linked PCs without the C mark
    // and with the address the server saw (and the own PC), the one of the largest or the smallest
    // address, those with a mean ping below 500 ms first; `ohne` is left out (-1: none).
    int ChatServerSlot(int ohne, bool kleinste);
    std::int32_t WegKostenUeber(int ziel, int relais);

    // ---- the route table and the packet numbers
    void RerouteTabelle(const std::string& via, const std::string& ziel, bool erzwingen);
    void RouteEvtAufzeichnen(int slot, const std::string& ziel, bool erzwingen);
    int GetRoute(int slot, const std::string& ziel);
    void RouteLoeschen(const std::string& via, const std::string& ziel);
    void RouteTablePutzen();
    std::int32_t GetPakNum(const std::string& von, const std::string& an);
    // At each log-in: the numbers start again and the settings are read anew.
    void Anmeldung();
    void ReRouteBefehl(int befehl, const std::string& ziel, const std::string& text);
    // Whether the way through the two players' mean pings beats the slow direct line to slot.
    bool IstUmwegSchneller(int slot);
    // Peer command 102 on slot s.
    void ReRouteEmpfangen(int s, const std::string& text);
    // The commands a reroute carries on: the fast table message and the ping.
    static bool UmleitungErlaubt(int befehl) { return befehl == 99 || befehl == 24; }

    struct TRoute {
        std::string Ziel, Via;
        std::uint64_t Tick = 0;
    };
    std::vector<TRoute> RouteTabelle;
    std::uint64_t RouteTabelleGeputzt = 0;
    std::map<std::string, std::int32_t> PaketNummern;
    bool SchnellePfadSuche = true, SchnellePfadSucheDirekt = true;
    std::int32_t AktuellerBuild = 0;
    std::uint64_t SiehtAnzLeuteGefragt = 0;

  private:
    bool Senden(int slot, const std::string& paket);
    // The words of a packet for us; `s` the slot it came on, `direkt` it came from its sender's own link.
    void WortVerarbeiten(int s, const std::string& von, std::string daten, bool direkt);
    std::string Name(int slot) const;
    bool Nullmodus(int slot) const;
    TRoute* RouteVon(const std::string& ziel);

    TNetzDienste& Dienste();
    TPeerNetz& N;
    std::array<std::unordered_set<std::string>, 3> Eimer;
    std::array<std::uint64_t, 3> EimerScheibe{};
};

}  // namespace kvonline::peer
