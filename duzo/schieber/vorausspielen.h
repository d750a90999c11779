#pragma once
// The one-step look-ahead of the no-trump play-outs (obenabe, undenufe and the slaloms): each mode
// brings its own move rule. Kept out of the searches' headers: window code includes those, and Qt's
// `slots` macro breaks the slot tables this one needs.

#include <climits>

#include "duzo/engine/kartespielen.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/slotliste.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/engine/zufall.h"
#include "duzo/schieber/kandidatenfilter.h"

namespace duzo::schieber {

// The play-outs' last trick of a Schieber round (no Coiffeur rows) at once: with 32 cards laid and
// each seat holding one card, the four forced cards are laid with the one draw each that a play-out
// makes for a forced card, and the trick's points (last-trick bonus and Matsch included) are added.
// Afterwards only the points and the count of cards laid are kept up. False, and nothing changed,
// in any other position.
bool LetztenStichAbschliessen(TSpielSituation& situation, const TRegeln& regeln);

// The one-step look-ahead that breaks the ties a move rule leaves: every candidate is played out
// once to the end of the round, each seat playing a random card among those `zug` (the record,
// its legal cards) leaves; the candidates that give the seat to move the most round points stay.
// `arbeit` is scratch space.
template <class Zug>
TKartenListe Vorausspielen(const TSpielSituation& s, const TKartenListe& l, const TRegeln& regeln,
                           TSpielSituation& arbeit, Zug zug) {
    if (l.Anzahl <= 1) return l;
    const int p = s.AmZug;
    int punkte[10] = {}, beste = INT_MIN;
    for (int i = 0; i < l.Anzahl; ++i) {
        const int c = l.Karten[i];
        arbeit = s;
        if (!KarteSpielenTrumpfspiel(arbeit, regeln, c)) continue;
        while (arbeit.KartenGespielt < 36) {
            // Only a position with 32 cards laid can be closed at once: checked here, without a call.
            if (arbeit.KartenGespielt == 32 && LetztenStichAbschliessen(arbeit, regeln)) break;
            const unsigned erlaubt = ErlaubteKartenMaskeTrumpfspiel(arbeit);
            TKartenListe z = ListeAusMaske(erlaubt);
            if (z.Anzahl == 0) break;
            if (z.Anzahl > 1) z = zug(static_cast<const TSpielSituation&>(arbeit), z);
            if (!KarteSpielenTrumpfspiel(arbeit, regeln, z.Karten[Random(z.Anzahl)], erlaubt)) break;
        }
        punkte[c] = arbeit.Punkte[p];
        if (punkte[c] > beste) beste = punkte[c];
    }
    return OderEingabe(ListeFiltern(l, [&](int c) { return punkte[c] == beste; }), l);
}
}  // namespace duzo::schieber
