/*
 * Decides in which folder the program keeps its data and offers the path helpers that go with it.
 * AnwendungsDatenVerzeichnis picks the folder of the online user if one is set, else the program's
 * own folder or one below the user's application data, and remembers the choice. The results lie
 * in one state object shared by the whole process and guarded by one lock. A new program path does
 * not undo a choice already made, so it must be set before the first query or be followed by
 * DatenVerzeichnisVergessen. The helpers at the end test whether a path lies in a folder and find
 * names regardless of case.
 */
#include "common/anwendungsdatendir.h"

#include "common/dateiname.h"
#include "common/texte.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>
#include <vector>

#include <sys/stat.h>

namespace common {

namespace fs = std::filesystem;

namespace {

// Error codes the shell gives for a folder it cannot name.
constexpr long long kEFail = -2147467259;
constexpr long long kEInvalidArg = -2147024809;

// An empty cache text means not yet determined. A filled AppDataBasis means that the choice
// between program folder and application data has been made, and AppDataModus then holds its
// result.
struct TDatenOrdnerZustand {
    std::string AppDataCache;
    std::string BenutzerOrdnerCache;
    std::string DatenOrdnerCache;
    std::string AppDataBasis;
    bool AppDataModus = false;
    std::string AppDataPfad;
    std::string SpezialOrdnerFehler;
    std::string OnlineBenutzer;
    std::string ProgrammDateiErsatz;
};

// Created on first use, so it is ready even for code that runs before main. It takes no lock
// itself: callers hold Sperre() as long as they use the reference.
TDatenOrdnerZustand& Z() {
    static TDatenOrdnerZustand z;
    return z;
}

// The folder state is shared by every program object and thread: each routine that reads or
// fills it holds this lock (they call one another, so it is recursive).
std::recursive_mutex& Sperre() {
    static std::recursive_mutex sperre;
    return sperre;
}

// An unset and an empty variable look the same to the callers.
std::string Umgebung(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::string(v) : std::string();
}

void FehlerMerken(int csidl, long long code) {
    const std::string eintrag = std::to_string(csidl) + " " + std::to_string(code);
    const std::lock_guard sperre(Sperre());
    std::string& fehler = Z().SpezialOrdnerFehler;
    // Each entry at most once, however often the folder is asked for.
    std::size_t pos = 0;
    // A hit counts only as a whole entry: "0 -5" is also found inside "10 -5" and "0 -57", but
    // there the text before or after it does not fit, and the search goes on.
    while ((pos = fehler.find(eintrag, pos)) != std::string::npos) {
        const std::size_t ende = pos + eintrag.size();
        if ((pos == 0 || (pos >= 2 && fehler.compare(pos - 2, 2, ", ") == 0)) &&
            (ende == fehler.size() || fehler[ende] == ','))
            return;
        pos = ende;
    }
    if (!fehler.empty()) fehler += ", ";
    fehler += eintrag;
}

// $XDG_DESKTOP_DIR as user-dirs.dirs names it, else ~/Desktop.
std::string DesktopOrdner(const std::string& home) {
    std::string config = Umgebung("XDG_CONFIG_HOME");
    if (config.empty()) config = home + "/.config";
    // If the file is missing, the loop does not run and the default at the end applies.
    std::ifstream in(config + "/user-dirs.dirs");
    std::string zeile;
    while (std::getline(in, zeile)) {
        const std::string kopf = "XDG_DESKTOP_DIR=\"";
        if (zeile.rfind(kopf, 0) != 0) continue;
        std::string wert = zeile.substr(kopf.size());
        if (const auto q = wert.find('"'); q != std::string::npos) wert.resize(q);
        // "$HOME/Schreibtisch" with the home /home/anna becomes /home/anna/Schreibtisch, as five
        // characters are replaced.
        if (wert.rfind("$HOME", 0) == 0) wert = home + wert.substr(5);
        // Empty or relative values are passed over; the first absolute one wins.
        if (!wert.empty() && wert.front() == '/') return wert;
    }
    return home + "/Desktop";
}

}  // namespace

// Knows two folders. For any other number, and when no folder can be named, it notes an error for
// SpezialOrdnerFehler and returns an empty text.
std::string SpezialOrdner(int csidl) {
    const std::string home = Umgebung("HOME");
    std::string ordner;
    if (csidl == CSIDL_APPDATA) {
        ordner = Umgebung("XDG_DATA_HOME");
        // The XDG rules ignore a relative setting.
        if (ordner.empty() || ordner.front() != '/') ordner = home.empty() ? "" : home + "/.local/share";
    } else if (csidl == CSIDL_DESKTOPDIRECTORY) {
        if (!home.empty()) ordner = DesktopOrdner(home);
    } else {
        FehlerMerken(csidl, kEInvalidArg);
        return "";
    }
    if (ordner.empty()) FehlerMerken(csidl, kEFail);
    while (ordner.size() > 1 && ordner.back() == '/') ordner.pop_back();
    return ordner;
}

std::string AppDataOrdner() {
    const std::lock_guard sperre(Sperre());
    TDatenOrdnerZustand& z = Z();
    // DatenVerzeichnisVergessen leaves this cache as it is; only AnwendungsDatenZuruecksetzen
    // empties it.
    if (z.AppDataCache.empty()) z.AppDataCache = MitTrenner(SpezialOrdner(CSIDL_APPDATA));
    return z.AppDataCache;
}

std::string BenutzerDatenVerzeichnis() {
    const std::lock_guard sperre(Sperre());
    TDatenOrdnerZustand& z = Z();
    if (z.BenutzerOrdnerCache.empty())
        // The name comes from a command line: only through the file-name cleaner does it become a
        // folder, which stays below users/.
        z.BenutzerOrdnerCache =
            AppDataOrdner() + "Zavudorude/users/" + DateinameMaskieren(z.OnlineBenutzer) + "/";
    return z.BenutzerOrdnerCache;
}

std::string AnwendungsDatenVerzeichnis() {
    const std::lock_guard sperre(Sperre());
    TDatenOrdnerZustand& z = Z();
    // Asked before the cache, so setting or clearing the online user takes effect at once, while
    // the choice made without a user stays stored.
    if (!z.OnlineBenutzer.empty()) return BenutzerDatenVerzeichnis();
    if (!z.DatenOrdnerCache.empty()) return z.DatenOrdnerCache;
    // Found before the try block because it is also the answer when something below throws; that
    // answer is not cached.
    const std::string programmOrdner = ProgrammOrdner();
    try {
        std::string name = fs::path(ProgrammDatei()).filename().string();
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Only the file name counts, in any casing: "duzo" and "Duzo2" are the game, whatever
        // their folder is called.
        const bool spielProgramm = name.find("DUZO") != std::string::npos;
        const std::string unterordner = spielProgramm ? "Zavudorude/" : "Zavudorude/kvOnline/";
        std::string ergebnis;
        if (!z.AppDataBasis.empty()) {
            // The choice was made earlier and is only applied again, without a new look at the
            // disk.
            ergebnis = z.AppDataModus ? z.AppDataBasis + unterordner : programmOrdner;
        } else {
            const std::string ordner = SpezialOrdner(CSIDL_APPDATA);
            z.AppDataPfad = ordner;
            z.AppDataBasis = MitTrenner(ordner);
            if (ordner.empty()) {
                ergebnis = programmOrdner;
            } else {
                // Both programs test the same file: the online client lives in kvOnline/ beside duzo.
                const std::string werte =
                    programmOrdner + (spielProgramm ? "kvOnline/werte.txt" : "werte.txt");
                std::error_code ec;
                // For a game in /opt/kv/ the file is /opt/kv/kvOnline/werte.txt, which is also the
                // one the client in /opt/kv/kvOnline/ looks for. If it exists, the data stay
                // beside the programs. An error in the test counts as not there.
                if (fs::exists(werte, ec)) {
                    ergebnis = programmOrdner;
                } else {
                    z.AppDataModus = true;
                    ergebnis = z.AppDataBasis + unterordner;
                }
            }
        }
        z.DatenOrdnerCache = ergebnis;
        return ergebnis;
    } catch (...) {
        return programmOrdner;
    }
}

// Makes the next query decide again, for instance after werte.txt has appeared. The online user
// and a program path that was set are kept.
void DatenVerzeichnisVergessen() {
    const std::lock_guard sperre(Sperre());
    TDatenOrdnerZustand& z = Z();
    z.DatenOrdnerCache.clear();
    z.AppDataBasis.clear();
    z.BenutzerOrdnerCache.clear();
}

void OnlineBenutzerSetzen(std::string name) {
    const std::lock_guard sperre(Sperre());
    // The folder of another user is another folder.
    if (Z().OnlineBenutzer != name) Z().BenutzerOrdnerCache.clear();
    // Stored after the comparison above, which needs the old name.
    Z().OnlineBenutzer = std::move(name);
}
std::string OnlineBenutzer() {
    const std::lock_guard sperre(Sperre());
    return Z().OnlineBenutzer;
}
std::string AppDataPfad() {
    const std::lock_guard sperre(Sperre());
    return Z().AppDataPfad;
}
std::string SpezialOrdnerFehler() {
    const std::lock_guard sperre(Sperre());
    return Z().SpezialOrdnerFehler;
}

// An empty text brings back the real program path.
void ProgrammDateiSetzen(std::string pfad) {
    const std::lock_guard sperre(Sperre());
    Z().ProgrammDateiErsatz = std::move(pfad);
}

std::string ProgrammDatei() {
    {
        const std::lock_guard sperre(Sperre());
        if (!Z().ProgrammDateiErsatz.empty()) return Z().ProgrammDateiErsatz;
    }
    // Read once: the file stays the program's for the run, and once an update has replaced it
    // the link would name it "(deleted)".
    static const std::string eigene = [] {
        // On failure the path is empty, and this is kept for the whole run as well.
        std::error_code ec;
        const fs::path p = fs::read_symlink("/proc/self/exe", ec);
        return ec ? std::string() : p.string();
    }();
    return eigene;
}

std::string ProgrammOrdner() {
    const fs::path p(ProgrammDatei());
    // A program path without a folder part, an empty one included, leads to the current working
    // folder.
    return MitTrenner(p.has_parent_path() ? p.parent_path().string() : fs::current_path().string());
}

void AnwendungsDatenZuruecksetzen() {
    const std::lock_guard sperre(Sperre());
    // Also drops the online user and the program path that was set; the path read from /proc
    // stays, as it is kept in ProgrammDatei.
    Z() = TDatenOrdnerZustand{};
}

bool LiegtImOrdner(const std::string& pfad, const std::string& ordner) {
    if (pfad.empty() || ordner.empty()) return false;
    std::error_code ec;
    // weakly_canonical resolves the links in the part that exists and takes the rest as written,
    // so files yet to be created can be tested too.
    const fs::path p = fs::weakly_canonical(fs::absolute(pfad, ec), ec);
    if (ec) return false;
    const fs::path o = fs::weakly_canonical(fs::absolute(ordner, ec), ec);
    if (ec) return false;
    const auto ohneSchraegstrich = [](fs::path x) {
        x = x.lexically_normal();
        // "/a/b/" ends in an empty part that would spoil the comparison; parent_path makes it
        // "/a/b".
        return x.has_filename() ? x : x.parent_path();
    };
    const fs::path pn = ohneSchraegstrich(p), on = ohneSchraegstrich(o);
    auto pi = pn.begin();
    // The folder must be used up first, so it also counts as lying in itself.
    for (auto oi = on.begin(); oi != on.end(); ++oi, ++pi)
        if (pi == pn.end() || *pi != *oi) return false;
    return true;
}

bool LiegtImDatenordner(const std::string& pfad) {
    return LiegtImOrdner(pfad, AnwendungsDatenVerzeichnis());
}

std::string PfadImOrdner(const std::string& ordner, std::string name) {
    // Done before the test for an absolute path, so "\a" counts as one too and is returned as "/a"
    // without the folder.
    for (char& c : name)
        if (c == '\\') c = '/';
    if (!name.empty() && name.front() == '/') return name;
    return MitTrenner(ordner) + name;
}

std::string PfadOhneGrossKlein(const std::string& pfad) {
    // The exact spelling wins over any other casing: a path that exists as written is the answer.
    struct stat st {};
    if (!pfad.empty() && ::stat(pfad.c_str(), &st) == 0) return pfad;
    const fs::path p(pfad);
    // The longest leading part that exists as spelt, looked for from the end: a folder's own path
    // is not stat'ed part by part again for each name below it.
    const std::vector<fs::path> teile(p.begin(), p.end());
    // The last part is left out, since the whole path was just found not to exist as written.
    std::size_t bekannt = teile.size() > 0 ? teile.size() - 1 : 0;
    for (; bekannt > 0; --bekannt) {
        fs::path anfang;
        for (std::size_t i = 0; i < bekannt; ++i) anfang /= teile[i];
        std::error_code ec;
        if (fs::exists(anfang, ec)) break;
    }
    fs::path ergebnis;
    bool gefunden = true;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        const fs::path& teil = teile[i];
        std::error_code ec;
        // Parts are taken as written in the known beginning, after a miss, for the root, and where
        // the exact spelling exists. Only the others need a search through the folder.
        if (i < bekannt || !gefunden || teil == p.root_path() || teil.empty() ||
            fs::exists(ergebnis / teil, ec)) {
            ergebnis /= teil;
            continue;
        }
        std::string klein = teil.string();
        for (char& c : klein) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        fs::path treffer;
        // At the start of a relative path the current folder is searched, but "." is not added to
        // the result.
        const fs::path ordner = ergebnis.empty() ? fs::path(".") : ergebnis;
        for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
            std::string name = it->path().filename().string();
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // If several names differ only in case, the first one the listing yields is taken; its
            // order is not fixed.
            if (name == klein) {
                treffer = it->path().filename();
                break;
            }
        }
        // After a miss this part and the rest keep the caller's spelling. With /data/kv on disk,
        // "/data/KV/Neu.txt" becomes "/data/kv/Neu.txt", so a new file lands in the existing
        // folder.
        gefunden = !treffer.empty();
        ergebnis /= gefunden ? treffer : teil;
    }
    return ergebnis.string();
}

}  // namespace common
