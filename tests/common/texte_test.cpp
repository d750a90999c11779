#include "common/texte.h"

#include <gtest/gtest.h>

using namespace common;

namespace {

TEST(TextPruefsumme, ZaehltJedesZeichenAlsSeinWindows1252Byte) {
    // 'a' (97) << 1 + 'b' (98) << 2
    EXPECT_EQ(TextPruefsumme("ab"), 97 * 2 + 98 * 4);
    EXPECT_EQ(TextPruefsumme("ä"), 0xE4 * 2);
    // "€" is byte 0x80, not "?": a tournament name gives the same deals wherever it is computed.
    EXPECT_EQ(TextPruefsumme("Herbst-Cup €"), 801460);
    EXPECT_NE(TextPruefsumme("Herbst-Cup €"), TextPruefsumme("Herbst-Cup ?"));
    // Position 16 shifts by 0; the sum wraps in 32 bits.
    std::uint32_t erwartet = 0;
    for (int p = 1; p <= 16; ++p) erwartet += 65u << (p % 16);
    EXPECT_EQ(TextPruefsumme(std::string(16, 'A')), static_cast<std::int32_t>(erwartet));
    EXPECT_EQ(TextPruefsumme(std::string(70000, '\xff')), TextPruefsumme(std::string(70000, '\xff')));
}

TEST(Texte, GrossUndKleinNachWindows1252) {
    struct Fall {
        const char* text;
        const char* gross;
        const char* klein;
    };
    for (const Fall& f : {
             Fall{"Jass", "JASS", "jass"}, Fall{"Müller & Söhne", "MÜLLER & SÖHNE", "müller & söhne"},
             Fall{"ÿ š œ ž", "Ÿ Š Œ Ž", "ÿ š œ ž"},
             Fall{"× ÷ ß €", "× ÷ ß €", "× ÷ ß €"},  // no case, and ß has no one-letter capital
             Fall{"ω \xff", "ω \xff", "ω \xff"},     // outside Windows-1252, a broken byte
         }) {
        EXPECT_EQ(GrossText(f.text), f.gross) << f.text;
        EXPECT_EQ(KleinText(f.text), f.klein) << f.text;
    }
    EXPECT_TRUE(GleichOhneGross("Kv001.UPD", "KV001.upd"));
    EXPECT_FALSE(GleichOhneGross("a", "ä"));
}

TEST(Texte, TrimmenZahlenUndOrdner) {
    EXPECT_EQ(Getrimmt(" \t\r\n Schieber \x01"), "Schieber");
    EXPECT_EQ(Getrimmt("   "), "");
    std::int64_t n = 0;
    EXPECT_TRUE(GanzeZahlLesen("+42", n));
    EXPECT_EQ(n, 42);
    EXPECT_TRUE(GanzeZahlLesen("-7", n));
    EXPECT_EQ(n, -7);
    for (const char* falsch : {"", "+", "4 2", "12a", "0x10"})
        EXPECT_FALSE(GanzeZahlLesen(falsch, n)) << falsch;
    EXPECT_EQ(MitTrenner("/home/jass"), "/home/jass/");
    EXPECT_EQ(MitTrenner("/home/jass/"), "/home/jass/");
    // An empty folder must never become the file-system root.
    EXPECT_EQ(MitTrenner(""), "");
}

}  // namespace
