/*
 * Keeps the players' names, passwords and dates of last use. pw.res holds fixed-size records with
 * a name, an old clear password field and a date; pwhash.res beside it holds one line of key and
 * hash per player. A check finds the record by name and compares the clear field if it is filled,
 * else the hash; a matching clear password is moved into the hash file. Changes to the hashes read
 * the whole file into a map, alter it and write it back, so they expect one writer at a time.
 */
#include "duzo/engine/passwortdatei.h"

#include <sodium.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "common/ansitext.h"
#include "common/dateiersetzen.h"
#include "common/dateiname.h"
#include "common/texte.h"

namespace duzo {

namespace {

void SodiumBereit() {
    // sodium_init returns 1 when the library was already set up, so only a negative value is a
    // failure. The static asks once and keeps the answer for the whole process.
    static const bool bereit = sodium_init() >= 0;
    if (!bereit) throw std::runtime_error("libsodium");
}

using THashes = std::map<std::string, std::string>;  // masked stored name → hash string

// A file that cannot be read gives an empty map, the same as no hashes at all. When a key occurs
// twice, the later line wins.
THashes HashesLesen(const std::filesystem::path& datei) {
    THashes h;
    const auto inhalt = DateiLesen(datei);
    if (!inhalt) return h;
    std::string zeile;
    auto uebernehmen = [&] {
        // The split must be at the first "=", since the hash itself contains more of them ("m=",
        // "t=", "p="), while a key holds none. Lines with no key before it are dropped.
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
    // Takes the last line when the file does not end in a line break; on an empty line it does
    // nothing.
    uebernehmen();
    return h;
}

// Readable by the user only.
bool HashesSchreiben(const std::filesystem::path& datei, const THashes& h) {
    std::string text;
    for (const auto& [name, hash] : h) text += name + "=" + hash + "\n";
    return common::DateiSicherErsetzen(datei, text, common::TDateiZugriff::NurBenutzer);
}

// The result carries its own random salt and costs, so one password gives a different string each
// time and can be checked only through HashPasst. Empty when the hash cannot be computed, for
// example for lack of memory.
std::optional<std::string> HashBilden(const std::string& passwort) {
    SodiumBereit();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, passwort.data(), passwort.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return std::nullopt;
    return std::string(hash);
}

// A changed file must not choose what a check costs ("m=1048576,t=4" takes a gigabyte and half a
// minute): a hash above the program's own cost is damaged and never computed.
bool KostenZulaessig(const std::string& hash) {
    unsigned long long m = 0, t = 0, p = 0;
    int gelesen = 0;
    // sscanf does not count %n in its result. `gelesen` stays 0 unless the "$" after the third
    // number matched too, so a string that breaks off there is refused.
    if (std::sscanf(hash.c_str(), "$argon2id$v=19$m=%llu,t=%llu,p=%llu$%n", &m, &t, &p, &gelesen) != 3 ||
        gelesen == 0)
        return false;
    // The hash states its memory in KiB and libsodium its limit in bytes, hence the division:
    // 67108864 bytes allow m up to 65536. libsodium writes p=1 only.
    return m >= 1 && m <= crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024 && t >= 1 &&
           t <= crypto_pwhash_OPSLIMIT_INTERACTIVE && p == 1;
}

// The check computes with the costs written in the hash itself, so KostenZulaessig must have
// accepted the hash before this call.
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
    // The length is compared apart from the bytes, because the zero padding would make a text
    // equal to the same text with zero bytes behind it.
    const bool gleichLang = gespeichert.size() == eingabe.size();
    const bool gleich = sodium_memcmp(a, b, sizeof a) == 0;
    // A plain memset on buffers that are about to vanish may be optimised away; sodium_memzero is
    // not.
    sodium_memzero(a, sizeof a);
    sodium_memzero(b, sizeof b);
    return gleichLang && gleich;
}

// The key of a stored name: its Windows-1252 bytes, letters and digits as they are, every other
// byte as "%" and two hex digits; one name, one key.
std::string HashSchluessel(const std::string& gespeicherterName) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string k;
    // "Müller" becomes M%FCller. "%" itself becomes %25, which keeps two names from meeting in one
    // key, and "=" becomes %3D, which lets HashesLesen split its lines at the first "=".
    for (unsigned char c : common::Utf8ZuAnsi(gespeicherterName)) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            k += static_cast<char>(c);
        } else {
            k += '%';
            k += kHex[c >> 4];
            k += kHex[c & 15];
        }
    }
    return k;
}

// Earlier versions keyed a hash by the name with every other byte as "_" and its decimal number:
// "M\x19" "2ller" and "Müller" both gave M_252ller. Such a key never holds "%".
std::string AlterSchluessel(const std::string& gespeicherterName) {
    return common::DateinameMaskieren(gespeicherterName);
}

bool IstAlterSchluessel(const std::string& k) {
    // A name of letters and digits alone has the same key in both forms; it holds no "_" and so
    // needs no move.
    return k.find('_') != std::string::npos && k.find('%') == std::string::npos;
}

// An old key belongs to a name only when no other name of pw.res gives the same old key.
bool AlterSchluesselEindeutig(const std::string& name, const std::vector<TPwSatz>& saetze) {
    const std::string alt = AlterSchluessel(name);
    // Records that carry the same name twice do not make the key ambiguous; only a different name
    // does.
    return std::none_of(saetze.begin(), saetze.end(),
                        [&](const TPwSatz& s) { return s.Name != name && AlterSchluessel(s.Name) == alt; });
}

// Before each write: an old key that is one name's alone goes under that name's own key; one
// that every name sharing it has replaced by its own goes.
void AlteSchluesselUmstellen(THashes& h, const std::vector<TPwSatz>& saetze) {
    for (const auto& s : saetze) {
        const std::string neu = HashSchluessel(s.Name);
        const auto alt = h.find(AlterSchluessel(s.Name));
        // A name that already has its own key is passed over. The callers enter a new hash before
        // they call this, and the old one must not overwrite it.
        if (h.contains(neu) || alt == h.end() || !IstAlterSchluessel(alt->first) ||
            !AlterSchluesselEindeutig(s.Name, saetze))
            continue;
        h[neu] = alt->second;
        h.erase(alt);
    }
    // An old key shared by two names stays until both have their own: after the first sets a new
    // password, the second still has nothing but the old entry.
    for (auto it = h.begin(); it != h.end();) {
        const std::string key = it->first;
        const bool alleEigen =
            IstAlterSchluessel(key) &&
            std::any_of(saetze.begin(), saetze.end(),
                        [&](const TPwSatz& s) { return AlterSchluessel(s.Name) == key; }) &&
            std::all_of(saetze.begin(), saetze.end(), [&](const TPwSatz& s) {
                return AlterSchluessel(s.Name) != key || h.contains(HashSchluessel(s.Name));
            });
        // erase returns the entry after the erased one, so the loop does not step on from an
        // iterator that is no longer valid.
        it = alleEigen ? h.erase(it) : std::next(it);
    }
}

// The hash of a stored name: under its own key, else under an old key that is its alone. An
// old key that two names share cannot be told apart and counts as damaged.
enum class THashStand { Fehlt, Gefunden, Beschaedigt };
THashStand HashSuchen(const THashes& h, const std::vector<TPwSatz>& saetze, const std::string& name,
                      std::string& hash) {
    if (const auto it = h.find(HashSchluessel(name)); it != h.end()) {
        hash = it->second;
        return THashStand::Gefunden;
    }
    const auto alt = h.find(AlterSchluessel(name));
    if (alt == h.end()) return THashStand::Fehlt;
    if (!AlterSchluesselEindeutig(name, saetze)) return THashStand::Beschaedigt;
    hash = alt->second;
    return THashStand::Gefunden;
}

}  // namespace

// Expects a whole record: the name starts at byte 0, the password at 13 and the eight bytes of the
// date at 24. The raw bytes are kept for PwSatzBytes.
TPwSatz PwSatzAusBytes(const TBytes& b) {
    TPwSatz s;
    s.Name = KurzTextLesen(&b[0], PwNameFeld);
    s.KlarPasswort = KurzTextLesen(&b[13], PwPasswortFeld);
    s.Datum = DoubleLesen(&b[24]);
    s.Roh = b;
    return s;
}

// The inverse of PwSatzAusBytes. It starts from the raw bytes and writes only fields whose value
// has changed, so an untouched record comes back byte for byte, with whatever lies outside the
// texts. A record made in memory has no raw bytes and starts from zeros.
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
    // A file that cannot be read gives an empty list here, not an error.
    return namen;
}

// The form in which typed names are compared with the records. Comparing the raw input would miss
// a player as soon as a blank stands before or after the name.
std::string PwNamensForm(const std::string& name) {
    return KurzTextForm(std::string(common::Getrimmt(name)), PwNameFeld);
}

std::filesystem::path PwHashDatei(const std::filesystem::path& pwRes) {
    return pwRes.parent_path() / "pwhash.res";
}

TPasswortErgebnis PasswortPruefen(const std::filesystem::path& pwRes, const std::string& name,
                                  const std::string& passwort) {
    std::error_code ec;
    // Asked first so that a missing file reads as an unknown player and only an existing,
    // unreadable one as a read error.
    if (!std::filesystem::exists(pwRes, ec)) return TPasswortErgebnis::Unbekannt;
    const auto saetze = PwSaetzeLesen(pwRes);
    if (!saetze) return TPasswortErgebnis::Lesefehler;
    const std::string gesucht = PwNamensForm(name);
    for (std::size_t i = 0; i < saetze->size(); ++i) {
        const TPwSatz& satz = (*saetze)[i];
        if (satz.Name != gesucht) continue;
        // An empty clear field means that the password lives in the hash file. A record with
        // neither accepts no password and answers Falsch.
        if (satz.KlarPasswort.empty()) {
            std::string hash;
            switch (HashSuchen(HashesLesen(PwHashDatei(pwRes)), *saetze, satz.Name, hash)) {
                case THashStand::Fehlt:
                    return TPasswortErgebnis::Falsch;
                case THashStand::Beschaedigt:
                    return TPasswortErgebnis::Beschaedigt;
                case THashStand::Gefunden:
                    break;
            }
            if (!KostenZulaessig(hash)) return TPasswortErgebnis::Beschaedigt;
            return HashPasst(hash, passwort) ? TPasswortErgebnis::Richtig : TPasswortErgebnis::Falsch;
        }
        if (!KlarPasst(satz.KlarPasswort, passwort)) return TPasswortErgebnis::Falsch;
        // The old clear record turns into the hashed form; should that fail, it stays as it was.
        if (const auto hash = HashBilden(passwort)) {
            auto hashes = HashesLesen(PwHashDatei(pwRes));
            hashes[HashSchluessel(satz.Name)] = *hash;
            AlteSchluesselUmstellen(hashes, *saetze);
            // The hash must be on disk before the clear field is emptied; in the other order a
            // failed write would leave the player without a password.
            if (HashesSchreiben(PwHashDatei(pwRes), hashes)) {
                TPwSatz neu = satz;
                neu.KlarPasswort.clear();
                TBytes b = PwSatzBytes(neu);
                // Zeroes bytes 13 to 21 themselves, so that nothing of the old text remains there
                // behind the now empty one.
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
    if (!common::IstAnsiDarstellbar(name)) return THinzufuegen::NameNichtDarstellbar;
    if (passwort.empty()) return THinzufuegen::PasswortLeer;
    std::error_code ec;
    const bool vorhanden = std::filesystem::exists(pwRes, ec);
    const auto saetze = PwSaetzeLesen(pwRes);
    // An existing file that cannot be read must stop here: taken as empty, it would be cut to zero
    // records further down.
    if (vorhanden && !saetze) return THinzufuegen::Schreibfehler;
    const std::vector<TPwSatz> bisher = saetze.value_or(std::vector<TPwSatz>{});
    auto hashes = HashesLesen(PwHashDatei(pwRes));
    // A player whose hash is damaged keeps the record and sets a new password.
    bool neuesPasswort = false;
    for (const auto& s : bisher) {
        if (s.Name != form) continue;
        std::string hash;
        const auto stand =
            s.KlarPasswort.empty() ? HashSuchen(hashes, bisher, form, hash) : THashStand::Fehlt;
        // The name counts as taken if its record has a clear password, a usable hash or no hash at
        // all. Only an old key shared by two names or a hash with refused costs lets the player go
        // on to a new password.
        if (stand != THashStand::Beschaedigt && (stand != THashStand::Gefunden || KostenZulaessig(hash)))
            return THinzufuegen::NameVergeben;
        neuesPasswort = true;
        break;
    }
    const auto hash = HashBilden(passwort);
    if (!hash) return THinzufuegen::Schreibfehler;
    hashes[HashSchluessel(form)] = *hash;
    AlteSchluesselUmstellen(hashes, bisher);
    // The hash is written before the record. If the record then fails, a later attempt simply
    // overwrites the hash; a record without a hash would block the name, and no password would
    // open it.
    if (!HashesSchreiben(PwHashDatei(pwRes), hashes)) return THinzufuegen::Schreibfehler;
    // The player's record is already in pw.res and must not be added a second time.
    if (neuesPasswort) return THinzufuegen::Hinzugefuegt;
    TPwSatz satz;
    satz.Name = form;
    satz.Datum = jetzt;
    // A short last record of a damaged file is overwritten by the new one.
    if (vorhanden) std::filesystem::resize_file(pwRes, bisher.size() * PwSatzGroesse, ec);
    return SatzSchreiben(pwRes, bisher.size(), PwSatzBytes(satz)) ? THinzufuegen::Hinzugefuegt
                                                                  : THinzufuegen::Schreibfehler;
}

TPasswortAendern PasswortAendern(const std::filesystem::path& pwRes, const std::string& name,
                                 const std::string& alt, const std::string& neu) {
    const std::string form = PwNamensForm(name);
    const std::string neuGetrimmt(common::Getrimmt(neu));
    if (form.empty()) return TPasswortAendern::NameLeer;
    if (neuGetrimmt.empty()) return TPasswortAendern::NeuLeer;
    switch (PasswortPruefen(pwRes, form, std::string(common::Getrimmt(alt)))) {
        case TPasswortErgebnis::Richtig:
            break;
        case TPasswortErgebnis::Falsch:
        // A damaged hash is reported like a wrong old password; an unknown name or an unreadable
        // file ends in Nichts.
        case TPasswortErgebnis::Beschaedigt:
            return TPasswortAendern::AltFalsch;
        default:
            return TPasswortAendern::Nichts;
    }
    // Records and hashes are read only now, because the check above may just have moved a clear
    // password into the hash file and rewritten both.
    const auto saetze = PwSaetzeLesen(pwRes);
    const auto hash = HashBilden(neuGetrimmt);
    if (!saetze || !hash) return TPasswortAendern::Nichts;
    auto hashes = HashesLesen(PwHashDatei(pwRes));
    hashes[HashSchluessel(form)] = *hash;
    AlteSchluesselUmstellen(hashes, *saetze);
    return HashesSchreiben(PwHashDatei(pwRes), hashes) ? TPasswortAendern::Geaendert
                                                       : TPasswortAendern::Nichts;
}

bool PasswortPruefenUndStempeln(const std::filesystem::path& pwRes, const std::string& name,
                                const std::string& passwort, double jetzt) {
    const bool richtig = PasswortPruefen(pwRes, name, passwort) == TPasswortErgebnis::Richtig;
    // The date is stamped whatever the check says. It follows the check and reads the file afresh,
    // so a clear field just emptied is not written back.
    NutzungStempeln(pwRes, name, jetzt);
    return richtig;
}

// Stamps the first record of that name; an unknown name or an unreadable file is passed over in
// silence.
void NutzungStempeln(const std::filesystem::path& pwRes, const std::string& name, double jetzt) {
    if (const auto saetze = PwSaetzeLesen(pwRes)) {
        const std::string form = PwNamensForm(name);
        for (std::size_t i = 0; i < saetze->size(); ++i) {
            if ((*saetze)[i].Name != form) continue;
            TPwSatz satz = (*saetze)[i];
            satz.Datum = jetzt;
            SatzSchreiben(pwRes, i, PwSatzBytes(satz));
            break;
        }
    }
}

namespace {
constexpr std::size_t kResultatNameFeld = 21;

bool IstMenschenSatz(const TBytes& b, const std::vector<std::string>* namen, std::string* name) {
    // Only a record with a 1 in the byte right behind the name field qualifies. The size is tested
    // first, so that a shorter record is not read past its end.
    if (b.size() <= kResultatNameFeld || b[kResultatNameFeld] != 1) return false;
    const std::string n = KurzTextLesen(&b[0], kResultatNameFeld);
    if (name) *name = n;
    // Without a list each such record passes, with a list only those whose name stands in it.
    return !namen || std::find(namen->begin(), namen->end(), n) != namen->end();
}
}  // namespace

// Names come in file order, and one with several records appears as often.
std::vector<std::string> MenschenNamen(const std::filesystem::path& datei, std::size_t satzGroesse) {
    std::vector<std::string> namen;
    if (const auto saetze = SaetzeLesen(datei, satzGroesse))
        for (const auto& b : *saetze) {
            std::string n;
            if (IstMenschenSatz(b, nullptr, &n)) namen.push_back(n);
        }
    return namen;
}

// Takes the names out of the three result files, then out of pw.res and the hashes. A result file
// that is missing or unreadable is skipped, so it does not hold up the others. Names are compared
// as given, so the caller passes them in stored form.
void SpielerLoeschen(const std::filesystem::path& ordner, const std::vector<std::string>& namen) {
    const std::pair<const char*, std::size_t> resultate[] = {
        {"R100_Schieber.res", 936}, {"R100_Schieber_C.res", 936}, {"r100.res", 1032}};
    std::error_code ec;
    for (const auto& [datei, groesse] : resultate) {
        const auto pfad = ordner / datei;
        if (!std::filesystem::exists(pfad, ec)) continue;
        const auto saetze = SaetzeLesen(pfad, groesse);
        if (!saetze) continue;
        TBytes inhalt;
        for (const auto& b : *saetze)
            if (!IstMenschenSatz(b, &namen, nullptr)) inhalt.insert(inhalt.end(), b.begin(), b.end());
        DateiErsetzen(pfad, inhalt);
    }
    const auto pw = ordner / "pw.res";
    if (!std::filesystem::exists(pw, ec)) return;
    const auto saetze = PwSaetzeLesen(pw);
    if (!saetze) return;
    TBytes inhalt;
    auto hashes = HashesLesen(PwHashDatei(pw));
    bool hashesGeaendert = false;
    for (const auto& s : *saetze) {
        if (std::find(namen.begin(), namen.end(), s.Name) == namen.end()) {
            const TBytes b = PwSatzBytes(s);
            inhalt.insert(inhalt.end(), b.begin(), b.end());
        } else {
            // With |= the erase runs for each name; a short-circuiting || would stop erasing after
            // the first hit.
            hashesGeaendert |= hashes.erase(HashSchluessel(s.Name)) > 0;
        }
    }
    // The hashes follow only once pw.res is replaced, so a failed write leaves the players with
    // their passwords. Without an erased key the hash file is not rewritten.
    if (DateiErsetzen(pw, inhalt) && hashesGeaendert) HashesSchreiben(PwHashDatei(pw), hashes);
}

std::string NameNichtDarstellbarMeldung() {
    return "Der Name enthält Zeichen, die nicht gespeichert werden können (zum Beispiel griechische "
           "oder kyrillische Buchstaben). Bitte wählen Sie einen Namen aus westeuropäischen Buchstaben.";
}

std::string HinzufuegenMeldung(THinzufuegen ergebnis) {
    // Success gives an empty text, so the caller can tell from the text alone whether there is
    // something to show. Without a default label compilers can warn when a new result has no case.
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
        case THinzufuegen::NameNichtDarstellbar:
            return NameNichtDarstellbarMeldung();
    }
    return "";
}

}  // namespace duzo
