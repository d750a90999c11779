/*
 * Builds a file-name part from a text's single-byte form.
 */
#include "common/dateiname.h"

#include "common/ansitext.h"

namespace common {

std::string DateinameMaskieren(std::string_view utf8) {
    std::string ergebnis;
    // Unsigned, since a signed "ü" would give "_-4". "_" itself becomes "_95".
    for (unsigned char c : Utf8ZuAnsi(utf8)) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            ergebnis += static_cast<char>(c);
        else
            ergebnis += "_" + std::to_string(c);
    }
    return ergebnis;
}

}  // namespace common
