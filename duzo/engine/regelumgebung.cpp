/*
 * Shows or logs rule messages depending on the calling thread, and keeps one shared fallback
 * environment.
 */
#include "duzo/engine/regelumgebung.h"

#include "duzo/engine/geberumgebung.h"

namespace duzo {

// With zeigt false, IstHauptThread fails even on the creating thread, so Meldung always logs.
TRegelUmgebung::TRegelUmgebung(bool zeigt) : zeigt_(zeigt), hauptThread_(std::this_thread::get_id()) {}

void TRegelUmgebung::Meldung(const std::string& text) {
    if (IstHauptThread())
        MeldungZeigen(text);
    else
        FehlerLoggen(text);
}

TRegelUmgebung& StandardRegelUmgebung() {
    static TFreieGeberUmgebung umgebung(false);
    return umgebung;
}

}  // namespace duzo
