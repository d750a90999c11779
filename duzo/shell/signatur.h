#pragma once
// The signature line of a text file handed to the program (dropped on its window): its last line
// is "X=" and the MD5 in upper-case hexadecimal of all lines before it, each ended by CR LF.

#include <string>

namespace duzo::shell {

enum class TSignatur {
    Keine,   // the last line is no signature line (or the file is empty)
    Ok,      // it matches the text
    Falsch,  // it does not
};

// Throws when the file cannot be read.
TSignatur SignaturPruefen(const std::string& datei);

// The signature line of the text (UTF-8, lines ended by CR LF; hashed as the file holds it).
std::string SignaturZeile(const std::string& text);

}  // namespace duzo::shell
