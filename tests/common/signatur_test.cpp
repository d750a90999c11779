#include "common/signatur.h"

#include <gtest/gtest.h>
#include <sodium.h>

namespace {

struct Schluessel {
    unsigned char oeffentlich[crypto_sign_PUBLICKEYBYTES], geheim[crypto_sign_SECRETKEYBYTES];
    std::string hex;
    Schluessel() {
        EXPECT_GE(sodium_init(), 0);
        crypto_sign_keypair(oeffentlich, geheim);
        char h[2 * crypto_sign_PUBLICKEYBYTES + 1];
        sodium_bin2hex(h, sizeof h, oeffentlich, crypto_sign_PUBLICKEYBYTES);
        hex = h;
    }
    std::string Signieren(const std::string& inhalt) const {
        unsigned char sig[crypto_sign_BYTES];
        crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(inhalt.data()),
                             inhalt.size(), geheim);
        return std::string(reinterpret_cast<char*>(sig), crypto_sign_BYTES);
    }
};

TEST(Signatur, TheRightKeyAcceptsAndAnyChangeRefuses) {
    const Schluessel k, anderer;
    const std::string paket = "Update-32 Inhalt";
    const std::string sig = k.Signieren(paket);
    EXPECT_TRUE(common::SignaturGueltig(paket, sig, k.hex));
    EXPECT_FALSE(common::SignaturGueltig(paket + "x", sig, k.hex));
    EXPECT_FALSE(common::SignaturGueltig(paket, sig, anderer.hex));
    EXPECT_FALSE(common::SignaturGueltig(paket, sig, ""));  // no key in the settings: nothing passes
    EXPECT_FALSE(common::SignaturGueltig(paket, sig.substr(1), k.hex));
}

TEST(Signatur, TheSignatureFileIsRawOrHexadecimal) {
    const Schluessel k;
    const std::string sig = k.Signieren("x");
    char hex[2 * crypto_sign_BYTES + 1];
    sodium_bin2hex(hex, sizeof hex, reinterpret_cast<const unsigned char*>(sig.data()), sig.size());
    EXPECT_EQ(common::SignaturBytes(sig), sig);
    EXPECT_EQ(common::SignaturBytes(std::string(hex) + "\r\n"), sig);
    EXPECT_EQ(common::SignaturBytes("<html>404</html>"), "");
}

}  // namespace
