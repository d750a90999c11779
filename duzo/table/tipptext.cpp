#include "duzo/table/tipptext.h"

#include "duzo/engine/tisch.h"
#include "duzo/engine/umgebung/computerspieler.h"

namespace duzo::table {

std::string TippText(TTisch& tisch, bool training) {
    if (!training) return TippNurTraining;
    std::string text;
    switch (tisch.TischStatus) {
        case Spiel_beendet:
            text = "Der Tip des Tages : \nWählen Sie ein Spiel unter dem Menüpunkt \"Duzo !\".";
            break;
        case WarteAufGeben:
            text = "Weiterspielen?\nDann drücken Sie doch bitte auf die linke Maustaste.";
            break;
        case Im_Spiel:
            if (tisch.Spiel.AmZug == 1 && tisch.KartenGegeben) text = tisch.Spieler().KartenTipp(tisch);
            break;
        default:
            break;
    }
    return text.empty() ? KeinTipp : text;
}

}  // namespace duzo::table
