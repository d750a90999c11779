/*
 * Checks the conversion between UTF-8 and Windows-1252 in both directions: known texts, each
 * single byte, input that cannot be converted, and the length counted in Windows-1252 characters.
 */
#include "common/ansitext.h"

#include <gtest/gtest.h>

using namespace common;

TEST(AnsiText, UmlautsAndEuroCrossBothWays) {
    const std::string utf8 = "Stöck Mühle König € „Jass“ Misère";
    // The expected text is split after some escapes because a hex escape takes in every hex digit
    // that follows: in \xF6ck the c would become part of the number.
    const std::string ansi = Utf8ZuAnsi(utf8);
    EXPECT_EQ(ansi,
              "St\xF6"
              "ck M\xFC"
              "hle K\xF6"
              "nig \x80 \x84Jass\x93 Mis\xE8re");
    EXPECT_EQ(AnsiZuUtf8(ansi), utf8);
}

TEST(AnsiText, EveryByteSurvivesARoundTrip) {
    std::string all;
    // Bytes such as 0x81, which have no character in Windows-1252, must survive as well. NUL is
    // left out.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(Utf8ZuAnsi(AnsiZuUtf8(all)), all);
}

TEST(AnsiText, EachMappedByteOf0x80To0x9FHasItsOwnCharacter) {
    // A round trip cannot see two swapped entries; each byte is compared with its character.
    const std::pair<unsigned char, std::string> faelle[] = {
        {0x80, "€"}, {0x82, "‚"}, {0x83, "ƒ"}, {0x84, "„"}, {0x85, "…"}, {0x86, "†"}, {0x87, "‡"},
        {0x88, "ˆ"}, {0x89, "‰"}, {0x8A, "Š"}, {0x8B, "‹"}, {0x8C, "Œ"}, {0x8E, "Ž"}, {0x91, "‘"},
        {0x92, "’"}, {0x93, "“"}, {0x94, "”"}, {0x95, "•"}, {0x96, "–"}, {0x97, "—"}, {0x98, "˜"},
        {0x99, "™"}, {0x9A, "š"}, {0x9B, "›"}, {0x9C, "œ"}, {0x9E, "ž"}, {0x9F, "Ÿ"},
    };
    for (const auto& [byte, utf8] : faelle) {
        const std::string ansi(1, static_cast<char>(byte));
        // The cast prints the byte as a number; an unsigned char would be printed as a character.
        EXPECT_EQ(AnsiZuUtf8(ansi), utf8) << static_cast<int>(byte);
        EXPECT_EQ(Utf8ZuAnsi(utf8), ansi) << static_cast<int>(byte);
    }
}

// A well-formed character that Windows-1252 lacks gives one question mark, however many bytes it
// has. In a broken sequence the rejected bytes count singly, so the three surrogate bytes give
// three, and the sound character after a broken start is kept.
TEST(AnsiText, MissingCharactersAndBrokenSequencesBecomeQuestionMarks) {
    struct Case {
        std::string utf8;
        std::string ansi;
    } cases[] = {
        {"\xE2\x98\x83", "?"},      // snowman: not in Windows-1252
        {"a\xC3", "a?"},            // cut off at the end
        {"\xC3(x", "?(x"},          // bad continuation byte
        {"\xC0\x80", "??"},         // overlong form of NUL
        {"\xED\xA0\x80", "???"},    // surrogate
        {"\xF0\x9F\x82\xA1", "?"},  // playing card, four bytes
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ZuAnsi(c.utf8), c.ansi) << c.utf8;
}

// Bytes would give other numbers: the two euro signs take six bytes in UTF-8 and count as 2.
TEST(AnsiText, LengthCountsWindows1252Characters) {
    EXPECT_EQ(AnsiLaenge("Fünf in Reihe"), 13u);
    EXPECT_EQ(AnsiLaenge(""), 0u);
    EXPECT_EQ(AnsiLaenge("€€"), 2u);
}
