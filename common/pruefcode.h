#pragma once
// The 16 check bytes both programs put behind their frames and packets: an MD5 digest written in
// upper-case hex and read back pair by pair through one table of the sixteen hex digits. The game
// program's table link and the online client's peer links share the table and the pair order.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/md5.h"

namespace common {

// The order of the hexadecimal digits the checks are read with.
inline constexpr std::string_view HexAlphabet = "0123456789ABCDEF";

// 16 bytes from a hex text (shorter texts padded with "0" in front, longer ones cut to 32): of
// each pair the first digit gives the low half, the second the high half. A character that is not
// one of the sixteen digits gives an empty text.
std::string HexZuBytes(std::string_view hex);
// The check of what the MD5 object has taken in so far (HexZuBytes of its hex digest, without
// the detour over the text).
std::string DigestPruefung(TMD5& md5);
// The check of raw bytes.
std::string PruefCode(std::string_view bytes);

}  // namespace common
