/*
 * Lays one card on a copy of the record, giving a discard's suit the trump first, and uses that
 * step to fill an open trick with random legal cards.
 */
#include "duzo/players/kopienspiel.h"

#include "duzo/engine/geben.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/zufall.h"

namespace duzo::players {

bool KarteSpielenMitAbwurfTrumpf(TSpielSituation& w, const TRegeln& r, int slot) {
    const bool abwurfTrumpf = r.Modus == Molotow || r.Modus == WenigerMehr;
    if (abwurfTrumpf && w.Trumpf == obenabe && w.AktStich.Anzahl > 0 && IstSitz(w.AmZug) && slot >= 1 &&
        slot <= 9) {
        const byte farbe = w.Hand[w.AmZug][slot].Farbe;
        if (IstFarbe(farbe) && farbe != w.AusFarbe) {
            w.Trumpf = farbe;
            KartenWerteNachTrumpfSetzen(w, r.Modus);
        }
    }
    return KarteSpielen(w, r, slot);
}

void StichZufaelligVollenden(TSpielSituation& w, const TRegeln& r) {
    // With 6 cards laid, two more follow; with 8, nothing is played. It stops early, leaving the
    // trick open, when no card is legal or one is refused.
    while (w.KartenGespielt % 4 != 0) {
        const TKartenListe l = ErlaubteKarten(w, r);
        if (l.Anzahl <= 0 || !KarteSpielenMitAbwurfTrumpf(w, r, l.Karten[Random(l.Anzahl)])) return;
    }
}

}  // namespace duzo::players
