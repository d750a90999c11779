#pragma once
// r100.res: per player name (and whether it is the local player or a computer seat's name) the
// ranks of its last matches, 100 slots with rank, game kind and date. Each game kind keeps its
// last 10 results once it has 10.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "duzo/engine/matchresultat.h"
#include "duzo/engine/satzdatei.h"

namespace duzo {

constexpr std::size_t R100SatzGroesse = 1032;
constexpr std::uint8_t R100LeereArt = 11;

struct TR100Satz {
    std::string Name;
    bool Echt = false;
    std::array<std::uint8_t, 100> Rang{};  // slot 1..100 at index 0..99: 0 empty, 1..4
    std::array<std::uint8_t, 100> Art{};
    std::array<double, 100> Datum{};
    // The record as read (reserved bytes are kept as they were); empty for a new record.
    TBytes Roh;
};

TR100Satz R100NeuerSatz(const std::string& name, bool echt);
TR100Satz R100SatzAusBytes(const TBytes& bytes);
TBytes R100SatzBytes(const TR100Satz& satz);

// Every whole record of the file (a short last record dropped); none when it is missing.
std::optional<std::vector<TR100Satz>> R100Lesen(const std::filesystem::path& datei);

struct TR100Fund {
    std::int64_t Nummer = -1;
    TR100Satz Satz;
    bool Neu = true;
};
// The first record of the name (compared as it is stored) and real flag; otherwise a new record
// numbered after the last. The file is created when missing.
TR100Fund R100SatzSuchen(const std::filesystem::path& datei, const std::string& name, bool echt);
// Puts rank and kind with the date into `slot` (1..100), or with slot 0 into a chosen one: the
// kind's oldest slot once it holds more than 9, else the oldest slot of all (ties: the lowest).
int R100PlatzBelegen(TR100Satz& satz, int art, int rang, int slot, double jetzt);
// Writes the record at its number when the file exists and the number is not negative.
bool R100SatzSchreiben(const std::filesystem::path& datei, const TR100Satz& satz, std::int64_t nummer);

// At round 1 of a match: books a slot with rank 4 for the named player, so an abandoned match
// counts as lost. The slot, 0 when nothing could be booked.
int RangVierVormerken(const std::filesystem::path& datei, const std::string& name, int art, double jetzt);

// The display name as the results know it: without enclosing "<" ">".
std::string ErgebnisName(const std::string& anzeigeName);

// Records the ranks of a match for the four seats (seat 1 as the local player into its booked
// slot, the others into a chosen slot).
void R100Verbuchen(const std::filesystem::path& datei, const TNamen& namen, const TWerte& raenge, int art,
                   int gebuchterSlot, double jetzt);

}  // namespace duzo
