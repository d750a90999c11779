#pragma once
// The online client's own state in the lobby, written by one writer only (the program object's
// SetzeOnlineState), and what the window shows of it: the status label and the caption.

#include <cstdint>
#include <string>

namespace kvonline::lobby {

enum class TState : std::uint8_t {
    RefreshState = 0,  // no change: the window is refreshed for the current state
    Online = 1,
    Offline = 2,
    AnmeldenGedrueckt = 3,
    Connecting = 4,
    Raumwaehlen = 5,
    AusRaumAbmelden = 6,
    AbmeldenGedrueckt = 7,
    AbmeldenLaeuft = 8,
    SchliessenOhneAbmelden = 9,
};

const char* StateName(TState s);

// The catalogue message of the status label; 0 leaves it empty.
int StatusLabelMeldung(TState s);

// The caption: the product's online name, and while online who is where; "(B) " in front in the
// B-mode.
std::string FormTitel(TState s, bool bModus, const std::string& onlineName, const std::string& eigenerName,
                      const std::string& startRaum);

}  // namespace kvonline::lobby
