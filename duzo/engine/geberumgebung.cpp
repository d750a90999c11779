#include "duzo/engine/geberumgebung.h"

#include <ctime>

#include "duzo/engine/kartespielen.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/zufall.h"

namespace duzo {

std::optional<std::string> TGeberUmgebung::EinstellungLesen(const std::string&, const std::string&) {
    return std::nullopt;
}

bool TGeberUmgebung::EinstellungSchreiben(const std::string&, const std::string&, const std::string&) {
    return true;
}

void TGeberUmgebung::ZufallAusUhr() {
    ZufallsStartwertAusUhr();
}

std::int32_t TGeberUmgebung::MinutenSeitJahresbeginn() {
    const std::time_t jetzt = std::time(nullptr);
    std::tm lokal{};
    localtime_r(&jetzt, &lokal);
    return lokal.tm_yday * 24 * 60 + lokal.tm_hour * 60 + lokal.tm_min;
}

void TGeberUmgebung::KarteLegenEinzelspiel(TSpielSituation& spiel, const TRegeln& regeln, int slot) {
    KarteSpielen(spiel, regeln, slot);
}

TGeberUmgebung& StandardGeberUmgebung() {
    static TGeberUmgebung umgebung;
    return umgebung;
}

}  // namespace duzo
