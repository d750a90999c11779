#pragma once
// The Schellenjass computer player: obenabe without trump, every Schelle (suit 0) taken is a
// penalty point and all nine count -9. It samples the hidden hands, plays each candidate card out
// with the other seats dodging Schellen, and keeps the card that leaves it best placed in the
// match, then with the fewest Schellen of its own. The same position gives the same answer.

#include <cstdint>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/players/endspiel.h"

namespace duzo::players {

struct TSchellenLage {
    ProSitz<std::int32_t> MatchStand{};  // penalty totals before this round
    std::int32_t Stichproben = 200;      // samples of a decision (the effort)
    TFehlerMelder Melder;
};

// A seat's Schellen of a round as it counts: all nine are -9.
constexpr std::int32_t SchellenWertung(std::int32_t schellen) {
    return schellen == 9 ? -9 : schellen;
}

// The card of the seat to move (a legal hand slot).
int SchellenjassKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln,
                             const TSchellenLage& lage);

}  // namespace duzo::players
