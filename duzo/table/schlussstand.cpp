/*
 * Ranks the four seats by total and turns the result into text. StandOrdnen gives each seat a line
 * and a place, and StandMeldeText walks those places to write the report; the other functions work
 * on their own. Seats count from 1, so index 0 of the arrays is unused.
 */
#include "duzo/table/schlussstand.h"

#include <cstdlib>

#include "duzo/engine/spielsituation.h"

namespace duzo::table {

TStandOrdnung StandOrdnen(const std::array<std::int32_t, 5>& gesamt, bool aufsteigend) {
    TStandOrdnung o;
    std::array<bool, 5> vergeben{};
    int zeile = 0;
    for (int pass = 0; pass < 4 && zeile < 4; ++pass) {
        // The best remaining total; no sentinel, so every int counts.
        int bester = 0;
        for (int s = 1; s <= 4; ++s) {
            if (vergeben[s]) continue;
            if (bester == 0 || (aufsteigend ? gesamt[s] < gesamt[bester] : gesamt[s] > gesamt[bester]))
                bester = s;
        }
        if (bester == 0) break;
        // Fixed before the lines advance, so tied seats share it and the next place skips ahead.
        const int platz = zeile + 1;
        for (int s = 1; s <= 4; ++s) {
            if (vergeben[s] || gesamt[s] != gesamt[bester]) continue;
            vergeben[s] = true;
            o.Zeile[s] = ++zeile;
            o.Platz[s] = platz;
        }
    }
    return o;
}

// A mode not listed here counts as having no totals, so a new card game must be added.
bool HatMatchTotale(int modus) {
    switch (modus) {
        case Differenzler:
        case Sticheansagen:
        case WenigerMehr:
        case Guggitaler:
        case GuggitalerTutti:
        case Schiltenober:
        case Schaufeldame:
        case Molotow:
        case Schellenjass:
        case Handjass:
        case TurnierSchieber:
        case AlveraSchieber:
        case SidiBarrani:
        case MisereMolotow:
        case LeeresSpiel:
            return true;
        default:
            return false;
    }
}

std::string StandTitel(bool beendet, std::int32_t runde) {
    return beendet ? "Schlussstand (R" + std::to_string(runde) + ")"
                   : "nach Runde " + std::to_string(runde - 1);
}

std::string StandZahlText(std::int32_t total) {
    if (total >= 0) return std::to_string(total);
    // Widened to 64 bits first, because the absolute value of the smallest 32-bit number does not
    // fit in 32 bits.
    return "- " + std::to_string(std::llabs(std::int64_t{total}));
}

std::string StichelnMarkenText(int n) {
    if (n <= 0) return "";
    // 2 gives "XX" and 5 gives "5X", each with the two blanks.
    return (n > 3 ? std::to_string(n) + "X" : std::string(n, 'X')) + "  ";
}

std::string StandMeldeText(const std::string& spielName, bool beendet, std::int32_t runde,
                           const std::array<std::string, 5>& namen, const std::array<std::int32_t, 5>& gesamt,
                           const TStandOrdnung& ordnung) {
    std::string t = beendet ? spielName + " Schlussresultat: "
                            : spielName + " nach Runde " + std::to_string(runde - 1) + ": ";
    int eintraege = 0;
    // Tied seats appear under the same number in seat order, and a skipped place adds nothing.
    // Places 2, 4, 2, 1 list the seats as 4, 1, 3, 2.
    for (int r = 1; r <= 4; ++r)
        for (int s = 1; s <= 4; ++s) {
            if (ordnung.Platz[s] != r) continue;
            t += std::to_string(r) + ". " + namen[s] + " " + std::to_string(gesamt[s]);
            if (++eintraege < 4) t += ", ";
        }
    return t;
}

}  // namespace duzo::table
