// The publisher's side for the tests: a fresh Ed25519 key pair, the public key as the settings
// hold it, and detached signatures of contents and files.
#pragma once

#include <sodium.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/signatur.h"

struct TSignierSchluessel {
    unsigned char Oeffentlich[crypto_sign_PUBLICKEYBYTES], Geheim[crypto_sign_SECRETKEYBYTES];
    std::string Hex;  // the public key, 64 hexadecimal digits
    TSignierSchluessel() {
        if (sodium_init() < 0) throw std::runtime_error("libsodium");
        crypto_sign_keypair(Oeffentlich, Geheim);
        char h[2 * crypto_sign_PUBLICKEYBYTES + 1];
        sodium_bin2hex(h, sizeof h, Oeffentlich, crypto_sign_PUBLICKEYBYTES);
        Hex = h;
    }
    // The 64 bytes that sign the content.
    std::string Signieren(const std::string& inhalt) const {
        unsigned char sig[crypto_sign_BYTES];
        crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(inhalt.data()),
                             inhalt.size(), Geheim);
        return std::string(reinterpret_cast<char*>(sig), crypto_sign_BYTES);
    }
    // Writes the file and its signature beside it, as a checked download leaves them.
    void SigniertAnlegen(const std::filesystem::path& datei, const std::string& inhalt) const {
        std::ofstream(datei, std::ios::binary) << inhalt;
        std::ofstream(common::SignaturDatei(datei), std::ios::binary) << Signieren(inhalt);
    }
};
