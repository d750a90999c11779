/*
 * Fills in the French names first and then overwrites the entries that differ in the German set,
 * so an entry left alone reads the same in both.
 */
#include "duzo/engine/kartennamen.h"

namespace duzo {

TKartenNamen KartenNamenFuerSatz(int satz) {
    TKartenNamen n{
        {"Herz", "Ecken", "Kreuz", "Schaufel", "obenabe", "untenrauf", "Slalom/o", "Slalom/u", "Geschoben",
         "Leer", "Leer2", "Slalom", "Misère", "Tutti", "3x3", "Riesenslalom", "Rot", "Schwarz", "Slalom"},
        {"6", "7", "8", "9", "10", "Bauer", "Dame", "König", "As"}};
    if (satz == DeutscherSatz) {
        n.Trumpf[0] = "Schellen";
        n.Trumpf[1] = "Schilten";
        n.Trumpf[2] = "Rosen";
        n.Trumpf[3] = "Eichel";
        n.Trumpf[16] = "Sch...?";
        n.Trumpf[17] = "Ros o. Eich";
        // Ranks 7 and 8 stay König and As.
        n.Rang[5] = "Under";
        n.Rang[6] = "Ober";
    }
    return n;
}

}  // namespace duzo
