/*
 * Takes apart and builds the texts that peers exchange. NaechstesFeld and the LaengenFeldLesen
 * with one argument cut what they return off the caller's text, so fields have to be asked for in
 * their order. The helpers keep no state of their own.
 */
#include "kvonline/peer/felder.h"

#include <algorithm>
#include <cstdint>

#include "common/texte.h"

namespace kvonline::peer {

std::string NaechstesFeld(std::string& text) {
    const std::size_t p = text.find('&');
    std::string feld = text.substr(0, p);
    text = p == std::string::npos ? std::string() : text.substr(p + 1);
    return feld;
}

std::string ListenText(std::vector<std::string> zeilen) {
    std::sort(zeilen.begin(), zeilen.end());
    std::string text;
    for (const auto& z : zeilen) text += z + "\r\n";
    return text;
}

std::string LaengenFeld(const std::string& text) {
    return std::to_string(text.size()) + "&" + text;
}

// The length tells where a field ends, so its text may hold "&" itself. "5&Hallo&x" from 0 finds
// the "&" at 1, reads 5, gives "Hallo" and moves pos to 7. More than nine characters of length are
// refused; on false, pos and feld stay as they were.
bool LaengenFeldLesen(const std::string& text, std::size_t& pos, std::string& feld) {
    const auto und = text.find('&', pos);
    std::int64_t n = -1;
    if (und == std::string::npos || und == pos || und - pos > 9 ||
        !common::GanzeZahlLesen(text.substr(pos, und - pos), n) || n < 0 ||
        static_cast<std::size_t>(n) > text.size() - und - 1)
        return false;
    feld = text.substr(und + 1, static_cast<std::size_t>(n));
    pos = und + 1 + static_cast<std::size_t>(n);
    return true;
}

std::string LaengenFeldLesen(std::string& text) {
    std::size_t pos = 0;
    std::string feld;
    if (!LaengenFeldLesen(text, pos, feld)) return {};
    text.erase(0, pos);
    return feld;
}

std::vector<std::string> KommaListe(const std::string& text) {
    std::vector<std::string> liste;
    std::string_view rest = text;
    for (;;) {
        const std::size_t komma = rest.find(',');
        if (const std::string_view e = common::Getrimmt(rest.substr(0, komma)); !e.empty())
            liste.emplace_back(e);
        if (komma == std::string_view::npos) return liste;
        rest.remove_prefix(komma + 1);
    }
}

int ZahlOder(const std::string& text, int vorgabe) {
    int n = 0;
    return common::GanzeZahlLesen(common::Getrimmt(text), n) ? n : vorgabe;
}

std::string BitFeld(bool wert) {
    return wert ? "1" : "0";
}

}  // namespace kvonline::peer
