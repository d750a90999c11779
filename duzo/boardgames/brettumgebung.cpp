/*
 * Splits table link texts at "&" and reads numbers and chat lines from them; the raw text is kept
 * beside the fields so that a chat message containing "&" can be cut out whole.
 */
#include "duzo/boardgames/brettumgebung.h"

#include <charconv>

namespace duzo::boardgames {

int TBrettText::Zahl(std::size_t i) const {
    const std::string f = Feld(i);
    int v = -1;
    const auto [p, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
    if (ec != std::errc() || p != f.data() + f.size() || f.empty()) return -1;
    return v;
}

TBrettText BrettTextZerlegen(const std::string& text) {
    TBrettText t;
    t.Roh = text;
    std::size_t a = 0;
    while (true) {
        const std::size_t e = text.find('&', a);
        // An empty text gives one empty field, and a closing "&" adds an empty last one.
        t.Felder.push_back(text.substr(a, e == std::string::npos ? std::string::npos : e - a));
        if (e == std::string::npos) break;
        a = e + 1;
    }
    return t;
}

std::size_t ZeichenZahl(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

bool TBrettText::ChatLesen(std::string& name, std::string& text) const {
    // Running number, word, name, length: the text begins after the fourth "&".
    std::size_t pos = 0;
    for (int i = 0; i < 4; ++i) {
        pos = Roh.find('&', pos);
        if (pos == std::string::npos) return false;
        ++pos;
    }
    const int laenge = Zahl(3);
    if (laenge < 0) return false;
    name = Feld(2);
    std::size_t e = pos, n = 0;
    // The length counts code points: "ä" moves `e` by two bytes but `n` by one.
    while (e < Roh.size() && n < static_cast<std::size_t>(laenge)) {
        ++e;
        while (e < Roh.size() && (static_cast<unsigned char>(Roh[e]) & 0xC0) == 0x80) ++e;
        ++n;
    }
    // `name` is already set when a short text fails here, so both outputs count only on true.
    if (n < static_cast<std::size_t>(laenge)) return false;
    text = Roh.substr(pos, e - pos);
    return true;
}

}  // namespace duzo::boardgames
