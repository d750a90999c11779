#pragma once
// The words of the two card sets: the trump-mode names (the first four are the suits) and the
// rank names. The table keeps the tables of the set in use, and every text it shows names suits
// and cards from them.

#include <array>
#include <string>

namespace duzo {

inline constexpr int FranzoesischerSatz = 1, DeutscherSatz = 2;

struct TKartenNamen {
    std::array<std::string, 19> Trumpf;  // by farben
    std::array<std::string, 9> Rang;     // ranks 0..8
};

// The names of a set; any other set number gives the names of the French set.
TKartenNamen KartenNamenFuerSatz(int satz);

}  // namespace duzo
