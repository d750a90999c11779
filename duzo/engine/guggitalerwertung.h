#pragma once
// The round evaluation of the counting games: Guggitaler, Total Guggitaler, Schiltenober,
// Schaufeldame and Schellenjass. The trick scoring already counted the round's points; here they
// go into the match totals and the match end is decided.

#include "duzo/engine/matchresultat.h"

namespace duzo {

struct TZaehlspielRegeln {
    std::int32_t GuggiRunden = 8;  // rounds of a Total Guggitaler match
};

// The round values of the Schellenjass: a seat that took all nine Schellen gets −9, the others 0.
TWerte SchellenjassRundeWerte(const TWerte& punkte);

// Scores one round of `art` (one of the five kinds) into the totals.
TRundenWertung ZaehlspielRundeWerten(spielart art, TWerte& summen, std::int32_t runde, const TNamen& namen,
                                     const TWerte& punkte, const TZaehlspielRegeln& regeln = {});

}  // namespace duzo
