#pragma once
// Why a card is refused: the text of the information box that explains the rule to the human
// after he clicked a card he may not play. A function of a copy of the game; it changes nothing.

#include <functional>
#include <string>

#include "duzo/engine/regeln.h"

namespace duzo::table {

struct TErklaerungKontext {
    int Kartensatz = 1;                        // 1 French, 2 German (the articles)
    std::function<std::string(int)> SitzName;  // display name of a seat
};

// The explanation for the card in seat 1's hand slot.
std::string RegelErklaerenText(const TSpielSituation& situation, int slot, const TRegeln& regeln,
                               const TErklaerungKontext& kontext);

}  // namespace duzo::table
