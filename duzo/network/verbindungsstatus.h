#pragma once
// The small connection display beside the seats: which table positions are linked, and which of
// them is the organiser's.

#include <array>

namespace duzo::network {

class TTcp;

enum TVerbindungsSymbol : int { SymbolKeins = 0, SymbolRechner = 1, SymbolServer = 2 };

// By table position 1..4. Position 1 counts as linked as soon as any other position is.
std::array<int, 5> VerbindungsSymbole(TTcp& tcp);

}  // namespace duzo::network
