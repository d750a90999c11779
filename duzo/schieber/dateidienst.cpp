/*
 * Reads, writes, appends, checks and deletes files by relative name below one base folder. Each
 * operation first has IstDateiName judge the name, directly or through Pfad, which turns a refused
 * name into an empty path. Writing and appending create the missing folders on the way. Failures
 * come back as false or an empty optional.
 */
#include "duzo/schieber/dateidienst.h"

#include "common/dateiersetzen.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace duzo::schieber {

// Accepts relative names with '/' between the parts, such as "a/b.res". The loop runs while start
// <= size so that a trailing '/' yields an empty last part and is refused like "a//b" or "a/../b".
bool IstDateiName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t ende = std::min(name.find('/', start), name.size());
        const std::string_view teil = name.substr(start, ende - start);
        if (teil.empty() || teil == "." || teil == "..") return false;
        start = ende + 1;
    }
    return true;
}

TOrdnerDateien::TOrdnerDateien(std::string ordner) : ordner_(std::move(ordner)) {
    // An empty folder gets no slash, which would turn each name into a path from the root.
    if (!ordner_.empty() && ordner_.back() != '/') ordner_ += '/';
}

std::string TOrdnerDateien::Pfad(const std::string& name) {
    return IstDateiName(name) ? ordner_ + name : std::string();
}

bool TOrdnerDateien::OrdnerAnlegen(const std::string& name) {
    const std::filesystem::path p = Pfad(name);
    if (p.empty()) return false;
    std::error_code fehler;
    std::filesystem::create_directories(p.parent_path(), fehler);
    // The folder's existence decides, not the result of creating it.
    return std::filesystem::is_directory(p.parent_path(), fehler);
}

// An empty file gives an empty string, distinct from the nullopt of a refused name or a failed
// read.
std::optional<std::string> TOrdnerDateien::Lesen(const std::string& name) {
    if (!IstDateiName(name)) return std::nullopt;
    std::ifstream ein(Pfad(name), std::ios::binary);
    if (!ein) return std::nullopt;
    std::string inhalt((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    if (ein.bad()) return std::nullopt;
    return inhalt;
}

bool TOrdnerDateien::Schreiben(const std::string& name, std::string_view inhalt) {
    return OrdnerAnlegen(name) && common::DateiSicherErsetzen(Pfad(name), inhalt);
}

bool TOrdnerDateien::Anhaengen(const std::string& name, std::string_view inhalt) {
    if (!OrdnerAnlegen(name)) return false;
    std::ofstream aus(Pfad(name), std::ios::binary | std::ios::app);
    aus.write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
    // Closing flushes the buffer, so a write error may show only now; fail() must be asked
    // afterwards.
    aus.close();
    return !aus.fail();
}

bool TOrdnerDateien::Existiert(const std::string& name) {
    if (!IstDateiName(name)) return false;
    std::error_code fehler;
    return std::filesystem::is_regular_file(Pfad(name), fehler);
}

// Succeeds also when there was nothing to delete.
bool TOrdnerDateien::Loeschen(const std::string& name) {
    if (!IstDateiName(name)) return false;
    std::error_code fehler;
    std::filesystem::remove(Pfad(name), fehler);
    return !std::filesystem::exists(Pfad(name), fehler);
}

}  // namespace duzo::schieber
