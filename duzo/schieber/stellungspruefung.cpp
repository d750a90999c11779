/*
 * Tests a position in stages: number ranges and their agreement with the count of played cards,
 * then the current trick, then the four hands against the card tables. Seats and card numbers are
 * tested before they serve as array indexes, so the order of the tests matters. The first
 * contradiction ends the check with false.
 */
#include "duzo/schieber/stellungspruefung.h"

#include "duzo/engine/regeln.h"

namespace duzo::schieber {

bool IstSpielbareStellung(const TSpielSituation& s) {
    if (s.Trumpf > undeslalom || !IstSitz(s.AmZug) || s.KartenGespielt < 0 || s.KartenGespielt > 36 ||
        s.StichNr < 1 || s.StichNr > 10)
        return false;
    // After 14 cards the trick number must be 14 / 4 + 1 = 4 and the open trick must hold 14 % 4 =
    // 2 cards.
    if (s.StichNr != s.KartenGespielt / 4 + 1 || s.AktStich.Anzahl != s.KartenGespielt % 4) return false;
    const bool folgt = s.KartenGespielt % 4 != 0;
    if (folgt && (!IstFarbe(s.AusFarbe) || !IstSitz(s.AktStich.Ausspieler) || !IstSitz(s.StichHalter)))
        return false;
    for (int q = 1; q < s.StichNr && q <= 9; ++q)
        if (!IstSitz(s.Stiche[q].Gewinner)) return false;
    // Cards laid in the current trick: by the seats from the leader up to the one before the seat to move.
    bool imStich[5] = {};
    for (int i = 0, sitz = s.AktStich.Ausspieler; folgt && i < s.AktStich.Anzahl; ++i, sitz = sitz % 4 + 1) {
        const TKarte& k = s.AktStich.Karten[sitz];
        if (!k.Gespielt || !IstGueltigeKarte(k)) return false;
        imStich[sitz] = true;
    }
    bool gesehen[36] = {};
    // In trick 4 three tricks are complete, so a seat has 9 - 3 = 6 open cards, or 5 once it has
    // laid in this trick.
    const int proSitz = 9 - (s.StichNr - 1);
    for (int sitz = 1; sitz <= 4; ++sitz) {
        int offen = 0;
        for (int slot = 1; slot <= 9; ++slot) {
            const TKarte& k = s.Hand[sitz][slot];
            if (k.Gespielt) continue;
            if (!IstGueltigeKarte(k)) return false;
            const int i = KartenIndex(k);
            if (gesehen[i] || s.KarteWeg[i] || s.Besitzer[i] != sitz || s.Platz[i] != slot) return false;
            gesehen[i] = true;
            ++offen;
        }
        if (s.KartenGespielt < 36 && offen != proSitz - (imStich[sitz] ? 1 : 0)) return false;
    }
    return true;
}

}  // namespace duzo::schieber
