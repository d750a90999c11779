#pragma once
// Seat 1's hand sorted before the player's eyes, as a plan of moves and the frame at any moment:
// the dealt cards slide out to the right one by one (the rightmost first), the card that sorts
// last goes over to slot 9 when it lies elsewhere, then the sorted cards slide in from the left.
// A move takes 60 / tempo ms for every 20 pixels. No drawing here: the painter renders the frames.

#include <vector>

#include "duzo/engine/spielsituation.h"
#include "duzo/table/geometrie.h"
#include "duzo/table/szene.h"

namespace duzo::table {

inline constexpr int OrdnenSchrittPixel = 20;

struct TOrdnenZug {
    int Karte = 0;  // index into THandOrdnen::Karten
    TPunkt Von{}, Nach{};
    int Ebene = 0;        // drawing layer while it moves (higher lies over lower)
    int EbeneDanach = 0;  // and once it arrived
    double Beginn = 0, Dauer = 0;
};

struct TOrdnenKarte {
    TKarte Karte{};
    TPunkt Start{};
    int Ebene = 0;                 // drawing layer before and after its move
    bool AnfangsSichtbar = false;  // a card that slides in is not on the table before its move
};

struct THandOrdnen {
    std::vector<TOrdnenKarte> Karten;
    std::vector<TOrdnenZug> Zuege;  // at most one per card, in time order
    double Dauer = 0;
};

// The plan from the dealt order to the sorted one; played cards take no part.
THandOrdnen HandOrdnenPlanen(const Feld<TKarte, 1, 9>& vorher, const Feld<TKarte, 1, 9>& nachher, int tempo);

// The hand at `ms` milliseconds after the start, in drawing order (as TSzene lists seat 1's cards:
// Sitz 1, Slot the layer).
std::vector<TGelegteKarte> HandOrdnenBild(const THandOrdnen& plan, double ms);

}  // namespace duzo::table
