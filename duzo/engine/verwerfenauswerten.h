#pragma once
// Discard inference and card moves in a computer's knowledge sample: what the partner's discards
// mean under his discard conventions moves the cards the signal points to into his hand or out of
// it, and the strongest outstanding cards can be handed to two chosen seats. Every move goes
// through KarteTauschen, so a moved card is fixed for the rest of the refinement; all randomness
// comes from the generator the refinement has seeded.

#include <cstdint>

#include "duzo/engine/spielsituation.h"

namespace duzo {

// The discard conventions of the four seats (filled by the Schieber player's settings).
struct TVerwerfenKonventionen {
    // Suit trumps: [seat 1..4][trump suit][led suit][discarded suit][suit]: the discard points to that suit.
    bool Tabelle[5][4][4][4][4];
    // obenabe, undenufe and the slaloms: [seat 1..4][trump mode 4..7][discarded suit][led suit]: a
    // suit digit followed by "O", "U" or "N" (two characters; anything else reads as no convention).
    char OusTabelle[5][8][4][4][3];
};

// Every table empty: no discard points anywhere.
const TVerwerfenKonventionen& LeereVerwerfenKonventionen();

// Seat 0 means the seat to move. Changes the sample in place.
void VerwerfenAuswerten(TSpielSituation& situation, bool immer, int sitz,
                        const TVerwerfenKonventionen& konventionen);
// The part for obenabe, undenufe and the slaloms.
void VerwerfenAuswertenOhneTrumpf(TSpielSituation& situation, bool immer, int sitz,
                                  const TVerwerfenKonventionen& konventionen);
// Gives the strongest outstanding cards to the partner of the seat to move (eigenesTeam) or to
// its two opponents.
void KartenZuSitzenVerschieben(TSpielSituation& situation, bool eigenesTeam);
// The strongest card of a suit held by a seat other than the one to move: its strength for the
// suit, seat and slot; −2147483647 and seat and slot 0 when there is none.
std::int32_t HoechsteFremdeKarte(const TSpielSituation& situation, int farbe, int& sitz, int& slot);
// The first still-held card of As, König, Dame (richtung 4) or 6, 7, 8 (richtung 5) of a suit;
// slot and seat 0 when none is held or for another direction.
void ObersteKarteImSpiel(const TSpielSituation& situation, int richtung, int farbe, int& slot, int& sitz);

}  // namespace duzo
