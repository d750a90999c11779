/*
 * Turns the text of an HTTP date into a TDateTime. The weekday is cut off, then Wort takes day,
 * month, year and time from the front one after the other, and Zahl converts the numeric parts
 * strictly. TryEncodeDateTime finally decides whether the parts form a real date.
 */
#include "common/inetdate.h"

#include <cctype>
#include <charconv>
#include <stdexcept>
#include <string>

#include "common/texte.h"

namespace common {

namespace {

// Takes the text up to the next blank off the front.
std::string_view Wort(std::string_view& rest) {
    // Trimming before the search lets several blanks stand between two words. At the end of the
    // text the result is empty, which Zahl rejects.
    rest = Getrimmt(rest);
    const std::size_t blank = rest.find(' ');
    const std::string_view wort = rest.substr(0, blank);
    rest.remove_prefix(blank == std::string_view::npos ? rest.size() : blank + 1);
    return wort;
}

int Zahl(std::string_view text) {
    int wert = 0;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    // The whole word must be digits: "06" gives 6, while "6th" stops early and throws.
    if (text.empty() || fehler != std::errc() || ende != text.data() + text.size())
        throw std::invalid_argument("'" + std::string(text) + "' ist keine gültige Zahl");
    return wert;
}

}  // namespace

TDateTime InternetDatumLesen(std::string_view text) {
    // The weekday goes with the comma and the blank after it.
    if (const std::size_t komma = text.find(','); komma != std::string_view::npos)
        text.remove_prefix(std::min(text.size(), komma + 2));
    std::string_view rest = text;
    const int tag = Zahl(Wort(rest));
    std::string monatsName(Wort(rest));
    for (char& c : monatsName) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static constexpr std::string_view kMonate = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
    const std::size_t pos = monatsName.size() == 3 ? kMonate.find(monatsName) : std::string_view::npos;
    // Each name fills three letters, so "NOV" at position 30 gives 30 / 3 + 1 = 11. The remainder
    // test drops hits that straddle two names, such as "ANF" at 1.
    const int monat = pos != std::string_view::npos && pos % 3 == 0 ? static_cast<int>(pos / 3) + 1 : 1;
    const int jahr = Zahl(Wort(rest));
    const std::string_view zeit = Wort(rest);

    TDatumTeile t{jahr, monat, tag};
    std::string_view z = zeit;
    // Takes the number up to the next colon off `z`. With "08" alone nothing is left for the
    // minute, and Zahl throws; the seconds may be absent.
    const auto teil = [&z]() {
        const std::size_t doppel = z.find(':');
        const int wert = Zahl(z.substr(0, doppel));
        z.remove_prefix(doppel == std::string_view::npos ? z.size() : doppel + 1);
        return wert;
    };
    t.Stunde = teil();
    t.Minute = teil();
    if (!z.empty()) t.Sekunde = teil();
    TDateTime ergebnis = 0;
    if (!TryEncodeDateTime(t, ergebnis))
        throw std::invalid_argument("'" + std::string(text) + "' ist kein gültiges Datum");
    return ergebnis;
}

}  // namespace common
