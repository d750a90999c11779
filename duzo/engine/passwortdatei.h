#pragma once
// pw.res, the local players' file: records of 32 bytes (name, an old clear password field,
// reserved, date). Passwords are never stored in clear: each name's salted slow hash (Argon2id)
// lives beside it in pwhash.res, readable by the user only. An old record that still carries a
// clear password is accepted once and then turned into the hashed form.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "duzo/engine/satzdatei.h"

namespace duzo {

constexpr std::size_t PwSatzGroesse = 32;
constexpr std::size_t PwNameFeld = 13;     // length byte + 12 characters
constexpr std::size_t PwPasswortFeld = 9;  // length byte + 8 characters

struct TPwSatz {
    std::string Name;
    std::string KlarPasswort;  // only in old records
    double Datum = 0;
    TBytes Roh;
};

TPwSatz PwSatzAusBytes(const TBytes& bytes);
TBytes PwSatzBytes(const TPwSatz& satz);
std::optional<std::vector<TPwSatz>> PwSaetzeLesen(const std::filesystem::path& pwRes);

// The names of pw.res in file order (the name box's list); empty when it is missing.
std::vector<std::string> NamenAusPwRes(const std::filesystem::path& pwRes);

// The form a name takes in pw.res (trimmed, cut to 12 characters).
std::string PwNamensForm(const std::string& name);

// Beschaedigt: the name's hash cannot be used (its cost is above the program's own, or an old key
// that two names share); it is not checked and the player sets a new password.
enum class TPasswortErgebnis { Richtig = 0, Falsch = 1, Unbekannt = 2, Lesefehler = 3, Beschaedigt = 4 };

// The first record of the name (compared in its stored form) decides. pw.res missing: unknown.
TPasswortErgebnis PasswortPruefen(const std::filesystem::path& pwRes, const std::string& name,
                                  const std::string& passwort);

enum class THinzufuegen {
    Hinzugefuegt,
    NameLeer,
    NameVergeben,
    PasswortLeer,
    Schreibfehler,
    NameNichtDarstellbar
};
// Adds a player: the record with an empty password field, the hash beside it. A name the file
// cannot hold (characters outside Windows-1252) is refused. A player whose hash is damaged
// keeps the record and gets the new password.
THinzufuegen SpielerHinzufuegen(const std::filesystem::path& pwRes, const std::string& name,
                                const std::string& passwort, double jetzt);
// The German message for a name with characters the player files cannot hold.
std::string NameNichtDarstellbarMeldung();
// The German message of a refused addition.
std::string HinzufuegenMeldung(THinzufuegen ergebnis);

enum class TPasswortAendern { Geaendert = 0, AltFalsch = 1, NeuLeer = 3, NameLeer = 4, Nichts = 5 };
// Name and passwords trimmed; the new password's hash replaces the old one. Nichts: pw.res is
// missing, the name is not in it, or the hash could not be written.
TPasswortAendern PasswortAendern(const std::filesystem::path& pwRes, const std::string& name,
                                 const std::string& alt, const std::string& neu);
// The name's record gets `jetzt` as its last use.
void NutzungStempeln(const std::filesystem::path& pwRes, const std::string& name, double jetzt);
// The Schieber settings' check: the name's record gets `jetzt` as its last use (also for a wrong
// password); true when the password matches.
bool PasswortPruefenUndStempeln(const std::filesystem::path& pwRes, const std::string& name,
                                const std::string& passwort, double jetzt);
// The names of the human players' records of a result file (r100.res records of 1032 bytes):
// a name of at most 20 characters, then the byte that is 1 for a human.
std::vector<std::string> MenschenNamen(const std::filesystem::path& datei, std::size_t satzGroesse);
// Removes the players from pw.res (and their hashes) and their human records from the Schieber
// rankings and r100.res in the folder; a file that cannot be read or written stays as it was.
void SpielerLoeschen(const std::filesystem::path& ordner, const std::vector<std::string>& namen);

// The file of the hashes beside pw.res.
std::filesystem::path PwHashDatei(const std::filesystem::path& pwRes);

}  // namespace duzo
