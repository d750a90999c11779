#pragma once
// The backup pack: between two runs the program's generated files can live in one container,
// jasspack.dat, with its list jasspack.inf (per file its name relative to the data folder and its
// size in bytes, one line each, CR LF). The container is the files' bytes one after the other.

#include <filesystem>
#include <string>
#include <vector>

#include "duzo/shell/deinstallation.h"

namespace duzo::shell {

// Unpacks the pack of the data folder, replacing files of the same names. A name that leads
// outside the data folder is reported and its bytes skipped. True when there was no pack or every
// file came out; false on a bad list or a short container (the files before it stay unpacked).
bool PackAuspacken(const std::filesystem::path& daten, const TAbgelehnt& abgelehnt);

// Packs the listed files (names relative to the data folder; missing ones, folders, the options
// file and the pack itself are left out). The pack is written beside its old one and renamed over
// it, then read back and compared with the files; only then are the files deleted. False when the
// pack could not be made: the pack files are gone and every file is where it was.
bool PackErstellen(const std::filesystem::path& daten, const std::vector<std::string>& namen,
                   const TAbgelehnt& abgelehnt);

// Deletes jasspack.inf and jasspack.dat.
void PackLoeschen(const std::filesystem::path& daten);

}  // namespace duzo::shell
