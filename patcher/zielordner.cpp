/*
 * Walks from the target folder down to the folder of one entry and keeps a record of changes in
 * the target. Zielordner::OrdnerVon fills an Ort with a descriptor and a final name, so later
 * calls need no full path. Journal finds its file through the same opened Zielordner. Its list
 * saetze_ follows the records written or read back, and both Schreiben and Fortsetzen leave datei_
 * open for more.
 */
#include "patcher/zielordner.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace patcher {

Fd& Fd::operator=(Fd&& o) noexcept {
    if (this != &o) {
        // Closing first means that assigning an empty Fd serves as an explicit close. release()
        // leaves the source at -1, so its destructor does not close the number again.
        if (fd_ >= 0) ::close(fd_);
        fd_ = o.release();
    }
    return *this;
}

Fd::~Fd() {
    if (fd_ >= 0) ::close(fd_);
}

bool Zielordner::Oeffnen(const std::string& pfad) {
    wurzel_ = patcher::Fd(::open(pfad.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return static_cast<bool>(wurzel_);
}

// For "a/b/c.txt" it opens a from the target, then b from a, and leaves "c.txt" in blatt. For
// "c.txt" the loop ends at once, and ort.fd is the target's own descriptor, which ort does not
// own.
Weg Zielordner::OrdnerVon(const std::string& relativ, Ort& ort,
                          const std::function<void(const std::string&)>* anlegen) const {
    ort.eigen = patcher::Fd();
    ort.fd = wurzel_.get();
    std::size_t start = 0;
    for (;;) {
        const std::size_t ende = relativ.find('/', start);
        if (ende == std::string::npos) break;
        const std::string teil = relativ.substr(start, ende - start);
        start = ende + 1;
        if (teil.empty() || teil == ".") continue;
        int fd = ::openat(ort.fd, teil.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) {
            if (anlegen == nullptr) return Weg::OrdnerFehlt;
            (*anlegen)(relativ.substr(0, ende));
            // EEXIST is no failure: the folder may have appeared since the first try, and the
            // second openat decides whether it is usable.
            if (::mkdirat(ort.fd, teil.c_str(), 0755) != 0 && errno != EEXIST) return Weg::OrdnerFehlt;
            fd = ::openat(ort.fd, teil.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (fd < 0) {
            // A link and a plain file can give the same openat error, so the entry itself is
            // looked at.
            struct stat st {};
            if (::fstatat(ort.fd, teil.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
                return Weg::Link;
            return errno == ENOENT ? Weg::OrdnerFehlt : Weg::KeinOrdner;
        }
        ort.eigen = patcher::Fd(fd);
        ort.fd = fd;
    }
    ort.blatt = relativ.substr(start);
    return Weg::Da;
}

namespace {

// Paths may hold any byte but zero: the journal writes them as hexadecimal digits.
std::string Hex(const std::string& s) {
    static const char ziffern[] = "0123456789abcdef";
    std::string h;
    h.reserve(2 * s.size());
    for (unsigned char c : s) {
        h += ziffern[c >> 4];
        h += ziffern[c & 15];
    }
    return h;
}

// Two digits make a byte: "2f" gives 2 * 16 + 15 = 47, the slash. Odd lengths and capital digits
// are refused, and s may then hold part of the result.
bool AusHex(const std::string& h, std::string& s) {
    if (h.size() % 2) return false;
    s.clear();
    for (std::size_t i = 0; i < h.size(); i += 2) {
        int wert = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            const char c = h[k];
            const int z = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (z < 0) return false;
            wert = wert * 16 + z;
        }
        s += static_cast<char>(wert);
    }
    return true;
}

}  // namespace

bool Journal::Schreiben(const Zielordner& ziel, char art, const std::string& a, const std::string& b) {
    if (!datei_) {
        // With O_EXCL the first record fails if a journal already lies there, so its records are
        // not written over; Fortsetzen takes those up.
        datei_ = patcher::Fd(
            ::openat(ziel.Fd(), NAME, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        if (!datei_) return false;
    }
    const std::string zeile = std::string(1, art) + " " + Hex(a) + " " + Hex(b) + "\n";
    // One write per record: a stop leaves a record whole or cut off, never mixed with the next.
    if (::write(datei_.get(), zeile.data(), zeile.size()) != static_cast<ssize_t>(zeile.size())) return false;
    saetze_.push_back({art, a, b});
    return true;
}

void Journal::Entfernen(const Zielordner& ziel) {
    saetze_.clear();
    if (!datei_) return;
    datei_ = patcher::Fd();
    ::unlinkat(ziel.Fd(), NAME, 0);
}

bool Journal::Fortsetzen(const Zielordner& ziel) {
    std::vector<Satz>& saetze = saetze_;
    saetze.clear();
    patcher::Fd fd(::openat(ziel.Fd(), NAME, O_RDWR | O_APPEND | O_NOFOLLOW | O_CLOEXEC));
    if (!fd) return false;
    std::string text;
    char puffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd.get(), puffer, sizeof puffer);
        if (n <= 0) break;
        text.append(puffer, static_cast<std::size_t>(n));
    }
    std::size_t pos = 0;
    for (;;) {
        const std::size_t ende = text.find('\n', pos);
        if (ende == std::string::npos) break;
        const std::string zeile = text.substr(pos, ende - pos);
        pos = ende + 1;
        // With a = "ab" and b empty, a record of kind x reads "x 6162 ": the blanks stand at 1 and
        // 6, and nothing follows the second.
        const std::size_t l1 = zeile.find(' '), l2 = zeile.find(' ', l1 == std::string::npos ? 0 : l1 + 1);
        Satz s;
        if (l1 != 1 || l2 == std::string::npos || !AusHex(zeile.substr(2, l2 - 2), s.a) ||
            !AusHex(zeile.substr(l2 + 1), s.b))
            continue;
        s.art = zeile[0];
        saetze.push_back(std::move(s));
    }
    // A cut-off line is ended, so that the records behind it stand on lines of their own.
    if (pos < text.size() && ::write(fd.get(), "\n", 1) != 1) return false;
    datei_ = std::move(fd);
    return true;
}

}  // namespace patcher
