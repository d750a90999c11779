#pragma once
// Detached Ed25519 signatures of downloaded files (packages, installer, setup): the publisher signs
// each file, the program checks the file against the public key of its settings before it hands
// the file on or starts it.

#include <string>
#include <string_view>

namespace common {

// The signature file's content: 64 bytes, or their 128 hexadecimal digits (blanks and line ends
// around them allowed). Empty when it is neither.
std::string SignaturBytes(std::string_view inhalt);

// True when `signatur` (64 bytes) signs the content with the key `schluesselHex` (64 hex digits).
bool SignaturGueltig(std::string_view inhalt, std::string_view signatur, std::string_view schluesselHex);

}  // namespace common
