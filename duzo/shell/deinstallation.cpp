/*
 * Keeps the name lists that record what the program put into the data folder, and works through
 * them when those things are to go. A new folder is marked in DuzoDirs.txt;
 * DeinstallListeErstellen later walks the data folder, turns the marks into deldirs.txt and
 * deldats.txt, and DeinstallDateienLoeschen consumes both. Every listed name goes through
 * ListenPfad before its file or folder is removed. The functions share no variables: all state
 * between calls lies in the list files. Failing to read or write a text list throws, while a
 * listed file that cannot be deleted is passed over.
 */
#include "duzo/shell/deinstallation.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "common/ansitext.h"
#include "common/anwendungsdatendir.h"
#include "common/dateiersetzen.h"
#include "common/datumzeit.h"
#include "common/inidatei.h"
#include "common/texte.h"
#include "platform/files.h"

namespace duzo::shell {

namespace fs = std::filesystem;

namespace {

// Asks about the entry itself, not its target. A missing entry counts as no link, so a path whose
// parts do not exist yet can still pass OhneLinkUnterwegs.
bool IstLink(const fs::path& p) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(p, ec));
}

// Throws instead of giving an empty text, so that an unreadable list is not mistaken for one
// without entries.
std::string DateiLesen(const fs::path& datei) {
    auto inhalt = common::DateiLesen(datei);
    if (!inhalt) throw std::runtime_error("nicht lesbar: " + datei.string());
    return std::move(*inhalt);
}

// The last line gets its CR LF too, and no lines at all give an empty file. ListenZeilen does the
// reverse conversion when it reads.
void ListeSchreiben(const fs::path& datei, const std::vector<std::string>& zeilen) {
    std::string text;
    for (const std::string& z : zeilen) text += z + "\r\n";
    if (!common::DateiSicherErsetzen(datei, common::Utf8ZuAnsi(text)))
        throw std::runtime_error("nicht schreibbar: " + datei.string());
}

// Unlike a failed entry, a failure here is raised: a list left behind would be worked through
// again at the next call.
void ListeLoeschen(const fs::path& datei) {
    if (!platform::deleteFile(datei.string())) throw std::runtime_error("nicht löschbar: " + datei.string());
}

// Deletes what the line names, when it lies in the folder; a line leading elsewhere is reported.
void ZeileLoeschen(const fs::path& ordner, const std::string& zeile, const TAbgelehnt& abgelehnt) {
    fs::path pfad;
    if (!ListenPfad(ordner, zeile, pfad)) {
        // The callback may be empty, and calling an empty std::function would throw.
        if (abgelehnt) abgelehnt(zeile);
        return;
    }
    // A folder is never a file of a list; a failure of one file leaves the rest to go.
    platform::deleteFile(pfad.string());
}

// Gives 0 when the time cannot be read. Against a positive installation day such a file is then
// not newer and stays off the deletion list.
common::TDateTime DateiZeit(const fs::directory_entry& e) {
    std::error_code ec;
    const auto t = e.last_write_time(ec);
    if (ec) return 0;
    // The file clock may have an epoch of its own, so the time is moved to the system clock before
    // it is counted as Unix milliseconds.
    const auto system = std::chrono::file_clock::to_sys(t);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(system.time_since_epoch()).count();
    return common::UnixMillisekundenZuDateTime(ms);
}

// "/d/a//" becomes "/d/a"; the size check keeps a lone "/" from becoming empty.
std::string OhneTrenner(std::string pfad) {
    while (pfad.size() > 1 && pfad.back() == '/') pfad.pop_back();
    return pfad;
}

// The folders marked true in [DelDirs] of the two lists, without their trailing "/".
std::vector<std::string> AngelegteOrdner(const fs::path& daten) {
    std::vector<std::string> ordner;
    for (const char* liste : {"DuzoDirs.txt", "kvOnlineDirs.txt"}) {
        const fs::path datei = OnlineOrdner(daten) / liste;
        if (!platform::fileExists(datei.string())) continue;
        const common::TIniDatei ini(datei.string());
        // The key is the folder path and the value its mark. A key whose value is false is left
        // out, as if the folder had not been noted.
        for (const std::string& schluessel : ini.ReadSection("DelDirs"))
            if (ini.ReadBool("DelDirs", schluessel, false)) ordner.push_back(OhneTrenner(schluessel));
    }
    return ordner;
}

// Goes down into unmarked folders as well, because a marked one may lie deeper. With only "/d/a/b"
// marked, files directly in "/d/a" are not collected, but newer ones in "/d/a/b" are.
void OrdnerDurchsuchen(const fs::path& ordner, double instDat, const std::vector<std::string>& angelegt,
                       std::vector<std::string>& dateien, std::vector<std::string>& ordnerListe) {
    const std::string name = ordner.filename().string();
    // Leaves out a folder whose name begins with a dot, with everything below it.
    if (name.empty() || name.front() == '.') return;
    const std::string eigen = OhneTrenner(ordner.string());
    // An exact text comparison: it only matches because OrdnerListeAendern stores its keys in the
    // same normalised form without a trailing "/".
    const bool markiert = std::find(angelegt.begin(), angelegt.end(), eigen) != angelegt.end();
    std::error_code ec;
    // With the error code, an unreadable folder ends the loop instead of throwing; what was found
    // up to then is kept.
    for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
        const fs::directory_entry& e = *it;
        const std::string n = e.path().filename().string();
        std::error_code fehler;
        // A link is never followed: it counts as a file of its folder.
        if (e.is_directory(fehler) && !e.is_symlink(fehler)) {
            if (!n.empty() && n.front() != '.')
                OrdnerDurchsuchen(e.path(), instDat, angelegt, dateien, ordnerListe);
        } else if (markiert && n != "deldirs.txt" && n != "deldats.txt" && DateiZeit(e) > instDat) {
            // Strictly newer than the installation day, so a file of exactly that time stays. The
            // two deletion lists are not entered in themselves, since DeinstallDateienLoeschen
            // still reads them and removes them at its end.
            dateien.push_back(e.path().string());
        }
    }
    if (markiert) ordnerListe.push_back(eigen + "/");
}

}  // namespace

namespace {

// The name's path below the folder; empty when it leads out of it.
fs::path ListenRelativ(const fs::path& basis, const std::string& name) {
    std::string n(common::Getrimmt(name));
    std::replace(n.begin(), n.end(), '\\', '/');
    if (n.empty() || basis.empty()) return {};
    // Works on the text alone, without the disk. Below "/d", "a/../b.txt" gives "b.txt", while
    // "a/../../x" becomes "/x" and, relative to the folder, "../x", which is refused below.
    const fs::path voll = (fs::path(n).is_absolute() ? fs::path(n) : basis / n).lexically_normal();
    fs::path relativ = voll.lexically_relative(basis);
    // "." would be the folder itself, which no list line may name. Only a first part of exactly
    // ".." leads out; a file called "..x" is accepted.
    if (relativ.empty() || relativ == "." || *relativ.begin() == "..") return {};
    return relativ;
}

// Every folder on the way must be a real one; the entry itself may be a link, which is only
// ever removed or replaced, never followed.
bool OhneLinkUnterwegs(fs::path& weg, const fs::path& relativ) {
    // Stays false until the first part is appended, so the starting folder itself is not tested
    // for being a link.
    bool imOrdner = false;
    for (const fs::path& teil : relativ) {
        // A trailing "/" yields an empty last part. Without this skip, the entry before it would
        // be tested as a folder on the way, and a named link would be refused.
        if (teil.empty() || teil == ".") continue;
        // Tests the path reached so far before the next part is added. For "a/b/c" that covers "a"
        // and "a/b", but not "a/b/c", the entry itself.
        if (imOrdner && IstLink(weg)) return false;
        weg /= teil;
        imOrdner = true;
    }
    return true;
}

}  // namespace

bool ListenPfad(const fs::path& ordner, const std::string& name, fs::path& pfad) {
    if (ordner.empty()) return false;
    const fs::path basis = OhneTrenner(ordner.lexically_normal().string());
    const fs::path relativ = ListenRelativ(basis, name);
    if (relativ.empty()) return false;
    std::error_code ec;
    // Resolves links in the folder's own path, so the data folder may itself be reached through
    // one; parts that do not exist yet are no error.
    fs::path weg = fs::weakly_canonical(basis, ec);
    if (ec || !OhneLinkUnterwegs(weg, relativ)) return false;
    // Set only on success; after false the caller's path is unchanged.
    pfad = weg;
    return true;
}

bool ListenNameGueltig(const fs::path& ordner, const std::string& name) {
    if (ordner.empty()) return false;
    // A plain file name lies in the folder itself: nothing on the way to look at.
    const std::string_view schlicht = common::Getrimmt(name);
    // "." and ".." have no separator either, so they are kept out of this shortcut and fall
    // through to ListenRelativ, which refuses them.
    if (!schlicht.empty() && schlicht != "." && schlicht != ".." &&
        schlicht.find_first_of("/\\") == std::string_view::npos)
        return true;
    fs::path weg = OhneTrenner(ordner.lexically_normal().string());
    // Has to come before OhneLinkUnterwegs, which moves weg down the path while it checks.
    const fs::path relativ = ListenRelativ(weg, name);
    return !relativ.empty() && OhneLinkUnterwegs(weg, relativ);
}

std::vector<std::string> ListenZeilen(const fs::path& datei) {
    std::error_code ec;
    // Looks at the entry without following it: a link whose target is gone still counts as
    // present, so reading it throws rather than giving an empty list.
    if (!fs::exists(fs::symlink_status(datei, ec))) return {};
    std::vector<std::string> zeilen;
    std::istringstream text(common::AnsiZuUtf8(DateiLesen(datei)));
    for (std::string z; std::getline(text, z);) {
        const std::string_view t = common::Getrimmt(z);
        if (!t.empty()) zeilen.emplace_back(t);
    }
    return zeilen;
}

fs::path OnlineOrdner(const fs::path& daten) {
    return common::PfadOhneGrossKlein((daten / "kvOnline").string());
}

bool TempDateiEintragen(const fs::path& daten, const std::string& name) {
    const fs::path liste = daten / "tempfiles.txt";
    // Asked before the write, because ListeSchreiben creates the file.
    const bool neu = !platform::fileExists(liste.string());
    std::vector<std::string> zeilen = ListenZeilen(liste);
    // The name is neither checked nor compared with earlier ones here; the check comes when
    // TempDateienLoeschen uses it.
    zeilen.push_back(name);
    ListeSchreiben(liste, zeilen);
    return neu;
}

void TempDateienLoeschen(const fs::path& daten, const TAbgelehnt& abgelehnt) {
    const fs::path liste = daten / "tempfiles.txt";
    if (!platform::fileExists(liste.string())) return;
    // The list goes last, so after an interruption the next call still finds every name. Refused
    // lines disappear with it, having been reported.
    for (const std::string& zeile : ListenZeilen(liste)) ZeileLoeschen(daten, zeile, abgelehnt);
    ListeLoeschen(liste);
}

std::vector<std::string> UpdateDateien(const fs::path& datei) {
    std::vector<std::string> namen;
    // front() needs a non-empty string, which ListenZeilen guarantees by dropping blank lines.
    for (const std::string& z : ListenZeilen(datei))
        if (z.front() != ';') namen.push_back(z);
    return namen;
}

namespace {

// Writes the list once with each folder put on it or taken off it; gives those that changed it.
std::vector<fs::path> OrdnerListeAendern(const fs::path& daten, const std::vector<fs::path>& ordner,
                                         bool angelegt) {
    const fs::path online = OnlineOrdner(daten);
    platform::createFolders(online.string());
    common::TIniDatei liste((online / "DuzoDirs.txt").string());
    std::vector<fs::path> geaendert;
    for (const fs::path& o : ordner) {
        const std::string schluessel = OhneTrenner(o.lexically_normal().string());
        // Compared before the entry is changed. When adding, a missing key gives false != true and
        // the folder is returned; one already listed is not.
        if (liste.ValueExists("DelDirs", schluessel) != angelegt) geaendert.push_back(o);
        if (angelegt) {
            liste.WriteBool("DelDirs", schluessel, true);
        } else {
            liste.DeleteKey("DelDirs", schluessel);
        }
    }
    // Written once after the loop, however many folders were given.
    liste.UpdateFile();
    return geaendert;
}

}  // namespace

void OrdnerMerken(const fs::path& daten, const fs::path& ordner) {
    OrdnerListeAendern(daten, {ordner}, true);
}

// With the returned folders a caller can later take back just its own new marks through
// OrdnerVergessen, leaving older ones in place.
std::vector<fs::path> OrdnerMerken(const fs::path& daten, const std::vector<fs::path>& ordner) {
    return OrdnerListeAendern(daten, ordner, true);
}

void OrdnerVergessen(const fs::path& daten, const std::vector<fs::path>& ordner) {
    OrdnerListeAendern(daten, ordner, false);
}

void DeinstallListeErstellen(const fs::path& daten, double instDat) {
    const std::vector<std::string> angelegt = AngelegteOrdner(daten);
    std::vector<std::string> dateien, ordner;
    // The start path is normalised because the walk builds all its paths from it and compares them
    // as text with the marks.
    OrdnerDurchsuchen(OhneTrenner(daten.lexically_normal().string()), instDat, angelegt, dateien, ordner);
    ListeSchreiben(daten / "deldirs.txt", ordner);
    ListeSchreiben(daten / "deldats.txt", dateien);
}

void DeinstallDateienLoeschen(const fs::path& daten, const std::vector<std::string>& registriert,
                              const TAbgelehnt& abgelehnt) {
    for (const std::string& name : registriert) ZeileLoeschen(daten, name, abgelehnt);
    for (const std::string& zeile : ListenZeilen(daten / "deldats.txt"))
        ZeileLoeschen(daten, zeile, abgelehnt);
    // The deepest folders first, so that a parent is empty when its turn comes.
    std::multimap<std::size_t, fs::path, std::greater<>> nachTiefe;
    for (const std::string& zeile : ListenZeilen(daten / "deldirs.txt")) {
        fs::path pfad;
        // The data folder itself is refused here as well, so a line naming it is reported and the
        // folder stays.
        if (!ListenPfad(daten, zeile, pfad)) {
            if (abgelehnt) abgelehnt(zeile);
            continue;
        }
        const std::string text = OhneTrenner(zeile);
        // The depth is the number of "/" without the trailing one: "/d/a/b/" counts 3 and "/d/a/"
        // counts 2, so "b" goes first. Folders of equal depth share a key, hence the multimap.
        nachTiefe.emplace(static_cast<std::size_t>(std::count(text.begin(), text.end(), '/')), pfad);
    }
    for (const auto& [tiefe, pfad] : nachTiefe) {
        std::error_code ec;
        // Removes an empty folder only; one that holds anything stays.
        if (fs::is_directory(fs::symlink_status(pfad, ec))) fs::remove(pfad, ec);
    }
    platform::deleteFile((daten / "deldats.txt").string());
    platform::deleteFile((daten / "deldirs.txt").string());
}

void OnlineDeinstallListeAbarbeiten(const fs::path& daten, const TAbgelehnt& abgelehnt) {
    const fs::path online = OnlineOrdner(daten);
    const fs::path liste = online / "deinstall.txt";
    if (!platform::fileExists(liste.string())) return;
    // Names are taken below kvOnline, not the data folder, so a line cannot reach files lying
    // beside kvOnline.
    for (const std::string& zeile : ListenZeilen(liste)) ZeileLoeschen(online, zeile, abgelehnt);
    ListeLoeschen(liste);
}

}  // namespace duzo::shell
