// Messages and packets of the table link byte for byte.

#include <gtest/gtest.h>

#include "common/md5.h"
#include "duzo/network/tischpaket.h"

namespace duzo::network {
namespace {

// Makes binary checks readable when a comparison fails. The bytes are taken as unsigned char
// because a negative char would index outside the digits.
std::string Hex(std::string_view b) {
    static const char* z = "0123456789abcdef";
    std::string s;
    for (unsigned char c : b) {
        s += z[c >> 4];
        s += z[c & 15];
    }
    return s;
}

// The check as the rule reads: the MD5 as 32 upper-case hex digits, each pair read first digit
// low, second digit high.
std::string PruefungVon(std::string_view text) {
    // Worked out apart from the code under test. The pair "1F" becomes 1 + 16 * 15 = 0xF1. The
    // digits must be upper case, as a lower-case letter is not found and would spoil the byte.
    common::TMD5 md5;
    md5.Update(text.data(), text.size());
    const std::string hex = md5.HexDigest();
    std::string aus;
    for (int i = 0; i < 16; ++i) {
        auto pos = [](char c) { return static_cast<int>(std::string_view("0123456789ABCDEF").find(c)); };
        aus += static_cast<char>(pos(hex[2 * i]) + 16 * pos(hex[2 * i + 1]));
    }
    return aus;
}

TEST(TischPaket, PacketsByteForByte) {
    struct Fall {
        std::uint8_t M, V, A;
        std::string ARG;
        std::uint32_t Nummer;
        std::string PruefText;  // what the message check covers
    };
    // The length is given because the first byte is zero and would otherwise end the string.
    const std::string binaer("\x00\xff\x01", 3);
    // The check text is M, V and A in decimal followed by the payload: 20, 2, 0 and "x" give
    // "2020x". The packet number is not in it. The last case has the longest payload allowed.
    const Fall faelle[] = {
        {20, 2, 0, "x", 7, "2020x"},
        {65, 1, 3, "", 0, "6513"},
        {185, 4, 0, "PCK" + binaer, 0x01020304, "18540PCK" + binaer},
        {1, 3, 1, std::string(999, 'a'), 1, "131" + std::string(999, 'a')},
        {255, 1, 2, std::string(MaxArgLaenge, 'z'), 65535, "25512" + std::string(MaxArgLaenge, 'z')},
    };
    for (const Fall& f : faelle) {
        // MeldungBauen takes V before M, the reverse of the table's columns. The check is still
        // empty here, so A can be set afterwards and is covered once the packet is built.
        NEWmeldtype m = MeldungBauen(f.V, f.M, f.ARG);
        m.A = f.A;
        EXPECT_EQ(m.L, static_cast<std::int32_t>(f.ARG.size()));
        EXPECT_TRUE(m.MD5.empty());
        const std::string p = PaketBauen(m, f.Nummer);
        // N counts 9 header bytes, 4 of length, 3 for M, V and A, the payload and the 16-byte
        // message check. The packet check adds 16 more: "x" gives N = 33 and 49 bytes in all.
        const std::size_t N = f.ARG.size() + 32;
        ASSERT_EQ(p.size(), N + 16) << int(f.M);
        EXPECT_EQ(p[0], 2);
        EXPECT_EQ(Wort16(p, 1), N);
        // The length is sent twice, the second time XORed with a constant, so the two can be
        // compared.
        EXPECT_EQ(Wort16(p, 3), N ^ LaengenSchluessel);
        EXPECT_EQ(Wort32(p, 5), f.Nummer);
        EXPECT_EQ(Wort32(p, 9), f.ARG.size());
        EXPECT_EQ(static_cast<std::uint8_t>(p[13]), f.M);
        EXPECT_EQ(static_cast<std::uint8_t>(p[14]), f.V);
        EXPECT_EQ(static_cast<std::uint8_t>(p[15]), f.A);
        EXPECT_EQ(p.substr(16, f.ARG.size()), f.ARG);
        EXPECT_EQ(Hex(p.substr(16 + f.ARG.size(), 16)), Hex(PruefungVon(f.PruefText)));
        // The packet check covers everything before it, header and message check included.
        EXPECT_EQ(Hex(p.substr(N)), Hex(PruefungVon(std::string_view(p).substr(0, N))));
        const auto g = MeldungDecodieren(std::string_view(p).substr(9, N - 9));
        ASSERT_TRUE(g.Ok);
        EXPECT_EQ(g.Benutzt, f.ARG.size() + 23);
        EXPECT_EQ(g.Meldung.ARG, f.ARG);
        EXPECT_EQ(g.Meldung.A, f.A);
    }
    // An empty payload: 23 bytes serialised, N = 32.
    EXPECT_EQ(MeldungCodieren(MeldungBauen(1, 2, "")).size(), 23u);
    // One byte above the limit is refused with an exception, not cut.
    EXPECT_THROW(PaketBauen(MeldungBauen(1, 2, std::string(MaxArgLaenge + 1, 'a')), 1), std::length_error);
}

TEST(TischPaket, DecodingTellsShortFromDamaged) {
    NEWmeldtype m = MeldungBauen(2, 20, "Karte");
    const std::string s = MeldungCodieren(m);
    EXPECT_TRUE(MeldungDecodieren(s + "rest").Ok);
    EXPECT_EQ(MeldungDecodieren(s + "rest").Benutzt, s.size());
    // The whole message has 23 + 5 = 28 bytes. 22 is one short of the smallest message, 27 one
    // short of this one; both mean waiting for more, not damage.
    for (std::size_t laenge : {0u, 22u, 27u}) {
        const auto g = MeldungDecodieren(std::string_view(s).substr(0, laenge));
        EXPECT_FALSE(g.Ok);
        EXPECT_FALSE(g.PruefFehler) << laenge;
    }
    // Every byte of code, sender, addressee, payload and check counts.
    for (std::size_t i = 4; i < s.size(); ++i) {
        // The loop begins at 4 because the bytes before it hold the length, which decides how many
        // bytes are expected.
        std::string d = s;
        d[i] = static_cast<char>(d[i] ^ 0x10);
        const auto g = MeldungDecodieren(d);
        EXPECT_FALSE(g.Ok) << i;
        EXPECT_TRUE(g.PruefFehler) << i;
    }
    // A length no message can have is damage, not a wait for more.
    std::string lang = s;
    // The length is stored low byte first, so this turns 5 into 65536 + 5 = 65541.
    lang[2] = 1;
    EXPECT_TRUE(MeldungDecodieren(lang).PruefFehler);
    // The header and number are the packet check's, not the message's.
    std::string p = PaketBauen(m, 5), q = PaketBauen(m, 6);
    EXPECT_NE(p.substr(p.size() - 16), q.substr(q.size() - 16));
    // The message bytes, their check included, do not depend on the packet number.
    EXPECT_EQ(p.substr(9, s.size()), q.substr(9, s.size()));
}

TEST(TischPaket, SmallConversions) {
    EXPECT_EQ(VierBytesZuZahl(std::string("\x01\x00\x00\x00", 4)), 1u);
    // Anything but exactly four bytes gives 0, which therefore cannot be told from a real zero.
    EXPECT_EQ(VierBytesZuZahl(std::string("\x01\x00\x00", 3)), 0u);
    EXPECT_EQ(VierBytesZuZahl(std::string("\x01\x00\x00\x00\x00", 5)), 0u);
    EXPECT_EQ(VierBytesZuZahl(ZahlZuVierBytes(0xDEADBEEF)), 0xDEADBEEFu);
    // Short input is filled with zeros on the left to 32 digits.
    EXPECT_EQ(HexZuBytes("1F"), HexZuBytes("000000000000000000000000000000"
                                           "1F"));
    EXPECT_EQ(static_cast<unsigned char>(HexZuBytes("1F")[15]), 0xF1);
    // 40 digits still give 16 bytes; the surplus is dropped.
    EXPECT_EQ(HexZuBytes(std::string(40, 'F')), std::string(16, '\xff'));
    NEWmeldtype a = MeldungBauen(1, 20, "x"), b = a;
    EXPECT_TRUE(MeldungenGleich(a, b));
    // The addressee alone makes two messages differ.
    b.A = 2;
    EXPECT_FALSE(MeldungenGleich(a, b));
}

}  // namespace
}  // namespace duzo::network
