#pragma once
// The check a position passes before the Schieber player searches it: a record from a replay, a
// test position file or the table link may be damaged, and the search indexes its tables by seat,
// slot and card number without further checks.

#include "duzo/engine/spielsituation.h"

namespace duzo::schieber {

// A trump mode of the trump games (a suit, obenabe, undenufe, a slalom); seat to move, trick and card counts,
// the current trick, every unplayed hand card (a real card, held once, where the card tables say) and the
// winners of the completed tricks are ones the rules can index and agree with each other.
bool IstSpielbareStellung(const TSpielSituation& s);

}  // namespace duzo::schieber
