#pragma once
// The rows of the Coiffeur-Schieber: per team eight rows, row r counted r-fold; the six trump modes
// fill rows 1..6, rows 7 and 8 are Jokers any mode may fill.

#include <cstdint>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"

namespace duzo {

// Per team 1..2 and row 1..8: the round points the team made in the row, −1 open, 257 a match.
using TCoiffeurPunkte = Feld<Feld<std::int32_t, 1, 8>, 1, 2>;

constexpr int kCoiffeurZeilen = 8;

// Every row of both teams open.
inline TCoiffeurPunkte CoiffeurPunkteLeer() {
    TCoiffeurPunkte t{};
    for (int team = 1; team <= 2; ++team)
        for (int z = 1; z <= kCoiffeurZeilen; ++z) t[team][z] = -1;
    return t;
}

// The row a trump mode fills (1..6), from the multipliers of the rules when modes 0..5 give each of
// 1..6 once, else by the default order (Herz 4, Ecken 3, Kreuz 2, Schaufel 1, obenabe 5,
// undenufe 6); 0 for the other modes.
int CoiffeurZeileVonModus(const TRegeln& regeln, int modus);
int CoiffeurOffeneZeilen(const TCoiffeurPunkte& tabelle, int team);
// What a row's points add to the team's total: a match (257) 157 × row + 100, else points × row.
constexpr std::int32_t CoiffeurZeilenWert(std::int32_t punkte, int zeile) {
    return punkte == 257 ? zeile * 157 + 100 : punkte * zeile;
}
// The team's total: open rows count nothing.
std::int32_t CoiffeurTeamTotal(const TCoiffeurPunkte& tabelle, int team);
// The least choice of a seat that must fill a row: the first mode whose row is open, else a Joker
// row with Herz; false when the team has no open row.
bool CoiffeurErsteOffeneZeile(const TRegeln& regeln, const TCoiffeurPunkte& tabelle, int team, byte& trumpf,
                              int& zeile);

}  // namespace duzo
