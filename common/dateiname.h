#pragma once
// Texts from outside (player and variant names) made safe inside a file name.

#include <string>
#include <string_view>

namespace common {

// Byte by byte of the Windows-1252 form: ASCII letters and digits stay, every other byte becomes
// "_" and its code in decimal (a blank "_32", "ü" "_252"). The result holds only letters, digits
// and "_", so no name can reach another folder or file.
std::string DateinameMaskieren(std::string_view utf8);

}  // namespace common
