#pragma once
// The Schaufeldame computer player: a penalty game each for himself (the Damen of Kreuz and
// Schaufel and the last trick cost a point each; the match ends when a seat reaches 12). It samples
// the hidden hands, plays each legal card out with a one-trick look-ahead for every seat and an
// exhaustive search of the last two tricks, completes the rest of the match at random and ranks
// the cards by the final match ranks they lead to. The same position gives the same answer.

#include <cstdint>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/players/molotow.h"

namespace duzo::players {

struct TSchaufeldameLage {
    TAufwandFuer Aufwand;
    TFehlerMelder Melder;
    ProSitz<std::int32_t> Summen{};  // penalty totals before this round
    // A qualification stage of the offline tournament (stage 1 or 2): the match end is the limit
    // alone, and the card that keeps two seats behind counts first.
    bool Qualifikation = false;
};

// The card of the seat to move (a legal hand slot). A single legal card draws no random number.
int SchaufeldameKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln,
                             const TSchaufeldameLage& lage);

// For each suit 0..3 the seat to move holds, the slot of its highest card there.
TKartenListe HoechsteKarteJeFarbe(const TSpielSituation& situation);

}  // namespace duzo::players
