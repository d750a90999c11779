#pragma once
// The Schieber forms' own results per player (R100_Schieber.res, R100_Schieber_C.res for the
// Coiffeur-Schieber): a ring of the last 100 games won, drawn, lost or aborted, the ranking lists
// written from them, and the names under which the Schieber variants keep their settings.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "duzo/engine/matchresultat.h"
#include "duzo/engine/satzdatei.h"

namespace duzo {

constexpr std::size_t SchieberSatzGroesse = 936;

enum TSchieberErgebnis : std::uint8_t {
    SchieberVerloren = 0,
    SchieberUnentschieden = 1,
    SchieberGewonnen = 2,
    SchieberAbgebrochen = 3,
    SchieberLeer = 4,
    SchieberLaeuft = 5,
};

struct TSchieberSatz {
    std::string Name;
    bool Echt = false;
    std::array<std::uint8_t, 100> Ergebnis{};  // slot 1..100 at index 0..99
    std::array<double, 100> Datum{};
    int Naechster = 1;  // the next slot to write, 1..100 (an odd stored value is read as 1)
    TBytes Roh;         // the record as read; reserved bytes are kept
};

TSchieberSatz SchieberSatzAusBytes(const TBytes& bytes);
TBytes SchieberSatzBytes(const TSchieberSatz& satz);
std::optional<std::vector<TSchieberSatz>> SchieberSaetzeLesen(const std::filesystem::path& datei);

// The results file of the plain or the Coiffeur form in the data folder.
std::filesystem::path SchieberResultatDatei(const std::filesystem::path& ordner, bool coiffeur);

// Records a finished game for the four seats: won, drawn or lost by their team's total
// (`summen` per seat, team 1 at seats 1 and 3). False on an error (the update then stops).
bool SchieberErgebnisseEintragen(const std::filesystem::path& datei, const TNamen& namen,
                                 const TWerte& summen, double jetzt);

// The start of a match of the local player: its next slot becomes "running"; a game left running
// before is marked aborted first.
bool R100SpielBeginnMarkieren(const std::filesystem::path& datei, const std::string& name, double jetzt);

// Removes repeated records (same name and real flag) and computer names in "<" ">" from both
// files. The cleaned file is written beside the old one and renamed over it.
void R100SchieberBereinigen(const std::filesystem::path& ordner);

// The sort key: G%, U%, V% (truncated), G and 100 − V, each with zeros to 3 digits.
std::string SchieberSortSchluessel(const TSchieberSatz& satz);
// The ranking list as text, as R100_Schieber.txt or R100_Schieber_C.txt holds it.
std::string SchieberRanglisteText(std::vector<TSchieberSatz> saetze, bool coiffeur, const std::string& datum);
// Writes the lists of both forms whose results file exists. False when neither exists.
bool SchieberRanglisteSchreiben(const std::filesystem::path& ordner, const std::string& datum);
// The lists after the one-time clean-up of both results files, which runs unless `bereinigt`;
// true when it ran (the caller keeps that it did).
bool SchieberRanglistenErneuern(const std::filesystem::path& ordner, bool bereinigt,
                                const std::string& datum);

std::string DreiStelligNull(std::int64_t n);
std::string DreiStelligRechts(std::int64_t n);

// A setting as stored, none when missing.
using TEinstellungLeser = std::function<std::optional<std::string>(const std::string&, const std::string&)>;

// The key of a Schieber variant 0..6 ("ungueltig" for any other).
std::string SchieberVarianteName(int index, const TEinstellungLeser& lesen);
// The name of personal variant n (0..2) while none is stored: "Duzo 1" .. "Duzo 3", as the menu
// items are designed.
std::string PersSchieberStandardName(int n);
// The menu captions of the three personal variants.
std::array<std::string, 3> PersSchieberNamen(const TEinstellungLeser& lesen);
// Sum × 43 / number of non-zero entries of the first eight multipliers; none when all are 0.
std::optional<std::int32_t> CWertBerechnen(const std::int32_t* multiplikatoren);

}  // namespace duzo
