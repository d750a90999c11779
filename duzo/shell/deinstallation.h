#pragma once
// The game program's own lists of files and folders in the data folder: the temporary files of
// a run (tempfiles.txt), the files an installer wrote (updatedfiles.txt), and the lists the data
// removal works through (deldats.txt, deldirs.txt, the folders of kvOnline/DuzoDirs.txt and
// kvOnline/kvOnlineDirs.txt, kvOnline/deinstall.txt). A line of a list is only a name: it is
// used once it is confirmed to lie inside its folder, and no symbolic link is followed.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace duzo::shell {

// Reports a line that was skipped (it points outside its folder or through a link).
using TAbgelehnt = std::function<void(const std::string& zeile)>;

// Where a name of one of the program's lists lies in the folder: "\" becomes "/", a relative name
// is taken in the folder, "." and ".." are resolved, and the result must lie below the folder
// without passing through a symbolic link (the named entry itself may be one: it is removed or
// replaced, never followed). False: the name leads elsewhere.
bool ListenPfad(const std::filesystem::path& ordner, const std::string& name, std::filesystem::path& pfad);
// Whether ListenPfad takes the name, without resolving the folder's own path: for a name that is
// only noted, not used.
bool ListenNameGueltig(const std::filesystem::path& ordner, const std::string& name);

// The lines of a list file (Windows-1252 on disk, CR LF or LF), trimmed, empty ones left out;
// none when the file is missing. Throws when it exists but cannot be read.
std::vector<std::string> ListenZeilen(const std::filesystem::path& datei);

// The folder that holds the lists of created folders, as it lies on disk (any casing).
std::filesystem::path OnlineOrdner(const std::filesystem::path& daten);

// Appends the name to tempfiles.txt of the data folder; true when the list was made now.
// Throws when the list cannot be written.
bool TempDateiEintragen(const std::filesystem::path& daten, const std::string& name);
// Deletes the files of tempfiles.txt (a file that is gone already is skipped), then the list.
// Throws when the list exists but cannot be read or deleted.
void TempDateienLoeschen(const std::filesystem::path& daten, const TAbgelehnt& abgelehnt);

// The names of updatedfiles.txt: its non-empty lines that do not begin with ";".
std::vector<std::string> UpdateDateien(const std::filesystem::path& datei);

// Records a folder the program has just created in [DelDirs] of kvOnline/DuzoDirs.txt, so that
// the data removal may take it away.
void OrdnerMerken(const std::filesystem::path& daten, const std::filesystem::path& ordner);
// Several folders in one write of the list; gives those that were not on it before.
std::vector<std::filesystem::path> OrdnerMerken(const std::filesystem::path& daten,
                                                const std::vector<std::filesystem::path>& ordner);
// Takes folders off the list again (noted ahead, then not made).
void OrdnerVergessen(const std::filesystem::path& daten, const std::vector<std::filesystem::path>& ordner);

// Writes deldats.txt (the files newer than the day number `instDat` in the folders the program
// created) and deldirs.txt (those folders, each ending in "/") into the data folder.
void DeinstallListeErstellen(const std::filesystem::path& daten, double instDat);
// Deletes the registered files (`registriert`, names of [Deinstall]), the files of deldats.txt,
// and the folders of deldirs.txt the deepest first (a folder that still holds anything stays);
// then both lists.
void DeinstallDateienLoeschen(const std::filesystem::path& daten, const std::vector<std::string>& registriert,
                              const TAbgelehnt& abgelehnt);
// Deletes the online client's files that kvOnline/deinstall.txt names, then the list.
void OnlineDeinstallListeAbarbeiten(const std::filesystem::path& daten, const TAbgelehnt& abgelehnt);

}  // namespace duzo::shell
