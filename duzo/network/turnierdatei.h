#pragma once
// The tournament file of online tournament games: one file per player, game type and month of
// 96-byte head-to-head records. Early in a game every player writes a provisional record with
// rank 4 for each player online at the start; a normal end overwrites them with the real ranks and
// points, an abort may cut them off again.

#include <cstdint>
#include <string>
#include <vector>

#include "common/datumzeit.h"

namespace duzo::network {

constexpr std::size_t kTurnierSatzGroesse = 96;

// Record states.
constexpr std::int32_t kSatzResultat = 0;
constexpr std::int32_t kSatzProvisorisch = 2;

struct TTurnierSatz {
    std::string SpielCode;  // at most 28 characters
    std::string Name;       // the other player's (the own record: the own name), at most 12 characters
    std::int32_t EigenerRang = 0, AndererRang = 0;
    std::int32_t EigenePunkte = 0, AnderePunkte = 0;
    std::int32_t Zustand = kSatzResultat;
    common::TDateTime Start = 0;

    bool operator==(const TTurnierSatz&) const = default;
};

// The user name as it goes into file names: every character that is not an ASCII letter or digit
// becomes the decimal code of its Windows-1252 byte.
std::string KodierterName(const std::string& name);

// "Turnierspiele/TR<type>_<coded name>_<year>_<month>.dat" below the data folder; year and month
// from the game code, or from `jetztUtc` when there is none.
std::string TurnierDateiName(int typ, const std::string& name, const std::string& spielCode,
                             common::TDateTime jetztUtc);

// The game's start written in the game code ("YYYYMMDD-HHMMSS..."); a part that is not a number
// keeps the value of `jetztUtc`, an empty code gives `jetztUtc`.
common::TDateTime SpielCodeZeitLesen(const std::string& spielCode, common::TDateTime jetztUtc);

// The points a provisional record holds for the game type.
std::int32_t Rang4Basis(int typ);

std::string SatzKodieren(const TTurnierSatz& satz);
TTurnierSatz SatzLesen(const char* daten);

// The whole file (a short tail is ignored); none when it is missing.
std::vector<TTurnierSatz> TurnierDateiLesen(const std::string& datei);
// Appends the records (the file and its folder are made when missing).
bool SaetzeAnhaengen(const std::string& datei, const std::vector<TTurnierSatz>& saetze);
// Cuts the last `anzahl` records off (never below none).
bool SaetzeAbschneiden(const std::string& datei, int anzahl);
// Writes the records from the first record of the game code on (at the end when there is none),
// over what stands there.
bool SaetzeUeberschreiben(const std::string& datei, const std::string& spielCode,
                          const std::vector<TTurnierSatz>& saetze);

}  // namespace duzo::network
