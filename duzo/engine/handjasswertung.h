#pragma once
// The round evaluation of the Handjass: the seats that play along score against a threshold.

#include "duzo/engine/matchresultat.h"

namespace duzo {

struct THandjassRegeln {
    std::int32_t Schwelle = 21;  // 21 or 26
    bool MussStich = false;      // [Allgemein] Handjassmussstich: no trick, no score
};

// The results 2, 1, 0 or −1 per seat. `spielt`: the seats that play along; `ersterAusspieler`
// led the first trick (the seat before him plays alone when nobody does).
TWerte HandjassRundeWerten(const TWerte& punktzahl, const ProSitz<bool>& spielt, const TWerte& stiche,
                           int ersterAusspieler, const THandjassRegeln& regeln);

// Scores the round into the totals: points + Weis + Stöck per seat; the Stöck show in the text
// once more than four cards were played. The match ends when one seat alone is above 6.
TRundenWertung HandjassRundeAuswerten(TWerte& summen, const TNamen& namen, const TWerte& punkte,
                                      const TWerte& weis, const TWerte& stoeck, const ProSitz<bool>& spielt,
                                      const TWerte& stiche, int ersterAusspieler, std::int32_t kartenGespielt,
                                      const THandjassRegeln& regeln);

}  // namespace duzo
