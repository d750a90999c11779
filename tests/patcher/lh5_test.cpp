/*
 * Checks the checksum and -lh5- decoding routines against known values, byte-wise recomputation
 * and liblhasa as a second decoder. Text and Binaer supply the data, with fixed seeds that give
 * the same bytes in each run; it is packed by the lha archiver or by Lh5Flach and decoded from
 * memory through Entpacken or from a file through Lh5Decode. Short and malformed streams have to
 * end in ELh5Fehler; after random damage, either outcome is accepted.
 */
#include <gtest/gtest.h>

#include <random>

#include "patcher/acrc32.h"
#include "patcher/lh5unit.h"
#include "tests/patcher/paketbau.h"

using namespace patcher;

namespace {

Bytes Entpacken(const Bytes& strom, std::size_t groesse) {
    Bytes aus(groesse);
    Lh5SpeicherQuelle q(strom.data(), strom.size());
    Lh5Entpacken(q, aus.data(), groesse);
    return aus;
}

Bytes Text(std::size_t groesse) {
    static const char* woerter[] = {"Schieber ", "Trumpf ", "Stich ", "   ",
                                    "Weis\r\n",  "Bock ",   "Nell ",  "Under "};
    // Starting from the same seed makes a shorter text a prefix of a longer one: Text(100) equals
    // the first 100 bytes of Text(5000).
    std::mt19937 zufall(7);
    Bytes b;
    while (b.size() < groesse) {
        const std::string w = woerter[zufall() % 8];
        b.insert(b.end(), w.begin(), w.end());
    }
    b.resize(groesse);
    return b;
}

// Binary with structure: records of counters and small noise, as program files look.
Bytes Binaer(std::size_t groesse) {
    std::mt19937 zufall(11);
    Bytes b(groesse);
    for (std::size_t i = 0; i < groesse; ++i) {
        const unsigned r = zufall();
        // Records of 64 bytes: the first 40 hold the record number modulo 256, the other 24 are
        // zero except for about one in five. Byte 130 is at place 2 of record 2 and so holds 2.
        b[i] = (i % 64 < 40) ? static_cast<unsigned char>(i / 64)
                             : (r % 5 == 0 ? static_cast<unsigned char>(r >> 8) : 0);
    }
    return b;
}

}  // namespace

TEST(Crc32, StandardValuesAndRunningUpdate) {
    const std::string s = "123456789";
    EXPECT_EQ(CRC32(s.data(), s.size()), 0xCBF43926u);
    EXPECT_EQ(CRC32(nullptr, 0), 0u);
    std::uint32_t laufend = 0xFFFFFFFFu;
    // UpdateCRC32 works on the raw register: the caller supplies the starting all-ones and inverts
    // the end value, which CRC32 does by itself.
    for (char c : s) laufend = UpdateCRC32(&c, 1, laufend);
    EXPECT_EQ(laufend ^ 0xFFFFFFFFu, 0xCBF43926u);
    EXPECT_EQ(UpdateCRC32(s.data(), 0, 0x1234u), 0x1234u);
    // The eight-byte steps agree with byte steps at every length and alignment.
    const Bytes b = Binaer(5000);
    for (std::size_t start : {0u, 1u, 3u, 7u})
        for (std::size_t n : {0u, 1u, 7u, 8u, 9u, 63u, 64u, 65u, 79u, 80u, 127u, 128u, 500u, 4096u, 4993u}) {
            std::uint32_t einzeln = 0xFFFFFFFFu;
            for (std::size_t i = 0; i < n; ++i) einzeln = UpdateCRC32(&b[start + i], 1, einzeln);
            EXPECT_EQ(UpdateCRC32(&b[start], n, 0xFFFFFFFFu), einzeln) << start << " " << n;
        }
}

TEST(Crc32, StreamCrcRestoresPositionAndSignatureReadsSize) {
    TempOrdner t;
    const Bytes inhalt = Binaer(200000);
    DateiSchreiben(t.pfad / "f.bin", inhalt);
    std::FILE* f = std::fopen((t.pfad / "f.bin").c_str(), "rb");
    ASSERT_TRUE(f);
    std::fseek(f, 100, SEEK_SET);
    EXPECT_EQ(StreamCRC32(f), CRC32(inhalt.data() + 100, inhalt.size() - 100));
    EXPECT_EQ(std::ftell(f), 100);
    std::fclose(f);
    std::uint32_t datum = 0;
    ASSERT_TRUE(DateiDatumSetzen((t.pfad / "f.bin").string(), TESTDATUM));
    EXPECT_EQ(FileSignature((t.pfad / "f.bin").string(), &datum), SignaturVon(inhalt));
    EXPECT_EQ(datum, TESTDATUM);
    EXPECT_THROW(FileSignature((t.pfad / "fehlt").string()), std::runtime_error);
}

// The decoder reads what the lha archiver writes, byte for byte like liblhasa.
TEST(Lh5, DecodesLhaStreamsLikeLiblhasa) {
    TempOrdner t;
    struct Fall {
        const char* name;
        Bytes daten;
    };
    Bytes blanksFirst(3000, ' ');
    Anhaengen(blanksFirst, Text(5000));
    const std::vector<Fall> faelle = {
        {"text", Text(20000)},
        {"binary", Binaer(70000)},
        {"leading blanks", blanksFirst},
        {"one repeated byte", Bytes(100000, 'x')},
        {"multi-megabyte text", Text(3 << 20)},
        {"multi-megabyte binary", Binaer(2 << 20)},
    };
    for (const auto& f : faelle) {
        const Bytes strom = Lh5MitLha(f.daten, t.pfad);
        ASSERT_FALSE(strom.empty()) << f.name << ": lha stored instead of compressing";
        EXPECT_EQ(Entpacken(strom, f.daten.size()), f.daten) << f.name;
        EXPECT_EQ(LhasaEntpacken(strom, f.daten.size()), f.daten) << f.name;
    }
}

TEST(Lh5, EmptyAndFlatStreams) {
    EXPECT_TRUE(Entpacken({}, 0).empty());
    EXPECT_TRUE(LhasaEntpacken({}, 0).empty());
    // Several blocks of a flat code, also checked against the reference.
    const Bytes daten = Binaer(200000);
    // A block holds at most 65535 bytes, so 200000 bytes make four: three full ones and one of
    // 3395.
    const Bytes strom = Lh5Flach(daten);
    EXPECT_EQ(Entpacken(strom, daten.size()), daten);
    EXPECT_EQ(LhasaEntpacken(strom, daten.size()), daten);
}

TEST(Lh5, StopsAtTheUnpackedSizeAndRefusesAStreamThatEndsBeforeIt) {
    TempOrdner t;
    const Bytes daten = Text(5000);
    // 43 bits of block header and 40000 bits of literals, filled up with 5 zero bits: too few for
    // another 16-bit block size, so a 5001st byte cannot be decoded.
    const Bytes strom = Lh5Flach(daten);
    EXPECT_EQ(Entpacken(strom, 1234), Bytes(daten.begin(), daten.begin() + 1234));
    const Bytes lha = Lh5MitLha(Text(200000), t.pfad);
    ASSERT_FALSE(lha.empty());
    // Cut anywhere, or no stream at all: the bytes behind the end are not made up as zeros.
    for (const Bytes& kurz : {Bytes(strom.begin(), strom.begin() + 100), Bytes(lha.begin(), lha.end() - 1),
                              Bytes(lha.begin(), lha.begin() + static_cast<long>(lha.size() / 2)), Bytes{}}) {
        // The length tells which stream was cut: 100 or 0 bytes go with the 5000-byte text, the
        // two longer cuts with the 200000-byte one.
        EXPECT_THROW(Entpacken(kurz, kurz.size() < 200 ? 5000 : 200000), ELh5Fehler) << kurz.size();
    }
    // A size larger than the stream holds.
    EXPECT_THROW(Entpacken(strom, 5001), ELh5Fehler);
}

TEST(Lh5, ReferenceBeforeTheStartReadsTheBlankFilledWindow) {
    // One block of three symbols, all a copy of length 3 from offset 0: before any output.
    const Bytes strom = {0x00, 0x01, 0x00, 0x00, 0x10, 0x00, 0x00};
    // The first 16 bits announce one symbol. The literal and position tables each hold a single
    // symbol that costs no bits: 256, a copy of length 3, and position 0, the byte just before.
    // That one copy yields the three blanks.
    EXPECT_EQ(Entpacken(strom, 3), Bytes(3, ' '));
    EXPECT_EQ(LhasaEntpacken(strom, 3), Bytes(3, ' '));
}

TEST(Lh5, BadTableIsRefused) {
    // 256 codes of 9 bits take up only half of the 512 possible ones, so the table is incomplete.
    const Bytes strom = Lh5Flach(Text(100), 9);
    EXPECT_THROW(Entpacken(strom, 100), ELh5Fehler);
    // A code-length run that overruns its table.
    Bytes kaputt = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_THROW(Entpacken(kaputt, 100), ELh5Fehler);
}

TEST(Lh5, DecodeReadsSizeAndCapsItBeforeAllocating) {
    TempOrdner t;
    const Bytes daten = Text(3000);
    Bytes datei;
    Le32(datei, static_cast<std::uint32_t>(daten.size()));
    Anhaengen(datei, Lh5Flach(daten));
    DateiSchreiben(t.pfad / "p", datei);
    std::FILE* f = std::fopen((t.pfad / "p").c_str(), "rb");
    std::vector<unsigned char> aus;
    Lh5Decode(f, aus, 1 << 20);
    EXPECT_EQ(aus, daten);
    // The rewind is needed because Lh5Decode reads the size from the current position. The file
    // announces 3000 bytes, one more than the next limit.
    std::fseek(f, 0, SEEK_SET);
    EXPECT_THROW(Lh5Decode(f, aus, 2999), ELh5Fehler);
    std::fclose(f);
}

// The output grows in pieces as the stream delivers it; matches run across the pieces' borders.
TEST(Lh5, DecodeGrowsWithTheStreamAndRefusesOneThatEndsEarly) {
    TempOrdner t;
    const Bytes daten = Text(5 << 20);
    const Bytes strom = Lh5MitLha(daten, t.pfad);
    ASSERT_FALSE(strom.empty());
    const auto decode = [&](std::uint32_t groesse, const Bytes& s) {
        Bytes datei;
        Le32(datei, groesse);
        Anhaengen(datei, s);
        DateiSchreiben(t.pfad / "p", datei);
        std::FILE* f = std::fopen((t.pfad / "p").c_str(), "rb");
        std::vector<unsigned char> aus;
        try {
            Lh5Decode(f, aus, 256u << 20);
        } catch (...) {
            std::fclose(f);
            throw;
        }
        std::fclose(f);
        return aus;
    };
    EXPECT_EQ(decode(static_cast<std::uint32_t>(daten.size()), strom), daten);
    // The announced size equals the limit instead of passing it, so it is the early end of the
    // stream that has to be refused, here with no stream byte at all.
    EXPECT_THROW(decode(256u << 20, {}), ELh5Fehler);
    EXPECT_THROW(decode(256u << 20, strom), ELh5Fehler);
}

// Damaged streams decode to something or are refused; nothing is read or written out of bounds.
TEST(Lh5, DamagedStreamsStayInsideTheirBuffers) {
    TempOrdner t;
    const Bytes gut = Lh5MitLha(Text(60000), t.pfad);
    ASSERT_FALSE(gut.empty());
    std::mt19937 zufall(99);
    for (int versuch = 0; versuch < 300; ++versuch) {
        Bytes strom = gut;
        // A third of the attempts are pure noise of 0 to 3999 bytes; the others keep the length
        // and alter the good stream in one to eight steps at random places.
        if (versuch % 3 == 0) {
            strom.resize(zufall() % 4000);
            for (auto& b : strom) b = static_cast<unsigned char>(zufall());
        } else {
            for (int k = 0; k < 1 + versuch % 8; ++k)
                strom[zufall() % strom.size()] ^= static_cast<unsigned char>(1 + zufall() % 255);
        }
        try {
            // The result is not compared. An exception of another type than ELh5Fehler would still
            // fail the test.
            Entpacken(strom, 60000);
        } catch (const ELh5Fehler&) {
        }
    }
}
