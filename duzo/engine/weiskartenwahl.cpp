/*
 * Finds what the cards seat 1 marked are worth by running WeiseErmitteln on a copy of the
 * situation, and compares the resulting key with his announcement. WeisMarkenBerichtigen puts
 * subsets of his whole Weis through both steps and keeps the passing one nearest to his marks.
 */
#include "duzo/engine/weiskartenwahl.h"

#include <vector>

#include "duzo/engine/weis.h"

namespace duzo {

TMarkenWeis WeisAusMarken(const TSpielSituation& s, const TRegeln& r, bool vierlingeExtra,
                          const TWeisMarkenFeld* marken) {
    TSpielSituation kopie = s;
    // WeiseErmitteln reports its cards by setting Offen, so marks left from before would be read
    // as part of the Weis below.
    for (auto& k : kopie.Hand[1]) k.Offen = 0;
    ProSitz<Feld<TKarte, 1, 9>> haende{};
    TWeisTisch tisch;
    tisch.ErsterStichHoch =
        s.Trumpf <= 3 || s.Trumpf == obenabe || s.Trumpf == obeslalom || s.Trumpf == leer ? 1 : 0;
    if (marken) {
        haende[1] = s.Hand[1];
        for (int i = 1; i <= 9; ++i) haende[1][i].Offen = (*marken)[i];
        tisch.AnzeigeHaende = &haende;
    }
    ProSitz<std::int32_t> punkte{}, schluessel{};
    WeiseErmitteln(kopie, r, false, vierlingeExtra, punkte, marken == nullptr, schluessel, &tisch);
    TMarkenWeis w;
    w.Punkte = punkte[1];
    w.Schluessel = schluessel[1];
    for (int i = 1; i <= 9; ++i) w.InWeis[i] = kopie.Hand[1][i].Offen ? 1 : 0;
    return w;
}

TWeisWahlPruefung WeisWahlPruefen(const TWeisWahlVorgabe& v, const TMarkenWeis& w) {
    TWeisWahlPruefung p;
    // The points sit above bit 15 of the key; without a Weis the key is 0 and fits only an
    // announcement of 0.
    p.KartenStimmen = (w.Schluessel >> 16) == v.Gewaehlt;
    if (v.Zustand == EinsWaehltWeiskarten) {
        p.KartenStimmen = p.KartenStimmen && w.Schluessel >= v.Schranke;
        // Bit 128 marks a trump sequence. If it was said, the keys must agree in full; otherwise
        // it is masked out, so a trump run of that height passes too.
        if (v.Hoehe != 0)
            p.HoeheStimmt =
                (v.Hoehe & 128) ? v.Hoehe == w.Schluessel : (v.Hoehe & ~128) == (w.Schluessel & ~128);
    }
    return p;
}

std::optional<TWeisMarkenFeld> WeisMarkenBerichtigen(const TSpielSituation& s, const TRegeln& r,
                                                     bool vierlingeExtra, const TWeisWahlVorgabe& v,
                                                     const TWeisMarkenFeld& marken) {
    const TMarkenWeis ganz = WeisAusMarken(s, r, vierlingeExtra, nullptr);
    std::vector<int> slots;
    for (int i = 1; i <= 9; ++i)
        if (ganz.InWeis[i]) slots.push_back(i);
    std::optional<TWeisMarkenFeld> beste;
    int besteAbstand = 0, besteKarten = 0;
    // At most 512 choices, the empty one included, each with a full search.
    for (unsigned wahl = 0; wahl < (1u << slots.size()); ++wahl) {
        TWeisMarkenFeld m{};
        int karten = 0;
        for (std::size_t j = 0; j < slots.size(); ++j)
            if (wahl & (1u << j)) {
                m[slots[j]] = 1;
                ++karten;
            }
        const TMarkenWeis w = WeisAusMarken(s, r, vierlingeExtra, &m);
        // Every card he shows must belong to the Weis it gives.
        bool alleInWeis = true;
        for (int i = 1; i <= 9; ++i) alleInWeis = alleInWeis && (w.InWeis[i] != 0) == (m[i] != 0);
        if (!alleInWeis) continue;
        const TWeisWahlPruefung p = WeisWahlPruefen(v, w);
        if (!p.KartenStimmen || !p.HoeheStimmt) continue;
        int abstand = 0;
        // Marks on slots 1, 2, 3 against a choice of 2, 3, 4 differ in slots 1 and 4, a distance
        // of 2.
        for (int i = 1; i <= 9; ++i) abstand += (m[i] != 0) != (marken[i] != 0);
        if (!beste || abstand < besteAbstand || (abstand == besteAbstand && karten > besteKarten)) {
            beste = m;
            besteAbstand = abstand;
            besteKarten = karten;
        }
    }
    return beste;
}

}  // namespace duzo
