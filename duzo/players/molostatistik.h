#pragma once
// The Misère Molotow round statistics (molo_e.dat): each round played each for himself leaves the
// four seats' round results as one 16-byte record (four int32, little-endian), at most 2,500 of
// them; the engine's round evaluation writes them. The single-play computer player draws stored
// rounds to project how the match could end.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "duzo/engine/matchresultat.h"
#include "duzo/engine/statistikdatei.h"

namespace duzo::players {

using TMoloSatz = TWerte;
using TMoloStatistik = std::vector<TMoloSatz>;

inline constexpr std::int32_t MoloRunden = 16;

// The round evaluation stores the rounds (MoloStatistikSchreiben, with the file's format).
// Every record of the file; empty when it is missing.
TMoloStatistik MoloStatistikLaden(const std::filesystem::path& datei);

// Over `anzahl` projected match ends, how often `sitz` finishes at rank 1..4 (1 = fewest points;
// a tie shares the better rank). `stand`: the totals after round `runde`. Rounds runde+1..16 are
// drawn from the statistics; with none stored, or from round 15 on, the present ranking counts
// `anzahl` times. At a networked table the drawn rounds are turned by the seed so that every
// program projects alike. Seeds the generator with `saat` and restores it afterwards.
ProSitz<std::int32_t> MoloRangVerteilung(const TMoloStatistik& statistik, int anzahl, int sitz,
                                         std::int32_t saat, std::int32_t runde, const TWerte& stand,
                                         bool netzSpiel);

// 1 + the number of other seats with a strictly lower total.
int MoloRang(const TWerte& stand, int sitz);

}  // namespace duzo::players
