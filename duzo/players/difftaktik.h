#pragma once
// The Differenzler card strategies that play for the match: deals that fit every announcement,
// each candidate card played out under rules imitating the other players, and the card judged by
// the match standing it leads to. Tactics 1 and 2 differ in their late search; tactic 0 plays the
// older strategy.

#include <cstdint>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/players/differenzler.h"

namespace duzo::players {

// The card of the seat to move by its tactic (the older strategy for tactic 0 offline).
int DifferenzlerTaktikKarte(const TSpielSituation& situation, const TRegeln& regeln, const TDiffLage& lage,
                            TDiffGedaechtnis& gedaechtnis);
// The older strategy.
int DifferenzlerAlteKarte(const TSpielSituation& situation, const TRegeln& regeln, const TDiffLage& lage,
                          TDiffGedaechtnis& gedaechtnis);

// Every seat's leader: the other seat with the smallest match total (the first on ties).
ProSitz<std::int32_t> DiffFuehrer(const TDiffLage& lage);
// Completes the open trick with each remaining mover throwing its highest points below the trick;
// the position is kept only when `sitz` then wins the trick.
bool StichSchmieren(int sitz, TSpielSituation& situation, const TRegeln& regeln);
// The points of the cards in the current trick.
std::int32_t PunkteImStich(const TSpielSituation& situation);
// The seats' missing points beyond what the round still holds.
std::int32_t PunkteMangel(const TSpielSituation& situation, const TDiffLage& lage);

}  // namespace duzo::players
