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
// A text of the local link as the logs may show it: the password the online client gives the game
// program for its posts ("5" + password, command 249) and the secret fields masked.
std::string LinkTextFuerProtokoll(int befehl, std::string_view text);
// A window handle or a port as the link writes it: one to nine decimal digits.
bool IstLinkZahl(std::string_view text);

// What the first frame in `puffer` (the bytes a new connection sent so far) says of its sender:
// `befehl` with the word kLinkTokenWort and `token` is the partner, and the frame leaves the buffer;
// anything else (or 200 bytes without a whole frame) is a stranger; a frame still arriving is undecided.
enum class TLinkTokenUrteil { Offen, Partner, Fremd };
TLinkTokenUrteil LinkTokenPruefen(std::string& puffer, int befehl, std::string_view token);

}  // namespace common
