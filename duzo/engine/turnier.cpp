// The next game of the offline tournament and the least advance after a game when no tournament
// window keeps a bracket.
#include "duzo/engine/turnier.h"

#include "duzo/engine/tisch.h"

namespace duzo {

std::optional<spielart> TOfflineTurnier::AktuelleArt() const {
    if (TurnierSpielIndex < 0 || TurnierSpielIndex >= static_cast<std::int32_t>(TurnierSpiele.size()))
        return std::nullopt;
    const byte art = TurnierSpiele[static_cast<std::size_t>(TurnierSpielIndex)];
    if (art > Handjass) return std::nullopt;
    return static_cast<spielart>(art);
}

void TTisch::NaechstesTurnierSpiel() {
    const std::optional<spielart> art = Turnier.AktuelleArt();
    if (!art) {
        Programm().FehlerLoggen("NaechstesTurnierSpiel: kein Turnierspiel an Stelle " +
                                std::to_string(Turnier.TurnierSpielIndex));
        return;
    }
    // The kind's menu item and then Start, as the user would; the table window's handlers set
    // the kind's options on top of the engine's own.
    Dialoge().SpielartMenuWaehlen(*this, *art);
    if (Modus != *art) return;  // the new game was refused
    Spielmodus = 0;
    Regeln.TurnierStufe = Turnier.Stufe();
    // A tournament Differenzler is played over 8 rounds.
    Regeln.ZielRunden = 8;
    Dialoge().TurnierStartDruecken(*this);
}

void TTisch::TurnierSpielAbgeschlossen() {
    ++Turnier.TurnierSpielIndex;
    if (Turnier.AktuelleArt()) {
        set_state(34, _WarteAufTurnierSpiel);
        Timer1.Interval = 700;
        Timer1Ein();
        return;
    }
    // The last game is over: free play again.
    set_state(33, Spiel_beendet);
    Turnier.Leeren();
    Regeln.TurnierStufe = 0;
    Spielmodus = 2;
    Modus = KeinSpiel;
}

}  // namespace duzo
