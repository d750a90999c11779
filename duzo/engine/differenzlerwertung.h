#pragma once
// The round evaluation of the Differenzler: the difference between each seat's estimate and
// its points, summed over the rounds; the lowest total wins after the set number of rounds.

#include <array>
#include <string>
#include <vector>

#include "duzo/engine/matchresultat.h"

namespace duzo {

struct TDifferenzlerZeile {
    std::int32_t Ansage = 0, Punkte = 0, Differenz = 0;
};

struct TDifferenzlerStand {
    Feld<ProSitz<TDifferenzlerZeile>, 1, 20> Tabelle{};
    TWerte Summen{};
};

struct TDifferenzlerRegeln {
    bool Bonusregel = false;  // an exact estimate with at least one trick scores −10
    std::int32_t Runden = 8;  // "anzrudiff"
    int EigenerSitz = 1;      // for the mirrored seat numbers of the game-code lines
};

struct TDifferenzlerWertung : TRundenWertung {
    std::vector<std::string> Ablaufzeilen;
};

// Scores round `runde` (1..20) into the stand. `stiche`: the tricks each seat took.
TDifferenzlerWertung DifferenzlerRundeWerten(TDifferenzlerStand& stand, std::int32_t runde,
                                             const TNamen& namen, const TWerte& ansagen, const TWerte& punkte,
                                             const TWerte& stiche, const TDifferenzlerRegeln& regeln);

}  // namespace duzo
