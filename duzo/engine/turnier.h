#pragma once
// The offline tournament as the table sees it: the game kinds of its games in order and the game
// now played. The tournament window fills the list, keeps the bracket and, after each game, moves
// the index on and sets the table waiting for the next game.

#include <cstdint>
#include <optional>
#include <vector>

#include "duzo/engine/spielsituation.h"

namespace duzo {

struct TOfflineTurnier {
    // The kinds by the tournament's numbering: 0 Differenzler, 1 Sticheln, 2 Plusminus,
    // 3 Guggitaler, 4 Total Guggitaler, 5 Schiltenober, 6 Schaufeldame, 7 Molotow, 8 Schellenjass,
    // 9 Handjass (the same numbers as the game kinds).
    std::vector<byte> TurnierSpiele;
    std::int32_t TurnierSpielIndex = 0;

    // The kind of the game at the index; none when the index lies outside the list or names no
    // tournament kind.
    std::optional<spielart> AktuelleArt() const;
    // The stage of the game at the index (1 for the first game).
    std::int32_t Stufe() const { return TurnierSpielIndex + 1; }
    void Leeren() {
        TurnierSpiele.clear();
        TurnierSpielIndex = 0;
    }
};

}  // namespace duzo
