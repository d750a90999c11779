#pragma once
// Play-history inference: a computer seat plans on a sample whose hidden cards were dealt at
// random. The replay of the completed tricks says more about who holds what: a seat that gave a
// card while a neighbour would have served equally, a first discard by convention, a lead that
// shows the next card. Each reading sets two weights in percent per seat and card (does not
// hold / holds), and random draws against them move cards in the sample, always through
// KarteTauschen, so the sample stays consistent with what the seat has seen.

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/schieber/spielerregeln.h"

namespace duzo::schieber {

// The weights one replay sets; kept for tests and for the card predicates that read them.
struct TVerlaufGewichte {
    // [seat 1..4][suit][rank], 0..100.
    byte Weg[5][4][9];
    byte Zu[5][4][9];
};

// Changes the sample in place; `sitz` 0 means the seat to move. Does nothing before the first card
// of a round, outside the Schieber and Sidi Barrani (and under a Sidi Misère contract).
// `gewichte`, when given, receives the weights of the last attempt.
void VerlaufCheck(TSpielSituation& probe, int sitz, const TRegeln& regeln,
                  const TSchieberSpielerRegeln& spieler, const TCoiffeurZeilen& zeilen,
                  TVerlaufGewichte* gewichte = nullptr);

}  // namespace duzo::schieber
