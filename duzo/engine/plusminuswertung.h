#pragma once
// The round evaluation of Plusminus: the seat with the fewest and the seat with the most points
// under 100 each win the round; a tie of two leaves an open draw between them that the next of
// the two to win alone collects.

#include "duzo/engine/matchresultat.h"

namespace duzo {

struct TPlusminusStand {
    TWerte Siege{};
    Feld<ProSitz<std::int32_t>, 1, 4> Offen{};  // open draws between two seats
};

struct TPlusminusWertung : TRundenWertung {
    int GewinnerBits = 0;  // seat i's bit is 2^(5 − i)
    std::string Ergebnis;  // "Plusminus nach Runde ..."
};

TPlusminusWertung PlusminusRundeWerten(TPlusminusStand& stand, std::int32_t runde, const TNamen& namen,
                                       const TWerte& punkte, std::int32_t ziel);

}  // namespace duzo
