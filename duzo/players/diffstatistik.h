#pragma once
// What the Differenzler players learn across rounds and matches: a file of past round scores (the
// expected final rank draws the match's remaining rounds from it), the tactic of each computer
// seat after a match, and the trump a trump maker chooses.

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "duzo/engine/matchresultat.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"

namespace duzo::players {

// The ring of a statistics file: records of four signed 32-bit little-endian round scores.
inline constexpr std::size_t DiffStatistikSaetze = 800;

// "Stats/Diff<offen><genau>.dat", with "I" before the dot at a networked table.
std::filesystem::path DiffStatistikPfad(const std::filesystem::path& ordner, bool offen, bool genau,
                                        bool netz);
// Appends the round's scores while the file holds fewer than 800 records, else overwrites a
// random one of them. The file is replaced whole (beside it, then renamed). False on an error.
bool DiffStatistikSchreiben(const std::filesystem::path& datei, const TWerte& werte);
// The records of the file (at a networked table the online file when it exists, else the offline
// one); empty when none exists.
std::vector<TWerte> DiffStatistikLaden(const std::filesystem::path& ordner, bool offen, bool genau,
                                       bool netz);

// The expected final rank (1.0 first) of `sitz` with these totals after round `runde`: exact in
// the last round, else the mean of 100 trials that add stored rounds for the rest of the match.
// The generator is seeded with `samen` and put back afterwards.
double DiffRangErwartung(std::int32_t runde, std::int32_t samen, int sitz,
                         const ProSitz<std::int32_t>& summen, const std::vector<TWerte>& statistik,
                         std::int32_t rundenProSpiel, bool netz);

// After a match: the winners' tactics count a win, a third takes the most successful tactic, a
// last another one when it played that already. `taktik` and `siege` (per tactic 0..2) change.
void DiffTaktikenLernen(const ProSitz<std::int32_t>& raenge, ProSitz<std::int32_t>& taktik,
                        std::array<std::int32_t, 3>& siege);

// The trump under which the trump maker's points are most predictable over 100 sampled deals.
byte DifferenzlerTrumpfWaehlen(const TSpielSituation& situation, const TRegeln& regeln, int sitz);

}  // namespace duzo::players
