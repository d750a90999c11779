#pragma once
// Where a program of the system keeps its data. Three outcomes: per user (a user name was
// given on the command line), portable (the program folder holds the shared settings file),
// installed (below the user's application-data folder, on Linux $XDG_DATA_HOME, else
// ~/.local/share). Every folder returned ends with "/". The decision is taken at the first
// call and kept for the life of the process.

#include <string>

namespace common {

// Shell folder numbers that the system asks for.
constexpr int CSIDL_DESKTOPDIRECTORY = 16;
constexpr int CSIDL_APPDATA = 26;

// Path of a special folder without trailing "/"; empty when it cannot be found, which also
// notes the failure (number and error code) once in SpezialOrdnerFehler.
std::string SpezialOrdner(int csidl);
// The application-data folder with trailing "/", cached once found.
std::string AppDataOrdner();
// The application-data folder + "Zavudorude/users/" + the user name as the file-name cleaner
// writes it (letters and digits as they are) + "/", kept from its first call.
std::string BenutzerDatenVerzeichnis();
// The data folder (see above).
std::string AnwendungsDatenVerzeichnis();
// Clears the cached data folders, so that the next call decides again.
void DatenVerzeichnisVergessen();

// The host program's user name from its command line ("/USER:" or "USER" + name); read at
// every call of AnwendungsDatenVerzeichnis.
void OnlineBenutzerSetzen(std::string name);
std::string OnlineBenutzer();

// For the start-up report: the application-data path as found, and the failed requests.
std::string AppDataPfad();
std::string SpezialOrdnerFehler();

// The running program's file (from /proc/self/exe) and its folder with trailing "/".
// Tests set another file to stand for the program; an empty name goes back to the real one.
void ProgrammDateiSetzen(std::string pfad);
std::string ProgrammDatei();
std::string ProgrammOrdner();

// Back to the state of a fresh process: every cache, the user name and the noted failures.
void AnwendungsDatenZuruecksetzen();

// True when the path, with "." and ".." and symbolic links resolved, lies inside the folder
// (or is the folder). Lists of files read from disk pass through this before anything is
// copied or deleted.
bool LiegtImOrdner(const std::string& pfad, const std::string& ordner);
bool LiegtImDatenordner(const std::string& pfad);

// The existing path that the path names when its parts are compared without regard to case
// ("kvonline/tempfiles" finds "kvOnline/tempFiles"); parts that exist as spelt win, and parts
// that do not exist at all are kept as given.
std::string PfadOhneGrossKlein(const std::string& pfad);

// A path with its folder part: absolute paths stay, others are taken in the folder; "\" of
// stored Windows paths becomes "/".
std::string PfadImOrdner(const std::string& ordner, std::string name);

}  // namespace common
