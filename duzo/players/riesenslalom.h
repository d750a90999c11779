#pragma once
// The Riesenslalom's own pieces of the Coiffeurjass play-outs: how close a card is to a winner
// before or after the turn, the partner's answer to the first lead, and how the followers of the
// card choosers' look-ahead complete a trick.

#include <cstdint>

#include "duzo/engine/spielsituation.h"
#include "duzo/players/coiffeurspiel.h"

namespace duzo::players {

// The team's start direction and turning trick (obenabe and 5 while not chosen).
byte RiesenslalomStart(const TCoiffeurModi& modi);
std::int32_t RiesenslalomWechsel(const TCoiffeurModi& modi);

// How close the seat's card in `slot` is to a sure winner: 100 when no other seat, or no opponent,
// holds its suit; else the better of two walks from its rank, up towards the Ass and down towards
// the 6, each starting at 2000 and halved at every unplayed card of another seat. A walk fails
// (0) when those cards fill its window (the tricks its direction still has, at most the cards an
// opponent holds in the suit) or when the seat's own cards on it outnumber the others' cards of the
// suit; a walk without a window fails but keeps 2000. 0 when both fail. `nachWechsel` is the
// direction after the turn, `wechsel` the turning trick.
std::int32_t RiesenslalomKartenWert(const TSpielSituation& situation, int sitz, int slot, byte nachWechsel,
                                    std::int32_t wechsel);

// Trick 1, the leader's partner to play: the 6 to an Ass led when the team starts obenabe, the Ass
// to a 6 when it starts undenufe; that card's slot when it is legal, else 0.
int RiesenslalomErsterStich(const TSpielSituation& situation, byte start, const TKartenListe& legal);

// The card choosers' look-ahead: completes the trick in progress. The holder's partner side keeps,
// from trick 2 to the turn, its card of each suit least likely to win later (and the cards that
// beat the trick); the other side beats the trick where it follows, else throws a card that is
// no winner to come. A random card of what is kept; the first-trick answer when `runde` asks for it.
void RiesenslalomStichFertig(TSpielSituation& situation, const TCoiffeurRunde& runde);

}  // namespace duzo::players
