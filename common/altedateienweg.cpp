/*
 * Deletes files whose name fits a mask and whose age reaches that mask's days. Loeschen turns the
 * folder name into a path without links, through ImDatenordner when only the data folder is
 * allowed, and hands it to Aufraeumen, which lists the folder and then goes down into its
 * sub-folders. The data folder is looked up once for each TAlteDateien object, so an object in use
 * does not notice a later change of it. Failures end or skip the work without a report to the
 * caller.
 */
#include "common/altedateienweg.h"

#include "common/anwendungsdatendir.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

namespace common {

namespace fs = std::filesystem;

namespace {

// toupper needs the value of an unsigned char; a negative char would be undefined behaviour.
char Gross(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// Walks mask and name together, byte by byte. "?" takes exactly one byte: "a?.txt" fits "ab.txt"
// but not "a.txt", and a two-byte UTF-8 letter needs two of them.
bool Passt(const char* n, const char* m) {
    for (; *m != '\0'; ++m, ++n) {
        if (*m == '*') {
            while (m[1] == '*') ++m;
            // The star first takes nothing, then one byte more each time. With "*.log" and
            // "a.log.log" the first ".log" leaves text over, so the search must go on to the
            // second.
            for (const char* rest = n;; ++rest) {
                if (Passt(rest, m + 1)) return true;
                if (*rest == '\0') return false;
            }
        }
        if (*n == '\0' || (*m != '?' && Gross(*m) != Gross(*n))) return false;
    }
    return *n == '\0';
}

void Aufraeumen(const fs::path& ordner, const std::vector<TAlteDateien::TMaske>& masken, bool rekursiv,
                int tiefe) {
    // The root has depth 0, so folders down to 64 levels below it are handled; this bounds the
    // recursion.
    if (tiefe > 64) return;
    std::error_code ec;
    const auto jetzt = std::chrono::system_clock::now();
    // Sub-folders are only collected here and visited once the listing is closed, so one directory
    // is open at a time, however deep the tree.
    std::vector<fs::path> unterordner;
    // increment(ec) sets ec anew, so an error from a single entry does not end the listing, while
    // a failure to read the folder itself does.
    for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
        const fs::path& p = it->path();
        const std::string name = p.filename().string();
        // The entry's type comes with the listing: no stat per entry. A link is never a folder.
        const bool link = it->is_symlink(ec);
        if (ec) continue;
        const bool ordnerEintrag = !link && it->is_directory(ec);
        if (ec) continue;
        if (ordnerEintrag) {
            if (rekursiv && name.rfind('.', 0) != 0) unterordner.push_back(p);
            continue;
        }
        // Read when the first mask fits and kept for the others, so files without a fitting mask
        // cost no time query.
        std::optional<double> alter;
        for (const TAlteDateien::TMaske& m : masken) {
            if (!PasstZurMaske(name, m.Maske)) continue;
            if (!alter) {
                const auto geaendert = it->last_write_time(ec);
                if (ec) break;
                const auto sys = fs::file_time_type::clock::to_sys(geaendert);
                // Days with fractions: 36 hours are 1.5, which reaches a limit of 1 but not of 2.
                alter = std::fabs(std::chrono::duration<double, std::ratio<86400>>(jetzt - sys).count());
            }
            if (*alter >= m.Tage) {
                // remove does not follow links: a matching link goes and its target stays.
                fs::remove(p, ec);
                break;
            }
        }
    }
    for (const fs::path& u : unterordner) Aufraeumen(u, masken, rekursiv, tiefe + 1);
}

// True when `pfad` is `ordner` or lies below it; both with every link resolved.
bool ImAufgeloestenOrdner(const fs::path& pfad, const fs::path& ordner) {
    // Compared part by part, so "/a/bc" does not count as lying in "/a/b".
    auto pi = pfad.begin();
    for (auto oi = ordner.begin(); oi != ordner.end(); ++oi, ++pi)
        if (pi == pfad.end() || *pi != *oi) return false;
    return true;
}

std::string OhneSchraegstrich(std::string pfad) {
    while (pfad.size() > 1 && pfad.back() == '/') pfad.pop_back();
    return pfad;
}

}  // namespace

bool PasstZurMaske(const std::string& name, const std::string& maske) {
    // On Windows "*.*" also covers names without a dot, which Passt would refuse.
    if (maske == "*.*" || maske == "*") return true;
    return Passt(name.c_str(), maske.c_str());
}

std::optional<fs::path> TAlteDateien::ImDatenordner(const std::string& ordner) {
    std::error_code ec;
    if (!FDatenordnerGesucht) {
        // Set before the lookup, so a failed one is remembered too and later calls end at the
        // check below.
        FDatenordnerGesucht = true;
        FDatenordner =
            OhneSchraegstrich(fs::absolute(AnwendungsDatenVerzeichnis(), ec).lexically_normal().string());
        fs::path echt = fs::canonical(FDatenordner, ec);
        if (!ec) FDatenordnerEcht = std::move(echt);
    }
    if (!FDatenordnerEcht) return std::nullopt;
    const std::string pfad = OhneSchraegstrich(fs::absolute(ordner, ec).lexically_normal().string());
    if (ec) return std::nullopt;
    std::optional<fs::path> echt;
    if (pfad == FDatenordner) {
        echt = *FDatenordnerEcht;
    } else if (pfad.size() > FDatenordner.size() && pfad.compare(0, FDatenordner.size(), FDatenordner) == 0 &&
               pfad[FDatenordner.size()] == '/') {
        // Below the data folder: only the parts below it are looked at, each once; a link among
        // them is resolved by the whole path.
        fs::path weg = *FDatenordnerEcht;
        bool ganz = false;
        for (const fs::path& teil : fs::path(pfad.substr(FDatenordner.size() + 1))) {
            if (teil.empty() || teil == ".") continue;
            weg /= teil;
            char zeichen;
            // A one-byte buffer is enough to ask whether this part is a link: a result of 0 or
            // more says yes. EINVAL means it exists but is no link; other errors, such as a
            // missing part, give up.
            if (teil == ".." || ::readlink(weg.c_str(), &zeichen, 1) >= 0) {
                ganz = true;
                break;
            }
            if (errno != EINVAL) return std::nullopt;
        }
        if (!ganz) {
            echt = std::move(weg);
        }
    }
    if (!echt) {
        fs::path ganz = fs::canonical(pfad, ec);
        if (ec) return std::nullopt;
        echt = std::move(ganz);
    }
    // The test uses the resolved path, so a link inside the data folder that leads out of it is
    // refused.
    if (!ImAufgeloestenOrdner(*echt, *FDatenordnerEcht)) return std::nullopt;
    return echt;
}

void TAlteDateien::Loeschen(const std::string& ordner, const std::string& maske, double tage,
                            bool mitUnterordnern, bool nurImDatenordner) {
    Loeschen(ordner, {{maske, tage}}, mitUnterordnern, nurImDatenordner);
}

void TAlteDateien::Loeschen(const std::string& ordner, const std::vector<TMaske>& masken,
                            bool mitUnterordnern, bool nurImDatenordner) {
    try {
        // An empty name or one starting with "." is refused, which covers ".", ".." and paths such
        // as "../x".
        if (ordner.empty() || ordner.front() == '.') return;
        const std::string gefunden = PfadOhneGrossKlein(PfadImOrdner("", ordner));
        std::error_code ec;
        // Working on the resolved folder keeps every deletion inside the folder that was checked.
        fs::path wurzel;
        if (nurImDatenordner) {
            std::optional<fs::path> echt = ImDatenordner(gefunden);
            if (!echt) return;
            wurzel = std::move(*echt);
        } else {
            wurzel = fs::canonical(gefunden, ec);
            if (ec) return;
        }
        if (!fs::is_directory(wurzel, ec)) return;
        Aufraeumen(wurzel, masken, mitUnterordnern, 0);
    } catch (...) {
    }
}

}  // namespace common
