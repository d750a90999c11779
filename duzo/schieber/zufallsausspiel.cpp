/*
 * Builds the seat's knowledge once, then draws one deal per round and plays every candidate out
 * from a copy of it, so the candidates are compared on the same hidden cards. The slots with the
 * most winning rounds come back. A list of at most one card returns at once, and a std::exception
 * is logged and answered with the unreduced list.
 */
#include "duzo/schieber/zufallsausspiel.h"

#include <exception>

#include "duzo/engine/kartespielen.h"
#include "duzo/engine/slotliste.h"
#include "duzo/engine/zufall.h"

namespace duzo::schieber {

TKartenListe SchieberRandomPlay(const TSpielSituation& s, const TKartenListe& kandidaten,
                                const TRegeln& regeln, TComputerWissen& wissen,
                                const TWissenKontext& kontext) {
    const TKartenListe l = kandidaten.Anzahl > 0 ? kandidaten : ErlaubteKartenTrumpfspiel(s);
    if (l.Anzahl <= 1 || !IstSitz(s.AmZug)) return l;
    try {
        const int sitz = s.AmZug;
        wissen.WissenErstellen(s, sitz, 0, regeln, kontext);
        int siege[10] = {};
        TSpielSituation d, w;
        for (int runde = 0; runde < 100; ++runde) {
            wissen.WissenNeuMischen(d, 0, regeln);
            int punkte[10] = {}, max = -2147483647;
            for (int i = 0; i < l.Anzahl; ++i) {
                const int c = l.Karten[i];
                w = d;
                KarteSpielenTrumpfspiel(w, regeln, c);
                while (w.KartenGespielt < 36) {
                    const unsigned erlaubt = ErlaubteKartenMaskeTrumpfspiel(w);
                    const TKartenListe legal = ListeAusMaske(erlaubt);
                    // Without a legal card the count would never reach 36, and Random would be
                    // asked for a choice among none.
                    if (legal.Anzahl == 0) break;
                    KarteSpielenTrumpfspiel(w, regeln, legal.Karten[Random(legal.Anzahl)], erlaubt);
                }
                punkte[c] = w.Punkte[sitz];
                max = punkte[c] > max ? punkte[c] : max;
            }
            // Ties count for each: with 80, 80 and 60 points the first two gain a win. Points are
            // compared only within a deal, so a rich deal weighs no more than a poor one.
            for (int i = 0; i < l.Anzahl; ++i) siege[l.Karten[i]] += punkte[l.Karten[i]] == max;
        }
        int meiste = 0;
        for (int i = 0; i < l.Anzahl; ++i) meiste = siege[l.Karten[i]] > meiste ? siege[l.Karten[i]] : meiste;
        TKartenListe r{};
        for (int i = 0; i < l.Anzahl; ++i)
            if (siege[l.Karten[i]] == meiste) r.Karten[r.Anzahl++] = l.Karten[i];
        return r.Anzahl > 0 ? r : l;
    } catch (const std::exception&) {
        regeln.Umg().FehlerLoggen("SchieberRandomPlay");
        return l;
    }
}

}  // namespace duzo::schieber
