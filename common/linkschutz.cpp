/*
 * Creates and checks the token by which two programs recognise each other on a local link, and
 * hides secrets in texts bound for a log. LinkTokenPruefen takes a frame from the received bytes
 * and lets GleichesLinkToken compare its second field. LinkTextFuerProtokoll deals with one
 * special command itself and leaves other texts to GeheimeFelderMaskiert. Nothing is remembered
 * between calls; the receive buffer belongs to the caller.
 */
#include "common/linkschutz.h"

#include <algorithm>
#include <random>
#include <vector>

#include "common/onlinerahmen.h"
#include "common/texte.h"

namespace common {

namespace {

bool IstGeheimesWort(std::string_view wort) {
    const std::string g = GrossText(Getrimmt(wort));
    for (const char* w : {"PASSWORT", "KVPASSWORT", "PASSWORD", "KENNWORT", "PW", "ZUGANGSCODE", "ACCESSCODE",
                          kLinkTokenWort})
        if (g == w) return true;
    return false;
}

}  // namespace

std::string NeuesLinkToken() {
    std::random_device zufall;
    std::string token;
    static const char* const hex = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) token += hex[zufall() & 15];
    return token;
}

bool GleichesLinkToken(std::string_view a, std::string_view b) {
    if (a.size() != b.size() || a.empty()) return false;
    unsigned char unterschied = 0;
    // Differences are gathered by OR without an early exit, so the loop runs equally long wherever
    // they lie.
    for (std::size_t i = 0; i < a.size(); ++i) unterschied |= static_cast<unsigned char>(a[i] ^ b[i]);
    return unterschied == 0;
}

std::string GeheimeFelderMaskiert(std::string_view text) {
    std::string aus;
    std::size_t anfang = 0;
    bool geheim = false;
    // The <= lets a trailing "&" yield one last empty field, so the separators survive.
    while (anfang <= text.size()) {
        std::size_t ende = text.find('&', anfang);
        if (ende == std::string_view::npos) ende = text.size();
        std::string feld(text.substr(anfang, ende - anfang));
        const auto gleich = feld.find('=');
        if (geheim)
            feld = "***";
        else if (gleich != std::string::npos && IstGeheimesWort(std::string_view(feld).substr(0, gleich)))
            feld = feld.substr(0, gleich + 1) + "***";
        // Set from the field after masking: "***" is no secret word, so exactly one field is
        // hidden. "PW&ab&c" becomes "PW&***&c".
        geheim = IstGeheimesWort(feld);
        aus += feld;
        if (ende == text.size()) break;
        aus += '&';
        anfang = ende + 1;
    }
    return aus;
}

std::string LinkTextFuerProtokoll(int befehl, std::string_view text) {
    if (befehl == 249 && !text.empty() && text[0] == '5') return "5***";
    return GeheimeFelderMaskiert(text);
}

bool IstLinkZahl(std::string_view text) {
    return !text.empty() && text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

TLinkTokenUrteil LinkTokenPruefen(std::string& puffer, int befehl, std::string_view token) {
    int gelesen = -1, ergebnis = 0;
    std::vector<std::string> felder;
    std::string text;
    OnlineRahmenLesen(puffer, gelesen, felder, ergebnis, text);
    // The limit keeps a sender that never completes a frame from staying undecided forever.
    if (ergebnis == RahmenUnvollstaendig && puffer.size() < 200) return TLinkTokenUrteil::Offen;
    const bool echt = ergebnis == RahmenGelesen && gelesen == befehl && felder.size() == 2 &&
                      felder[0] == kLinkTokenWort && GleichesLinkToken(felder[1], token);
    return echt ? TLinkTokenUrteil::Partner : TLinkTokenUrteil::Fremd;
}

}  // namespace common
