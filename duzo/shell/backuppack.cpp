/*
 * Moves a set of files into one container with a list beside it, and back out again. The list
 * keeps names and sizes in container order, so unpacking walks a running offset through the bytes.
 * Packing first reads the files into memory, then removes the old pack, writes container and list,
 * reads both back and deletes the originals last. A pack counts only when both of its files exist,
 * and the order of writes and deletes rests on that.
 */
#include "duzo/shell/backuppack.h"

#include <fstream>
#include <sstream>

#include "common/ansitext.h"
#include "common/dateiersetzen.h"
#include "common/texte.h"
#include "platform/files.h"

namespace duzo::shell {

namespace fs = std::filesystem;

namespace {

const char* const kListe = "jasspack.inf";
const char* const kBehaelter = "jasspack.dat";

bool Lesen(const fs::path& datei, std::string& inhalt) {
    auto gelesen = common::DateiLesen(datei);
    if (!gelesen) return false;
    inhalt = std::move(*gelesen);
    return true;
}

// A negative number is refused before the cast, which would turn -1 into a huge unsigned size.
bool GroesseLesen(const std::string& text, std::uint64_t& groesse) {
    std::int64_t wert = 0;
    if (!common::GanzeZahlLesen(common::Getrimmt(text), wert) || wert < 0) return false;
    groesse = static_cast<std::uint64_t>(wert);
    return true;
}

// Matches anywhere in the lower-cased name, so "sub/Optionen.txt.bak" is left out too.
bool NichtZuPacken(const std::string& name) {
    const std::string klein = common::KleinText(name);
    return klein.find("optionen.txt") != std::string::npos || klein.find(kListe) != std::string::npos ||
           klein.find(kBehaelter) != std::string::npos;
}

// The content is held from a single read, so the size in the list and the bytes in the container
// agree even if the file changes meanwhile.
struct TEintrag {
    std::string Name;
    fs::path Pfad;
    std::string Inhalt;
};

}  // namespace

bool PackAuspacken(const fs::path& daten, const TAbgelehnt& abgelehnt) {
    const fs::path liste = daten / kListe, behaelter = daten / kBehaelter;
    if (!platform::fileExists(liste.string()) || !platform::fileExists(behaelter.string())) return true;
    std::string inhalt;
    std::vector<std::string> zeilen;
    try {
        zeilen = ListenZeilen(liste);
    } catch (...) {
        return false;
    }
    if (!Lesen(behaelter, inhalt)) return false;
    // Never passes the container's size, because a size is added only after it was checked against
    // the rest; the subtraction in that check therefore cannot wrap. With 100 bytes and stelle at
    // 60, a size of 41 is refused.
    std::uint64_t stelle = 0;
    // A list that ends in a name without its size is damaged; the files before it still come out.
    bool ok = zeilen.size() % 2 == 0;
    for (std::size_t i = 0; i + 1 < zeilen.size(); i += 2) {
        std::uint64_t groesse = 0;
        // A bad size line loses the place of every file after it.
        if (!GroesseLesen(zeilen[i + 1], groesse) || groesse > inhalt.size() - stelle) {
            ok = false;
            break;
        }
        const std::string_view bytes(inhalt.data() + stelle, groesse);
        // Moves on before the name is checked, so a refused name still skips its own bytes and the
        // next file starts at the right place.
        stelle += groesse;
        fs::path pfad;
        if (!ListenPfad(daten, zeilen[i], pfad)) {
            if (abgelehnt) abgelehnt(zeilen[i]);
            continue;
        }
        platform::createFolders(pfad.parent_path().string());
        // A failed write only marks the result; the offset is already right, so the remaining
        // files still come out.
        if (!common::DateiSicherErsetzen(pfad, bytes)) ok = false;
    }
    return ok;
}

bool PackErstellen(const fs::path& daten, const std::vector<std::string>& namen,
                   const TAbgelehnt& abgelehnt) {
    std::vector<TEintrag> eintraege;
    for (const std::string& roh : namen) {
        std::string name(common::Getrimmt(roh));
        for (char& c : name)
            if (c == '\\') c = '/';
        if (name.empty() || NichtZuPacken(name)) continue;
        TEintrag e;
        if (!ListenPfad(daten, name, e.Pfad)) {
            if (abgelehnt) abgelehnt(name);
            continue;
        }
        std::error_code ec;
        // With the error code a missing file gives a status instead of an exception, and the test
        // for a regular file then drops it.
        const fs::file_status art = fs::symlink_status(e.Pfad, ec);
        // A link is never followed, so nothing outside the data folder gets into the pack.
        if (fs::is_symlink(art)) {
            if (abgelehnt) abgelehnt(name);
            continue;
        }
        if (!fs::is_regular_file(art)) continue;
        std::string inhalt;
        // Nothing has been written or deleted up to here, so giving up leaves the files in place.
        if (!Lesen(e.Pfad, inhalt)) return false;
        e.Inhalt = std::move(inhalt);
        e.Name = e.Pfad.lexically_relative(fs::weakly_canonical(daten)).string();
        eintraege.push_back(std::move(e));
    }
    std::string liste, behaelter;
    for (const TEintrag& e : eintraege) {
        // Files a and b of 3 and 5 bytes give the lines a, 3, b, 5 and a container of 8 bytes.
        liste += e.Name + "\r\n" + std::to_string(e.Inhalt.size()) + "\r\n";
        behaelter += e.Inhalt;
    }
    // Without the old list no old pack is ever unpacked against the new container.
    PackLoeschen(daten);
    const fs::path listenDatei = daten / kListe, behaelterDatei = daten / kBehaelter;
    std::string gelesen, gelesenListe;
    // The container is written before the list: if the program stops in between, a container
    // without a list counts as no pack.
    const bool geschrieben = common::DateiSicherErsetzen(behaelterDatei, behaelter) &&
                             common::DateiSicherErsetzen(listenDatei, common::Utf8ZuAnsi(liste)) &&
                             Lesen(behaelterDatei, gelesen) && gelesen == behaelter &&
                             Lesen(listenDatei, gelesenListe) && gelesenListe == common::Utf8ZuAnsi(liste);
    if (!geschrieben) {
        PackLoeschen(daten);
        return false;
    }
    for (const TEintrag& e : eintraege) platform::deleteFile(e.Pfad.string());
    return true;
}

void PackLoeschen(const fs::path& daten) {
    // The list goes first, since a container left alone is ignored by PackAuspacken.
    platform::deleteFile((daten / kListe).string());
    platform::deleteFile((daten / kBehaelter).string());
}

}  // namespace duzo::shell
