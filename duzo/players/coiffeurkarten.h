#pragma once
// The card choosers of the Coiffeurjass's special rows (Misère, Tutti, Riesenslalom, 3x3) and the
// 3x3 trump of the second and third block. One frame serves all four: every legal card is played
// out on sampled deals (the last tricks exhaustively) and rated by the chance to win the Coiffeur
// match with the round's points; the mode's rules then pick among the best.

#include <cstdint>
#include <string>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/players/coiffeurspiel.h"
#include "duzo/players/siegchance.h"

namespace duzo::players {

struct TCoiffeurKartenLage {
    TCoiffeurTabelle Tabelle{};  // the Coiffeurjass table; -1 open
    int Zeile = 1;               // the round's row (10 the Joker)
    std::int32_t Tag = 0;        // the day number that seeds the match chances
    std::int32_t Stichproben = 30;
    TCoiffeurModi Modi;          // the announcing team's choices
    byte DreiMalDreiErster = 9;  // 3x3: the first block the computer chose with the announcement
    bool RiesenStich1 = true;    // the partner gives the 6 (the Ass) to an Ass (a 6) led in trick 1
    TCoiffeurSiegChance* Chance = nullptr;  // none: a private one
    TFehlerMelder Melder;
    std::string* Denk = nullptr;  // reasoning lines, when wanted
};

// The card of the seat to move in a special row `modus` (a legal hand slot; 0 without one).
// `bewertung` receives the sum of the chosen card's point differences (the 3x3 trump choice
// compares modes by it).
int CoiffeurKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln, byte modus,
                         TCoiffeurKartenLage& lage, std::int32_t* bewertung = nullptr);

// 3x3: the mode of the block that starts now (after 12 or 24 cards) for the seat to move; leer
// at any other card count. `wahl` holds the blocks chosen so far.
byte DreiMalDreiTrumpfWaehlen(const TSpielSituation& situation, const TRegeln& regeln,
                              TCoiffeurKartenLage& lage);

}  // namespace duzo::players
