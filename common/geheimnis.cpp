/*
 * Protects short texts with libsodium, using one random key that is kept in a file.
 * GeheimnisVersiegeln encrypts a text so that GeheimnisOeffnen can return it, while
 * GeheimnisPruefwert makes a one-way value that GeheimnisPruefwertPasst can only compare. The four
 * functions first pass Bereit and then fetch the key through Schluessel; only the two that produce
 * values let it create the file. Results are hex text behind a mark, and failures come back as an
 * empty string or false, not as an exception raised here.
 */
#include "common/geheimnis.h"

#include <sodium.h>

#include <vector>

#include "common/dateiersetzen.h"

namespace common {

namespace {

constexpr const char* kMarke = "S1:";

bool Bereit() {
    // The static local runs sodium_init once, on the first call. It returns 1 when the library was
    // already initialised, so 0 and 1 both count as ready.
    static const bool bereit = sodium_init() >= 0;
    return bereit;
}

// The installation's key; made with `anlegen` when the file is missing.
bool Schluessel(const std::filesystem::path& datei, bool anlegen, std::string& schluessel) {
    if (const auto inhalt = DateiLesen(datei); inhalt && inhalt->size() == crypto_secretbox_KEYBYTES) {
        schluessel = *inhalt;
        return true;
    }
    // An existing file of the wrong size is left alone even with `anlegen`: a new key in its place
    // would make everything sealed with the old one unopenable.
    if (!anlegen || std::filesystem::exists(datei)) return false;
    schluessel.assign(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(schluessel.data(), schluessel.size());
    return DateiSicherErsetzen(datei, schluessel, TDateiZugriff::NurBenutzer);
}

// Differs from kMarke, so IstVersiegelt does not take a check value for a sealed one.
constexpr const char* kPruefMarke = "P1:";
constexpr std::size_t kSalz = 16, kPruefBytes = 32;

std::string Hex(const unsigned char* daten, std::size_t n) {
    // sodium_bin2hex also writes a terminating zero, hence the extra character that pop_back
    // removes: 16 bytes need 33 characters and give 32.
    std::string hex(n * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), daten, n);
    hex.pop_back();
    return hex;
}

// The keyed hash of salt and text, in hex.
std::string Pruefsumme(const std::string& schluessel, const unsigned char* salz, const std::string& klar) {
    unsigned char aus[kPruefBytes];
    crypto_generichash_state zustand;
    crypto_generichash_init(&zustand, reinterpret_cast<const unsigned char*>(schluessel.data()),
                            schluessel.size(), sizeof aus);
    // The salt has a fixed length, so salt and text can be hashed one after the other without a
    // separator.
    crypto_generichash_update(&zustand, salz, kSalz);
    crypto_generichash_update(&zustand, reinterpret_cast<const unsigned char*>(klar.data()), klar.size());
    crypto_generichash_final(&zustand, aus, sizeof aus);
    return Hex(aus, sizeof aus);
}

}  // namespace

std::string GeheimnisPruefwert(const std::filesystem::path& schluesselDatei, const std::string& klar) {
    std::string schluessel;
    // Unlike sealing, an empty text is accepted here and gets a check value of its own.
    if (!Bereit() || !Schluessel(schluesselDatei, true, schluessel)) return {};
    unsigned char salz[kSalz];
    randombytes_buf(salz, sizeof salz);
    // The layout is mark, salt, hash: 3 + 32 + 64 = 99 characters. The salt is stored in clear
    // because the comparison has to repeat the hash with it.
    const std::string wert = kPruefMarke + Hex(salz, sizeof salz) + Pruefsumme(schluessel, salz, klar);
    sodium_memzero(schluessel.data(), schluessel.size());
    return wert;
}

bool GeheimnisPruefwertPasst(const std::filesystem::path& schluesselDatei, const std::string& wert,
                             const std::string& klar) {
    const std::size_t marke = std::string(kPruefMarke).size();
    // The exact length is checked first, since the offsets into `wert` below rely on it.
    if (!wert.starts_with(kPruefMarke) || wert.size() != marke + 2 * (kSalz + kPruefBytes) || !Bereit())
        return false;
    unsigned char salz[kSalz];
    std::size_t n = 0;
    if (sodium_hex2bin(salz, sizeof salz, wert.data() + marke, 2 * kSalz, nullptr, &n, nullptr) != 0 ||
        n != kSalz)
        return false;
    std::string schluessel;
    // No key is made here: a fresh one could not match a value made earlier.
    if (!Schluessel(schluesselDatei, false, schluessel)) return false;
    const std::string soll = Pruefsumme(schluessel, salz, klar);
    sodium_memzero(schluessel.data(), schluessel.size());
    // sodium_memcmp takes the same time wherever the first difference lies. Hex text is compared,
    // so the hash digits must be lower case, as sodium_bin2hex writes them.
    return sodium_memcmp(soll.data(), wert.data() + marke + 2 * kSalz, soll.size()) == 0;
}

bool IstVersiegelt(const std::string& wert) {
    return wert.starts_with(kMarke);
}

std::string GeheimnisVersiegeln(const std::filesystem::path& schluesselDatei, const std::string& klar) {
    std::string schluessel;
    if (klar.empty() || !Bereit() || !Schluessel(schluesselDatei, true, schluessel)) return {};
    // Holds nonce, authentication tag and ciphertext in that order. With 24 and 16 bytes ahead of
    // it, a text of 5 bytes takes 45, which makes 90 hex digits after the mark.
    std::vector<unsigned char> roh(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + klar.size());
    // Each sealing needs a new nonce under the same key; it also makes equal texts seal to
    // different values.
    randombytes_buf(roh.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(roh.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(klar.data()), klar.size(), roh.data(),
                          reinterpret_cast<const unsigned char*>(schluessel.data()));
    sodium_memzero(schluessel.data(), schluessel.size());
    std::string hex(roh.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), roh.data(), roh.size());
    hex.pop_back();
    return kMarke + hex;
}

std::string GeheimnisOeffnen(const std::filesystem::path& schluesselDatei, const std::string& wert) {
    if (!IstVersiegelt(wert)) return wert;
    // The 3 is the length of kMarke and has to change with it.
    const std::string hex = wert.substr(3);
    std::vector<unsigned char> roh(hex.size() / 2);
    std::size_t n = 0;
    // An odd number of digits or a character that is not hex fails in sodium_hex2bin. The minimum
    // length keeps the subtraction for `klar` below from wrapping round.
    if (!Bereit() ||
        sodium_hex2bin(roh.data(), roh.size(), hex.data(), hex.size(), nullptr, &n, nullptr) != 0 ||
        n != roh.size() || n < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return {};
    std::string schluessel;
    if (!Schluessel(schluesselDatei, false, schluessel)) return {};
    std::string klar(n - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    // The tag is verified before anything is decrypted, so a wrong key or an altered byte ends in
    // the empty result.
    const bool offen = crypto_secretbox_open_easy(
                           reinterpret_cast<unsigned char*>(klar.data()),
                           roh.data() + crypto_secretbox_NONCEBYTES, n - crypto_secretbox_NONCEBYTES,
                           roh.data(), reinterpret_cast<const unsigned char*>(schluessel.data())) == 0;
    sodium_memzero(schluessel.data(), schluessel.size());
    return offen ? klar : std::string();
}

}  // namespace common
