#pragma once
// The first port of the local link between the game program and the online client, and of the
// online client's listener for the other players: [VERBINDUNG] BASISPORT of werte.txt, read and
// written back by whichever program opens its listener.

#include "common/meininifile.h"

namespace common {

inline constexpr int kStandardBasisPort = 7000;

// The stored port when it is one (0 to 65535; 0 lets the system pick); otherwise the default. The
// value used is written back, so a broken entry is mended for the next start.
int BasisPortLesen(TMeinIniFile& werte);

}  // namespace common
