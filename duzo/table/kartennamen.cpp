#include "duzo/table/kartennamen.h"

namespace duzo::table {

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
        n.Rang[5] = "Under";
        n.Rang[6] = "Ober";
    }
    return n;
}

namespace {

void ErstesErsetzen(std::string& text, const std::string& alt, const std::string& neu) {
    if (alt.empty()) return;
    const auto pos = text.find(alt);
    if (pos != std::string::npos) text.replace(pos, alt.size(), neu);
}

}  // namespace

std::string StatusTextUmbenennen(std::string text, const TKartenNamen& alt, const TKartenNamen& neu) {
    for (int i = 0; i <= 3; ++i) ErstesErsetzen(text, alt.Trumpf[i], neu.Trumpf[i]);
    for (int i = 0; i <= 8; ++i) ErstesErsetzen(text, alt.Rang[i], neu.Rang[i]);
    return text;
}

}  // namespace duzo::table
