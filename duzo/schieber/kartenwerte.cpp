/*
 * Strength and point value are written into the cards of a game record, and the Weis points that
 * count for a seat are worked out. HandKartenWerteSetzen may value the hands by another mode than
 * s.Trumpf, which WertModus picks from the Coiffeur row, while AlleKartenWerteSetzen uses s.Trumpf
 * throughout and rebuilds the points from the revalued tricks. Both call KartenZaehlen last, once
 * the cards have their new values. WeisPunkteVonSpieler works on a copy of the record.
 */
#include "duzo/schieber/kartenwerte.h"

#include "duzo/engine/geben.h"
#include "duzo/engine/weis.h"

namespace duzo::schieber {

namespace {

// The value of a card by the mode a; -1 keeps the card's value.
int Wert(const TKarte& k, int a) {
    if (a >= 0 && a <= 3) return k.Farbe == a ? PunkteTrumpf[k.Wert] : PunkteNormal[k.Wert];
    if (a == obenabe || a == obeslalom || a == TMisere) return PunkteObenabe[k.Wert];
    if (a == undenufe || a == undeslalom) return PunkteUndenufe[k.Wert];
    return -1;
}

int WertModus(const TSpielSituation& s, const TRegeln& regeln, const TCoiffeurZeilen& zeilen) {
    if (regeln.CoiffeurArt != Coiff2) return s.Trumpf;
    const int par = Paritaet(regeln.Runde);
    // The double remainder keeps the index in 0..9 for negative rounds too: 12 gives 2, and -3
    // gives -3 + 10 = 7.
    switch (regeln.CoiffeurRundenTrumpf[((regeln.Runde % 10) + 10) % 10]) {
        case Tutti:
            if (s.KartenGespielt == 0) return s.Trumpf;
            // While fewer than four cards are played, the round's first card still lies in
            // AktStich; after that it is read from Stiche[1].
            if (s.KartenGespielt < 4 && IstSitz(s.AktStich.Ausspieler))
                return s.AktStich.Karten[s.AktStich.Ausspieler].Farbe;
            return IstSitz(s.Stiche[1].Ausspieler) ? s.Stiche[1].Karten[s.Stiche[1].Ausspieler].Farbe
                                                   : s.Trumpf;
        case DreiMalDrei:
            return zeilen.DreiMalDreiWahl[par][0];
        case Riesenslalom:
            return zeilen.RiesenslalomModus[par];
        default:
            return s.Trumpf;
    }
}

// The two suit rows only: modes above the suits value every card as a non-trump card.
void SuitWert(TKarte& k, byte trumpf) {
    if (!IstGueltigeKarte(k)) return;
    KartenStaerkeSetzen(k, trumpf);
    k.Punktwert = trumpf <= Schaufel && k.Farbe == trumpf ? PunkteTrumpf[k.Wert] : PunkteNormal[k.Wert];
}

}  // namespace

void HandKartenWerteSetzen(TSpielSituation& s, const TRegeln& regeln, const TCoiffeurZeilen& zeilen) {
    const int a = WertModus(s, regeln, zeilen);
    for (auto& hand : s.Hand)
        for (TKarte& k : hand) {
            if (!IstGueltigeKarte(k)) continue;
            // Strength follows s.Trumpf even when a, which sets the value, is another mode.
            KartenStaerkeSetzen(k, s.Trumpf);
            const int w = Wert(k, a);
            if (w >= 0) k.Punktwert = w;
        }
    KartenZaehlen(s);
}

void AlleKartenWerteSetzen(TSpielSituation& s) {
    for (auto& hand : s.Hand)
        for (TKarte& k : hand) SuitWert(k, s.Trumpf);
    for (int q = 1; q <= 9; ++q) {
        if (!IstSitz(s.Stiche[q].Gewinner)) continue;
        for (TKarte& k : s.Stiche[q].Karten) SuitWert(k, s.Trumpf);
    }
    for (TKarte& k : s.AktStich.Karten)
        if (k.Gespielt) SuitWert(k, s.Trumpf);
    // The sums start from zero and run after the revaluation above, so a second call gives the
    // same points instead of adding to them.
    for (std::int32_t& p : s.Punkte) p = 0;
    for (int q = 1; q <= 9; ++q) {
        const TStich& st = s.Stiche[q];
        if (!IstSitz(st.Gewinner)) continue;
        for (const TKarte& k : st.Karten)
            if (IstGueltigeKarte(k)) s.Punkte[st.Gewinner] += k.Punktwert;
    }
    KartenZaehlen(s);
}

std::int32_t WeisPunkteVonSpieler(const TSpielSituation& situation, const TRegeln& regeln,
                                  std::int32_t& summe, int sitz, bool teamRegel, TWeisJeSitz* speichern) {
    TSpielSituation kopie = situation;
    ProSitz<std::int32_t> punkte{}, schluessel{};
    WeiseErmitteln(kopie, regeln, false, regeln.VierlingeExtra, punkte, true, schluessel);
    if (speichern) {
        speichern->Bester = schluessel;
        speichern->Summe = punkte;
    }
    summe = IstSitz(sitz) ? punkte[sitz] : 0;
    if (!IstSitz(sitz)) return 0;
    // The strict comparison leaves a tie with the lower seat: keys 0, 5, 5, 0 for seats 1 to 4
    // give seat 2.
    int bester = 1;
    for (int x = 2; x <= 4; ++x)
        if (schluessel[x] > schluessel[bester]) bester = x;
    const bool zaehlt = teamRegel ? TeamVonSpieler(bester) == TeamVonSpieler(sitz) : bester == sitz;
    return zaehlt ? punkte[sitz] : 0;
}

}  // namespace duzo::schieber
