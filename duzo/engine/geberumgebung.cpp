/*
 * Serves deals and searches away from the live table: messages go to standard error, the clock and
 * the random start value come from shared helpers, and a card is laid directly on the record
 * passed in.
 */
#include "duzo/engine/geberumgebung.h"

#include <cstdio>

#include "duzo/engine/kartespielen.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/zufall.h"

namespace duzo {

std::string TFreieGeberUmgebung::SitzName(int sitz) {
    return "Spieler " + std::to_string(sitz);
}

void TFreieGeberUmgebung::FehlerLoggen(const std::string& text) {
    std::fprintf(stderr, "FehlerLoggen: %s\n", text.c_str());
}

void TFreieGeberUmgebung::MeldungZeigen(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

void TFreieGeberUmgebung::ZufallAusUhr() {
    ZufallsStartwertAusUhr();
}

std::int32_t TFreieGeberUmgebung::MinutenSeitJahresbeginn() {
    return MinutenSeitJahresbeginnLokal();
}

void TFreieGeberUmgebung::KarteLegenEinzelspiel(TSpielSituation& spiel, const TRegeln& regeln, int slot) {
    KarteSpielen(spiel, regeln, slot);
}

// The static object is built on the first call and kept, so each caller shares the same instance.
TGeberUmgebung& StandardGeberUmgebung() {
    static TFreieGeberUmgebung umgebung;
    return umgebung;
}

}  // namespace duzo
