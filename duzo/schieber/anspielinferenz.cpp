/*
 * Bends a sampled deal towards what the play has shown or towards an assumed layout by swapping
 * single cards between hands. Each function asks Halter for a card's present holder and slot and
 * passes the card on to KarteTauschen. Halter reads the record's card tables, so
 * KartenIndexAufbauen must have run before the first lookup. A card in the hand of the seat whose
 * view counts stays there, and a failed precondition ends the function without a move.
 */
#include "duzo/schieber/anspielinferenz.h"

#include "duzo/engine/regeln.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"

namespace duzo::schieber {

namespace {

// The holder (0 when played or in no hand) and slot of a card, by the record's card tables.
int Halter(const TSpielSituation& s, int farbe, int wert, int& slot) {
    const int index = KartenIndex(farbe, wert);
    const int h = s.Besitzer[index];
    slot = s.Platz[index];
    if (!IstSitz(h) || !IstSlot(slot)) return 0;
    // The table entry counts only if the slot really holds this unplayed card; otherwise the
    // result is 0 and the callers move nothing.
    const TKarte& k = s.Hand[h][slot];
    if (k.Gespielt || k.Farbe != farbe || k.Wert != wert) return 0;
    return h;
}

}  // namespace

void AnspielAuswerten(TSpielSituation& s, int a) {
    if (s.KartenGespielt < 4) return;
    const int l = s.Stiche[1].Ausspieler;
    if (!IstSitz(l)) return;
    // The card index is rebuilt once, before the first card is looked up: a lead that asks for
    // nothing in a mode without signals reads none.
    bool indexBereit = false;
    const auto indexAufbauen = [&] {
        if (!indexBereit) KartenIndexAufbauen(s);
        indexBereit = true;
    };
    const int p = PartnerSitz(l);
    const int c = a == -1 ? s.AmZug : a;
    const TKarte& k0 = s.Stiche[1].Karten[l];
    const TKarte& k1 = s.Stiche[1].Karten[p];
    if (!IstGueltigeKarte(k0) || !IstGueltigeKarte(k1)) return;
    const int f0 = k0.Farbe, r0 = k0.Wert;
    int gefragt = -1, verboten = -1;  // the card the lead asks for, and the answer that shows it
    switch (s.Trumpf) {
        case obenabe:
            if (r0 == As) gefragt = verboten = Koenig;
            break;
        case undenufe:
            if (r0 == Wert6) gefragt = verboten = Wert7;
            break;
        case obeslalom:
            if (r0 == As) gefragt = verboten = Wert6;
            break;
        case undeslalom:
            if (r0 == Wert6) gefragt = verboten = As;
            break;
        default:
            break;
    }
    // Following suit without the asked card is read as not having it. Example in obenabe: As is
    // led, the partner follows with a card other than Koenig, so a Koenig sampled into the
    // partner's hand moves away. With p == c the viewer knows that hand itself.
    if (gefragt >= 0 && k1.Farbe == f0 && k1.Wert != verboten && p != c) {
        int slot = 0;
        indexAufbauen();
        if (Halter(s, f0, gefragt, slot) == p) {
            int kandidaten[2], n = 0;
            // A seat blank in the suit cannot take the card, and with no candidate it stays put.
            // The bound on n protects the array when c is no seat, as three seats could then pass.
            for (int x = 1; x <= 4; ++x)
                if (x != p && x != c && !s.Blank[x][f0] && n < 2) kandidaten[n++] = x;
            if (n > 0) KarteTauschen(s, p, slot, kandidaten[n == 1 ? 0 : Random(2)]);
        }
    }
    if (s.Trumpf != obenabe && s.Trumpf != undenufe) return;
    if (!IstSitz(c)) return;
    indexAufbauen();
    const int e = PartnerSitz(c);
    auto signale = [&](int ziel) {
        for (int index = 0; index < 36; ++index)
            if (s.SignalKarte[ziel][index] > 0)
                KarteZuSitzHolen(s, FarbeVonIndex(index), WertVonIndex(index), c, ziel);
    };
    signale(e);
    for (int i = 1; i <= 4; ++i)
        if (i != c && i != e) signale(i);
}

// Builds no card index itself, so the caller must have done so.
void KarteZuSitzHolen(TSpielSituation& s, int farbe, int wert, int betrachter, int ziel) {
    int slot = 0;
    const int h = Halter(s, farbe, wert, slot);
    if (h != 0 && h != ziel && h != betrachter) KarteTauschen(s, h, slot, ziel);
}

void BuurZumTrumpfmacher(TSpielSituation& s) {
    if (s.Trumpf > Schaufel || s.KartenGespielt > 7 || !IstSitz(s.TrumpfMacher)) return;
    KartenIndexAufbauen(s);
    int slot = 0;
    const int h = Halter(s, s.Trumpf, Buur, slot);
    if (h != 0 && h != s.AmZug && h != s.TrumpfMacher) KarteTauschen(s, h, slot, s.TrumpfMacher);
}

void FarbeZuSitz(int n, TSpielSituation& s) {
    if (!IstSitz(s.AmZug)) return;
    if (n <= 0) n = 1;
    // Example: n = 6 gives suit 5 % 4 = 1 and 5 / 4 + 1 = 2 steps, so d is the second seat after
    // the one to move.
    const int e = (n - 1) % 4;
    int d = s.AmZug;
    for (int i = 0; i < (n - 1) / 4 + 1; ++i) d = NaechsterSpieler(d);
    KartenIndexAufbauen(s);
    for (int w = 0; w < 9; ++w) {
        int slot = 0;
        const int f = Halter(s, e, w, slot);
        if (f == 0 || f == s.AmZug || f == d) continue;
        TKarte& k = s.Hand[f][slot];
        // The mark is cleared before the swap; a shown card loses it too, although it stays.
        k.Fest = 0;
        if (!k.Gezeigt) KarteTauschen(s, f, slot, d);
    }
}

void TrumpfSpitzenVerteilen(TSpielSituation& s, int sitz, int k) {
    if (s.Trumpf > Schaufel || !IstSitz(sitz)) return;
    // Wraps every k into 0..26, so 0 acts like 27. Example: k = 6 gives 5 and the digits 2, 1, 0;
    // with sitz 1 the Buur is meant for seat 4, Nell for 3 and As for 2.
    const int kk = (((k - 1) % 27) + 27) % 27;
    const int ziffer[3] = {kk % 3, (kk / 3) % 3, (kk / 9) % 3};
    int andere[3], n = 0;
    for (int x = 1; x <= 4; ++x)
        if (x != sitz) andere[n++] = x;
    KartenIndexAufbauen(s);
    const int werte[3] = {Buur, Nell, As};
    for (int i = 0; i < 3; ++i) {
        int slot = 0;
        const int h = Halter(s, s.Trumpf, werte[i], slot);
        const int ziel = andere[ziffer[i]];
        // A card already in place is fixed, so the swap of a later one cannot take it away.
        if (h != 0 && h != sitz) KarteTauschen(s, h, slot, ziel);
    }
}

}  // namespace duzo::schieber
