/*
 * Picks a card by sampling: after fixing the random seed, it deals the unseen hands N times from
 * what the mover knows and plays each legal card out on each deal, adding up the mover's points
 * per card. Cards inside a play-out come from a one-trick look-ahead or at random. In the
 * tournament a badly ranked match end is added as extra points, so one sum covers both aims. The
 * lowest sum wins, the first card on a tie.
 */
#include "duzo/players/schiltenober.h"

#include <algorithm>

#include "duzo/engine/kartespielen.h"
#include "duzo/engine/turnier.h"
#include "duzo/engine/umgebung/computerspieler.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"

namespace duzo::players {

namespace {

constexpr std::int32_t kGrenze = 7;

// Base effort for a trick, which the caller's function turns into a number of samples. Trick 3
// gives 80; numbers outside 1 to 10 are clamped, so entry 0 is not read.
std::int32_t Grund(int stichNr) {
    static constexpr std::int32_t kGrund[] = {60, 60, 90, 80, 90, 110, 140, 150, 100, 100, 100};
    return kGrund[std::clamp(stichNr, 1, 10)];
}

bool EckenDameGespielt(const TSpielSituation& s) {
    return s.KarteWeg[KartenIndex(Ecken, Dame)] != 0;
}

// The mover's card that costs it the fewest points against the others after the trick completed
// at random; equal ratings drawn at random.
int SparKarte(const TSpielSituation& p, const TRegeln& r, const TKartenListe& legal) {
    const int x = p.AmZug;
    TKartenListe gleich{};
    gleich.Anzahl = 0;
    long long bester = 0;
    for (int i = 0; i < legal.Anzahl; ++i) {
        TSpielSituation q = p;
        if (!KarteSpielen(q, r, legal.Karten[i])) continue;
        StichZufaelligVollenden(q, r);
        // Own points weigh 16 times those of the others, so avoiding one comes first and loading
        // the others second: own 0 and others 3 rate 1, own 1 and others 2 rate 18. The 4 shifts
        // all ratings alike.
        long long wert = q.Punkte[x] * 16LL + 4;
        for (int s = 1; s <= 4; ++s)
            if (s != x) wert -= q.Punkte[s];
        if (gleich.Anzahl == 0 || wert < bester) {
            bester = wert;
            gleich.Anzahl = 0;
        }
        if (wert == bester) gleich.Karten[gleich.Anzahl++] = legal.Karten[i];
    }
    return gleich.Anzahl ? gleich.Karten[Random(gleich.Anzahl)] : legal.Karten[0];
}

}  // namespace

int SchiltenoberKarteWaehlen(const TSpielSituation& S, const TRegeln& regeln, const TSchiltenoberLage& lage) {
    const TRegeln r = regeln.ArbeiterKopie();
    const TKartenListe legal = ErlaubteKarten(S, r);
    if (legal.Anzahl <= 1) return legal.Anzahl == 1 ? legal.Karten[0] : 0;
    ZufallsStartwertSetzen(0);
    const int m = S.AmZug;
    // Points of the round not yet given out. With 2 open, a total of 5 can still reach 7 and turns
    // the tournament check on, provided a stage is set.
    std::int32_t offen = 3;
    for (int s = 1; s <= 4; ++s) offen -= S.Punkte[s];
    bool entscheidung = false;
    for (int s = 1; s <= 4; ++s) entscheidung = entscheidung || lage.Summen[s] + offen >= kGrenze;
    const bool turnier = entscheidung && lage.TurnierStufe > 0;
    const bool spaet = S.StichNr >= 8, frueh = S.StichNr <= 2, dame = EckenDameGespielt(S);
    const std::int32_t N = std::max<std::int32_t>(1, lage.Aufwand ? lage.Aufwand(Grund(S.StichNr)) : 1);
    long long summe[9] = {};
    TComputerWissen wissen;
    wissen.WissenErstellen(S, m, 0, r, TWissenKontext{});
    for (std::int32_t i = 0; i < N; ++i) {
        TSpielSituation probe;
        wissen.WissenVerfeinern(probe, 0, r, TWissenKontext{});
        for (int c = 0; c < legal.Anzahl; ++c) {
            TSpielSituation p = probe;
            if (!KarteSpielen(p, r, legal.Karten[c])) continue;
            // In the tournament a trick that lets a seat end the match with the own seat ranked
            // third or fourth weighs like that many points.
            const auto turnierEnde = [&] {
                if (!turnier || p.KartenGespielt % 4 != 0) return false;
                const int gewinner = p.Stiche[p.StichNr - 1].Gewinner;
                if (!IstSitz(gewinner) || p.Punkte[gewinner] + lage.Summen[gewinner] < kGrenze) return false;
                TWerte summen{};
                for (int s = 1; s <= 4; ++s) summen[s] = lage.Summen[s] + p.Punkte[s];
                int rang = 0;
                if (!TurnierQualifikationPruefen(Schiltenober, summen, r.Runde, lage.TurnierStufe,
                                                 r.ZielRunden, &rang, m))
                    return false;
                if (rang == 3) p.Punkte[m] += 256;
                if (rang == 4) p.Punkte[m] += 65536;
                return true;
            };
            bool ende = turnierEnde();
            // From tricks 1 and 2 the play-out stops after eight cards, the end of the second
            // trick; later ones run through the whole round.
            while (!ende && p.KartenGespielt < (frueh ? 8 : 36)) {
                const TKartenListe l = ErlaubteKarten(p, r);
                if (l.Anzahl <= 0) break;
                int karte = l.Karten[0];
                if (l.Anzahl > 1) {
                    // Other seats play at random when the real position is at trick 8 or later, or
                    // when the Ecken Dame was already gone in it and the play-out's trick is
                    // neither 2 nor 8. The mover keeps choosing with SparKarte.
                    const bool zufall = p.AmZug != m && (spaet || (dame && p.StichNr != 2 && p.StichNr != 8));
                    karte = zufall ? l.Karten[Random(l.Anzahl)] : SparKarte(p, r, l);
                }
                if (!KarteSpielen(p, r, karte)) break;
                ende = turnierEnde();
            }
            summe[c] += p.Punkte[m];
        }
    }
    int beste = 0;
    for (int c = 1; c < legal.Anzahl; ++c)
        if (summe[c] < summe[beste]) beste = c;
    return GueltigeKarteWaehlen(legal, legal.Karten[beste]);
}

}  // namespace duzo::players
