/*
 * Converts the text to Windows-1252 before escaping it byte by byte, so "ä" becomes "%E4" and not
 * the "%C3%A4" of its UTF-8 bytes.
 */
#include "common/webform.h"

#include "common/ansitext.h"

namespace common {

std::string UrlKodieren(std::string_view utf8) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string aus;
    for (unsigned char c : Utf8ZuAnsi(utf8)) {
        if (c == ' ') {
            aus += '+';
        } else if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            aus += static_cast<char>(c);
        } else {
            aus += '%';
            aus += kHex[c >> 4];
            aus += kHex[c & 15];
        }
    }
    return aus;
}

}  // namespace common
