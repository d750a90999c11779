#include "duzo/engine/passwortdatei.h"

#include <sodium.h>

#include <map>
#include <stdexcept>

#include "common/dateiersetzen.h"
#include "common/dateiname.h"
#include "common/texte.h"

namespace duzo {

namespace {

void SodiumBereit() {
    static const bool bereit = sodium_init() >= 0;
    if (!bereit) throw std::runtime_error("libsodium");
}

using THashes = std::map<std::string, std::string>;  // masked stored name → hash string

THashes HashesLesen(const std::filesystem::path& datei) {
    THashes h;
    const auto inhalt = DateiLesen(datei);
    if (!inhalt) return h;
    std::string zeile;
    auto uebernehmen = [&] {
        const auto gleich = zeile.find('=');
        if (gleich != std::string::npos && gleich > 0) h[zeile.substr(0, gleich)] = zeile.substr(gleich + 1);
        zeile.clear();
    };
    for (auto c : *inhalt) {
        if (c == '\n')
            uebernehmen();
        else if (c != '\r')
            zeile += static_cast<char>(c);
    }
    uebernehmen();
    return h;
}

// Readable by the user only.
bool HashesSchreiben(const std::filesystem::path& datei, const THashes& h) {
    std::string text;
    for (const auto& [name, hash] : h) text += name + "=" + hash + "\n";
    return common::DateiSicherErsetzen(datei, text, common::TDateiZugriff::NurBenutzer);
}

std::optional<std::string> HashBilden(const std::string& passwort) {
    SodiumBereit();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, passwort.data(), passwort.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return std::nullopt;
    return std::string(hash);
}

bool HashPasst(const std::string& hash, const std::string& passwort) {
    SodiumBereit();
    return crypto_pwhash_str_verify(hash.c_str(), passwort.data(), passwort.size()) == 0;
}

// Compares the old clear field in constant time over the whole field.
bool KlarPasst(const std::string& gespeichert, const std::string& passwort) {
    const std::string eingabe = KurzTextForm(passwort, 256);
    unsigned char a[256] = {}, b[256] = {};
    std::copy(
        gespeichert.begin(),
        gespeichert.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(gespeichert.size(), 255)), a);
    std::copy(eingabe.begin(),
              eingabe.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(eingabe.size(), 255)), b);
    const bool gleichLang = gespeichert.size() == eingabe.size();
    const bool gleich = sodium_memcmp(a, b, sizeof a) == 0;
    sodium_memzero(a, sizeof a);
    sodium_memzero(b, sizeof b);
    return gleichLang && gleich;
}

std::string HashSchluessel(const std::string& gespeicherterName) {
    return common::DateinameMaskieren(gespeicherterName);
}

}  // namespace

TPwSatz PwSatzAusBytes(const TBytes& b) {
    TPwSatz s;
    s.Name = KurzTextLesen(&b[0], PwNameFeld);
    s.KlarPasswort = KurzTextLesen(&b[13], PwPasswortFeld);
    s.Datum = DoubleLesen(&b[24]);
    s.Roh = b;
    return s;
}

TBytes PwSatzBytes(const TPwSatz& s) {
    TBytes b = s.Roh.size() == PwSatzGroesse ? s.Roh : TBytes(PwSatzGroesse, 0);
    if (s.Roh.size() != PwSatzGroesse || KurzTextLesen(&b[0], PwNameFeld) != s.Name)
        KurzTextSchreiben(&b[0], PwNameFeld, s.Name);
    if (s.Roh.size() != PwSatzGroesse || KurzTextLesen(&b[13], PwPasswortFeld) != s.KlarPasswort)
        KurzTextSchreiben(&b[13], PwPasswortFeld, s.KlarPasswort);
    if (DoubleLesen(&b[24]) != s.Datum) DoubleSchreiben(&b[24], s.Datum);
    return b;
}

std::optional<std::vector<TPwSatz>> PwSaetzeLesen(const std::filesystem::path& pwRes) {
    const auto saetze = SaetzeLesen(pwRes, PwSatzGroesse);
    if (!saetze) return std::nullopt;
    std::vector<TPwSatz> ergebnis;
    for (const auto& b : *saetze) ergebnis.push_back(PwSatzAusBytes(b));
    return ergebnis;
}

std::vector<std::string> NamenAusPwRes(const std::filesystem::path& pwRes) {
    std::vector<std::string> namen;
    if (const auto saetze = PwSaetzeLesen(pwRes))
        for (const auto& s : *saetze) namen.push_back(s.Name);
    return namen;
}

std::string PwNamensForm(const std::string& name) {
    return KurzTextForm(std::string(common::Getrimmt(name)), PwNameFeld);
}

std::filesystem::path PwHashDatei(const std::filesystem::path& pwRes) {
    return pwRes.parent_path() / "pwhash.res";
}

TPasswortErgebnis PasswortPruefen(const std::filesystem::path& pwRes, const std::string& name,
                                  const std::string& passwort) {
    std::error_code ec;
    if (!std::filesystem::exists(pwRes, ec)) return TPasswortErgebnis::Unbekannt;
    const auto saetze = PwSaetzeLesen(pwRes);
    if (!saetze) return TPasswortErgebnis::Lesefehler;
    const std::string gesucht = PwNamensForm(name);
    for (std::size_t i = 0; i < saetze->size(); ++i) {
        const TPwSatz& satz = (*saetze)[i];
        if (satz.Name != gesucht) continue;
        if (satz.KlarPasswort.empty()) {
            const auto hashes = HashesLesen(PwHashDatei(pwRes));
            const auto it = hashes.find(HashSchluessel(satz.Name));
            return it != hashes.end() && HashPasst(it->second, passwort) ? TPasswortErgebnis::Richtig
                                                                         : TPasswortErgebnis::Falsch;
        }
        if (!KlarPasst(satz.KlarPasswort, passwort)) return TPasswortErgebnis::Falsch;
        // The old clear record turns into the hashed form; should that fail, it stays as it was.
        if (const auto hash = HashBilden(passwort)) {
            auto hashes = HashesLesen(PwHashDatei(pwRes));
            hashes[HashSchluessel(satz.Name)] = *hash;
            if (HashesSchreiben(PwHashDatei(pwRes), hashes)) {
                TPwSatz neu = satz;
                neu.KlarPasswort.clear();
                TBytes b = PwSatzBytes(neu);
                std::fill(b.begin() + 13, b.begin() + 22, 0);
                SatzSchreiben(pwRes, i, b);
            }
        }
        return TPasswortErgebnis::Richtig;
    }
    return TPasswortErgebnis::Unbekannt;
}

THinzufuegen SpielerHinzufuegen(const std::filesystem::path& pwRes, const std::string& name,
                                const std::string& passwort, double jetzt) {
    const std::string form = PwNamensForm(name);
    if (form.empty()) return THinzufuegen::NameLeer;
    if (passwort.empty()) return THinzufuegen::PasswortLeer;
    std::error_code ec;
    const bool vorhanden = std::filesystem::exists(pwRes, ec);
    const auto saetze = PwSaetzeLesen(pwRes);
    if (vorhanden && !saetze) return THinzufuegen::Schreibfehler;
    const std::size_t anzahl = saetze ? saetze->size() : 0;
    if (saetze)
        for (const auto& s : *saetze)
            if (s.Name == form) return THinzufuegen::NameVergeben;
    const auto hash = HashBilden(passwort);
    if (!hash) return THinzufuegen::Schreibfehler;
    auto hashes = HashesLesen(PwHashDatei(pwRes));
    hashes[HashSchluessel(form)] = *hash;
    if (!HashesSchreiben(PwHashDatei(pwRes), hashes)) return THinzufuegen::Schreibfehler;
    TPwSatz satz;
    satz.Name = form;
    satz.Datum = jetzt;
    // A short last record of a damaged file is overwritten by the new one.
    if (vorhanden) std::filesystem::resize_file(pwRes, anzahl * PwSatzGroesse, ec);
    return SatzSchreiben(pwRes, anzahl, PwSatzBytes(satz)) ? THinzufuegen::Hinzugefuegt
                                                           : THinzufuegen::Schreibfehler;
}

std::string HinzufuegenMeldung(THinzufuegen ergebnis) {
    switch (ergebnis) {
        case THinzufuegen::Hinzugefuegt:
            return "";
        case THinzufuegen::NameLeer:
            return "Bitte geben Sie einen Namen ein.";
        case THinzufuegen::NameVergeben:
            return "Diesen Namen gibt es bereits. Bitte wählen Sie einen anderen Namen.";
        case THinzufuegen::PasswortLeer:
            return "Bitte geben Sie ein Passwort ein.";
        case THinzufuegen::Schreibfehler:
            return "Die Spielerdatei kann nicht geschrieben werden.";
    }
    return "";
}

}  // namespace duzo
