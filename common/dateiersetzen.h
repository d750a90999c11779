#pragma once
// The one way the programs replace a file: the new contents are written beside it, flushed to the
// disk and renamed over it. A kill, a crash or a full disk at any moment leaves either the old
// file or the new one, never a short one.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace common {

enum class TDateiZugriff {
    Ueblich,      // read and write for the user, read for others (as the umask allows)
    NurBenutzer,  // the user only (hashes of passwords)
};

// Replaces `datei` by `inhalt`, through `datei` + ".neu" in the same folder. False on an error;
// the old file is then untouched and no ".neu" file is left behind.
bool DateiSicherErsetzen(const std::filesystem::path& datei, std::string_view inhalt,
                         TDateiZugriff zugriff = TDateiZugriff::Ueblich);

// The whole file as it is on the disk; none when it cannot be read.
std::optional<std::string> DateiLesen(const std::filesystem::path& datei);

}  // namespace common
