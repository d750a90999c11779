#pragma once
// The Schieber card search as the Sidi Barrani player asks it: a position under an ordinary
// contract (a suit, obenabe, undenufe or Slalom), every candidate card played out on sampled deals
// that agree with the auction, each deal rated by the team's chance to win the game with the
// contract undoubled and doubled. The Schieber player's library owns the search; the program hands
// it to the Sidi player in this role.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "duzo/engine/regeln.h"
#include "duzo/engine/sidibarrani.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/players/sidisiegchance.h"
#include "duzo/players/sidiwissen.h"

namespace duzo::players {

struct TSidiSuchAuftrag {
    // The seat to move searches; the record holds the contract's trump and declarer (TrumpfMacher).
    TSpielSituation Situation{};
    TRegeln Regeln{};
    // The contract in force (declarer, points, doubled).
    TSidiGebot Kontrakt;
    // The match totals before the round and what the win chance reads.
    std::int32_t Stand1 = 0, Stand2 = 0;
    TSidiSiegLage Sieg;
    // The limits of the auction every sampled deal is bent to.
    TSidiWissen Wissen;
    // Whose knowledge the samples follow (0: the seat to move).
    int Sichtsitz = 0;
    // Whose team's card points `SitzPunkte` reports (0: the declarer's).
    int PunkteSitz = 0;
    std::int32_t Stichproben = 30;
    std::int32_t ZeitMs = 1000;
    // Inside the bidding: only simulate and report, no card of real play.
    bool Verschachtelt = false;
    // The contract can no longer be doubled (with one legal card nothing is searched).
    bool KontraktFest = true;
    // Set when the bidding thread is told to end: the search stops as soon as it may.
    const std::atomic<bool>* Halt = nullptr;
};

// Per candidate hand slot 1..9 one value per simulated deal; a slot not evaluated has none.
struct TSidiSuchErgebnis {
    int Karte = 0;
    std::int32_t Stichproben = 0;
    // The seat to move's team's chance per mille with the contract undoubled and doubled.
    std::array<std::vector<std::int32_t>, 10> Chance, ChanceDoppelt;
    // The declaring team's card points, and those of the team of `PunkteSitz`.
    std::array<std::vector<std::int32_t>, 10> Punkte, SitzPunkte;
};

class TSidiKartenSuche {
  public:
    virtual ~TSidiKartenSuche() = default;
    // The card of the seat to move and the tables; `cache` holds the win chances of this thread.
    virtual TSidiSuchErgebnis Suchen(const TSidiSuchAuftrag& auftrag, TSidiSiegChanceCache& cache) = 0;
    // A search for another thread, taken on the GUI thread: it reads nothing live.
    virtual std::unique_ptr<TSidiKartenSuche> FuerThread() = 0;
};

}  // namespace duzo::players
