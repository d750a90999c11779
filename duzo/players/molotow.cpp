/*
 * Picks a card by sampling: forced moves are answered at once, and real choices go to Suchen,
 * which deals the hidden hands repeatedly, plays each legal card out with Ausspielen and adds up
 * the mover's round marks. During a play-out TAblauf records whose prospects are gone, and this
 * turns PolitikKarte from random play to taking or avoiding points. If the first pass points to
 * low play, Suchen repeats it once with NurWenig set. Deals, policies and ties draw on the same
 * seeded generator, so adding or moving a draw changes later choices.
 */
#include "duzo/players/molotow.h"

#include <algorithm>
#include <climits>

#include "duzo/engine/kartespielen.h"
#include "duzo/engine/molotowwertung.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/differenzler.h"

namespace duzo::players {

using molotow_intern::OffenePunkte;
using molotow_intern::PolitikKarte;
using molotow_intern::ZielKarte;
using molotow_intern::ZuvielUndVorn;

namespace {

constexpr std::int32_t kAllePunkte = 157;

// Samples by trick: the end of the round decides more and costs less per sample.
std::int32_t Grund(int stichNr) {
    if (stichNr <= 3) return 60;
    if (stichNr <= 5) return 100;
    if (stichNr == 6) return 150;
    return 200;
}

// Marks every seat that can no longer finish highest, unless some seat can still take all.
void AbgehaengtPruefen(const TSpielSituation& p, ProSitz<bool>& abgehaengt) {
    // A seat whose points plus `rest` make 157 has taken every point so far, and the function
    // leaves before it marks anyone. With 70, 5, 0 and 30 points, 52 are open: seats 2 and 3 reach
    // at most 57 and 52, below 70, and are marked, while seat 4 could still get to 82. Marks are
    // set here but not cleared.
    const std::int32_t rest = OffenePunkte(p);
    std::int32_t hoechste = 0;
    for (int s = 1; s <= 4; ++s) {
        if (p.Punkte[s] + rest == kAllePunkte) return;
        hoechste = std::max(hoechste, p.Punkte[s]);
    }
    for (int s = 1; s <= 4; ++s)
        if (p.Punkte[s] + rest < hoechste) abgehaengt[s] = true;
}

// State of one play-out. NurWenig and KannNichtPunkten stay as Suchen set them; the other flags
// may be raised after a trick and are not lowered again.
struct TAblauf {
    bool NurWenig = false, KannNichtPunkten = false, SelbstNichtPunkten = false, SelbstAbgehaengt = false;
    ProSitz<bool> Abgehaengt{};
};

// The seat to move plays its card of the play-out; after a trick the mover's outlook is updated.
void Ausspielen(TSpielSituation& p, const TRegeln& r, int m, TAblauf& a) {
    while (p.KartenGespielt < 36) {
        const int f = p.AmZug;
        int richtung = 0;
        // The order counts: the first two flags make all seats take points, even marked ones.
        // Abgehaengt[f] makes only that seat avoid points, whereas NurWenig and SelbstAbgehaengt
        // do so for the whole table.
        if (a.KannNichtPunkten || a.SelbstNichtPunkten)
            richtung = 1;
        else if (a.Abgehaengt[f] || a.NurWenig || a.SelbstAbgehaengt)
            richtung = -1;
        const int karte = PolitikKarte(p, r, richtung);
        if (karte <= 0 || !KarteSpielenMitAbwurfTrumpf(p, r, karte)) return;
        if (p.KartenGespielt % 4 != 0) continue;
        const bool trumpf = p.Trumpf != obenabe;
        if (trumpf && !a.KannNichtPunkten && !a.SelbstNichtPunkten)
            a.SelbstNichtPunkten = MolotowNichtPunkten(m, p.Punkte);
        if (trumpf && !a.NurWenig && !a.SelbstAbgehaengt && p.AmZug == m && ZuvielUndVorn(p, m))
            a.SelbstAbgehaengt = true;
        // Once the whole table avoids points, marks of single seats make no difference and are no
        // longer updated.
        if (!a.NurWenig && !a.SelbstAbgehaengt) {
            AbgehaengtPruefen(p, a.Abgehaengt);
            a.SelbstAbgehaengt = a.Abgehaengt[m];
        }
    }
}

}  // namespace

namespace molotow_intern {

std::int32_t OffenePunkte(const TSpielSituation& s) {
    std::int32_t summe = 0;
    for (int p = 1; p <= 4; ++p) summe += s.Punkte[p];
    return kAllePunkte - summe;
}

bool ZuvielUndVorn(const TSpielSituation& p, int m) {
    // With 80 points against 20, 10 and 5, 42 are open: the others reach at most 62 and the mover
    // could end at 122, so the answer is true. With 80 against three zeros he could still take all
    // 157, so it is false.
    const std::int32_t rest = OffenePunkte(p), eigene = p.Punkte[m];
    for (int s = 1; s <= 4; ++s)
        if (s != m && p.Punkte[s] + rest >= eigene) return false;
    return eigene + rest != kAllePunkte && eigene + rest > 99;
}

int PolitikKarte(const TSpielSituation& p, const TRegeln& r, int richtung) {
    const TKartenListe legal = ErlaubteKarten(p, r);
    if (legal.Anzahl <= 0) return 0;
    if (legal.Anzahl == 1) return legal.Karten[0];
    if (richtung == 0) return legal.Karten[Random(legal.Anzahl)];
    const int f = p.AmZug;
    int beste = 0;
    long long besterWert = 0;
    for (int i = 0; i < legal.Anzahl; ++i) {
        // Each candidate is tried on its own copy with a single random completion of the trick.
        // Own points weigh 65536 and so decide first; the others' points are subtracted and only
        // separate equal own points. When taking, fewer points for the others are better; when
        // avoiding, more are. 10 own points and 20 for the others give 655360 + 255 - 20 = 655595.
        TSpielSituation q = p;
        if (!KarteSpielenMitAbwurfTrumpf(q, r, legal.Karten[i])) continue;
        StichZufaelligVollenden(q, r);
        long long wert = static_cast<long long>(q.Punkte[f]) * 65536 + 255;
        for (int s = 1; s <= 4; ++s)
            if (s != f) wert -= q.Punkte[s];
        const bool besser = richtung > 0 ? wert > besterWert : wert < besterWert;
        if (beste == 0 || besser || (wert == besterWert && Random(2) == 0)) {
            beste = legal.Karten[i];
            besterWert = wert;
        }
    }
    // The first legal card stands in when no candidate could be played on its copy.
    return beste ? beste : legal.Karten[0];
}

int ZielKarte(const TSpielSituation& s, const TRegeln& r, std::int32_t ziel, const TZielTakt& takt) {
    TDiffLage d;
    // Only the seat to move gets a target, held within 0 to 157.
    d.Ansagen[s.AmZug] = std::clamp(ziel, 0, kAllePunkte);
    d.Spielmodus = takt.Spielmodus;
    d.Trainingsstaerke = takt.Trainingsstaerke;
    d.MonteCarloZeitMs = d.TaktikZeitMs = d.KartenZeitMs = d.MonteCarloSchutzMs = 0;
    return DifferenzlerKarteMonteCarlo(s, r, d);
}

}  // namespace molotow_intern

bool MolotowNichtPunkten(int sitz, const ProSitz<std::int32_t>& punkte) {
    std::int32_t summe = 0;
    for (int s = 1; s <= 4; ++s) summe += punkte[s];
    // Since `rest` is the same for all seats, the test needs another seat that is ahead, yet not
    // out of reach, and too few open points to lift every lower seat to this one. With 50 against
    // 60, 10 and 5, 32 are open: 82 is at most 99, below 92 and not below 60, and the lower seats
    // lack 40 + 45 = 85, more than 32, so the result is true.
    const std::int32_t rest = kAllePunkte - summe, a = punkte[sitz];
    std::int32_t hoechsteMoeglich = INT_MIN, hoechste = INT_MIN, aufholen = 0;
    for (int s = 1; s <= 4; ++s) {
        if (s == sitz) continue;
        hoechsteMoeglich = std::max(hoechsteMoeglich, punkte[s] + rest);
        hoechste = std::max(hoechste, punkte[s]);
        if (punkte[s] < a) aufholen += a - punkte[s];
    }
    return a + rest <= 99 && a + rest < hoechsteMoeglich && a + rest >= hoechste && rest < aufholen;
}

namespace {

// The search of a decision; 0 leaves the card to chance.
int Suchen(const TSpielSituation& S, const TRegeln& r, const TMolotowLage& lage, const TKartenListe& legal) {
    const int m = S.AmZug;
    bool nurWenig = false, zweiter = false;
    int ergebnis = 0;
    // At most two passes: each `continue` sets `zweiter`, which closes the block that could ask
    // for another. The tallies are declared inside the loop and start again from zero.
    for (;;) {
        ZufallsStartwertSetzen(0);
        const std::int32_t rest = OffenePunkte(S);
        bool zuviel = false;
        // With a seat at 105 and the others at 12 together, 40 are open; 145 is short of 157, so
        // that seat is over 99 for good and the search ends with 0.
        for (int s = 1; s <= 4; ++s)
            zuviel = zuviel || (S.Punkte[s] > 99 && S.Punkte[s] + rest < kAllePunkte);
        if (zuviel) break;
        const std::int32_t N = std::max<std::int32_t>(1, lage.Aufwand ? lage.Aufwand(Grund(S.StichNr)) : 1);
        ProSitz<bool> abgehaengt{};
        // A mover already out of reach of the top plays low from the first pass, which also rules
        // out a repeat.
        if (!nurWenig) {
            AbgehaengtPruefen(S, abgehaengt);
            if (abgehaengt[m]) nurWenig = zweiter = true;
        }
        const bool kannNichtPunkten = MolotowNichtPunkten(m, S.Punkte);
        long long markenSumme[9] = {}, gutPunkte[9] = {};
        std::int32_t gutAnzahl[9] = {};
        std::int32_t minEigene = INT_MAX, maxEigene = -1;
        TComputerWissen wissen;
        wissen.WissenErstellen(S, m, 0, r, TWissenKontext{});
        for (std::int32_t i = 0; i < N; ++i) {
            TSpielSituation probe;
            // One deal serves all legal cards of the sample, so they are compared on the same
            // hidden hands.
            wissen.WissenVerfeinern(probe, 0, r, TWissenKontext{});
            for (int k = 0; k < legal.Anzahl; ++k) {
                TAblauf a;
                a.NurWenig = nurWenig;
                a.KannNichtPunkten = kannNichtPunkten;
                TSpielSituation p = probe;
                if (!KarteSpielenMitAbwurfTrumpf(p, r, legal.Karten[k])) continue;
                if (p.Trumpf != obenabe) {
                    if (!kannNichtPunkten) a.SelbstNichtPunkten = MolotowNichtPunkten(m, p.Punkte);
                    AbgehaengtPruefen(p, a.Abgehaengt);
                    a.SelbstAbgehaengt = a.Abgehaengt[m];
                }
                Ausspielen(p, r, m, a);
                // Both bounds run over all cards and samples together, not per card; the decisions
                // below rely on that.
                minEigene = std::min(minEigene, p.Punkte[m]);
                maxEigene = std::max(maxEigene, p.Punkte[m]);
                const std::int32_t marke = MolotowRundeWerte(p.Punkte)[m];
                markenSumme[k] += marke;
                if (marke > 0) {
                    gutPunkte[k] += p.Punkte[m];
                    ++gutAnzahl[k];
                }
            }
        }
        // A card that scores in every sample is played at once.
        for (int k = 0; k < legal.Anzahl && !ergebnis; ++k)
            if (gutAnzahl[k] == N) ergebnis = legal.Karten[k];
        if (ergebnis) break;
        bool irgendwoGut = false;
        for (int k = 0; k < legal.Anzahl; ++k) irgendwoGut = irgendwoGut || gutAnzahl[k] > 0;
        if (irgendwoGut && !zweiter) {
            // Example for the repeat: at 70 against 30, 15 and 10, 32 points are open and the
            // others reach at most 62. If the mover ended with at least 72 in each play-out, he
            // stays in front without hope of all 157.
            std::int32_t andereMoeglich = INT_MIN;
            for (int s = 1; s <= 4; ++s)
                if (s != m) andereMoeglich = std::max(andereMoeglich, S.Punkte[s] + rest);
            // Likely too many without taking all: everybody plays for few points once more.
            if ((minEigene > 79 || andereMoeglich < minEigene) && minEigene < 100 && S.Trumpf != obenabe &&
                S.Punkte[m] + rest < kAllePunkte) {
                nurWenig = zweiter = true;
                continue;
            }
            if (S.KartenGespielt > 0 && S.Punkte[m] < 20) {
                double besterSchnitt = 0;
                // The average covers only play-outs with positive marks: 60 points over 3 of them
                // give 20. If even the highest average stays below 40, the marks come from low
                // totals and the pass is repeated for few points.
                for (int k = 0; k < legal.Anzahl; ++k)
                    if (gutAnzahl[k] > 0)
                        besterSchnitt =
                            std::max(besterSchnitt, static_cast<double>(gutPunkte[k]) / gutAnzahl[k]);
                if (besterSchnitt < 40) {
                    nurWenig = zweiter = true;
                    continue;
                }
            }
        }
        if (irgendwoGut && S.StichNr < 8 && S.Trumpf != obenabe && minEigene > 57 && maxEigene < 100) {
            // Between 58 and 99 in every play-out: the mover tries for all points, unless the
            // steered card costs more than a mark on average.
            const int karte = ZielKarte(S, r, kAllePunkte, lage.Ziel);
            // The steered card counts only if it is legal here and its average mark is above -1:
            // over 60 samples a sum of -50 passes, -60 does not.
            for (int k = 0; k < legal.Anzahl; ++k)
                if (legal.Karten[k] == karte && static_cast<double>(markenSumme[k]) / N > -1)
                    ergebnis = karte;
            if (ergebnis) break;
        }
        long long besterWert = 0;
        for (int k = 0; k < legal.Anzahl; ++k) {
            // The added 3N is the same for each card and does not change their order.
            const long long wert = markenSumme[k] + 3LL * N;
            if (!ergebnis || wert > besterWert || (wert == besterWert && Random(2) == 0)) {
                ergebnis = legal.Karten[k];
                besterWert = wert;
            }
        }
        break;
    }
    return ergebnis;
}

}  // namespace

int MolotowKarteWaehlen(const TSpielSituation& S, const TRegeln& regeln, const TMolotowLage& lage) {
    const TRegeln r = regeln.ArbeiterKopie();
    const TKartenListe legal = ErlaubteKarten(S, r);
    if (legal.Anzahl <= 1) return legal.Anzahl == 1 ? legal.Karten[0] : 0;
    // The lambda refers to locals of this function, so it has to run before the return.
    return GeschuetztWaehlen(legal, lage.Melder, "MolotowKarteWaehlen",
                             [&] { return Suchen(S, r, lage, legal); });
}

}  // namespace duzo::players
