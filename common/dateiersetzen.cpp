#include "common/dateiersetzen.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace common {

namespace {

bool AllesSchreiben(int fd, std::string_view inhalt) {
    while (!inhalt.empty()) {
        const ssize_t n = ::write(fd, inhalt.data(), inhalt.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        inhalt.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The rename itself lasts a power cut only once the folder's entry is on the disk too.
void OrdnerSichern(const std::filesystem::path& datei) {
    const std::filesystem::path ordner = datei.has_parent_path() ? datei.parent_path() : ".";
    const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

TSichererSchreiber::TSichererSchreiber(std::filesystem::path datei, TDateiZugriff zugriff, TDateiDauer dauer)
    : FDatei(std::move(datei)), FNeu(FDatei), FDauer(dauer) {
    FNeu += ".neu";
    // A ".neu" left by an earlier kill (or planted) goes first; the new one is created where
    // nothing is, so it can be neither a link nor a file someone else holds open.
    if (::unlink(FNeu.c_str()) != 0 && errno != ENOENT) return;
    const mode_t modus = zugriff == TDateiZugriff::NurBenutzer ? 0600 : 0666;
    FFd = ::open(FNeu.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modus);
}

TSichererSchreiber::~TSichererSchreiber() {
    if (FFd >= 0) Verwerfen();
}

void TSichererSchreiber::Verwerfen() {
    ::close(FFd);
    FFd = -1;
    ::unlink(FNeu.c_str());
}

bool TSichererSchreiber::Schreiben(std::string_view teil) {
    FOk = FOk && FFd >= 0 && AllesSchreiben(FFd, teil);
    return FOk;
}

bool TSichererSchreiber::Abschliessen() {
    if (FFd < 0) return false;
    const bool sichern = FDauer == TDateiDauer::Stromausfall;
    bool ok = FOk && (!sichern || ::fsync(FFd) == 0);
    ok = ::close(FFd) == 0 && ok;
    FFd = -1;
    std::error_code ec;
    if (ok) std::filesystem::rename(FNeu, FDatei, ec);
    if (!ok || ec) {
        ::unlink(FNeu.c_str());
        return false;
    }
    if (sichern) OrdnerSichern(FDatei);
    return true;
}

bool DateiSicherErsetzen(const std::filesystem::path& datei, std::string_view inhalt, TDateiZugriff zugriff,
                         TDateiDauer dauer) {
    TSichererSchreiber schreiber(datei, zugriff, dauer);
    return schreiber.Schreiben(inhalt) && schreiber.Abschliessen();
}

std::optional<std::string> DateiLesen(const std::filesystem::path& datei) {
    std::ifstream ein(datei, std::ios::binary | std::ios::ate);
    if (!ein) return std::nullopt;
    // In one read as long as the file says it is; what a growing file or one that tells no size
    // holds beyond that comes after.
    std::string inhalt;
    const std::streamoff groesse = ein.tellg();
    ein.seekg(0);
    if (groesse > 0) {
        inhalt.resize(static_cast<std::size_t>(groesse));
        ein.read(inhalt.data(), groesse);
        inhalt.resize(static_cast<std::size_t>(ein.gcount()));
    }
    if (ein) inhalt.append(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
    if (ein.bad()) return std::nullopt;
    return inhalt;
}

std::shared_ptr<const TDateiAbbild> TDateiAbbild::Oeffnen(const std::filesystem::path& datei) {
    std::shared_ptr<TDateiAbbild> abbild(new TDateiAbbild);
    const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        const auto laenge = static_cast<std::size_t>(st.st_size);
        // Not populated: a reader often takes a few pages only (the heads, one picture of
        // several), and the pages read come in groups around each fault.
        void* p = ::mmap(nullptr, laenge, PROT_READ, MAP_PRIVATE, fd, 0);
        if (p != MAP_FAILED) {
            abbild->FFd = fd;
            abbild->FAbbild = p;
            abbild->FLaenge = laenge;
            abbild->FInhalt = std::string_view(static_cast<const char*>(p), laenge);
            return abbild;
        }
    }
    ::close(fd);
    std::optional<std::string> gelesen = DateiLesen(datei);
    if (!gelesen) return nullptr;
    abbild->FGelesen = std::move(*gelesen);
    abbild->FInhalt = abbild->FGelesen;
    return abbild;
}

TDateiAbbild::~TDateiAbbild() {
    if (FAbbild != nullptr) ::munmap(FAbbild, FLaenge);
    if (FFd >= 0) ::close(FFd);
}

std::shared_ptr<char> TDateiAbbild::BeschreibbareKopie(std::size_t versatz, std::size_t laenge,
                                                       TSeiten seiten) const {
    if (FFd < 0 || laenge == 0 || versatz > FLaenge || laenge > FLaenge - versatz) return nullptr;
    const auto seite = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t anfang = versatz / seite * seite, vorne = versatz - anfang;
    // Mapped for reading first, so that filling the page tables at once copies nothing; writing is
    // allowed afterwards, and each page is copied at its first write.
    const int art = MAP_PRIVATE | (seiten == TSeiten::Vorab ? MAP_POPULATE : 0);
    void* p = ::mmap(nullptr, vorne + laenge, PROT_READ, art, FFd, static_cast<off_t>(anfang));
    if (p == MAP_FAILED) return nullptr;
    if (::mprotect(p, vorne + laenge, PROT_READ | PROT_WRITE) != 0) {
        ::munmap(p, vorne + laenge);
        return nullptr;
    }
    return std::shared_ptr<char>(static_cast<char*>(p) + vorne,
                                 [p, n = vorne + laenge](char*) { ::munmap(p, n); });
}

}  // namespace common
