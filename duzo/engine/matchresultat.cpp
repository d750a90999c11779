/*
 * Ranks and orders four seat totals and builds the result texts and small number formats for a
 * round's or match's end. The functions share no state and work on tables indexed by seat 1 to 4.
 * Data links them: the final message expects ranks in which equal seats share a number, as the
 * ranking yields them from the totals.
 */
#include "duzo/engine/matchresultat.h"

#include <cmath>

#include "common/ansitext.h"

namespace duzo {

TWerte RaengeBerechnen(const TWerte& summen, bool hoeherGewinnt) {
    TWerte raenge{};
    // Seats count from 1, so entry 0 stays unused and best == 0 can mean that no seat is left to
    // rank.
    bool vergeben[5] = {false, false, false, false, false};
    int rang = 1;
    for (int runde = 0; runde < 4; ++runde) {
        int best = 0;
        for (int s = 1; s <= 4; ++s) {
            if (vergeben[s]) continue;
            if (best == 0 || (hoeherGewinnt ? summen[s] > summen[best] : summen[s] < summen[best])) best = s;
        }
        if (best == 0) break;
        const std::int32_t wert = summen[best];
        int anzahl = 0;
        for (int s = 1; s <= 4; ++s)
            if (!vergeben[s] && summen[s] == wert) {
                raenge[s] = rang;
                vergeben[s] = true;
                ++anzahl;
            }
        rang += anzahl;
    }
    return raenge;
}

TSortiert SpielerNachPunktenSortieren(bool aufsteigend, const TWerte& punkte) {
    TSortiert e;
    for (int i = 1; i <= 4; ++i) {
        e.Reihenfolge[i] = i;
        e.Werte[i] = punkte[i];
    }
    // Seats with equal points may change their order: 5, 5, 10, 3 sorted downwards gives the seats
    // 3, 2, 1, 4, because the 10 trades places with the first 5.
    for (int i = 1; i <= 3; ++i)
        for (int j = i + 1; j <= 4; ++j)
            if (aufsteigend ? e.Werte[j] < e.Werte[i] : e.Werte[i] < e.Werte[j]) {
                std::swap(e.Werte[i], e.Werte[j]);
                std::swap(e.Reihenfolge[i], e.Reihenfolge[j]);
            }
    e.Raenge[1] = 1;
    for (int i = 2; i <= 4; ++i) e.Raenge[i] = e.Werte[i] != e.Werte[i - 1] ? i : e.Raenge[i - 1];
    return e;
}

std::string SchlussresultatText(const TNamen& namen, const TWerte& raenge) {
    std::string erste;
    int ersteAnzahl = 0;
    for (int s = 1; s <= 4; ++s)
        if (raenge[s] == 1) {
            erste += (ersteAnzahl++ ? ", " : "") + namen[s];
        }
    if (ersteAnzahl == 0) return {};
    // A shared first rank ends the text here; the places behind are listed only after a single
    // winner.
    if (ersteAnzahl > 1) return erste + " gewinnen das Spiel.";
    std::string text = erste + " gewinnt das Spiel.";
    for (int r = 2; r <= 4; ++r) {
        std::string zeile;
        for (int s = 1; s <= 4; ++s)
            if (raenge[s] == r) zeile += (zeile.empty() ? "" : ", ") + namen[s];
        if (!zeile.empty()) text += "\n" + std::to_string(r) + ". " + zeile;
    }
    return text;
}

std::int32_t Prozent(std::int32_t a, std::int32_t b) {
    if (b == 0) return 0;
    // Adding 0.5 before the cut rounds positive halves up: 1 of 8 gives 12.5 + 0.5 = 13.
    return static_cast<std::int32_t>(std::trunc(static_cast<double>(a) / b * 100 + 0.5));
}

std::string DreiStellig(std::int64_t n) {
    std::string t = std::to_string(n);
    while (t.size() < 3) t = "0" + t;
    return t;
}

int SitzGespiegeltIndex(int eigenerSitz, int i) {
    // Own seat 2 turns i = 1, 2, 3, 4 into 2, 1, 4, 3.
    const int m = eigenerSitz - i + 1;
    return m <= 0 ? m + 4 : m;
}

std::string PunkteZeile(const std::string& schluessel, std::int32_t runde, const TNamen& namen,
                        const TWerte& summen) {
    std::string zeile = schluessel + "_" + std::to_string(runde) + "=";
    for (int s = 1; s <= 4; ++s)
        zeile +=
            std::to_string(common::AnsiLaenge(namen[s])) + "&" + namen[s] + std::to_string(summen[s]) + ",";
    return zeile;
}

}  // namespace duzo
