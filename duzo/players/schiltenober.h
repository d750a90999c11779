#pragma once
// The Schiltenober computer player: a penalty game each for himself (the Ober of Schilten and the
// second and eighth tricks cost a point each; the match ends at 7). It samples the hidden hands,
// plays each legal card out with the seats keeping their own points low and takes the card with
// the fewest own points. The same position gives the same answer.

#include <cstdint>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/players/molotow.h"

namespace duzo::players {

struct TSchiltenoberLage {
    TAufwandFuer Aufwand;
    TFehlerMelder Melder;
    ProSitz<std::int32_t> Summen{};  // penalty totals before this round
    // The offline tournament's stage (1..3; 0 outside it): a card that lets a seat end the match
    // with the own seat ranked badly weighs heavily.
    std::int32_t TurnierStufe = 0;
};

// The card of the seat to move (a legal hand slot).
int SchiltenoberKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln,
                             const TSchiltenoberLage& lage);

}  // namespace duzo::players
