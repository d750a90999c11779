/*
 * Cuts the line in one pass, with one flag for open quotes and one for a begun argument.
 */
#include "common/befehlszeile.h"

namespace common {

std::vector<std::string> BefehlszeileZerlegen(const std::string& zeile) {
    std::vector<std::string> teile;
    std::string aktuell;
    bool inAnfuehrung = false, hatTeil = false;
    for (char c : zeile) {
        if (c == '"') {
            // Quotes switch grouping within an argument: a"b c"d gives the single argument ab cd.
            inAnfuehrung = !inAnfuehrung;
            hatTeil = true;
        } else if ((c == ' ' || c == '\t') && !inAnfuehrung) {
            if (hatTeil) teile.push_back(aktuell);
            aktuell.clear();
            hatTeil = false;
        } else {
            aktuell += c;
            hatTeil = true;
        }
    }
    if (hatTeil) teile.push_back(aktuell);
    return teile;
}

}  // namespace common
