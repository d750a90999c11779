/*
 * Picks cards for the seat to move and plays rounds out from a given record. The two trick filters
 * start from the legal cards and compare led-suit strengths with StichStaerke, while the top-card
 * search and the strongest-card choice measure a card in its own suit. Lists hold hand slots,
 * which run from 1 to 9, so 0 can stand for no card. RundeAusspielen takes its slots from a
 * callback and changes the record it is given.
 */
#include "duzo/players/ausspiel.h"

#include <cstdio>
#include <string>

#include "duzo/engine/kartespielen.h"
#include "duzo/engine/zufall.h"

namespace duzo::players {

namespace {

// A hand has nine slots; a tenth entry is dropped silently instead of writing past the array.
void Anfuegen(TKartenListe& l, int slot) {
    if (l.Anzahl < 9) l.Karten[l.Anzahl++] = slot;
}

// A card count divisible by 4 means the last trick is complete, so nothing lies on the table. A
// negative strength is treated the same way, as there is nothing to beat.
bool Leitet(const TSpielSituation& s) {
    return s.KartenGespielt % 4 == 0 || s.StichStaerke < 0;
}

}  // namespace

TKartenListe KartenOhneStich(const TSpielSituation& s, const TRegeln& regeln) {
    const TKartenListe legal = ErlaubteKartenStandard(s, regeln);
    if (legal.Anzahl <= 1 || Leitet(s)) return legal;
    const int aus = s.AusFarbe;
    const auto& hand = s.Hand[s.AmZug];
    TKartenListe unten = TKartenListe{};
    // Strictly below: with StichStaerke 5 and strengths 3, 5 and 7, this list gets the 3 and
    // KartenMitStich's gets the 7. The equal card is in neither.
    for (int i = 0; i < legal.Anzahl; ++i)
        if (hand[legal.Karten[i]].Staerke[aus] < s.StichStaerke) Anfuegen(unten, legal.Karten[i]);
    TKartenListe ergebnis = TKartenListe{};
    if (unten.Anzahl == 0) {
        int beste = legal.Karten[0];
        for (int i = 1; i < legal.Anzahl; ++i)
            if (hand[legal.Karten[i]].Staerke[aus] < hand[beste].Staerke[aus]) beste = legal.Karten[i];
        Anfuegen(ergebnis, beste);
        return ergebnis;
    }
    if (unten.Anzahl == 1) return unten;
    // Within a suit the cards are compared by their strength in that suit, not in the led one. Up
    // to four cards result, in suit order rather than hand order.
    for (int f = 0; f <= 3; ++f) {
        int beste = 0;
        for (int i = 0; i < unten.Anzahl; ++i) {
            const TKarte& k = hand[unten.Karten[i]];
            if (k.Farbe == f && (beste == 0 || k.Staerke[f] > hand[beste].Staerke[f]))
                beste = unten.Karten[i];
        }
        if (beste) Anfuegen(ergebnis, beste);
    }
    return ergebnis;
}

TKartenListe KartenMitStich(const TSpielSituation& s, const TRegeln& regeln) {
    const TKartenListe legal = ErlaubteKartenStandard(s, regeln);
    if (legal.Anzahl <= 1 || Leitet(s)) return legal;
    const int aus = s.AusFarbe;
    const auto& hand = s.Hand[s.AmZug];
    TKartenListe oben = TKartenListe{};
    int billigste = 0;
    for (int i = 0; i < legal.Anzahl; ++i) {
        const int slot = legal.Karten[i];
        if (hand[slot].Staerke[aus] <= s.StichStaerke) continue;
        Anfuegen(oben, slot);
        if (billigste == 0 || hand[slot].Staerke[aus] < hand[billigste].Staerke[aus]) billigste = slot;
    }
    if (oben.Anzahl == 0) return legal;
    // The fourth player closes the trick, so no later card can beat the cheapest winner and a
    // stronger one would be spent for nothing.
    if (s.KartenGespielt % 4 == 3) {
        TKartenListe eine = TKartenListe{};
        Anfuegen(eine, billigste);
        return eine;
    }
    return oben;
}

TKartenListe MeisterKarten(const TSpielSituation& s) {
    const int sitz = s.AmZug;
    // Strength starts at -1 so that a card of strength 0 still registers as the top of its suit;
    // halter 0 means the suit has no unplayed card.
    int halter[4] = {0, 0, 0, 0}, slot[4] = {0, 0, 0, 0}, staerke[4] = {-1, -1, -1, -1};
    for (int p = 1; p <= 4; ++p)
        for (int i = 1; i <= 9; ++i) {
            const TKarte& k = s.Hand[p][i];
            if (k.Gespielt || !IstGueltigeKarte(k)) continue;
            if (k.Staerke[k.Farbe] > staerke[k.Farbe]) {
                staerke[k.Farbe] = k.Staerke[k.Farbe];
                halter[k.Farbe] = p;
                slot[k.Farbe] = i;
            }
        }
    TKartenListe l = TKartenListe{};
    const int t = s.Trumpf;
    // While a trump is unplayed, the other suits are not looked at: the list is the top trump or,
    // if another seat holds it, empty.
    if (IstFarbe(t) && halter[t] != 0) {
        if (halter[t] == sitz) Anfuegen(l, slot[t]);
        return l;
    }
    for (int f = 0; f <= 3; ++f)
        if (halter[f] == sitz) Anfuegen(l, slot[f]);
    return l;
}

int StichGewinner(const TStich& stich, int& staerke, const TFehlerMelder& melder) {
    staerke = -1;
    int sitz = 0;
    // The seat is checked before it is used as an index. Without a valid played lead card, aus is
    // -1, the loop skips each seat and the call ends in the error branch with strength 0.
    const int aus = IstSitz(stich.Ausspieler) && stich.Karten[stich.Ausspieler].Gespielt
                        ? stich.Karten[stich.Ausspieler].Farbe
                        : -1;
    for (int p = 1; p <= 4; ++p) {
        const TKarte& k = stich.Karten[p];
        if (!k.Gespielt || !IstFarbe(aus)) continue;
        if (k.Staerke[aus] > staerke) {
            staerke = k.Staerke[aus];
            sitz = p;
        }
    }
    if (sitz == 0) {
        staerke = 0;
        if (melder)
            melder("Fehler bei wemgehoert.");
        else
            std::fprintf(stderr, "Fehler bei wemgehoert.\n");
    }
    return sitz;
}

int ZufallsKarte(const TKartenListe& l) {
    return l.Anzahl > 0 ? l.Karten[Random(l.Anzahl)] : 0;
}

int StaerksteKarte(const TSpielSituation& s) {
    int beste = 0;
    const auto& hand = s.Hand[s.AmZug];
    for (int i = 1; i <= 9; ++i) {
        const TKarte& k = hand[i];
        if (k.Gespielt || !IstGueltigeKarte(k)) continue;
        if (beste == 0 || k.Staerke[k.Farbe] > hand[beste].Staerke[hand[beste].Farbe]) beste = i;
    }
    return beste;
}

void RundeAusspielen(TSpielSituation& w, const TRegeln& regeln,
                     const std::function<int(const TSpielSituation&)>& wahl,
                     const std::function<bool(const TSpielSituation&)>& fertig) {
    // The stop condition is tested before each card, the first included. The loop also ends early
    // when no card is legal or KarteSpielen refuses, so w may come back with fewer than 36 cards
    // played.
    while (w.KartenGespielt < 36 && !(fertig && fertig(w))) {
        int slot = wahl(w);
        if (!IstKarteErlaubt(w, regeln, slot)) {
            const TKartenListe legal = ErlaubteKartenStandard(w, regeln);
            if (legal.Anzahl == 0) return;
            slot = legal.Karten[0];
        }
        if (!KarteSpielen(w, regeln, slot)) return;
    }
}

}  // namespace duzo::players
