/*
 * Checks detached Ed25519 signatures with libsodium. The file-based checks fetch the signature
 * from beside the file, SignaturBytes brings either spelling to raw bytes, and SignaturGueltig
 * decides with the hex key. A failed read, a malformed signature or a malformed key ends in false
 * like a mismatch.
 */
#include "common/signatur.h"

#include <sodium.h>

#include <vector>

#include "common/dateiersetzen.h"
#include "common/inidatei.h"

#ifndef DUZO_UPDATE_SCHLUESSEL
#define DUZO_UPDATE_SCHLUESSEL ""
#endif

namespace common {

std::string UpdateSchluessel(const TIniDatei& optionen) {
    return optionen.ReadString("Update", "Schluessel", DUZO_UPDATE_SCHLUESSEL);
}

namespace {

bool HexLesen(std::string_view hex, std::vector<unsigned char>& bytes, std::size_t anzahl) {
    if (hex.size() != anzahl * 2) return false;
    bytes.assign(anzahl, 0);
    std::size_t gelesen = 0;
    // No characters to ignore are passed, so a blank or colon between the digits makes the read
    // fail.
    return sodium_hex2bin(bytes.data(), anzahl, hex.data(), hex.size(), nullptr, &gelesen, nullptr) == 0 &&
           gelesen == anzahl;
}

std::string_view Getrimmt(std::string_view t) {
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
    return t;
}

}  // namespace

std::string SignaturBytes(std::string_view inhalt) {
    // The raw form is tested before trimming, because a binary signature may begin or end with a
    // byte that counts as blank.
    if (inhalt.size() == crypto_sign_BYTES) return std::string(inhalt);
    std::vector<unsigned char> bytes;
    if (!HexLesen(Getrimmt(inhalt), bytes, crypto_sign_BYTES)) return {};
    return std::string(bytes.begin(), bytes.end());
}

bool SignaturGueltig(std::string_view inhalt, std::string_view signatur, std::string_view schluesselHex) {
    // sodium_init returns 1 when already initialised, so only a negative result is a failure. The
    // verify call takes no signature length, hence the size check first.
    if (sodium_init() < 0 || signatur.size() != crypto_sign_BYTES) return false;
    std::vector<unsigned char> schluessel;
    if (!HexLesen(Getrimmt(schluesselHex), schluessel, crypto_sign_PUBLICKEYBYTES)) return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signatur.data()),
                                       reinterpret_cast<const unsigned char*>(inhalt.data()), inhalt.size(),
                                       schluessel.data()) == 0;
}

std::filesystem::path SignaturDatei(const std::filesystem::path& datei) {
    std::filesystem::path sig = datei;
    // Appends to the whole name: "setup.exe" becomes "setup.exe.sig", keeping its own extension.
    sig += ".sig";
    return sig;
}

bool DateiSigniert(const std::filesystem::path& datei, std::string_view schluesselHex) {
    const auto inhalt = DateiLesen(datei);
    return inhalt && InhaltSigniert(*inhalt, datei, schluesselHex);
}

bool InhaltSigniert(std::string_view inhalt, const std::filesystem::path& datei,
                    std::string_view schluesselHex) {
    const auto signatur = DateiLesen(SignaturDatei(datei));
    return signatur && SignaturGueltig(inhalt, SignaturBytes(*signatur), schluesselHex);
}

}  // namespace common
