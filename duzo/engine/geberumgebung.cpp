#include "geberumgebung.h"

#include <ctime>

#include "kartespielen.h"
#include "regeln.h"
#include "zufall.h"

std::optional<std::string> TGeberUmgebung::EinstellungLesen(const std::string&, const std::string&) {
    return std::nullopt;
}

bool TGeberUmgebung::EinstellungSchreiben(const std::string&, const std::string&, const std::string&) { return true; }

void TGeberUmgebung::ZufallAusUhr() { ZufallsStartwertAusUhr(); }

std::int32_t TGeberUmgebung::MinutenSeitJahresbeginn() {
    const std::time_t jetzt = std::time(nullptr);
    std::tm lokal{};
    localtime_r(&jetzt, &lokal);
    return lokal.tm_yday * 24 * 60 + lokal.tm_hour * 60 + lokal.tm_min;
}

std::int32_t TGeberUmgebung::TextPruefsumme(const std::string& text) {
    std::uint32_t summe = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint32_t p = static_cast<std::uint32_t>((i + 1) % 16);
        summe += static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << p;
    }
    return static_cast<std::int32_t>(summe);
}

void TGeberUmgebung::KarteLegenEinzelspiel(TSpielSituation& spiel, const TRegeln& regeln, int slot) {
    KarteSpielen(spiel, regeln, slot);
}

TGeberUmgebung& StandardGeberUmgebung() {
    static TGeberUmgebung umgebung;
    return umgebung;
}
