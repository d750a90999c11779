#include "common/geheimnis.h"

#include <sodium.h>

#include <vector>

#include "common/dateiersetzen.h"

namespace common {

namespace {

constexpr const char* kMarke = "S1:";

bool Bereit() {
    static const bool bereit = sodium_init() >= 0;
    return bereit;
}

// The installation's key; made with `anlegen` when the file is missing.
bool Schluessel(const std::filesystem::path& datei, bool anlegen, std::string& schluessel) {
    if (const auto inhalt = DateiLesen(datei); inhalt && inhalt->size() == crypto_secretbox_KEYBYTES) {
        schluessel = *inhalt;
        return true;
    }
    if (!anlegen || std::filesystem::exists(datei)) return false;
    schluessel.assign(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(schluessel.data(), schluessel.size());
    return DateiSicherErsetzen(datei, schluessel, TDateiZugriff::NurBenutzer);
}

}  // namespace

bool IstVersiegelt(const std::string& wert) {
    return wert.starts_with(kMarke);
}

std::string GeheimnisVersiegeln(const std::filesystem::path& schluesselDatei, const std::string& klar) {
    std::string schluessel;
    if (klar.empty() || !Bereit() || !Schluessel(schluesselDatei, true, schluessel)) return {};
    std::vector<unsigned char> roh(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + klar.size());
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
    const std::string hex = wert.substr(3);
    std::vector<unsigned char> roh(hex.size() / 2);
    std::size_t n = 0;
    if (!Bereit() ||
        sodium_hex2bin(roh.data(), roh.size(), hex.data(), hex.size(), nullptr, &n, nullptr) != 0 ||
        n != roh.size() || n < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return {};
    std::string schluessel;
    if (!Schluessel(schluesselDatei, false, schluessel)) return {};
    std::string klar(n - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    const bool offen = crypto_secretbox_open_easy(
                           reinterpret_cast<unsigned char*>(klar.data()),
                           roh.data() + crypto_secretbox_NONCEBYTES, n - crypto_secretbox_NONCEBYTES,
                           roh.data(), reinterpret_cast<const unsigned char*>(schluessel.data())) == 0;
    sodium_memzero(schluessel.data(), schluessel.size());
    return offen ? klar : std::string();
}

}  // namespace common
