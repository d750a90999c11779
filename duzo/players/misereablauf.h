#pragma once
// What the two Misère Molotow choosers share: a simulated card under the trump rule, the seats'
// projected totals, the cards that leave a trick to another seat, and the exact search of the
// round's end.

#include <cstdint>

#include "duzo/players/misere.h"

namespace duzo::players::misere {

// Lays the card of the seat to move after the trump rule; at the 36th card the all-tricks rule.
bool Spielen(TSpielSituation& w, const TRegeln& r, int slot);
// Whether the card in `slot` of the seat to move would take the open trick (a discard that fixes
// the trump does).
bool NimmtStich(const TSpielSituation& w, int slot);
// The legal cards that leave the open trick to another seat (empty when none).
TKartenListe OhneStich(const TSpielSituation& w, const TKartenListe& legal);
// Match total + round result of each seat (`teams`: both seats of a team hold the team's sum).
TWerte Projektion(const TSpielSituation& w, const TRegeln& r, const TMisereLage& lage, bool teams);
// Plays the round out with uniformly random legal cards.
void ZufallsAusspielen(TSpielSituation& w, const TRegeln& r);
// The seat that took trick `nummer` in the record (0 while it is not complete).
int StichSieger(const TSpielSituation& w, int nummer);

}  // namespace duzo::players::misere
