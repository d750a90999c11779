/*
 * Handles UTF-8 texts: case, trimming, whole numbers, folder endings and a checksum. Case mapping
 * runs through Falten, which decodes one character at a time, passes it to Gross or Klein and
 * re-encodes it only if it changed. Broken bytes are thus copied as they came. The checksum works
 * on the Windows-1252 bytes instead.
 */
#include "common/texte.h"

#include <charconv>
#include <limits>

#include "common/ansitext.h"

namespace common {

namespace {

// One UTF-8 character at i: its code point and length; a broken byte counts as itself (-1).
std::uint32_t Zeichen(std::string_view t, std::size_t i, std::size_t& laenge) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(t[k]); };
    const unsigned char c = b(i);
    laenge = 1;
    if (c < 0x80) return c;
    const std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    // Catches a continuation byte without a lead and a character cut off by the text's end; the
    // length stays 1, so the caller resumes at the next byte.
    if (n == 0 || i + n > t.size()) return 0xFFFFFFFFu;
    // The mask strips the length bits: for "ä" (C3 A4), C3 leaves 3, and 3 shl 6 with 24 hex gives
    // E4.
    std::uint32_t cp = c & (0x7Fu >> n);
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0xFFFFFFFFu;
        cp = cp << 6 | (b(i + k) & 0x3Fu);
    }
    laenge = n;
    return cp;
}

// Three bytes are enough, as Falten sends nothing above 0xFFFF through the mapping.
void Anfuegen(std::string& aus, std::uint32_t cp) {
    if (cp < 0x80) {
        aus += static_cast<char>(cp);
    } else if (cp < 0x800) {
        aus += static_cast<char>(0xC0 | cp >> 6);
        aus += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        aus += static_cast<char>(0xE0 | cp >> 12);
        aus += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
        aus += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::uint32_t Gross(std::uint32_t cp) {
    if (cp >= 'a' && cp <= 'z') return cp - 0x20;
    // 0xF7 is the division sign amid the letters; 0xFF is left to the switch because its capital
    // lies outside this block.
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;
    switch (cp) {
        case 0xFF:
            return 0x178;  // ÿ
        case 0x161:
            return 0x160;  // š
        case 0x153:
            return 0x152;  // œ
        case 0x17E:
            return 0x17D;  // ž
        default:
            return cp;
    }
}

std::uint32_t Klein(std::uint32_t cp) {
    if (cp >= 'A' && cp <= 'Z') return cp + 0x20;
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 0x20;
    switch (cp) {
        case 0x178:
            return 0xFF;
        case 0x160:
            return 0x161;
        case 0x152:
            return 0x153;
        case 0x17D:
            return 0x17E;
        default:
            return cp;
    }
}

template <class F>
std::string Falten(std::string_view t, F f) {
    std::string aus;
    aus.reserve(t.size());
    for (std::size_t i = 0; i < t.size();) {
        std::size_t n = 0;
        const std::uint32_t cp = Zeichen(t, i, n);
        const std::uint32_t neu = cp == 0xFFFFFFFFu || cp > 0xFFFF ? cp : f(cp);
        if (neu == cp)
            aus.append(t.substr(i, n));
        else
            Anfuegen(aus, neu);
        i += n;
    }
    return aus;
}

}  // namespace

std::string GrossText(std::string_view utf8) {
    return Falten(utf8, Gross);
}

std::string KleinText(std::string_view utf8) {
    return Falten(utf8, Klein);
}

bool GleichOhneGross(std::string_view a, std::string_view b) {
    // "Ä" equals "ä", but "ß" does not equal "SS", since each character maps to one character.
    return GrossText(a) == GrossText(b);
}

std::string_view Getrimmt(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

bool GanzeZahlLesen(std::string_view text, std::int64_t& wert) {
    // from_chars accepts a minus sign but no plus, so the plus is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    std::int64_t n = 0;
    const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (fehler != std::errc() || ende != text.data() + text.size()) return false;
    wert = n;
    return true;
}

bool GanzeZahlLesen(std::string_view text, int& wert) {
    std::int64_t n = 0;
    // The range is checked in 64 bits before narrowing: 3000000000 is refused and `wert` keeps its
    // old value.
    if (!GanzeZahlLesen(text, n) || n < std::numeric_limits<int>::min() ||
        n > std::numeric_limits<int>::max())
        return false;
    wert = static_cast<int>(n);
    return true;
}

std::string MitTrenner(std::string_view ordner) {
    std::string o(ordner);
    if (!o.empty() && o.back() != '/') o += '/';
    return o;
}

std::int32_t TextPruefsumme(std::string_view utf8) {
    const std::string ansi = Utf8ZuAnsi(utf8);
    std::uint32_t summe = 0;
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        const std::uint32_t p = static_cast<std::uint32_t>(i + 1);
        // "AB" gives 65 shl 1 plus 66 shl 2, which is 394. Position 16 shifts by 0 and 17 by 1
        // again; the unsigned sum makes the wrapping well defined.
        summe += static_cast<std::uint32_t>(static_cast<unsigned char>(ansi[i])) << (p % 16);
    }
    return static_cast<std::int32_t>(summe);
}

}  // namespace common
