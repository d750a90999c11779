#pragma once
// The web form's encoding of a value, as every post of the programs sends it.

#include <string>
#include <string_view>

namespace common {

// Form encoding of a text (in its Windows-1252 bytes): blank "+", letters and digits as they are,
// every other byte "%" and two upper-case hex digits.
std::string UrlKodieren(std::string_view utf8);

}  // namespace common
