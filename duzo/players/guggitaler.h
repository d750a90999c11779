#pragma once
// The Guggitaler and Total-Guggitaler computer players. Guggitaler plays one penalty row a round
// (tricks, Herz, Damen, the Kreuz König, the last trick; minus in rounds 1 to 5, plus in 6 to 10),
// the Total Guggitaler all rows at once. Both sample the hidden hands, play each legal card out
// with a one-trick look-ahead for the seats that decide and keep the card that gives the own seat
// the best points and match standing. The same position gives the same answer.

#include <cstdint>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/players/molotow.h"

namespace duzo::players {

struct TGuggiLage {
    TAufwandFuer Aufwand;
    TFehlerMelder Melder;
    ProSitz<std::int32_t> Summen{};  // match totals before this round (more is better)
};

// The cards of the seat to move (a legal hand slot).
int GuggitalerKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln, const TGuggiLage& lage);
int GuggitalerTuttiKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln,
                                const TGuggiLage& lage);

// The trick holds an item of the round's row (rows 5 and 10, the last trick, never).
bool GuggiStrafeImStich(const TStich& stich, std::int32_t runde);
// A ducking card of the seat to move replaced by its highest card that still ducks (following
// suit) or the highest card of the same suit (a discard); 0 when the card does not duck.
int GuggiErsatzKarte(const TSpielSituation& situation, const TRegeln& regeln, int slot);

}  // namespace duzo::players
