#pragma once
// The hint of the table window's menu ("&Tip", F1): what the human might do now, in a training game.

#include <string>

namespace duzo {
class TTisch;
}

namespace duzo::table {

// The hint for the table as it stands: the computer's card for seat 1 when it is to move, a word
// on what to do next while the table waits for the human. Outside a training game only the note
// that hints are for training.
std::string TippText(TTisch& tisch, bool training);

}  // namespace duzo::table
