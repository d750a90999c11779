#include "duzo/engine/regelumgebung.h"

#include <cstdio>

namespace duzo {

TRegelUmgebung::TRegelUmgebung(bool zeigt) : zeigt_(zeigt), hauptThread_(std::this_thread::get_id()) {}

void TRegelUmgebung::Meldung(const std::string& text) {
    if (IstHauptThread())
        MeldungZeigen(text);
    else
        FehlerLoggen(text);
}

void TRegelUmgebung::MeldungZeigen(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

TRegelUmgebung& StandardRegelUmgebung() {
    static TRegelUmgebung umgebung(false);
    return umgebung;
}

}  // namespace duzo
