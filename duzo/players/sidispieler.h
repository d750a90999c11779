#pragma once
// The computer's Sidi Barrani: its bid (a trump mode with points, a double of the opponents'
// contract, or a pass), its card and its double in the first trick. Each decision plays sampled
// deals (the hidden hands redistributed from the seat's view, bent to the auction) out to the end
// and rates them by the team's chance to win the game (sidisiegchance.h).

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "duzo/engine/regeln.h"
#include "duzo/engine/sidibarrani.h"
#include "duzo/engine/sididateien.h"
#include "duzo/players/sidisiegchance.h"
#include "duzo/players/sidisuche.h"

namespace duzo::players {

// What a seat may know of the game besides its record: the contract (Punkte 0 while bidding),
// the totals before the round, the thresholds, the search budgets and where a decision is logged.
struct TSidiLage {
    TSidiSiegLage Sieg;
    TSidiGebot Kontrakt;
    std::int32_t Stand1 = 0, Stand2 = 0;
    TSidiSchwellen Schwellen;
    // The card choice's Schieber search: samples ([Einstellungen] PCSpielLevel) and thinking time.
    std::int32_t Stichproben = 100;
    std::int32_t ZeitMs = 2000;
    // Each search of the bidding: samples (PCTrumpfenLevel) and TrumpfMaxZeit / 8.
    std::int32_t BietStichproben = 30;
    std::int32_t BietZeitMs = 1000;
    // The round's bids in the order made.
    std::vector<TSidiGebotsEintrag> Gebote;
    // The Schieber card search (the program's; a thread takes its own).
    TSidiKartenSuche* Suche = nullptr;
    // The bidding thread has been told to end: no further search starts.
    const std::atomic<bool>* Halt = nullptr;
    std::function<void(const std::string&)> Log;  // the decision log (may be empty)
};

// The cards chosen (or forced) at each number of cards played in this round, so a line of play
// is searched once: index cards played + 1. Each entry keeps the position it was found for (the
// round and the cards played), so a position reached another way finds none.
class TSidiKartenCache {
  public:
    void Leeren() { slot_.fill(0); }
    // The slot stored for this position, 0 none.
    int Karte(const TSpielSituation& s, std::int32_t runde) const;
    void Merken(const TSpielSituation& s, std::int32_t runde, int slot);

  private:
    static std::size_t Platz(const TSpielSituation& s);
    static std::uint64_t Schluessel(const TSpielSituation& s, std::int32_t runde);
    std::array<int, 38> slot_{};
    std::array<std::uint64_t, 38> schluessel_{};
};

// The card of the seat to move under the round's contract: hand slot 1..9, a legal card.
struct TSidiKartenWahl {
    int Karte = 0;
    // The first trick: the seat doubles the contract.
    bool Doppeln = false;
};
// An ordinary contract takes the Schieber search's card, a Misère contract the Misère play-outs'.
// In the first trick the second and the fourth seat may double: the trump Under against a suit
// contract of 130 or more at once, else when the doubled contract's chances beat the undoubled
// ones often enough (an ordinary contract) or when the play-outs win every deal (Misère).
TSidiKartenWahl SidiKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln,
                                 const TSidiLage& lage, TSidiSiegChanceCache& cache,
                                 TSidiKartenCache& karten);

// The opponents' contract fails in every deal for the declarer's card that fails least often
// (`karte` 0: chosen that way): the other team's points `x` stay above 157 − the contract points
// (above 0 for a match) and its doubled chance `y` above 0 in each of the `n` deals.
bool SidiSicherGeschlagen(const std::array<std::vector<std::int32_t>, 10>& x,
                          const std::array<std::vector<std::int32_t>, 10>& y, int karte, std::int32_t g,
                          int n);

// The computer's bid for the seat to move of the record (the seat that bids): a trump mode with
// points (a Slalom bid gives its start direction, 6 or 7, to `slalomRichtung`), a Misère bid, a
// double (Gedoppelt 1) or a pass. It reads the auction as the partners' convention tells it,
// searches each contract it considers with the Schieber card search (Misère by its play-outs) and
// weighs overbidding and doubling by the game's win chance.
TSidiGebot SidiBieten(const TSpielSituation& situation, const TRegeln& regeln, const TSidiLage& lage,
                      TSidiSiegChanceCache& cache, byte* slalomRichtung = nullptr);

}  // namespace duzo::players
