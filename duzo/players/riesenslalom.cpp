/*
 * Rates a card by the unplayed cards around it in its suit, and uses that rating to complete
 * tricks in a look-ahead. RiesenslalomStichFertig plays seat by seat until the trick is full: it
 * collects the sensible cards in `wahl`, falls back to all legal cards when none qualifies, and
 * draws one at random. RiesenslalomKartenWert supplies the rating from two calls of Gang, one up
 * and one down the ranks.
 */
#include "duzo/players/riesenslalom.h"

#include <algorithm>
#include <utility>

#include "duzo/engine/regeln.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/coiffeurfilter.h"

namespace duzo::players {

namespace {

// One walk of the card value from `wert` in steps of `schritt`: the value and whether it failed.
std::pair<std::int32_t, bool> Gang(const TSpielSituation& s, int sitz, int farbe, int wert, int schritt,
                                   int fenster, int andere) {
    // The failure only counts if the other walk fails too. If the other one succeeds, the 2000
    // kept here becomes the card's value.
    if (fenster < 1) return {2000, true};
    std::int32_t v = 2000;
    int fremde = 0, eigene = 0;
    for (int w = wert + schritt; w >= 0 && w <= 8; w += schritt) {
        const int h = Halter(s, KartenIndex(farbe, w));
        if (h == 0) continue;
        if (h == sitz) {
            // The order of the cards on the way matters, as the first limit reached ends the walk.
            // With a window of 3, one foreign card leaves 1000, two leave 500 and the third gives
            // 0.
            if (++eigene > andere) return {0, true};
        } else {
            v /= 2;
            if (++fremde >= fenster) return {0, true};
        }
    }
    return {v, false};
}

}  // namespace

byte RiesenslalomStart(const TCoiffeurModi& m) {
    // Any value other than undenufe counts as obenabe.
    return m.RiesenStart == undenufe ? static_cast<byte>(undenufe) : static_cast<byte>(obenabe);
}

std::int32_t RiesenslalomWechsel(const TCoiffeurModi& m) {
    return m.RiesenWechsel >= 1 ? m.RiesenWechsel : 5;
}

std::int32_t RiesenslalomKartenWert(const TSpielSituation& s, int sitz, int slot, byte nachWechsel,
                                    std::int32_t wechsel) {
    const TKarte& k = s.Hand[sitz][slot];
    if (!IstFarbe(k.Farbe)) return 0;
    const int g1 = NaechsterSpieler(sitz), g2 = PartnerSitz(g1);
    int andere = 0;
    for (int p = 1; p <= 4; ++p)
        if (p != sitz) andere += s.KartenProFarbe[p][k.Farbe];
    // `andere` includes the partner, whereas the window depends on the longer holding of the two
    // opponents.
    const int gegner = std::max(s.KartenProFarbe[g1][k.Farbe], s.KartenProFarbe[g2][k.Farbe]);
    if (andere == 0 || gegner == 0) return 100;
    // The tricks left before the turn, and three after it.
    const int bisWechsel = s.StichNr >= wechsel ? 0 : wechsel - s.StichNr;
    const bool obenDanach = nachWechsel == obenabe;
    // High cards win obenabe and low ones undenufe, so each walk gets the tricks of its direction.
    // In trick 3 with the turn at 5 and undenufe to follow, an opponent holding 4 of the suit
    // gives 2 upwards and 3 downwards. One foreign card above and three below then make 1000 and
    // 0, so the card is worth 1000.
    const int auf = std::min(obenDanach ? 3 : bisWechsel, gegner);
    const int ab = std::min(obenDanach ? bisWechsel : 3, gegner);
    const auto [hoch, hochFehl] = Gang(s, sitz, k.Farbe, k.Wert, 1, auf, andere);
    const auto [tief, tiefFehl] = Gang(s, sitz, k.Farbe, k.Wert, -1, ab, andere);
    return hochFehl && tiefFehl ? 0 : std::max(hoch, tief);
}

int RiesenslalomErsterStich(const TSpielSituation& s, byte start, const TKartenListe& legal) {
    // Two cards on the table mean that the third player, the leader's partner, is to move.
    if (s.StichNr != 1 || s.KartenGespielt % 4 != 2 || !IstSitz(s.AmZug)) return 0;
    const TKarte& aus = s.AktStich.Karten[s.AktStich.Ausspieler];
    if (s.AktStich.Ausspieler != PartnerSitz(s.AmZug) || !IstFarbe(aus.Farbe)) return 0;
    int wert = -1;
    if (start == obenabe && aus.Wert == As) wert = Wert6;
    if (start == undenufe && aus.Wert == Wert6) wert = As;
    if (wert < 0) return 0;
    const int idx = KartenIndex(aus.Farbe, wert);
    if (Halter(s, idx) != s.AmZug) return 0;
    for (int i = 0; i < legal.Anzahl; ++i)
        if (legal.Karten[i] == s.Platz[idx]) return s.Platz[idx];
    return 0;
}

void RiesenslalomStichFertig(TSpielSituation& c, const TCoiffeurRunde& r) {
    const byte danach =
        RiesenslalomStart(r.Modi) == obenabe ? static_cast<byte>(undenufe) : static_cast<byte>(obenabe);
    const std::int32_t wechsel = RiesenslalomWechsel(r.Modi);
    // A trick that is already complete is left untouched.
    while (c.KartenGespielt % 4 != 0 && c.KartenGespielt < 36) {
        const int p = c.AmZug;
        const TKartenListe legal = ErlaubteKartenTrumpfspiel(c);
        if (legal.Anzahl <= 0) return;
        const auto wert = [&](int slot) { return RiesenslalomKartenWert(c, p, slot, danach, wechsel); };
        const auto schlaegt = [&](int slot) { return c.Hand[p][slot].Staerke[c.AusFarbe] > c.StichStaerke; };
        TKartenListe wahl = TKartenListe{};
        if (const int zug =
                r.RiesenStich1 ? RiesenslalomErsterStich(c, RiesenslalomStart(r.Modi), legal) : 0) {
            KarteZuListe(wahl, zug);
        } else if (TeamVonSpieler(p) == TeamVonSpieler(c.StichHalter)) {
            // Outside these tricks `wahl` stays empty and any legal card may be drawn. Inside
            // them, cards tied for the lowest value of their suit are all kept.
            if (c.StichNr >= 2 && c.StichNr <= wechsel)
                for (int f = 0; f <= 3; ++f) {
                    std::int32_t min = INT32_MAX;
                    for (int i = 0; i < legal.Anzahl; ++i)
                        if (c.Hand[p][legal.Karten[i]].Farbe == f) min = std::min(min, wert(legal.Karten[i]));
                    for (int i = 0; i < legal.Anzahl; ++i) {
                        const int slot = legal.Karten[i];
                        if (c.Hand[p][slot].Farbe == f && (wert(slot) == min || schlaegt(slot)))
                            KarteZuListe(wahl, slot);
                    }
                }
        } else if (c.Hand[p][legal.Karten[0]].Farbe == c.AusFarbe) {
            for (int i = 0; i < legal.Anzahl; ++i)
                if (schlaegt(legal.Karten[i])) KarteZuListe(wahl, legal.Karten[i]);
        } else {
            // The second limit is tried only if the first finds nothing: with values 2000, 500 and
            // 100 no card is below 100, so the 500 and the 100 are kept.
            for (const std::int32_t grenze : {100, 2000}) {
                for (int i = 0; i < legal.Anzahl; ++i)
                    if (wert(legal.Karten[i]) < grenze) KarteZuListe(wahl, legal.Karten[i]);
                if (wahl.Anzahl > 0) break;
            }
        }
        // Reached empty, for instance, when a follower cannot beat the trick or holds only cards
        // worth 2000.
        if (wahl.Anzahl == 0) wahl = legal;
        if (!KarteImModusSpielen(c, r, wahl.Karten[Random(wahl.Anzahl)])) return;
    }
}

}  // namespace duzo::players
