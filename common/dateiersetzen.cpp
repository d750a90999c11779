#include "common/dateiersetzen.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/random.h>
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

std::filesystem::path OrdnerDerDatei(const std::filesystem::path& datei) {
    return datei.has_parent_path() ? datei.parent_path() : std::filesystem::path(".");
}

// The rename itself lasts a power cut only once the folder's entry is on the disk too.
void OrdnerSichern(const std::filesystem::path& datei) {
    const int fd = ::open(OrdnerDerDatei(datei).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Unnamed files are linked in through the process's own view of its descriptors.
bool UnbenannteDateienMoeglich() {
    static const bool moeglich = ::access("/proc/self/fd", X_OK) == 0;
    return moeglich;
}

// A name beside the file that no other process can foresee: the file's name, ".neu-" and 16
// random hexadecimal digits.
std::filesystem::path FreierName(const std::filesystem::path& datei) {
    unsigned char zufall[8] = {};
    std::size_t gelesen = 0;
    while (gelesen < sizeof zufall) {
        const ssize_t n = ::getrandom(zufall + gelesen, sizeof zufall - gelesen, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        gelesen += static_cast<std::size_t>(n);
    }
    static const char hex[] = "0123456789abcdef";
    std::string endung = ".neu-";
    for (unsigned char z : zufall) {
        endung += hex[z >> 4];
        endung += hex[z & 15];
    }
    std::filesystem::path name = datei;
    name += endung;
    return name;
}

// Whether the name still holds the very file the descriptor has open (not a link, not a file
// someone put there in its place).
bool IstDieselbe(const std::filesystem::path& name, const struct stat& eigen) {
    struct stat dort {};
    return ::lstat(name.c_str(), &dort) == 0 && S_ISREG(dort.st_mode) && dort.st_dev == eigen.st_dev &&
           dort.st_ino == eigen.st_ino;
}

}  // namespace

TSichererSchreiber::TSichererSchreiber(std::filesystem::path datei, TDateiZugriff zugriff, TDateiDauer dauer)
    : FDatei(std::move(datei)), FDauer(dauer) {
    // Earlier versions wrote beside the file under the fixed name ".neu": what a kill left there
    // goes (unlinking it never follows a link).
    std::filesystem::path alt = FDatei;
    alt += ".neu";
    ::unlink(alt.c_str());
    const mode_t modus = zugriff == TDateiZugriff::NurBenutzer ? 0600 : 0666;
    // The new contents are written to a file without a name in the file's folder: nobody can put
    // anything in its place, and a kill leaves nothing behind. Where the file system has no such
    // files, a name nobody can foresee, made where nothing is, serves instead.
    if (UnbenannteDateienMoeglich()) {
        FFd = ::open(OrdnerDerDatei(FDatei).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, modus);
        if (FFd >= 0) return;
    }
    for (int versuch = 0; versuch < 8 && FFd < 0; ++versuch) {
        FNeu = FreierName(FDatei);
        FFd = ::open(FNeu.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modus);
        if (FFd < 0 && errno != EEXIST) break;
    }
    if (FFd < 0) FNeu.clear();
}

TSichererSchreiber::~TSichererSchreiber() {
    if (FFd >= 0) Verwerfen();
}

void TSichererSchreiber::Verwerfen() {
    struct stat eigen {};
    const bool benannt = !FNeu.empty() && ::fstat(FFd, &eigen) == 0 && IstDieselbe(FNeu, eigen);
    ::close(FFd);
    FFd = -1;
    if (benannt) ::unlink(FNeu.c_str());
}

bool TSichererSchreiber::Schreiben(std::string_view teil) {
    FOk = FOk && FFd >= 0 && AllesSchreiben(FFd, teil);
    return FOk;
}

bool TSichererSchreiber::Abschliessen() {
    if (FFd < 0) return false;
    const bool sichern = FDauer == TDateiDauer::Stromausfall;
    struct stat eigen {};
    bool ok = FOk && (!sichern || ::fsync(FFd) == 0) && ::fstat(FFd, &eigen) == 0;
    // The unnamed file gets a name nobody can foresee, made where nothing is.
    if (ok && FNeu.empty()) {
        const std::string selbst = "/proc/self/fd/" + std::to_string(FFd);
        for (int versuch = 0; versuch < 8 && FNeu.empty(); ++versuch) {
            const std::filesystem::path name = FreierName(FDatei);
            if (::linkat(AT_FDCWD, selbst.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
                FNeu = name;
            else if (errno != EEXIST)
                break;
        }
        ok = !FNeu.empty();
    }
    // Only the file written here is renamed: whatever stands at its name otherwise stays where it is.
    const bool unserer = ok && IstDieselbe(FNeu, eigen);
    ok = ::close(FFd) == 0 && unserer;
    FFd = -1;
    if (ok) ok = ::rename(FNeu.c_str(), FDatei.c_str()) == 0;
    if (!ok) {
        if (unserer) ::unlink(FNeu.c_str());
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
