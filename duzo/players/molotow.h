#pragma once
// The Molotow computer player: each for himself, the first card that does not follow suit makes
// its suit the trump, and the round marks reward the fewest and the most points. It samples the
// hidden hands, plays each legal card out with a simple policy per seat and keeps the card with
// the best marks for the mover. The same position gives the same answer.

#include <cstdint>
#include <functional>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/players/endspiel.h"
#include "duzo/players/kopienspiel.h"

namespace duzo::players {

// Samples of a decision for a base number (the seat's effort).
using TAufwandFuer = std::function<std::int32_t(std::int32_t grund)>;

// The table's play mode and free-play strength: they set the deals of a card steered through the
// Differenzler's Monte-Carlo choice.
struct TZielTakt {
    byte Spielmodus = 1;
    std::int32_t Trainingsstaerke = 3;
};

struct TMolotowLage {
    TAufwandFuer Aufwand;
    TFehlerMelder Melder;
    TZielTakt Ziel;
};

// Whether the seat can no longer finish lowest on the points so far.
bool MolotowNichtPunkten(int sitz, const ProSitz<std::int32_t>& punkte);

// The card of the seat to move (a legal hand slot).
int MolotowKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln, const TMolotowLage& lage);

namespace molotow_intern {
// The policy of a seat in a play-out: +1 takes the most, -1 the fewest points of the open trick
// completed at random, 0 a random legal card. Shared with the Plusminus player.
int PolitikKarte(const TSpielSituation& situation, const TRegeln& regeln, int richtung);
// Whether the mover `m` may end above 99 (his points and the points still open pass 99, and he
// cannot take them all) while no other seat can still reach his present points: from then on the
// play-outs only limit the damage. Shared with the Plusminus player.
bool ZuvielUndVorn(const TSpielSituation& situation, int m);
// Points still open in the round.
std::int32_t OffenePunkte(const TSpielSituation& situation);
// The Differenzler's card for the seat to move steered towards `ziel` points of the round (play
// for few, many or all points), over the Differenzler's own deals with no time limit, so that the
// same position gives the same card. Shared with the Plusminus player.
int ZielKarte(const TSpielSituation& situation, const TRegeln& regeln, std::int32_t ziel,
              const TZielTakt& takt);
}  // namespace molotow_intern

}  // namespace duzo::players
