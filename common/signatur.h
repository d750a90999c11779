#pragma once
// Detached Ed25519 signatures of downloaded files (packages, installer, setup): the publisher signs
// each file, the program checks the file against the public key of its settings before it hands
// the file on or starts it.

#include <filesystem>
#include <string>
#include <string_view>

namespace common {

class TIniDatei;

// The publisher's public key the programs check update packages and downloads against: the game
// program's settings (optionen.txt, [Update] Schluessel), else the one the build was given.
std::string UpdateSchluessel(const TIniDatei& optionen);

// The signature file's content: 64 bytes, or their 128 hexadecimal digits (blanks and line ends
// around them allowed). Empty when it is neither.
std::string SignaturBytes(std::string_view inhalt);

// True when `signatur` (64 bytes) signs the content with the key `schluesselHex` (64 hex digits).
bool SignaturGueltig(std::string_view inhalt, std::string_view signatur, std::string_view schluesselHex);

// A checked file keeps its signature beside it, in the file's name + ".sig", so that it can be
// checked again wherever it is used later.
std::filesystem::path SignaturDatei(const std::filesystem::path& datei);

// True when the signature kept beside `datei` signs it with the key.
bool DateiSigniert(const std::filesystem::path& datei, std::string_view schluesselHex);

// True when the signature kept beside `datei` signs `inhalt` (the file's contents as the caller
// read them, once) with the key: what was checked is then what the caller goes on with.
bool InhaltSigniert(std::string_view inhalt, const std::filesystem::path& datei,
                    std::string_view schluesselHex);

}  // namespace common
