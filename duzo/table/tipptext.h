#pragma once
// The hint of the table window's menu ("&Tip", F1): what the human might do now, in a training game.

#include <string>

namespace duzo {
class TTisch;
}

namespace duzo::table {

// What the hint needs of the window around the table.
struct TTippLage {
    bool Training = false;     // a training game: hints only there
    bool NamenFelder = false;  // the name and password fields are shown
};

// The hint for the table as it stands: the computer's card for seat 1 when it is to move, its
// estimate, bid or announcement, a word on what to do next while the table waits for the human.
// Outside a training game only the note that hints are for training. The hint plays nothing and
// leaves the table and the random sequence as they were.
std::string TippText(TTisch& tisch, const TTippLage& lage);

// How a trick is taken in with the trick buttons that are on: "mit einem Mausclick" when both
// are, else the one button's words.
std::string StichReinnehmenText(bool links, bool rechts);

// What the table waits for when it waits for the human's click: a full trick to take in (unless
// it goes by itself), the next round after a finished one, or his card when he follows. Empty while it waits
// for nothing, and under autoplay, which gives the click itself.
struct TWarteLage {
    bool AutomatischRein = false;  // the trick is taken in by the take-in timer
    bool Autoplay = false;
    std::string StichText;  // StichReinnehmenText of the table's buttons
};
inline constexpr const char* AmZugText = "Sie sind am Zug.";
std::string WarteHinweis(const TTisch& tisch, const TWarteLage& lage);

}  // namespace duzo::table
