/*
 * Turns one round's points into match values, adds them to the running totals and decides whether
 * the match is over. Schellenjass points are converted first. The status text is built before the
 * totals change, because it is worked out from the old totals.
 */
#include "duzo/engine/guggitalerwertung.h"

#include <algorithm>
#include <cstdlib>

namespace duzo {

namespace {
// "name:total + p = new total" per seat, as Guggitaler, Schiltenober and Schaufeldame show it.
std::string StrafpunkteStatus(const TNamen& namen, const TWerte& vorher, const TWerte& punkte) {
    std::string text;
    for (int s = 1; s <= 4; ++s) {
        if (s > 1) text += ", ";
        text += namen[s] + ":" + std::to_string(vorher[s]);
        // A zero value shows the total alone; a total of 12 with a value of -3 reads "12 - 3 = 9".
        if (punkte[s] != 0)
            text += (punkte[s] > 0 ? " + " : " - ") + std::to_string(std::abs(punkte[s])) + " = " +
                    std::to_string(vorher[s] + punkte[s]);
    }
    return text;
}
}  // namespace

// A seat with exactly 9 wipes the other values: 0, 9, 0, 0 becomes 0, -9, 0, 0. Without a 9 the
// points pass through unchanged, such as 4, 3, 2, 0.
TWerte SchellenjassRundeWerte(const TWerte& punkte) {
    TWerte werte = punkte;
    for (int s = 1; s <= 4; ++s)
        if (punkte[s] == 9) {
            werte = TWerte{};
            werte[s] = -9;
            break;
        }
    return werte;
}

TRundenWertung ZaehlspielRundeWerten(spielart art, TWerte& summen, std::int32_t runde, const TNamen& namen,
                                     const TWerte& punkte, const TZaehlspielRegeln& regeln) {
    TRundenWertung w;
    const TWerte werte = art == Schellenjass ? SchellenjassRundeWerte(punkte) : punkte;
    switch (art) {
        case Guggitaler:
        case Schiltenober:
        case Schaufeldame:
            w.Status = StrafpunkteStatus(namen, summen, werte);
            break;
        case Schellenjass:
            for (int s = 1; s <= 4; ++s) {
                if (s > 1) w.Status += ",  ";
                w.Status += namen[s] + ": " + std::to_string(summen[s] + werte[s]);
                if (werte[s] != 0)
                    w.Status += "(" + std::string(werte[s] > 0 ? "+" : "") + std::to_string(werte[s]) + ")";
            }
            break;
        default:
            break;
    }
    // Changes the caller's totals in place; the match-end tests below need the new ones.
    for (int s = 1; s <= 4; ++s) summen[s] += werte[s];
    w.Werte = werte;
    w.Summen = summen;
    const auto hoechst = *std::max_element(summen.begin(), summen.end());
    switch (art) {
        case Guggitaler:
            w.MatchEnde = runde >= 10;
            break;
        case GuggitalerTutti:
            w.MatchEnde = runde == regeln.GuggiRunden;
            break;
        case Schiltenober:
            // One total reaching 7 is enough, whatever the round number, and the lower total wins.
            w.MatchEnde = hoechst >= 7;
            w.HoeherGewinnt = false;
            break;
        case Schaufeldame:
            w.MatchEnde = hoechst >= 12;
            w.HoeherGewinnt = false;
            break;
        case Schellenjass:
            w.MatchEnde = runde >= 12;
            w.HoeherGewinnt = false;
            break;
        default:
            break;
    }
    return w;
}

}  // namespace duzo
