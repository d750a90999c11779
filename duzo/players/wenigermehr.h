#pragma once
// The Plusminus (Weniger-Mehr) computer player: as in Molotow the first card that does not follow
// suit makes the trump; the fewest points and the most points below 100 score, and a tie leaves
// an open stake between two seats. It samples the hidden hands, plays each legal card out and
// estimates the mover's expected score as lowest and as highest. The same position gives the same
// answer.

#include <cstdint>

#include "duzo/engine/plusminuswertung.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/players/molotow.h"

namespace duzo::players {

struct TPlusminusLage {
    TAufwandFuer Aufwand;
    TFehlerMelder Melder;
    TPlusminusStand Stand{};  // match totals and the open stakes between two seats
    TZielTakt Ziel;           // the deals of a steered card
    // When set: false after a card left to the Differenzler's steered search (its time goes
    // unrecorded), else true.
    bool* ZeitMerken = nullptr;
};

// The card of the seat to move (a legal hand slot). A failure inside the search gives a random
// legal card and one report.
int WenigerMehrKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln,
                            const TPlusminusLage& lage);
// The low and the high score a seat takes from a round's points as the player counts them: 2, 1 or
// 0 for one, two or three seats with the fewest points and likewise with the most points below
// 100; three seats at one end give the fourth 4 at the other.
void PlusminusPunkteWerten(const ProSitz<std::int32_t>& punkte, ProSitz<std::int32_t>& unten,
                           ProSitz<std::int32_t>& oben);
// The card with the best chance of ending the round below 100 points.
int WenigerMehrUnter100(const TSpielSituation& situation, const TRegeln& regeln);

}  // namespace duzo::players
