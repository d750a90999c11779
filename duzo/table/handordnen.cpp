/*
 * Turns a dealt hand and its sorted counterpart into a timed list of card moves, and computes from
 * that list how the hand looks at a given moment. Planning appends moves one after another on a
 * running clock, so at most one card travels at a time. A frame is rebuilt from the plan alone:
 * each card starts in its resting state, and the moves already begun are applied in order. Nothing
 * is kept between frames, so times may be asked for in any order.
 */
#include "duzo/table/handordnen.h"

#include <algorithm>
#include <cmath>

namespace duzo::table {

namespace {
// Started steps count in full: a distance of 410 pixels is 20.5 steps, so it is charged as 21,
// which is 1260 divided by the tempo factor.
double ZugDauer(TPunkt von, TPunkt nach, int tempo) {
    const double strecke = std::hypot(nach.x - von.x, nach.y - von.y);
    return std::ceil(strecke / OrdnenSchrittPixel) * 60.0 / AnimationsTempo(tempo);
}
}  // namespace

THandOrdnen HandOrdnenPlanen(const Feld<TKarte, 1, 9>& vorher, const Feld<TKarte, 1, 9>& nachher, int tempo) {
    THandOrdnen plan;
    const TPunkt rechtsDraussen{TischBreite, HandY}, linksDraussen{-KartenBreite, HandY};
    double zeit = 0;
    const auto ziehen = [&](int karte, TPunkt von, TPunkt nach, int ebene, int danach) {
        const double dauer = ZugDauer(von, nach, tempo);
        plan.Zuege.push_back({karte, von, nach, ebene, danach, zeit, dauer});
        zeit += dauer;
    };
    // The card that sorts last stays on the table all along.
    int letzte = 0;
    // With a played card in sorted slot 9 no card stays, and letzte keeps 0, which matches no
    // slot.
    if (!nachher[9].Gespielt)
        for (int s = 1; s <= 9; ++s)
            if (!vorher[s].Gespielt && KarteGleich(vorher[s], nachher[9])) letzte = s;
    int letzteKarte = -1;
    for (int s = 9; s >= 1; --s) {
        if (vorher[s].Gespielt) continue;
        const int index = static_cast<int>(plan.Karten.size());
        plan.Karten.push_back({vorher[s], HandSlotPosition(s), s, true});
        if (s == letzte) {
            letzteKarte = index;
            continue;
        }
        ziehen(index, HandSlotPosition(s), rechtsDraussen, s, s);
    }
    if (letzteKarte >= 0) {
        // Lifted over the others into the last slot, where it then lies as slot 9.
        if (letzte != 9) ziehen(letzteKarte, HandSlotPosition(letzte), HandSlotPosition(9), 10, 9);
    }
    for (int s = 1; s <= 9; ++s) {
        // Slot 9 is skipped when the card that stayed already fills it; a second copy would
        // otherwise slide in.
        if (nachher[s].Gespielt || (s == 9 && letzteKarte >= 0)) continue;
        const int index = static_cast<int>(plan.Karten.size());
        plan.Karten.push_back({nachher[s], HandSlotPosition(s), s, false});
        ziehen(index, linksDraussen, HandSlotPosition(s), s, s);
    }
    plan.Dauer = zeit;
    return plan;
}

std::vector<TGelegteKarte> HandOrdnenBild(const THandOrdnen& plan, double ms) {
    struct TStand {
        TPunkt Ort;
        int Ebene;
        bool Sichtbar;
    };
    std::vector<TStand> stand;
    for (const TOrdnenKarte& k : plan.Karten) stand.push_back({k.Start, k.Ebene, k.AnfangsSichtbar});
    for (const TOrdnenZug& z : plan.Zuege) {
        TStand& s = stand[z.Karte];
        if (ms < z.Beginn) continue;
        s.Sichtbar = true;
        // A move without length counts as finished at once, which also keeps the division below
        // from dividing by zero.
        if (ms >= z.Beginn + z.Dauer || z.Dauer <= 0) {
            s.Ort = z.Nach;
            s.Ebene = z.EbeneDanach;
        } else {
            const double t = (ms - z.Beginn) / z.Dauer;
            s.Ort = {z.Von.x + static_cast<int>(t * (z.Nach.x - z.Von.x)),
                     z.Von.y + static_cast<int>(t * (z.Nach.y - z.Von.y))};
            s.Ebene = z.Ebene;
        }
    }
    std::vector<int> reihe;
    // Cards sent out end exactly at x = TischBreite, so this test removes them from the frame once
    // they arrive.
    for (int i = 0; i < static_cast<int>(stand.size()); ++i)
        if (stand[i].Sichtbar && stand[i].Ort.x < TischBreite &&
            KarteZeichenbar(plan.Karten[i].Karte.Farbe, plan.Karten[i].Karte.Wert, stand[i].Ort.x))
            reihe.push_back(i);
    std::stable_sort(reihe.begin(), reihe.end(),
                     [&](int a, int b) { return stand[a].Ebene < stand[b].Ebene; });
    std::vector<TGelegteKarte> bild;
    for (int i : reihe) {
        const TKarte& k = plan.Karten[i].Karte;
        bild.push_back({k.Farbe, k.Wert, stand[i].Ort, 1, stand[i].Ebene});
    }
    return bild;
}

}  // namespace duzo::table
