/*
 * Checks ApplyDiff, which builds a new file from an old one and a patch made of copy blocks,
 * literal blocks and an end block. The tests assemble patches with PatchBauer, run them on real
 * temporary files through one helper and compare the output, the error and the progress reports.
 * Besides good patches they cover one patch for each kind of refusal and a series of randomly
 * damaged ones.
 */
#include <gtest/gtest.h>

#include <random>

#include "patcher/adiff.h"
#include "tests/patcher/paketbau.h"

using namespace patcher;

namespace {

// neu is filled after a failure too, so tests can see what was written before it.
struct Ergebnis {
    Bytes neu;
    bool fehler = false;
    std::vector<std::pair<std::int64_t, std::int64_t>> fortschritt;
};

// Any EDiffError must carry exactly the text "CRC Error", whatever the reason; other exceptions
// are not caught and fail the test.
Ergebnis Anwenden(const Bytes& alt, const Bytes& patch, bool mitFortschritt = false) {
    TempOrdner t;
    DateiSchreiben(t.pfad / "alt", alt);
    std::FILE* a = std::fopen((t.pfad / "alt").c_str(), "rb");
    std::FILE* n = std::fopen((t.pfad / "neu").c_str(), "wb");
    Ergebnis e;
    TDiffProgress p;
    // Without this p stays empty, so most tests also show that ApplyDiff works with no progress
    // callback.
    if (mitFortschritt) p = [&e](std::int64_t w, std::int64_t d) { e.fortschritt.emplace_back(w, d); };
    try {
        ApplyDiff(patch.data(), patch.size(), a, n, p);
    } catch (const EDiffError& x) {
        EXPECT_STREQ(x.what(), "CRC Error");
        e.fehler = true;
    }
    // Both files are closed before the result is read, otherwise bytes could still sit in the
    // buffer of n.
    std::fclose(a);
    std::fclose(n);
    e.neu = DateiLesen(t.pfad / "neu");
    return e;
}

}  // namespace

TEST(BlockPatch, BuildsNewContentFromCopiesAndLiterals) {
    const Bytes alt = BytesVon("HelloWorld-tail");
    {  // only the end block: an empty file
        const Ergebnis e = Anwenden(alt, PatchBauer().Ende().b);
        EXPECT_FALSE(e.fehler);
        EXPECT_TRUE(e.neu.empty());
    }
    {  // a copy block with no old bytes and no commands writes nothing
        const Ergebnis e = Anwenden(alt, PatchBauer().Kopie({}, {}, {}, {}).Ende().b);
        EXPECT_FALSE(e.fehler);
        EXPECT_TRUE(e.neu.empty());
    }
    {  // five old bytes, then three literal bytes closed by a command of count 0
        // A command is count, old position, new position, both counted from 1. {5,1,1} copies
        // "Hello" to 1 to 5; {0,1,9} copies nothing, but its target 9 makes positions 6 to 8 come
        // from the literals.
        const Bytes fenster = BytesVon("Hello");
        const Ergebnis e =
            Anwenden(alt, PatchBauer()
                              .Kopie(fenster, BytesVon("abc"), {{5, 1, 1}, {0, 1, 9}}, BytesVon("Helloabc"))
                              .Ende()
                              .b);
        EXPECT_FALSE(e.fehler);
        EXPECT_EQ(e.neu, BytesVon("Helloabc"));
    }
    {  // several blocks over consecutive windows, literal runs that drop old bytes, copies out of order
        // In the first block {2,4,2} puts "lo" at 2 and leaves position 1 for "<"; {3,1,5} puts
        // "Hel" at 5 and leaves 4 for ">". The literal block then drops "World" and writes "!!",
        // and the last one copies "tail" from position 2 of "-tail".
        const Bytes patch =
            PatchBauer()
                .Kopie(BytesVon("Hello"), BytesVon("<>"), {{2, 4, 2}, {3, 1, 5}}, BytesVon("<lo>Hel"))
                .Literal(5, BytesVon("!!"))
                .Kopie(BytesVon("-tail"), {}, {{4, 2, 1}}, BytesVon("tail"))
                .Ende()
                .b;
        const Ergebnis e = Anwenden(alt, patch);
        EXPECT_FALSE(e.fehler);
        EXPECT_EQ(e.neu, BytesVon("<lo>Hel!!tail"));
    }
}

TEST(BlockPatch, RefusesBadPatchesWithCrcError) {
    const Bytes alt = BytesVon("HelloWorld");
    // A good block without an end block: it serves as the cut-off patch and as the start of the
    // one with the wrong literal CRC.
    const Bytes gut = PatchBauer().Literal(0, BytesVon("first")).b;
    struct Fall {
        const char* name;
        Bytes patch;
    };
    Bytes falscheLiteralCrc = gut;
    PatchBauer().Literal(0, BytesVon("second"), 12345).Ende().b.swap(falscheLiteralCrc);
    falscheLiteralCrc.insert(falscheLiteralCrc.begin(), gut.begin(), gut.end());
    Bytes falscheNeuCrc = PatchBauer().Kopie(BytesVon("Hello"), {}, {{5, 1, 1}}, BytesVon("Hellx")).Ende().b;
    Bytes falscheAltCrc = PatchBauer().Kopie(BytesVon("Hellx"), {}, {{5, 1, 1}}, BytesVon("Hello")).Ende().b;
    Bytes unbekannterTyp = PatchBauer().Ende().b;
    // Byte 4 is the block type, right after the four-byte field at the start.
    unbekannterTyp[4] = 2;
    Bytes abgeschnitten = gut;
    Bytes zuLang;
    // Written field by field, with a length one above DIFF_PUFFER and no data behind it.
    Le32(zuLang, 0);
    zuLang.push_back(0);
    Le32(zuLang, DIFF_PUFFER + 1);
    Le32(zuLang, 0);
    // The commands miss by little: {3,2,1} needs old positions 2 to 4 of a window of 3, {0,1,3}
    // needs two literals where the pool has one, {1,1,2} aims at 2 when 1 to 3 are already
    // written, and Literal(11) drops more than the ten old bytes.
    const std::vector<Fall> faelle = {
        {"literal CRC", falscheLiteralCrc},
        {"new CRC", falscheNeuCrc},
        {"old CRC", falscheAltCrc},
        {"unknown type", unbekannterTyp},
        {"no end block", abgeschnitten},
        {"copy outside the old window",
         PatchBauer().Kopie(BytesVon("Hel"), {}, {{3, 2, 1}}, BytesVon("elX")).Ende().b},
        {"old position 0", PatchBauer().Kopie(BytesVon("Hel"), {}, {{2, 0, 1}}, BytesVon("He")).Ende().b},
        {"literals beyond the pool",
         PatchBauer().Kopie(BytesVon("Hel"), BytesVon("a"), {{0, 1, 3}}, BytesVon("ab")).Ende().b},
        {"target behind the output",
         PatchBauer().Kopie(BytesVon("Hel"), {}, {{3, 1, 1}, {1, 1, 2}}, BytesVon("HelH")).Ende().b},
        {"length above 2 MiB", zuLang},
        {"old file too short", PatchBauer().Literal(11, BytesVon("x")).Ende().b},
    };
    for (const auto& f : faelle) EXPECT_TRUE(Anwenden(alt, f.patch).fehler) << f.name;
    // Blocks before the failing one are already written.
    EXPECT_EQ(Anwenden(alt, falscheLiteralCrc).neu, BytesVon("first"));
}

TEST(BlockPatch, ProgressCarriesCommandNumbersOrFilePosition) {
    // n commands that each copy the first old byte to the next new position.
    const auto befehle = [](int n) {
        std::vector<Kopierbefehl> k;
        for (int i = 0; i < n; ++i) k.push_back({1, 1, static_cast<std::uint32_t>(i + 1)});
        return k;
    };
    Bytes block(33, 'A');
    // 4194304 is exactly 4 MiB. There the middle report counts commands, 16 of 33; with two bytes
    // more it gives the position in the old file, 1 after the one-byte window.
    for (std::size_t groesse : {4194304u, 4194306u}) {
        Bytes alt(groesse, 'A');
        const Ergebnis e =
            Anwenden(alt, PatchBauer().Kopie(Bytes(1, 'A'), {}, befehle(33), block).Ende().b, true);
        EXPECT_FALSE(e.fehler);
        EXPECT_EQ(e.neu, block);
        ASSERT_EQ(e.fortschritt.size(), 3u);
        if (groesse == 4194304u) {
            EXPECT_EQ(e.fortschritt[1], std::make_pair(std::int64_t(16), std::int64_t(33)));
        } else {
            EXPECT_EQ(e.fortschritt[1], std::make_pair(std::int64_t(1), std::int64_t(groesse)));
        }
    }
}

TEST(BlockPatch, DamagedPatchesStayInsideTheirBuffers) {
    const Bytes alt = BytesVon("0123456789abcdefghijklmnopqrstuvwxyz");
    // {10,5,1} gives "456789abcd", the target 13 pulls "xy" into 11 and 12, and "0123" follows. It
    // must succeed undamaged first, or the runs below would prove nothing.
    const Bytes gut = PatchBauer()
                          .Kopie(Bytes(alt.begin(), alt.begin() + 20), BytesVon("xy"),
                                 {{10, 5, 1}, {4, 1, 13}}, BytesVon("456789abcdxy0123"))
                          .Literal(10, BytesVon("tail"))
                          .Ende()
                          .b;
    ASSERT_FALSE(Anwenden(alt, gut).fehler);
    // The fixed seed gives the same damage on every run, so a failure can be repeated.
    std::mt19937 zufall(17);
    for (int versuch = 0; versuch < 80; ++versuch) {
        Bytes patch = gut;
        for (int k = 0; k < 1 + versuch % 4; ++k)
            patch[zufall() % patch.size()] = static_cast<unsigned char>(zufall());
        // One to four bytes were overwritten, perhaps with their old value, so success and "CRC
        // Error" are both accepted.
        Anwenden(alt, patch);
    }
}
