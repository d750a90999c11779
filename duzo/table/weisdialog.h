#pragma once
// The spoken Weis dialogue after the first trick: when more than one seat announced the best
// points, the seats say in turn from the leader the number of cards ("Blatt", only 100-point Weis
// can differ in length) and then the height of their Weis, until one Weis is known to be best.
// Each answer stands beside its seat ("Gut", "Tiefer", "5 Blatt", "Tr B"); the winner shows.

#include <cstdint>
#include <string>
#include <vector>

#include "duzo/engine/spielsituation.h"
#include "duzo/table/kartennamen.h"

namespace duzo::table {

struct TWeisDialogLage {
    ProSitz<std::int32_t> Weis{};  // each seat's best packed Weis (0: none)
    int Gewaehlt = 0;              // the points seat 1 announced
    int Bester = 0;                // the best points announced in the first trick
    int Ausspieler = 1;            // the seat that led the first trick
    bool Team = true;              // Schieber and team Misère Molotow
    bool Abwaerts = false;         // undenufe and undeslalom: the height card is the lowest
};

struct TWeisAntwort {
    int Sitz = 0;
    std::string Text;
    friend bool operator==(const TWeisAntwort&, const TWeisAntwort&) = default;
};

struct TWeisDialog {
    std::vector<TWeisAntwort> Antworten;  // in the order they are said
    int Sieger = 0;                       // the seat whose Weis shows; 0 when none
};

// Team rule of the "Höhe" step, for the third and fourth seat in playing order from the leader:
// the seats before it whose Weis is of the top class (the greatest points and card count of all
// four) give each team its best height; the asked seat counts its own height when its Weis is of
// that class, else 0, and gives way (its Weis cleared) when that is below the other team's.
// The result is its counted height; −1 when the rule does not apply.
int WeisHoeheTeamPruefen(ProSitz<std::int32_t>& weis, int leader, int sitz);

TWeisDialog WeisDialogFuehren(const TWeisDialogLage& lage, const TKartenNamen& namen);

}  // namespace duzo::table
