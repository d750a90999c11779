#pragma once
// A quick valuation of a trial trump mode for a seat: random play-outs with a greedy one-trick
// look-ahead instead of the full card search. Used by the Schieber flows that choose trump
// without the match simulation.

#include <cstdint>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/engine/wissen.h"

namespace duzo::schieber {

struct TTrumpfBewertungsAuftrag {
    ProSitz<std::int32_t> MatchStand{};
    bool AlveraSchieber = true;
    // The first hand's own choice (not after a push): a mode that leaves it poor is rejected early.
    bool VorhandWahl = false;
};

// 1000 × (share of play-outs in which the seat's team reached the target, in steps of 20 %) + the
// average trick points the seat took itself, for its best card; 0 for a mode rejected early;
// −2147483647 when no card was played. The record carries the trial mode and its card values;
// its seat to move is the seat counted, `sitz` the seat whose knowledge is used.
int TrumpfBewerten(const TSpielSituation& situation, int sitz, const TRegeln& regeln,
                   const TTrumpfBewertungsAuftrag& auftrag, TComputerWissen& wissen);

}  // namespace duzo::schieber
