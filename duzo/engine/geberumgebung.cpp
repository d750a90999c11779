#include "duzo/engine/geberumgebung.h"

#include "duzo/engine/kartespielen.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/zufall.h"

namespace duzo {

void TGeberUmgebung::KarteLegenEinzelspiel(TSpielSituation& spiel, const TRegeln& regeln, int slot) {
    KarteSpielen(spiel, regeln, slot);
}

TGeberUmgebung& StandardGeberUmgebung() {
    static TGeberUmgebung umgebung;
    return umgebung;
}

}  // namespace duzo
