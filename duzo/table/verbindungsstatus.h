#pragma once
// The connection display drawn beside the seats: a 16 × 16 computer for each linked table
// position, the organiser's in its own colours, placed relative to the trick places.

#include <array>

#include "duzo/table/geometrie.h"

namespace duzo::table {

class TTischMaler;

// The square of a table position's icon.
TRechteck VerbindungsSymbolRechteck(const TTischGeometrie& g, int position);
// symbole by position 1..4 (0 none, 1 a computer, 2 the organiser's): each square is taken from the
// clean background and, with its icon, drawn back on the table.
void VerbindungsStatusMalen(TTischMaler& maler, const std::array<int, 5>& symbole);

}  // namespace duzo::table
