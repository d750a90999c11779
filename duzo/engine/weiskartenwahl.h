#pragma once
// Seat 1's choice of the cards he shows for his Weis: the Weis of the cards he marked, and the
// check of the card panel's OK that they give what he announced (with the correction that keeps
// as many of his own marks as a passing choice allows).

#include <cstdint>
#include <optional>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/engine/tischstatus.h"

namespace duzo {

using TWeisMarkenFeld = Feld<byte, 1, 9>;

// Seat 1's Weis over the marked cards of his hand (null: his whole hand): its points, the best
// packed value, and the slots whose cards belong to it.
struct TMarkenWeis {
    int Punkte = 0;
    std::int32_t Schluessel = 0;
    TWeisMarkenFeld InWeis{};
};
TMarkenWeis WeisAusMarken(const TSpielSituation& s, const TRegeln& r, bool vierlingeExtra,
                          const TWeisMarkenFeld* marken);

// What the panel's OK holds the marked cards to; the state says which of the checks apply.
struct TWeisWahlVorgabe {
    status Zustand = EinsWaehltWeiskarten;
    int Gewaehlt = 0;           // the points he announced
    std::int32_t Hoehe = 0;     // the packed Weis whose height he said; 0: none said
    std::int32_t Schranke = 0;  // the best Weis of the seats before him in the first trick
};
struct TWeisWahlPruefung {
    bool KartenStimmen = false;  // the best Weis of the marked cards has the announced points
    bool HoeheStimmt = true;     // ... and the height he said (a trump height with its trump)
};
TWeisWahlPruefung WeisWahlPruefen(const TWeisWahlVorgabe& v, const TMarkenWeis& w);

// The passing marks closest to his own: only cards of his whole Weis, the fewest slots changed,
// among equals the most cards shown. Nothing when no choice of those cards passes.
std::optional<TWeisMarkenFeld> WeisMarkenBerichtigen(const TSpielSituation& s, const TRegeln& r,
                                                     bool vierlingeExtra, const TWeisWahlVorgabe& v,
                                                     const TWeisMarkenFeld& marken);

}  // namespace duzo
