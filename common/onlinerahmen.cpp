/*
 * Writes frames and takes them off the head of a byte stream again, finding each frame's end from
 * its announced length. The writer chooses between short and long form; the reader checks the
 * header, then the length limit, and last whether the payload has arrived. Command, fields and
 * text receive frame data after the last of these checks has passed. The string overload then
 * erases the frame, while the view overload leaves the moving on to its caller.
 */
#include "common/onlinerahmen.h"

#include <charconv>

namespace common {

namespace {

bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}

// A field of digits only, at most nine (no overflow); false when empty or anything else.
bool Ziffernzahl(std::string_view text, long long& wert) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (!IstZiffer(c)) return false;
    std::from_chars(text.data(), text.data() + text.size(), wert);
    return true;
}

}  // namespace

std::string ZahlMitNullen3(long long zahl, int breite) {
    std::string text = std::to_string(zahl);
    if (breite < 0) breite = 0;
    // The cut keeps the subtraction below from wrapping: with width 3, 42 becomes "042" and 1234
    // becomes "123".
    if (text.size() > static_cast<std::size_t>(breite)) text.resize(static_cast<std::size_t>(breite));
    return std::string(static_cast<std::size_t>(breite) - text.size(), '0') + text;
}

std::string OnlineRahmen(int befehl, std::string_view text) {
    std::string rahmen;
    // Three digits hold lengths up to 999; 1000 would be cut to "100" and the reader would split
    // the stream in the wrong place.
    if (text.size() < 1000 && befehl != 58) {
        rahmen.reserve(7 + text.size());
        rahmen += ZahlMitNullen3(befehl, 3);
        rahmen += ZahlMitNullen3(static_cast<long long>(text.size()), 3);
        rahmen += ':';
    } else {
        rahmen.reserve(20 + text.size());
        rahmen += "058000:";
        rahmen += std::to_string(befehl);
        rahmen += '&';
        rahmen += std::to_string(text.size());
        rahmen += '&';
    }
    rahmen.append(text);
    return rahmen;
}

std::vector<std::string> RahmenFelder(std::string_view text) {
    std::vector<std::string> felder;
    std::size_t anfang = 0;
    // "a&&b" keeps its empty middle field, but "a&" gives just "a", because the start then equals
    // the size and the loop ends.
    while (anfang < text.size() && felder.size() < kRahmenHoechstFelder) {
        std::size_t ende = text.find('&', anfang);
        if (ende == std::string_view::npos) ende = text.size();
        felder.emplace_back(text.substr(anfang, ende - anfang));
        anfang = ende + 1;
    }
    return felder;
}

bool OnlineRahmenLesen(std::string& puffer, int& befehl, std::vector<std::string>& felder, int& ergebnis,
                       std::string& text) {
    std::size_t laenge = 0;
    if (!OnlineRahmenLesen(std::string_view(puffer), laenge, befehl, felder, ergebnis, text)) return false;
    // Fields and text hold their own copies by now, so erasing the source bytes leaves them
    // intact.
    puffer.erase(0, laenge);
    return true;
}

bool OnlineRahmenLesen(std::string_view puffer, std::size_t& rahmenLaenge, int& befehl,
                       std::vector<std::string>& felder, int& ergebnis, std::string& text) {
    rahmenLaenge = 0;
    ergebnis = RahmenGelesen;
    befehl = -1;
    felder.clear();
    text.clear();
    // The header is read only when all seven characters are there: a split header waits.
    if (puffer.size() < 7) {
        ergebnis = RahmenUnvollstaendig;
        return false;
    }
    if (puffer[6] != ':') {
        ergebnis = RahmenKopfFalsch;
        return false;
    }
    const std::string_view kopf(puffer.data(), 6);
    long long nummer = -1, laenge = -1;
    std::size_t kopfLaenge = 7;
    // On failure the number stays -1, which leads to the short-form branch and is refused there as
    // a wrong header.
    if (!Ziffernzahl(kopf.substr(0, 3), nummer)) nummer = -1;
    if (nummer == 58) {
        if (kopf.substr(3, 3) != "000") {
            ergebnis = RahmenLangKopfNichtNull;
            return false;
        }
        // At least seven bytes are present here, so the subtraction cannot wrap; at most 93
        // characters are searched.
        const std::string_view rest = puffer.substr(7, std::min(puffer.size(), kLangKopfGrenze) - 7);
        if (IstKeinZahlenPaar(rest)) {
            ergebnis = RahmenLangKeineZahl;
            return false;
        }
        const std::size_t und1 = rest.find('&');
        const std::size_t und2 = und1 == std::string_view::npos ? und1 : rest.find('&', und1 + 1);
        const bool beide = und2 != std::string_view::npos;
        long long b = -1, l = -1;
        const bool bDa = und1 != std::string_view::npos && Ziffernzahl(rest.substr(0, und1), b);
        const bool lDa = beide && Ziffernzahl(rest.substr(und1 + 1, und2 - und1 - 1), l);
        // Numbers are judged once both separators are there, since a number without its "&" may
        // still be growing. "058000:12&5" therefore waits, while "058000:12&&" is refused for its
        // empty length.
        if (beide && (!bDa || !lDa)) {
            // A number of ten digits or more: no frame is that long.
            ergebnis = und1 > 9 || und2 - und1 - 1 > 9 ? RahmenZuGross : RahmenLangZahlFehlt;
            return false;
        }
        if (!beide) {
            // Within the first characters the header must be whole; more bytes cannot mend it.
            ergebnis = puffer.size() >= kLangKopfGrenze ? RahmenZuGross : RahmenUnvollstaendig;
            return false;
        }
        nummer = b;
        laenge = l;
        // For "058000:7&5&hallo" the separators lie at 1 and 3 of the rest, so the header is 11
        // bytes and the frame 16.
        kopfLaenge = 7 + und2 + 1;
    } else {
        // A short header whose fields are not numbers is no frame.
        if (nummer < 0 || !Ziffernzahl(kopf.substr(3, 3), laenge)) {
            ergebnis = RahmenKopfFalsch;
            return false;
        }
    }
    // Must come before the wait for the payload, or an announced 999999999 would keep the caller
    // collecting bytes. Exactly 4000000 still passes.
    if (static_cast<unsigned long long>(laenge) > kRahmenHoechstLaenge) {
        ergebnis = RahmenZuGross;
        return false;
    }
    const std::size_t n = static_cast<std::size_t>(laenge);
    if (puffer.size() < kopfLaenge + n) {
        ergebnis = RahmenUnvollstaendig;
        return false;
    }
    // Ziffernzahl lets at most nine digits through, so the number fits a 32-bit int.
    befehl = static_cast<int>(nummer);
    text.assign(puffer.substr(kopfLaenge, n));
    felder = RahmenFelder(text);
    rahmenLaenge = kopfLaenge + n;
    return true;
}

// False means nothing wrong so far, not a complete pair: an empty text or "12" gives it too, so
// the reader looks for the separators itself. Stopping at the second "&" leaves the payload
// unexamined.
bool IstKeinZahlenPaar(std::string_view text) {
    int undZeichen = 0;
    for (char c : text) {
        if (c == '&') {
            if (++undZeichen == 2) return false;
        } else if (!IstZiffer(c)) {
            return true;
        }
    }
    return false;
}

}  // namespace common
