#include "common/dateiersetzen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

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

bool DateiSicherErsetzen(const std::filesystem::path& datei, std::string_view inhalt, TDateiZugriff zugriff) {
    std::filesystem::path neu = datei;
    neu += ".neu";
    const mode_t modus = zugriff == TDateiZugriff::NurBenutzer ? 0600 : 0666;
    const int fd = ::open(neu.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, modus);
    if (fd < 0) return false;
    // A ".neu" left by an earlier kill keeps its old mode; the hashes must not stay readable.
    bool ok = zugriff != TDateiZugriff::NurBenutzer || ::fchmod(fd, 0600) == 0;
    ok = ok && AllesSchreiben(fd, inhalt) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(neu, datei, ec);
    if (!ok || ec) {
        std::filesystem::remove(neu, ec);
        return false;
    }
    OrdnerSichern(datei);
    return true;
}

std::optional<std::string> DateiLesen(const std::filesystem::path& datei) {
    std::ifstream ein(datei, std::ios::binary);
    if (!ein) return std::nullopt;
    std::string inhalt((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    if (ein.bad()) return std::nullopt;
    return inhalt;
}

}  // namespace common
