#pragma once
// A score turned into a chance to win the match: the rest of the match is played many times by
// drawing whole rounds from the statistics of earlier rounds with the same trump factors and
// target, counting which team reaches the target first.

#include <cstdint>

#include "common/datumzeit.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/schieber/schiebstatistik.h"

namespace duzo::schieber {

struct TMatchRegeln {
    std::int32_t ZielPunkte = 1000;
    bool ZielrundenAktiv = false;  // the match ends after a number of rounds
    std::int32_t Zielrunden = 0;
};

// Plays the rest of the match `laeufe` times from the round in `situation` (only its trump maker
// and the round points of seats 1 and 2 are read) and returns each team's wins, scaled to add up
// to at most `laeufe`. The first round of a run may come from the pushed rounds when the push is
// allowed and `sollSiegP` is set (it is cleared after its use). The generator's seed is kept;
// runs are seeded with the day number of `jetzt` plus the run number.
void MatchSimulieren(int sitz, int runde, int laeufe, bool geschobenErlaubt, std::int32_t team2Stand,
                     std::int32_t team1Stand, const TSpielSituation& situation, int& siege2, int& siege1,
                     const TRundenStatistik& statistik, const TMatchRegeln& regeln, bool& sollSiegP,
                     common::TDateTime jetzt);

}  // namespace duzo::schieber
