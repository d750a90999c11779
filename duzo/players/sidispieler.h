#pragma once
// The computer's Sidi Barrani: its bid (a trump mode with points, a double of the opponents'
// contract, or a pass), its card and its double in the first trick. Each decision plays sampled
// deals (the hidden hands redistributed from the seat's view) out to the end and rates them by
// the team's chance to win the game (sidisiegchance.h).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "duzo/engine/regeln.h"
#include "duzo/engine/sidibarrani.h"
#include "duzo/engine/sididateien.h"
#include "duzo/players/sidisiegchance.h"

namespace duzo::players {

// What a seat may know of the game besides its record: the contract (Punkte 0 while bidding),
// the totals before the round, the thresholds, the samples and where a decision is logged.
struct TSidiLage {
    TSidiSiegLage Sieg;
    TSidiGebot Kontrakt;
    std::int32_t Stand1 = 0, Stand2 = 0;
    TSidiSchwellen Schwellen;
    std::int32_t Stichproben = 60;
    // The round's bids in the order made.
    std::vector<TSidiGebotsEintrag> Gebote;
    std::function<void(const std::string&)> Log;  // the decision log (may be empty)
};

// The play-out policy of the simulations: leading a top card when it has one, else a card that
// leaves the trick; following, a card that takes the trick from the opponents, or one that leaves
// it with the partner. Under a Misère contract every seat leaves the trick where it can.
int SidiPolitikKarte(const TSpielSituation& situation, const TRegeln& regeln);

// The card of the seat to move under the round's contract: hand slot 1..9, a legal card.
struct TSidiKartenWahl {
    int Karte = 0;
    // The first trick: the seat doubles the contract.
    bool Doppeln = false;
};
TSidiKartenWahl SidiKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln,
                                 const TSidiLage& lage, TSidiSiegChanceCache& cache);

// The computer's bid for the seat to move of the record (the seat that bids): a trump mode with
// points (a Slalom bid gives its start direction, 6 or 7, to `slalomRichtung`), a Misère bid, a
// double (Gedoppelt 1) or a pass. It reads the auction as the partners' convention tells it, bends
// its sampled deals to that, and weighs overbidding and doubling by the game's win chance.
TSidiGebot SidiBieten(const TSpielSituation& situation, const TRegeln& regeln, const TSidiLage& lage,
                      TSidiSiegChanceCache& cache, byte* slalomRichtung = nullptr);

}  // namespace duzo::players
