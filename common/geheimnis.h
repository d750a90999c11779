#pragma once
// Secrets the program must give back to the user (an online password it fills into a form): the
// settings keep only a sealed form, opened with a key of this installation that lives in a file
// readable by the user only. Without that key file a sealed value opens to nothing.

#include <filesystem>
#include <string>

namespace common {

// The sealed form of `klar`; the key file is made when it is missing. Empty when `klar` is empty
// or the key cannot be had.
std::string GeheimnisVersiegeln(const std::filesystem::path& schluesselDatei, const std::string& klar);
// The clear text of a stored value. A value without the seal's mark is an old plain value and is
// read as it stands; a seal that does not open (another key, a changed value) gives "".
std::string GeheimnisOeffnen(const std::filesystem::path& schluesselDatei, const std::string& wert);
bool IstVersiegelt(const std::string& wert);

// A check value that tells a secret again without keeping it (a name with its password that
// logged in before): salted and keyed with this installation's key, so a settings file never
// holds a plain hash that a list of guesses could match. Empty when the key cannot be had.
std::string GeheimnisPruefwert(const std::filesystem::path& schluesselDatei, const std::string& klar);
bool GeheimnisPruefwertPasst(const std::filesystem::path& schluesselDatei, const std::string& wert,
                             const std::string& klar);

}  // namespace common
