#pragma once
// What keeps the local link between the game program and the online client to the two partners
// and their secrets out of the logs: the one-time token the starting program hands to the program
// it starts, its comparison, and the masking of passwords, access codes and the token in a text.

#include <string>
#include <string_view>

namespace common {

// The variable that hands the token to the started program, and the word of the frame that shows it.
inline constexpr const char* kLinkTokenVariable = "DUZO_LINK_TOKEN";
inline constexpr const char* kLinkTokenWort = "LINKTOKEN";

// 128 bits from the system's generator, as 32 hex digits.
std::string NeuesLinkToken();
// Compares without telling by its time where the first difference lies; an empty token is never equal.
bool GleichesLinkToken(std::string_view a, std::string_view b);
// The "&"-fields of a text with each secret masked: the field after a secret word, or the value of
// "word=value", becomes "***" (password, access code, the link's token).
std::string GeheimeFelderMaskiert(std::string_view text);

}  // namespace common
