/*
 * Turns a lobby state into what the window shows: a plain name, the message number of the status
 * label and the caption. The functions keep no state, so a result depends on the arguments alone.
 */
#include "kvonline/lobby/onlinestate.h"

namespace kvonline::lobby {

const char* StateName(TState s) {
    switch (s) {
        case TState::RefreshState:
            return "RefreshState";
        case TState::Online:
            return "Online";
        case TState::Offline:
            return "Offline";
        case TState::AnmeldenGedrueckt:
            return "AnmeldenGedrueckt";
        case TState::Connecting:
            return "Connecting";
        case TState::Raumwaehlen:
            return "Raumwaehlen";
        case TState::AusRaumAbmelden:
            return "AusRaumAbmelden";
        case TState::AbmeldenGedrueckt:
            return "AbmeldenGedrueckt";
        case TState::AbmeldenLaeuft:
            return "AbmeldenLaeuft";
        case TState::SchliessenOhneAbmelden:
            return "SchliessenOhneAbmelden";
    }
    // Reached when s holds a number that is none of the enumerators; with no default in the
    // switch, a compiler can warn about a new state without a name.
    return "";
}

int StatusLabelMeldung(TState s) {
    switch (s) {
        case TState::Online:
            return 5;
        case TState::Offline:
            return 6;
        case TState::Connecting:
            return 7;
        case TState::Raumwaehlen:
            return 14;
        case TState::AusRaumAbmelden:
            return 26;
        default:
            return 0;
    }
}

std::string FormTitel(TState s, bool bModus, const std::string& onlineName, const std::string& eigenerName,
                      const std::string& startRaum) {
    std::string titel = onlineName;
    // For the product "X", Anna online in Plausch gives "X - Verbunden - Anna - Plausch"; any
    // other state gives just "X".
    if (s == TState::Online) titel += " - Verbunden - " + eigenerName + " - " + startRaum;
    return bModus ? "(B) " + titel : titel;
}

}  // namespace kvonline::lobby
