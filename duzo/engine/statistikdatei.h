#pragma once
// The round statistics of Sticheln (StichelnStat.res), Schellenjass (SchellenStat.res) and Misère
// Molotow played each for himself (molo_e.dat): records of four 32-bit round values, little-endian.
// A full file overwrites a random record instead of growing.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "duzo/engine/matchresultat.h"

namespace duzo {

// Appends the values; when more than `grenze` records exist, a random record 0..grenze−1 is
// overwritten. False on an error.
bool ResultatSpeichern(const std::filesystem::path& datei, const TWerte& werte, std::size_t grenze);
// The range a kind's round values can take; a record with a value outside it is damaged.
struct TWertBereich {
    std::int32_t Von, Bis;
};
// Sticheln: the announcement + 5 when met (at most 14), else minus the squared miss (at least -81).
inline constexpr TWertBereich StichelnWerte{-81, 14};
// Schellenjass: the Schellen taken, -9 for all nine.
inline constexpr TWertBereich SchellenWerte{-9, 9};
// Misère Molotow: the points with the Weis and the Stöck taken and given.
inline constexpr TWertBereich MoloWerte{-1000, 1000};
// Differenzler: the miss, -10 for an exact hit with the bonus.
inline constexpr TWertBereich DiffWerte{-10, 157};

// Every whole record of the file whose four values lie in `bereich` (a damaged record is
// skipped); empty when the file is missing.
std::vector<TWerte> StatistikLaden(const std::filesystem::path& datei, TWertBereich bereich);

// Misère Molotow's stored rounds: the file in the data folder and its ring of 2,500 records.
inline constexpr const char* MoloStatistikDatei = "molo_e.dat";
inline constexpr std::size_t MoloSaetzeHoechstens = 2500;
// Stores one round: appended while fewer than 2,500 records exist, else over a uniformly random
// one of them. False on an error (the round does not care).
bool MoloStatistikSchreiben(const std::filesystem::path& datei, const TWerte& satz);
// The record a new entry of a ring of `ring` records takes when the file holds `vorhanden`: the
// next one while the ring is not full, else a random one of 0..ring−1.
std::size_t RingSatzNummer(std::size_t vorhanden, std::size_t ring);

}  // namespace duzo
