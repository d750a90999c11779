#pragma once
// The standings box of a match: the seats ordered by their running totals, its texts, and the
// standings text that the organiser reports to the online client and the tournament server.

#include <array>
#include <cstdint>
#include <string>

namespace duzo::table {

// Line (1..4, the order in the box) and place (equal totals share it) of each seat 1..4; 0
// when there are no totals.
struct TStandOrdnung {
    std::array<int, 5> Zeile{};
    std::array<int, 5> Platz{};
};

// Ascending when the lowest total wins, else descending; equal totals keep seat order.
TStandOrdnung StandOrdnen(const std::array<std::int32_t, 5>& gesamt, bool aufsteigend);

// The card games whose match keeps running totals (the board games, a replay and the empty
// table keep none).
bool HatMatchTotale(int modus);

// "Schlussstand (R<round>)" at the end of the game, "nach Runde <round − 1>" otherwise.
std::string StandTitel(bool beendet, std::int32_t runde);
// A negative total is written "- " and its absolute value.
std::string StandZahlText(std::int32_t total);
// The Sticheln penalty marks of a seat: n X (for n up to 3) or n and one X, then two blanks;
// empty for n ≤ 0.
std::string StichelnMarkenText(int n);
// The standings as reported: game name, the round and "r. name total" by place.
std::string StandMeldeText(const std::string& spielName, bool beendet, std::int32_t runde,
                           const std::array<std::string, 5>& namen, const std::array<std::int32_t, 5>& gesamt,
                           const TStandOrdnung& ordnung);

}  // namespace duzo::table
