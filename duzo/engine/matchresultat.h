#pragma once
// What every game kind but the Schieber shares at a round's and a match's end: the per-round
// result lists, ranks from the match totals and the final message.

#include <array>
#include <cstdint>
#include <string>

#include "duzo/engine/feld.h"
#include "duzo/engine/spielsituation.h"

namespace duzo {

using TNamen = ProSitz<std::string>;
using TWerte = ProSitz<std::int32_t>;

// One round of a game kind scored: the lists' texts, values and totals, the status text, and
// whether the match ended (then the ranks decide by higher or lower totals).
struct TRundenWertung {
    TNamen Texte{};
    TWerte Werte{};
    TWerte Summen{};
    std::string Status;
    bool MatchEnde = false;
    bool HoeherGewinnt = true;
};

// Competition ranking: every seat with the best remaining total gets the next rank, which then
// grows by the number of such seats (10, 7, 7, 3 with higher wins: 1, 2, 2, 4).
TWerte RaengeBerechnen(const TWerte& summen, bool hoeherGewinnt);

// Exchange sort of the seats by points, with the order, the sorted values and the ranks
// (equal neighbours share the earlier rank: 10, 10, 5, 3 give 1, 1, 3, 4).
struct TSortiert {
    TWerte Reihenfolge{}, Werte{}, Raenge{};
};
TSortiert SpielerNachPunktenSortieren(bool aufsteigend, const TWerte& punkte);

// The final message of a match; empty when no seat has rank 1.
std::string SchlussresultatText(const TNamen& namen, const TWerte& raenge);

// round(a / b × 100), 0 when b = 0.
std::int32_t Prozent(std::int32_t a, std::int32_t b);
// n with leading zeros to 3 digits (longer numbers unchanged).
std::string DreiStellig(std::int64_t n);

// The mirrored seat index of the game-code list: own seat − i + 1, plus 4 when not positive.
int SitzGespiegeltIndex(int eigenerSitz, int i);

// The game-code line of the totals: key + "_" + round + "=" and per seat the length of its
// name (in stored characters), "&", the name, the total and ",".
std::string PunkteZeile(const std::string& schluessel, std::int32_t runde, const TNamen& namen,
                        const TWerte& summen);

}  // namespace duzo
