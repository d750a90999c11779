/*
 * Converts text between UTF-8 and Windows-1252 and reads and writes files with a byte-order mark.
 * UTF-8 is decoded by NextCodePoint, and its code points go on to AnsiByte or to UTF-16 units; in
 * the other direction PutUtf8 builds the UTF-8. AnsiByte and AnsiZuUtf8 use the same table, so the
 * two directions mirror each other. A broken sequence moves the decoder on by one byte, so the
 * loops over a text always come to an end. No state is kept between calls.
 */
#include "common/ansitext.h"

#include <array>
#include <cstdint>

namespace common {

namespace {

// Code points of the bytes 0x80..0x9F; the rest of Windows-1252 equals Latin-1.
constexpr std::array<char32_t, 32> kC1 = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                          0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// "?" is the answer both for a real question mark and for a character without a byte, so a caller
// that must tell them apart has to look at cp. The euro sign 0x20AC is entry 0 of the table and
// becomes 0x80.
char AnsiByte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (std::size_t i = 0; i < kC1.size(); ++i)
        if (kC1[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
}

// Picks the shortest form: 0x20AC lies below 0x10000 and gives E2 82 AC. Surrogates are not
// checked here, so callers must pass whole characters.
void PutUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes the next UTF-8 character at text[i]; advances i. Returns -1 for a broken sequence
// (i then stands one byte further).
std::int32_t NextCodePoint(std::string_view text, std::size_t& i) {
    // i must lie inside the text; the callers' loop conditions see to that.
    const auto b0 = static_cast<unsigned char>(text[i]);
    int more = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0 && b0 >= 0xC2) {
        // C0 and C1 are left out because they could only begin overlong forms of ASCII characters.
        more = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        more = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0 && b0 <= 0xF4) {
        // Lead bytes above F4 would lie beyond 0x10FFFF.
        more = 3;
        cp = b0 & 0x07;
    } else {
        ++i;
        return -1;
    }
    // i + more is the index of the last byte needed: a three-byte character at 0 needs index 2, so
    // a text of two bytes is cut off.
    if (i + more >= text.size()) {
        ++i;
        return -1;
    }
    for (int k = 1; k <= more; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is given up, so E2 41 42 reads as one broken byte followed by "A"
            // and "B".
            ++i;
            return -1;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses overlong forms, which carry a small number in too many bytes: E0 80 AF would yield
    // 0x2F, below the 0x800 of three-byte characters. Surrogates are no characters either.
    const char32_t minimum = more == 1 ? 0x80 : more == 2 ? 0x800 : 0x10000;
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return -1;
    }
    i += more + 1;
    return static_cast<std::int32_t>(cp);
}

}  // namespace

std::string Utf8ZuAnsi(std::string_view utf8) {
    std::string out;
    // Each character or broken byte takes at least one byte and gives exactly one, so the result
    // never outgrows this.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::int32_t cp = NextCodePoint(utf8, i);
        out += cp < 0 ? '?' : AnsiByte(static_cast<char32_t>(cp));
    }
    return out;
}

bool IstAnsiDarstellbar(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const std::int32_t cp = NextCodePoint(utf8, i);
        // A question mark in the text itself is fine; only one that AnsiByte puts in for another
        // character counts as a loss.
        if (cp < 0 || (cp != '?' && AnsiByte(static_cast<char32_t>(cp)) == '?')) return false;
    }
    return true;
}

std::string AnsiZuUtf8(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size() + ansi.size() / 8);
    for (char c : ansi) {
        const auto b = static_cast<unsigned char>(c);
        PutUtf8(out, b >= 0x80 && b < 0xA0 ? kC1[b - 0x80] : b);
    }
    return out;
}

TextMitMarke MarkiertenTextLesen(std::string_view bytes, std::string& utf8, TTextKodierung* kodierung) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    TTextKodierung gelesen = TTextKodierung::Ansi;
    // Without a caller's variable the local one takes the writes, so the code below needs no null
    // checks. It stays Ansi unless a marked text is read to its end.
    if (kodierung == nullptr) kodierung = &gelesen;
    *kodierung = TTextKodierung::Ansi;
    if (bytes.size() >= 3 && b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) {
        bytes.remove_prefix(3);
        // The whole text is checked before utf8 is touched. The UTF-16 branch fills utf8 as it
        // goes, so after Unlesbar it may hold the first part of the text.
        for (std::size_t i = 0; i < bytes.size();)
            if (NextCodePoint(bytes, i) < 0) return TextMitMarke::Unlesbar;
        utf8.assign(bytes);
        *kodierung = TTextKodierung::Utf8;
        return TextMitMarke::Gelesen;
    }
    if (bytes.size() < 2 || !((b(0) == 0xFF && b(1) == 0xFE) || (b(0) == 0xFE && b(1) == 0xFF)))
        return TextMitMarke::KeineMarke;
    const bool bigEndian = b(0) == 0xFE;
    if (bytes.size() % 2 != 0) return TextMitMarke::Unlesbar;
    const auto einheit = [&](std::size_t i) -> char32_t {
        return bigEndian ? (b(i) << 8 | b(i + 1)) : (b(i + 1) << 8 | b(i));
    };
    utf8.clear();
    utf8.reserve(bytes.size());
    for (std::size_t i = 2; i < bytes.size(); i += 2) {
        char32_t cp = einheit(i);
        // A second half without a first half before it is no valid UTF-16.
        if (cp >= 0xDC00 && cp <= 0xDFFF) return TextMitMarke::Unlesbar;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (i + 2 >= bytes.size()) return TextMitMarke::Unlesbar;
            const char32_t tief = einheit(i + 2);
            if (tief < 0xDC00 || tief > 0xDFFF) return TextMitMarke::Unlesbar;
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (tief - 0xDC00);
            i += 2;
        }
        PutUtf8(utf8, cp);
    }
    *kodierung = bigEndian ? TTextKodierung::Utf16Be : TTextKodierung::Utf16Le;
    return TextMitMarke::Gelesen;
}

std::string TextInKodierung(std::string_view utf8, TTextKodierung kodierung) {
    switch (kodierung) {
        case TTextKodierung::Ansi:
            return Utf8ZuAnsi(utf8);
        case TTextKodierung::Utf8:
            // The text goes out byte for byte; broken sequences are not replaced here, unlike in
            // the other encodings.
            return "\xEF\xBB\xBF" + std::string(utf8);
        case TTextKodierung::Utf16Le:
        case TTextKodierung::Utf16Be:
            break;
    }
    const bool bigEndian = kodierung == TTextKodierung::Utf16Be;
    std::string out;
    // An upper limit: no UTF-8 byte leads to more than one unit of two bytes, and the mark adds
    // two.
    out.reserve(2 + utf8.size() * 2);
    const auto einheit = [&](char32_t e) {
        const char hoch = static_cast<char>(e >> 8), tief = static_cast<char>(e & 0xFF);
        out += bigEndian ? hoch : tief;
        out += bigEndian ? tief : hoch;
    };
    // The mark goes through the same byte order as the text and comes out as FF FE or FE FF.
    einheit(0xFEFF);
    for (std::size_t i = 0; i < utf8.size();) {
        const std::int32_t cp = NextCodePoint(utf8, i);
        if (cp < 0) {
            einheit(U'?');
        } else if (cp >= 0x10000) {
            // The reverse of the reading: 0x1F600 - 0x10000 = 0xF600 splits into 0x3D and 0x200,
            // giving D83D DE00.
            einheit(0xD800 + ((static_cast<char32_t>(cp) - 0x10000) >> 10));
            einheit(0xDC00 + ((static_cast<char32_t>(cp) - 0x10000) & 0x3FF));
        } else {
            einheit(static_cast<char32_t>(cp));
        }
    }
    return out;
}

std::size_t AnsiLaenge(std::string_view utf8) {
    std::size_t n = 0;
    // A broken byte counts as one, so the result equals the length of what Utf8ZuAnsi returns.
    for (std::size_t i = 0; i < utf8.size(); ++n) NextCodePoint(utf8, i);
    return n;
}

}  // namespace common
