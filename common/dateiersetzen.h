#pragma once
// The one way the programs replace a file: the new contents are written beside it, flushed to the
// disk and renamed over it. A kill, a crash or a full disk at any moment leaves either the old
// file or the new one, never a short one.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace common {

enum class TDateiZugriff {
    Ueblich,      // read and write for the user, read for others (as the umask allows)
    NurBenutzer,  // the user only (hashes of passwords)
};

// What the replacement must outlast.
enum class TDateiDauer {
    // Flushed to the disk: a power cut too leaves the old file or the new one.
    Stromausfall,
    // Not flushed, for what only the running program needs (the window it runs in): a kill or a
    // crash of the program still leaves the one or the other whole.
    Sitzung,
};

// Writes a file's new contents piece by piece beside it and puts them in its place only at
// `Abschliessen`; dropped before, it leaves the old file and nothing else behind. The contents go
// to a file without a name in the same folder (where the file system has none, to a fresh file
// under a name nobody can foresee, `datei` + ".neu-" and 16 random hexadecimal digits); at the end
// it gets such a name and is renamed over the file only while that name still holds it. So nothing
// another process puts at any name (a link, a file of its own) is ever written to or renamed.
class TSichererSchreiber {
  public:
    explicit TSichererSchreiber(std::filesystem::path datei, TDateiZugriff zugriff = TDateiZugriff::Ueblich,
                                TDateiDauer dauer = TDateiDauer::Stromausfall);
    ~TSichererSchreiber();
    TSichererSchreiber(const TSichererSchreiber&) = delete;
    TSichererSchreiber& operator=(const TSichererSchreiber&) = delete;

    bool Offen() const { return FFd >= 0; }
    bool Schreiben(std::string_view teil);
    // Flushes the contents to the disk (as the lasting asks) and renames them over the file; false
    // on any error.
    bool Abschliessen();

  private:
    void Verwerfen();
    std::filesystem::path FDatei;
    std::filesystem::path FNeu;  // the name the new contents have; empty while they have none
    int FFd = -1;
    bool FOk = true;
    TDateiDauer FDauer;
};

// Replaces `datei` by `inhalt` through a TSichererSchreiber. False on an error; the old file is
// then untouched and no temporary file is left behind.
bool DateiSicherErsetzen(const std::filesystem::path& datei, std::string_view inhalt,
                         TDateiZugriff zugriff = TDateiZugriff::Ueblich,
                         TDateiDauer dauer = TDateiDauer::Stromausfall);

// The whole file as it is on the disk; none when it cannot be read.
std::optional<std::string> DateiLesen(const std::filesystem::path& datei);

// The whole file read-only in memory: a regular file is mapped (its pages come from the page
// cache as they are read, no fresh memory is filled), anything else is read like DateiLesen.
// The contents stay as they were when opened while the object lives, also when the file is
// replaced meanwhile; a file cut short in place by another program is not allowed for.
class TDateiAbbild {
  public:
    // None when the file cannot be read.
    static std::shared_ptr<const TDateiAbbild> Oeffnen(const std::filesystem::path& datei);
    ~TDateiAbbild();
    TDateiAbbild(const TDateiAbbild&) = delete;
    TDateiAbbild& operator=(const TDateiAbbild&) = delete;

    std::string_view Inhalt() const { return FInhalt; }

    // Whether a mapping's page tables are filled at once (a range soon read whole) or at each
    // page's first touch (a range read in parts).
    enum class TSeiten { Vorab, BeiBedarf };
    // `laenge` bytes from `versatz` of the contents as their own writable copy: mapped privately
    // from the file as it was opened, they share its pages until a page is written, which then
    // becomes the copy's alone; the file never changes. None for contents that were read, not
    // mapped, or a range beyond them. The memory goes with the last holder of the pointer.
    std::shared_ptr<char> BeschreibbareKopie(std::size_t versatz, std::size_t laenge, TSeiten seiten) const;

  private:
    TDateiAbbild() = default;
    int FFd = -1;  // kept open while mapped: further copies come from the same file
    void* FAbbild = nullptr;
    std::size_t FLaenge = 0;
    std::string FGelesen;
    std::string_view FInhalt;
};

}  // namespace common
