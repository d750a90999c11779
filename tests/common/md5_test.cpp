/*
 * Checks TMD5 and its helpers for texts and files against published digests, against each other
 * and against the md5sum command, which has to be installed for the file test. Results are
 * upper-case hex digits.
 */
#include "common/md5.h"

#include "tests/common/tempordner.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <memory>

using namespace common;

namespace {

TEST(Md5, TestSuiteOfRfc1321InUpperCase) {
    // 120 letters are 64 + 56, which meets the same padding edge after a full block.
    const std::pair<std::string, std::string> faelle[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
        // 56 bytes modulo 64: the length no longer fits behind the padding, a second block follows.
        {std::string(56, 'a'), "3B0C8AC703F828B04C6C197006D17218"},
        {std::string(120, 'a'), "5F61C0CCAD4CAC44C75FF505E1F1E537"},
    };
    for (const auto& [text, digest] : faelle) EXPECT_EQ(MD5VonText(text), digest) << text;
}

TEST(Md5, TextIsHashedAsItsWindows1252Bytes) {
    TMD5 ansi;
    ansi.Update("\xE4\x80", 2);  // "ä€" in Windows-1252
    EXPECT_EQ(MD5VonText("ä€"), ansi.HexDigest());
}

TEST(Md5, PiecesAndIntermediateDigestsGiveTheSameResult) {
    std::string daten;
    // The cast keeps the low byte; as 7 is odd, 256 steps run through every byte value, zero
    // included.
    for (int i = 0; i < 1000; ++i) daten += static_cast<char>(i * 7);
    TMD5 ganz;
    ganz.Update(daten.data(), daten.size());
    // 55 bytes are the most that fit one block with padding: 55 + 1 + 8 = 64. The other cuts lie
    // just past that and around the block border.
    for (std::size_t schnitt : {1u, 55u, 56u, 63u, 64u, 65u, 500u}) {
        TMD5 teile;
        teile.Update(daten.data(), schnitt);
        teile.HexDigest();  // finishing a digest leaves the running state as it was
        teile.Update(daten.data() + schnitt, daten.size() - schnitt);
        EXPECT_EQ(teile.HexDigest(), ganz.HexDigest()) << schnitt;
    }
}

TEST(Md5, FilesAgreeWithMd5sum) {
    TempOrdner t;
    for (std::size_t groesse : {0u, 8191u, 8192u, 8193u, 100000u}) {
        std::string inhalt(groesse, '\0');
        for (std::size_t i = 0; i < groesse; ++i) inhalt[i] = static_cast<char>((i * 131) ^ (i >> 7));
        const std::string datei = t.Pfad + "f" + std::to_string(groesse) + ".bin";
        TempOrdner::Schreiben(datei, inhalt);
        // The unique_ptr closes the pipe also when an ASSERT leaves the test early.
        std::unique_ptr<FILE, int (*)(FILE*)> p(popen(("md5sum " + datei).c_str(), "r"), pclose);
        ASSERT_TRUE(p);
        // 32 digits and the closing zero. md5sum prints the digest first and in lower case, hence
        // toupper below.
        char erwartet[33] = {};
        ASSERT_EQ(std::fread(erwartet, 1, 32, p.get()), 32u);
        std::string e(erwartet);
        for (char& c : e) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(MD5VonDatei(datei), e) << groesse;
    }
}

TEST(Md5, MissingFileRaisesTheOpenError) {
    try {
        MD5VonDatei("/nicht/da.txt");
        FAIL();
    } catch (const TDateiOeffnenFehler& e) {
        EXPECT_STREQ(e.what(), "Datei /nicht/da.txt kann nicht geöffnet werden");
    }
}

}  // namespace
