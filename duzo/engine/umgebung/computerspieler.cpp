/*
 * Words the single-card hint and checks a proposed card against a list.
 */
#include "duzo/engine/umgebung/computerspieler.h"

#include "duzo/engine/zufall.h"

namespace duzo {

std::string EinzigeKarteTipp(const TKarte& karte) {
    return "Tipp : Spielen Sie die einzige Karte, die Sie dürfen :\n" + KartenName(karte);
}

int GueltigeKarteWaehlen(const TKartenListe& liste, int vorschlag) {
    // A proposal found in the list costs no Random step, so the generator's sequence stays
    // unchanged.
    for (int i = 0; i < liste.Anzahl; ++i)
        if (liste.Karten[i] == vorschlag) return vorschlag;
    return liste.Karten[Random(liste.Anzahl)];
}

}  // namespace duzo
