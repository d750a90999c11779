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

std::int32_t TGeberUmgebung::TextPruefsumme(const std::string& text) {
    // Summed over the system's one-byte characters: a UTF-8 sequence counts as its code point
    // (Latin-1 range), anything beyond as "?".
    std::uint32_t summe = 0;
    std::uint32_t position = 0;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::uint32_t zeichen = c;
        std::size_t laenge = 1;
        if (c >= 0xC0) {
            laenge = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            zeichen = '?';
            if (laenge == 2 && i + 1 < text.size()) {
                const std::uint32_t cp = (c & 0x1Fu) << 6 | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
                if (cp <= 0xFF) zeichen = cp;
            }
        }
        i += laenge;
        ++position;
        summe += zeichen << (position % 16);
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

}  // namespace duzo
