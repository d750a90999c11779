#pragma once
// The Differenzler self-test: four computer seats play rounds against each other, seats 1 and 2
// with the tactic strategy, seats 3 and 4 with the older one, all announcing by the play-outs; the
// running means of their misses and their round wins show which strategy plays better.

#include <cstdint>
#include <functional>
#include <string>

#include "duzo/engine/matchresultat.h"

namespace duzo::players {

struct TSelbstTestStand {
    std::int32_t Runden = 0;
    ProSitz<std::int64_t> AbsSumme{};   // sum of abs(announcement - points)
    ProSitz<std::int64_t> DiffSumme{};  // sum of (points - announcement)
    ProSitz<std::int32_t> Siege{};      // rounds with the smallest miss (ties all count)
    std::int64_t AnsageFehlerAbs = 0;   // sum of abs(157 - total announced)
    std::int64_t AnsageFehler = 0;      // sum of (total announced - 157)
};

// The number of games typed into the window (104 when it is not a number).
std::int32_t SelbstTestAnzahl(const std::string& text);

// Game g: four rounds dealt by seat (g mod 4) + 1, played out and counted. `offen`: the open
// Differenzler. `fehler` gets the seat whose strategy gave no card; `abbrechen` is asked before
// each round.
void SelbstTestSpiel(std::int32_t g, bool offen, TSelbstTestStand& stand,
                     const std::function<void(int)>& fehler, const std::function<bool()>& abbrechen);

// The memo's text after game g.
std::string SelbstTestAuswertung(const TSelbstTestStand& stand, std::int32_t g);

}  // namespace duzo::players
