/*
 * Replaces the suit and rank names of one card set in a text with those of another, suits before
 * ranks, either at the first hit of each name or at every hit that stands as a separate word.
 */
#include "duzo/table/kartennamen.h"

#include <cctype>

namespace duzo::table {

namespace {

void ErstesErsetzen(std::string& text, const std::string& alt, const std::string& neu) {
    // An empty search text would be found at position 0 and put the new name in front.
    if (alt.empty()) return;
    const auto pos = text.find(alt);
    if (pos != std::string::npos) text.replace(pos, alt.size(), neu);
}

}  // namespace

std::string StatusTextUmbenennen(std::string text, const TKartenNamen& alt, const TKartenNamen& neu) {
    for (int i = 0; i <= 3; ++i) ErstesErsetzen(text, alt.Trumpf[i], neu.Trumpf[i]);
    for (int i = 0; i <= 8; ++i) ErstesErsetzen(text, alt.Rang[i], neu.Rang[i]);
    return text;
}

std::string TextImKartensatz(std::string text, const TKartenNamen& neu) {
    const TKartenNamen alt = KartenNamenFuerSatz(FranzoesischerSatz);
    const auto buchstabe = [](char c) {
        // Bytes from 0x80 up belong to UTF-8 characters such as umlauts, so they count as letters.
        return std::isalpha(static_cast<unsigned char>(c)) || (static_cast<unsigned char>(c) & 0x80);
    };
    auto alleErsetzen = [&](const std::string& a, const std::string& n) {
        if (a == n) return;
        for (std::size_t pos = text.find(a); pos != std::string::npos; pos = text.find(a, pos)) {
            const bool anfang = pos == 0 || !buchstabe(text[pos - 1]);
            const bool ende = pos + a.size() >= text.size() || !buchstabe(text[pos + a.size()]);
            // A search for Herz leaves "Herzen" alone, because a letter follows.
            if (anfang && ende) {
                text.replace(pos, a.size(), n);
                // Continuing behind the inserted name keeps it from being searched again.
                pos += n.size();
            } else {
                pos += a.size();
            }
        }
    };
    for (int i = 0; i <= 3; ++i) alleErsetzen(alt.Trumpf[i], neu.Trumpf[i]);
    for (int i = 0; i <= 8; ++i) alleErsetzen(alt.Rang[i], neu.Rang[i]);
    return text;
}

}  // namespace duzo::table
