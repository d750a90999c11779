#pragma once
// The round statistics of Sticheln (StichelnStat.res), Schellenjass (SchellenStat.res) and Misère
// Molotow played each for himself (molo_e.dat): records of four 32-bit round values, little-endian.
// A full file overwrites a random record instead of growing.

#include <cstddef>
#include <filesystem>
#include <vector>

#include "duzo/engine/matchresultat.h"

namespace duzo {

// Appends the values; when more than `grenze` records exist, a random record 0..grenze−1 is
// overwritten. False on an error.
bool ResultatSpeichern(const std::filesystem::path& datei, const TWerte& werte, std::size_t grenze);
// Every whole record of the file; empty when it is missing.
std::vector<TWerte> StatistikLaden(const std::filesystem::path& datei);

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
