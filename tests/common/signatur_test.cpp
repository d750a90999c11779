/*
 * Checks detached Ed25519 signatures at three levels: content in memory, the decoding of a
 * signature file's text, and a file on disk with its signature beside it. Key pairs are generated
 * at run time, so a test signs its own content before it checks anything. The refusal cases then
 * spoil one input at a time, either content, key or signature, so a failure points to that input.
 */
#include "common/signatur.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <filesystem>

#include "tests/common/signierschluessel.h"
#include "tests/common/tempordner.h"

namespace {

using Schluessel = TSignierSchluessel;

TEST(Signatur, TheRightKeyAcceptsAndAnyChangeRefuses) {
    const Schluessel k, anderer;
    const std::string paket = "Update-32 Inhalt";
    const std::string sig = k.Signieren(paket);
    EXPECT_TRUE(common::SignaturGueltig(paket, sig, k.Hex));
    EXPECT_FALSE(common::SignaturGueltig(paket + "x", sig, k.Hex));
    EXPECT_FALSE(common::SignaturGueltig(paket, sig, anderer.Hex));
    EXPECT_FALSE(common::SignaturGueltig(paket, sig, ""));  // no key in the settings: nothing passes
    // Without its first byte the signature has 63 bytes instead of 64.
    EXPECT_FALSE(common::SignaturGueltig(paket, sig.substr(1), k.Hex));
}

TEST(Signatur, TheSignatureFileIsRawOrHexadecimal) {
    const Schluessel k;
    const std::string sig = k.Signieren("x");
    // Two digits for each of the 64 bytes plus the closing zero that sodium_bin2hex writes: 129
    // characters.
    char hex[2 * crypto_sign_BYTES + 1];
    sodium_bin2hex(hex, sizeof hex, reinterpret_cast<const unsigned char*>(sig.data()), sig.size());
    EXPECT_EQ(common::SignaturBytes(sig), sig);
    EXPECT_EQ(common::SignaturBytes(std::string(hex) + "\r\n"), sig);
    // Neither 64 raw bytes nor hexadecimal digits, such as an error page saved in place of the
    // signature: the result is empty.
    EXPECT_EQ(common::SignaturBytes("<html>404</html>"), "");
}

// A file checked again later: its signature beside it must still sign what it holds now.
TEST(Signatur, AFileIsSignedOnlyByTheSignatureKeptBesideIt) {
    TempOrdner T;
    const Schluessel k;
    const std::string paket = T.Pfad + "kv5107.upd";
    k.SigniertAnlegen(paket, "Update-32 echt");
    EXPECT_TRUE(common::DateiSigniert(paket, k.Hex));
    EXPECT_FALSE(common::DateiSigniert(paket, Schluessel().Hex));
    TempOrdner::Schreiben(paket, "Update-32 getauscht");
    EXPECT_FALSE(common::DateiSigniert(paket, k.Hex));
    // The signed content is put back, so that the refusal below can only come from the removed
    // signature.
    TempOrdner::Schreiben(paket, "Update-32 echt");
    std::filesystem::remove(common::SignaturDatei(paket));
    EXPECT_FALSE(common::DateiSigniert(paket, k.Hex));
    EXPECT_FALSE(common::DateiSigniert(T.Pfad + "fehlt.upd", k.Hex));
}

}  // namespace
