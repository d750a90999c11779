#pragma once
// What the Schieber player reads of the game besides the record and the rule switches: the
// local player's conventions (loaded with his other Schieber settings) and the data of the
// Coiffeur rows that have their own order (3x3, Riesenslalom).

#include <cstdint>

#include "duzo/engine/spielsituation.h"

namespace duzo::schieber {

struct TSchieberSpielerRegeln {
    // First-trick conventions; the "g" forms apply after a push.
    bool AsKing = true, gAsKing = false;
    bool SechsSieben = true, gSechsSieben = false;
    bool slAs6 = true, gslAs6 = false;
    bool sl6As = true, gsl6As = false;
    bool RiesenStich1 = true;
    // The own team discards by convention: the discard rules of the play history are skipped.
    bool WirVerwerfen = false;
};

// Coiffeur form 2: the modes chosen per third of the 3x3 row, the Riesenslalom direction (4 or 5)
// and its last trick in that direction, each by round parity.
struct TCoiffeurZeilen {
    byte DreiMalDreiWahl[2][3] = {{9, 9, 9}, {9, 9, 9}};
    byte RiesenslalomModus[2] = {obenabe, obenabe};
    std::int32_t RiesenslalomWechselStich[2] = {5, 5};
};

constexpr int Paritaet(std::int32_t runde) {
    return ((runde % 2) + 2) % 2;
}

}  // namespace duzo::schieber
