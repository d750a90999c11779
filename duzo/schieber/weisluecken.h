#pragma once
// Knowledge refinements from Weis gaps and suit wishes: a seat that showed a sequence cannot hold
// the unknown card just below or just above it (the sequence would be longer), and a seat that
// signalled a suit is given a high card of it in the sample.

#include "duzo/engine/spielsituation.h"
#include "duzo/engine/verwerfenauswerten.h"

namespace duzo::schieber {

struct TWeisLuecke {
    byte Farbe, Wert;
    std::int32_t Sitz;
};

// The cards that showing seats cannot hold; rebuilt each time a Weis is shown.
struct TWeisLuecken {
    TWeisLuecke Eintraege[36];
    int Anzahl = 0;

    void WeisLueckeMerken(int sitz, int farbe, int wert) {
        if (Anzahl < 36) Eintraege[Anzahl++] = {static_cast<byte>(farbe), static_cast<byte>(wert), sitz};
    }
};

// Rebuilds the list from the shown cards of the record (nothing unless a Weis was shown).
TWeisLuecken WeisLueckenErmitteln(const TSpielSituation& situation);
// Moves the listed cards away from the showing seat, 9 times out of 10 each.
void WeisLueckenAnwenden(TSpielSituation& probe, int sitz, const TWeisLuecken& luecken);

// The signalled suit of each seat (9 or 10: none).
using TFarbWunsch = ProSitz<byte>;
inline constexpr TFarbWunsch KeinFarbWunsch{{9, 9, 9, 9}};

// The suit each seat's first discard points to under its discard conventions: under a suit trump
// the one suit its table names that the seat is not void in; in obenabe an "O" code, in undenufe a
// "U" code (the suit's strong end). No wish otherwise.
TFarbWunsch FarbWunschAusVerwerfen(const TSpielSituation& situation,
                                   const TVerwerfenKonventionen& konventionen);

// Finds the card a suit wish points to (König, Dame, Bauer; in undenufe 7, 8, 9) that the seat to
// move does not hold: its holder and slot.
bool WunschKarteSuchen(const TSpielSituation& probe, int sitz, int farbe, int& slot, int& halter);
// Four times out of five (suits, obenabe, undenufe): the partner, then the opponents, receive the
// card their wish points to. `sitz` 0 means the seat to move.
void FarbWunschAnwenden(TSpielSituation& probe, int sitz, const TFarbWunsch& wunsch);

// Copies the sample (its card tables rebuilt when trump is a suit and the seat to move is not the
// Vorhand); it moves no card. `quelle` and `ziel` may be the one record.
void TruempfeZumTrumpfmacher(const TSpielSituation& quelle, TSpielSituation& ziel);

}  // namespace duzo::schieber
