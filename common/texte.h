#pragma once
// Small text helpers of every program: case in Windows-1252 terms, trimming, number texts,
// folder paths with their trailing separator, and the text checksum that seeds tournament
// deals. Texts are UTF-8 in memory.

#include <cstdint>
#include <string>
#include <string_view>

namespace common {

// Upper and lower case of the letters Windows-1252 knows (ASCII, the Latin-1 letters and
// Š, Œ, Ž, Ÿ); every other character stays as it is.
std::string GrossText(std::string_view utf8);
std::string KleinText(std::string_view utf8);
// Equal but for the case of those letters.
bool GleichOhneGross(std::string_view a, std::string_view b);

// Without the leading and trailing blanks and control characters (every byte up to " ").
std::string_view Getrimmt(std::string_view text);

// A whole decimal number, optionally signed, with nothing around it; none otherwise.
bool GanzeZahlLesen(std::string_view text, std::int64_t& wert);
// The same within the range of an int.
bool GanzeZahlLesen(std::string_view text, int& wert);

// The folder with one trailing "/" (an empty folder stays empty, so it never becomes the
// file-system root).
std::string MitTrenner(std::string_view ordner);

// Sum over the characters (Windows-1252) at positions p = 1, 2, ... of (code shl (p mod 16)),
// wrapping in 32 bits. Seeds the offline tournament's deals, so it must never change.
std::int32_t TextPruefsumme(std::string_view utf8);

}  // namespace common
