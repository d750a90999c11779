#pragma once
// The effort of a computer seat: how many samples a base number of simulations becomes for one
// named seat at the current strength settings. Every player of the other game kinds scales its
// searches by it, so two seats with different names think a little differently long.

#include <cstdint>
#include <string_view>

#include "duzo/engine/spielsituation.h"

namespace duzo::players {

// The strength settings the effort reads ([Einstellungen], and the session mode).
struct TStaerke {
    byte Spielmodus = 2;  // 0 offline tournament, 1 named player, 2 free play, 3 networked table
    std::int32_t Trainingsstaerke = 3;
    std::int32_t Schieberstaerke = 5;
    std::int32_t SchieberstaerkeTR = 5;
};

// Samples for the seat named `name` (UTF-8; hashed over its Windows-1252 bytes) from `grund` in
// game kind `modus`; at least 1. Each step by a fraction is taken in extended precision and cut
// toward zero before the next. Draws no random number.
std::int32_t RechenAufwandFuerName(std::string_view name, std::int32_t grund, spielart modus,
                                   const TStaerke& staerke);

}  // namespace duzo::players
