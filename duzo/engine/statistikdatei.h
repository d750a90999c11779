#pragma once
// The round statistics of Sticheln (StichelnStat.res) and Schellenjass (SchellenStat.res):
// records of four 32-bit round values. A full file overwrites a random record instead of growing.

#include <filesystem>
#include <vector>

#include "duzo/engine/matchresultat.h"

namespace duzo {

// Appends the values; when more than `grenze` records exist, a random record 0..grenze−1 is
// overwritten. False on an error.
bool ResultatSpeichern(const std::filesystem::path& datei, const TWerte& werte, std::size_t grenze);
// Every whole record of the file; empty when it is missing.
std::vector<TWerte> StatistikLaden(const std::filesystem::path& datei);

}  // namespace duzo
