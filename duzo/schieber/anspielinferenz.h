#pragma once
// Small adjustments of a computer's sample to a known fact or a hypothesis: what the first lead
// and its answer show in the no-trump modes, the signal cards, the Buur early with the trump maker,
// all cards of a suit with one seat, and the placements of the three top trumps. Every move goes
// through KarteTauschen.

#include "duzo/engine/spielsituation.h"

namespace duzo::schieber {

// `sitz` -1 means the seat to move.
void AnspielAuswerten(TSpielSituation& probe, int sitz);
// Moves the card to `ziel` when a seat other than the target and the viewer holds it.
void KarteZuSitzHolen(TSpielSituation& probe, int farbe, int wert, int betrachter, int ziel);
// Suit trump, at most 7 cards played: the Buur goes to the trump maker (not from the seat to move).
void BuurZumTrumpfmacher(TSpielSituation& probe);
// Every outstanding card of suit (n − 1) mod 4 goes to the seat ((n − 1) div 4) + 1 steps after
// the seat to move; shown cards stay.
void FarbeZuSitz(int n, TSpielSituation& probe);
// Buur, Nell and trump As among the three other seats by the combination k (1..27, base 3).
void TrumpfSpitzenVerteilen(TSpielSituation& probe, int sitz, int k);

}  // namespace duzo::schieber
