#pragma once
// The table link's picture drawn at the lower right of the table window: a 45 × 45 square, 50
// pixels from the right and 80 from the bottom edge, on the clean background under it.

#include "duzo/network/verbindungsbild.h"
#include "duzo/table/geometrie.h"

namespace duzo::table {

class TTischMaler;

// Where the square lies in a window of that size.
TRechteck VerbindungsBildRechteck(int fensterBreite, int fensterHoehe);
void VerbindungsBildMalen(TTischMaler& maler, const network::TVerbindungsBild& bild);

}  // namespace duzo::table
