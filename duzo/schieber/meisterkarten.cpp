/*
 * Narrows a list of hand slots to the cards worth playing, judged by who holds the remaining cards
 * of each suit. MasterSticheErhalten removes each card on trial and recounts with
 * SichereSticheZaehlen, BehalteMasterCards weighs masters and trumps against the tricks left, and
 * SlalomKartenFiltern counts the cards other seats hold above and below. gibwertloseste and
 * gibwertvollste instead exchange one chosen card for a neighbour in its suit. The record is only
 * read, and an owner of 0 is passed over as no holder.
 */
#include "duzo/schieber/meisterkarten.h"

#include <string>

namespace duzo::schieber {

TFarbBesitzer FarbBesitzer(const TSpielSituation& s, int farbe) {
    TFarbBesitzer b;
    for (int w = 0; w < 9; ++w) b[w] = s.Besitzer[KartenIndex(farbe, w)];
    return b;
}

// Walks down from the top rank of one suit and stops at the first card another seat holds. b is a
// copy, so cards can be struck out. If p holds 8 and 6 and seat 2 only 7, the 7 falls under the 8
// and the count is 2; if seat 2 also holds 0, it gives that, keeps the 7, and the count is 1.
int SichereSticheZaehlen(TFarbBesitzer b, int p) {
    int stiche = 0;
    for (int w = 8; w >= 0; --w) {
        if (!b[w]) continue;
        if (b[w] != p) break;
        ++stiche;
        // Every other seat that still holds the suit gives its lowest card to this trick.
        for (int x = 1; x <= 4; ++x) {
            if (x == p) continue;
            for (int q = 0; q < w; ++q)
                if (b[q] == x) {
                    b[q] = 0;
                    break;
                }
        }
    }
    return stiche;
}

TKartenListe MasterSticheErhalten(const TSpielSituation& s, const TKartenListe& l, int p, int h) {
    if (!IstSitz(p) || !IstSitz(h)) return l;
    int basis[4];
    for (int u = 0; u < 4; ++u) basis[u] = SichereSticheZaehlen(FarbBesitzer(s, u), p);
    TKartenListe r = ListeFiltern(l, [&](int slot) {
        if (!IstSlot(slot)) return false;
        const TKarte& k = s.Hand[h][slot];
        if (!IstGueltigeKarte(k)) return false;
        TFarbBesitzer b = FarbBesitzer(s, k.Farbe);
        b[k.Wert] = 0;
        // Any change of the count drops the card: if p and h are the same seat holding 8 and 7,
        // the count is 2, and without the 8 only 1.
        return SichereSticheZaehlen(b, p) == basis[k.Farbe];
    });
    if (r.Anzahl > 1)
        r = OderEingabe(ListeFiltern(r, [&](int slot) { return s.Hand[h][slot].Punktwert == 0; }), r);
    return OderEingabe(r, l);
}

TKartenListe BehalteMasterCards(const TSpielSituation& s, int sitz, const TKartenListe& l,
                                const TKartenHaeufigkeit& hf) {
    const int T = s.Trumpf;
    if (SitzFuehrt(s) || !IstSitz(sitz) || !IstFarbe(T)) return l;
    const int p = PartnerSitz(sitz), o1 = NaechsterSpieler(sitz), o2 = NaechsterSpieler(p);
    bool gegnerTrumpf = false;
    int teamTruempfe = 0, eigeneTruempfe = 0;
    for (int w = 0; w < 9; ++w) {
        const int i = KartenIndex(T, w);
        gegnerTrumpf |= hf.Anzahl[o1][i] > 0 || hf.Anzahl[o2][i] > 0;
        teamTruempfe += hf.Anzahl[sitz][i] > 0 || hf.Anzahl[p][i] > 0;
        eigeneTruempfe += hf.Anzahl[sitz][i] > 0;
    }
    if (gegnerTrumpf) return l;
    // Tricks still to play, the current one included: 3 in trick 7.
    const int rest = 10 - s.StichNr;
    auto trumpf = [&](int slot) { return IstTrumpfKarte(s, s.Hand[sitz][slot]); };
    const TKartenListe truempfe = ListeFiltern(l, trumpf);
    if (teamTruempfe >= rest && truempfe.Anzahl > 0) return truempfe;
    const int aus = s.AusFarbe;
    if (s.AktStich.Ausspieler != p || aus == T || !IstFarbe(aus) || eigeneTruempfe < 1) return l;
    // Per suit the unplayed cards from the top: the seat's slot digit, "0" for another seat's card.
    // Each leading digit is a master that takes one other card with it.
    int masters = 0;
    bool masterSlot[10] = {};
    for (int f = 0; f < 4; ++f) {
        if (f == T) continue;
        std::string kette;
        for (int w = 8; w >= 0; --w) {
            const int i = KartenIndex(f, w);
            if (s.KarteWeg[i]) continue;
            kette += s.Besitzer[i] == sitz && IstSlot(s.Platz[i]) ? static_cast<char>('0' + s.Platz[i]) : '0';
        }
        // A chain "305" yields two masters: slot 3 takes the last "0" with it, which leaves "5" at
        // the front.
        while (!kette.empty() && kette[0] != '0') {
            ++masters;
            masterSlot[kette[0] - '0'] = true;
            kette.erase(0, 1);
            const auto null = kette.rfind('0');
            if (null != std::string::npos) kette.erase(null, 1);
        }
    }
    const TKartenListe frei = ListeFiltern(l, [&](int slot) { return !trumpf(slot) && !masterSlot[slot]; });
    if (masters + teamTruempfe < rest) {
        bool eineMaster = false;
        for (bool b : masterSlot) eineMaster |= b;
        // Exactly one trick short, as with rest = 5 and 2 masters plus 2 trumps, the masters are
        // held back in favour of free cards; a larger gap leaves the list as it is.
        return masters + teamTruempfe == rest - 1 && eineMaster ? OderEingabe(frei, l) : l;
    }
    const TKarte& partnerKarte = s.AktStich.Karten[p];
    bool schlagbar = partnerKarte.Wert != As;
    if (schlagbar) {
        schlagbar = false;
        for (int w = partnerKarte.Wert + 1; w <= 8; ++w)
            for (int x = 1; x <= 4; ++x) schlagbar |= x != p && hf.Anzahl[x][KartenIndex(aus, w)] > 0;
    }
    // If the partner's card can be beaten, the seat trumps it; otherwise it prefers a card that is
    // neither trump nor master, which costs none of the tricks counted.
    return schlagbar ? OderEingabe(truempfe, l) : OderEingabe(frei, l);
}

namespace {

int WertvollsteOderWertloseste(const TSpielSituation& s, int slot, bool vollste) {
    const int a = s.AmZug;
    if (!IstSitz(a) || !IstSlot(slot)) return slot;
    const TKarte& k = s.Hand[a][slot];
    if (!IstGueltigeKarte(k)) return slot;
    const int aus = IstFarbe(s.AusFarbe) ? s.AusFarbe : k.Farbe;
    // The exchange must not change whether the card beats the trick so far, hence the comparison
    // with nimmt below.
    const bool nimmt = k.Staerke[aus] > s.StichStaerke;
    int best = slot;
    auto gehen = [&](int schritt) {
        for (int w = k.Wert + schritt; w >= 0 && w <= 8; w += schritt) {
            const int i = KartenIndex(k.Farbe, w);
            if (s.KarteWeg[i]) continue;
            // A card of another seat ends the walk, while cards already gone are stepped over:
            // with 4 and 6 in hand and 5 gone, 6 is a neighbour of 4.
            if (s.Besitzer[i] != a || !IstSlot(s.Platz[i])) return;
            const TKarte& c = s.Hand[a][s.Platz[i]];
            const int pb = s.Hand[a][best].Punktwert;
            if ((vollste ? c.Punktwert > pb : c.Punktwert < pb) && (c.Staerke[aus] > s.StichStaerke) == nimmt)
                best = s.Platz[i];
        }
    };
    gehen(1);
    gehen(-1);
    return best;
}

}  // namespace

int gibwertloseste(const TSpielSituation& s, int slot) {
    return WertvollsteOderWertloseste(s, slot, false);
}
int gibwertvollste(const TSpielSituation& s, int slot) {
    return WertvollsteOderWertloseste(s, slot, true);
}

TKartenListe SlalomKartenFiltern(byte, const TSpielSituation& s, const TKartenListe& l) {
    const int a = s.AmZug;
    if (!IstSitz(a) || l.Anzahl == 0) return l;
    int unten[10] = {}, oben[10] = {};
    for (int i = 0; i < l.Anzahl; ++i) {
        const int slot = l.Karten[i];
        const TKarte& k = s.Hand[a][slot];
        for (int w = 0; w < 9; ++w) {
            const int h = s.Besitzer[KartenIndex(k.Farbe, w)];
            if (!h || h == a || w == k.Wert) continue;
            (w < k.Wert ? unten : oben)[slot]++;
        }
    }
    auto pw = [&](int slot) { return s.Hand[a][slot].Punktwert; };
    // Cards with no other seat's card on either side come first, then those with some on both
    // sides.
    TKartenListe r = ListeFiltern(l, [&](int c) { return unten[c] == 0 && oben[c] == 0; });
    if (r.Anzahl == 0) r = ListeFiltern(l, [&](int c) { return unten[c] > 0 && oben[c] > 0; });
    if (r.Anzahl == 0) {
        // Each candidate is safe from one side only: the one the fewest cards can cross on the
        // other side, the cheapest of equals.
        auto besser = [&](int x, int c, const int* seite) {
            return seite[x] < seite[c] || (seite[x] == seite[c] && pw(x) < pw(c));
        };
        r = ListeFiltern(l, [&](int c) {
            const int* seite = unten[c] == 0 ? oben : unten;
            for (int i = 0; i < l.Anzahl; ++i) {
                const int x = l.Karten[i];
                // Only cards open on the same side are compared, so one of each kind may remain,
                // and the points decide between them at the end.
                const bool gleicheArt = (unten[x] == 0) == (unten[c] == 0);
                if (x != c && gleicheArt && besser(x, c, seite)) return false;
            }
            return true;
        });
    }
    if (r.Anzahl == 0) r = l;
    int min = pw(r.Karten[0]);
    for (int i = 1; i < r.Anzahl; ++i) min = pw(r.Karten[i]) < min ? pw(r.Karten[i]) : min;
    return ListeFiltern(r, [&](int c) { return pw(c) == min; });
}

bool IstObeStichImSlalom(const TSpielSituation& s) {
    // Odd tricks give true for obeslalom and even tricks for every other mode, so the result has a
    // meaning only in a slalom: in undeslalom trick 4 is true and trick 3 false.
    return (s.StichNr % 2 == 1) == (s.Trumpf == obeslalom);
}

}  // namespace duzo::schieber
