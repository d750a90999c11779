#pragma once
// The hint for the human player in the Schieber game: the card the computer would play in his
// place, with its reasons and the cards that are as good.

#include <cstdint>
#include <string>

#include "duzo/engine/spielsituation.h"
#include "duzo/engine/umgebung/computerspieler.h"

namespace duzo::schieber {

// The text of a searched hint: the thinking text, the card, and the cards rated as good
// (`gleichGut`, which may hold the card itself). `erwartet` is the points the search expects for
// the own team, `punkte` seat 1's round points now.
std::string SchieberKartenTipp(const TSpielSituation& situation, int sitz, int karte,
                               const TKartenListe& gleichGut, int legalAnzahl, const std::string& denkText,
                               std::int32_t erwartet, std::int32_t punkte);

}  // namespace duzo::schieber
