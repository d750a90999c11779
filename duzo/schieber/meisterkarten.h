#pragma once
// Master-card and card-value filters of the Schieber card choosers: keep a seat's sure winners for
// later tricks, keep the cards whose play costs no sure trick, pick the cheapest or dearest of a
// card's equivalent neighbours, and the slalom helpers. An empty result is replaced by the input.

#include <cstdint>

#include "duzo/engine/spielsituation.h"
#include "duzo/schieber/kandidatenfilter.h"

namespace duzo::schieber {

// Holder seat of each rank 0..8 of one suit, 0 for a played card.
using TFarbBesitzer = Feld<byte, 0, 8>;
TFarbBesitzer FarbBesitzer(const TSpielSituation& s, int farbe);

// Sure tricks of seat P in the suit: each top card of P pulls the lowest card of every other seat
// that still holds the suit. Works on its own copy.
int SichereSticheZaehlen(TFarbBesitzer besitzer, int p);
// The candidates (hand slots of seat h) whose play leaves seat p's sure tricks in their suit
// unchanged; among several the pointless ones when there are any.
TKartenListe MasterSticheErhalten(const TSpielSituation& s, const TKartenListe& l, int p, int h);
// While following when no opponent can hold a trump: keeps the trumps and sure winners the team
// needs for the remaining tricks.
TKartenListe BehalteMasterCards(const TSpielSituation& s, int sitz, const TKartenListe& l,
                                const TKartenHaeufigkeit& haeufigkeit);
// The cheapest (dearest) card of the seat to move among the card's neighbours that no other seat's
// card separates and that take the trick exactly when the card would.
int gibwertloseste(const TSpielSituation& s, int slot);
int gibwertvollste(const TSpielSituation& s, int slot);
// Slalom: prefers cards no other seat can cross, then the cheapest; the flag has no effect.
TKartenListe SlalomKartenFiltern(byte flag, const TSpielSituation& s, const TKartenListe& l);
// The current trick is played top-down in a slalom round.
bool IstObeStichImSlalom(const TSpielSituation& s);

}  // namespace duzo::schieber
