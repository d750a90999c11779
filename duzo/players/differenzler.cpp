/*
 * Plays and announces for a computer seat in the Differenzler, where the aim is to end as near as
 * possible to the announced points. Cards are chosen by dealing the unseen cards many times,
 * playing each legal card on every deal and comparing the statistics of the misses; near the end
 * of a round, searches over the own cards replace the random play. The announcement comes from a
 * histogram of random play-outs for each seat. All of it draws on one shared random generator,
 * which some entry points seed themselves to give repeatable results.
 */
#include "duzo/players/differenzler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "duzo/engine/umgebung/computerspieler.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/diffhilfe.h"
#include "duzo/players/difftaktik.h"

namespace duzo::players {

namespace diff {

// Returns 0 for an empty list, which is no card. A single card is returned without a draw, so the
// generator does not move on.
int ZufallAus(const TKartenListe& l) {
    if (l.Anzahl <= 0) return 0;
    if (l.Anzahl == 1) return l.Karten[0];
    return l.Karten[Random(l.Anzahl)];
}

void StichZufaelligFertig(TSpielSituation& w, const TRegeln& r) {
    // A record whose seat to move holds no card ends the play-out instead of asking forever.
    while (StichOffen(w) && w.KartenGespielt < 36)
        if (!Spielen(w, r, ZufallAus(Legal(w, r)))) return;
}

void ZufaelligFertig(TSpielSituation& w, const TRegeln& r) {
    while (w.KartenGespielt < 36)
        if (!Spielen(w, r, ZufallAus(Legal(w, r)))) return;
}

}  // namespace diff

using namespace diff;

// The bonus of -10 needs at least one trick, so an announcement of 0 met without a trick counts 0.
// Announcing 40 and making 53 counts 13.
std::int32_t RundenWert(std::int32_t punkte, std::int32_t ansage, std::int32_t stiche, bool genau) {
    if (genau && punkte == ansage && stiche > 0) return -10;
    return std::abs(punkte - ansage);
}

// The answer is -1 for a suit outside 0 to 3 and for a trick without played cards, so any strength
// from 0 up compares as higher.
std::int32_t HoechsteStaerkeImStich(const TStich& stich, int farbe) {
    if (farbe < 0 || farbe > 3) return -1;
    std::int32_t h = -1;
    for (int s = 1; s <= 4; ++s)
        if (stich.Karten[s].Gespielt) h = std::max(h, stich.Karten[s].Staerke[farbe]);
    return h;
}

// Finds the card that can be played in place of the trump Bauer: the highest other trump still
// out, if the seat to move holds it. It returns the place in the hand, or -1 for no replacement.
// That the seat holds the Bauer is not tested here; the caller does that.
int BuurZurueckhalten(const TSpielSituation& situation) {
    if (situation.Trumpf > Schaufel || !IstSitz(situation.AmZug)) return -1;
    // Works on a copy because building the card index writes into the record.
    TSpielSituation w = situation;
    KartenIndexAufbauen(w);
    // The trumps below the Bauer in falling strength. If the Nell has been played and the seat
    // holds the As, the As is the candidate.
    static constexpr byte kFolge[] = {Nell, As, Koenig, Dame, Wert10, Wert8, Wert7, Wert6};
    for (const byte wert : kFolge) {
        const int idx = KartenIndex(w.Trumpf, wert);
        const int besitzer = w.Besitzer[idx], platz = w.Platz[idx];
        if (!IstSitz(besitzer) || platz < 1 || platz > 9 || w.Hand[besitzer][platz].Gespielt) continue;
        // Another seat holds the highest remaining trump, so a lower own one is no substitute for
        // the Bauer.
        if (besitzer != w.AmZug) return -1;
        // When leading, the card will do as it is; in an open trick it must beat the strongest
        // card so far.
        if (!StichOffen(w) || w.Hand[besitzer][platz].Staerke[w.AusFarbe] > w.StichStaerke) return platz;
        return -1;
    }
    return -1;
}

namespace {

// ---------------------------------------------------------------------------- end searches

// The own seat to move: every legal card tried, the rest searched; the best miss and its points.
std::pair<std::int32_t, std::int32_t> LetzteSticheRekursiv(const TSpielSituation& situation, const TRegeln& r,
                                                           int sitz, std::int32_t ansage) {
    // The other seats play one random line, while every own card is tried on a copy; their replies
    // are drawn anew in each branch. With three own cards left there are at most 3 * 2 * 1 = 6
    // lines.
    TSpielSituation w = situation;
    while (w.KartenGespielt < 36 && w.AmZug != sitz) Spielen(w, r, ZufallAus(Legal(w, r)));
    if (w.KartenGespielt >= 36) return {std::abs(w.Punkte[sitz] - ansage), w.Punkte[sitz]};
    const TKartenListe l = Legal(w, r);
    // The start value is larger than any possible miss, so the first card tried is taken. On equal
    // misses the earlier card stays.
    std::pair<std::int32_t, std::int32_t> beste{1 << 30, 0};
    for (int i = 0; i < l.Anzahl; ++i) {
        TSpielSituation k = w;
        Spielen(k, r, l.Karten[i]);
        const auto e = LetzteSticheRekursiv(k, r, sitz, ansage);
        if (e.first < beste.first) beste = e;
    }
    return beste;
}

// Declared ahead because the two functions call each other in turn until all 36 cards are played.
void AnsageEndspiel(TSpielSituation& w, const TRegeln& r, int sitz, std::int32_t ansage);

// The seat to move is `sitz`: its cards tried, all end states of the smallest miss kept, one of
// them drawn.
void AnsageEndspielEigen(TSpielSituation& w, const TRegeln& r, int sitz, std::int32_t ansage) {
    const TKartenListe l = Legal(w, r);
    // A forced card needs no copies of the record.
    if (l.Anzahl == 1) {
        Spielen(w, r, l.Karten[0]);
        AnsageEndspiel(w, r, sitz, ansage);
        return;
    }
    // Whole end states are kept and not just cards, since the random replies of the others belong
    // to the result. Nine places suffice for a hand of nine cards.
    TSpielSituation ende[9];
    int n = 0;
    std::int32_t beste = 1 << 30;
    for (int i = 0; i < l.Anzahl; ++i) {
        TSpielSituation k = w;
        Spielen(k, r, l.Karten[i]);
        AnsageEndspiel(k, r, sitz, ansage);
        const std::int32_t d = std::abs(ansage - k.Punkte[sitz]);
        // A smaller miss makes the states collected so far worthless, so the list starts again.
        if (d < beste) {
            beste = d;
            n = 0;
        }
        if (d == beste) ende[n++] = k;
    }
    w = ende[n == 1 ? 0 : Random(n)];
}

// Plays the others at random up to the own turn and then hands over. The called function plays on
// to the end of the round, hence the return; afterwards `w` is the final state.
void AnsageEndspiel(TSpielSituation& w, const TRegeln& r, int sitz, std::int32_t ansage) {
    while (w.KartenGespielt < 36) {
        if (w.AmZug == sitz) {
            AnsageEndspielEigen(w, r, sitz, ansage);
            return;
        }
        Spielen(w, r, ZufallAus(Legal(w, r)));
    }
}

}  // namespace

// Leaves the record as it is and reports only the smallest miss and its points, whereas
// AnsageEndspielSuchen plays the record itself to the end.
std::pair<std::int32_t, std::int32_t> LetzteSticheSuchen(const TSpielSituation& situation, const TRegeln& r,
                                                         int sitz, const TDiffLage& lage) {
    return LetzteSticheRekursiv(situation, r, sitz, lage.Ansagen[sitz]);
}

void AnsageEndspielSuchen(TSpielSituation& w, const TRegeln& r, int sitz, const TDiffLage& lage) {
    AnsageEndspiel(w, r, sitz, lage.Ansagen[sitz]);
}

// ---------------------------------------------------------------------------- simulation

ProSitz<std::int32_t> PunkteVerteilungSimulieren(const TSpielSituation& situation, const TRegeln& r, int sitz,
                                                 const TDiffLage& lage) {
    TSpielSituation w = situation;
    const std::int32_t ansage = lage.Ansagen[sitz];
    if (w.StichNr >= 9) {
        // Seeding from the position makes the same position give the same result on every call.
        ZufallsStartwertSetzen(w.Punkte[1] * 64 + w.Punkte[2] * 16 + w.Punkte[3]);
        // The search yields the points of `sitz` alone; the other entries keep their present
        // values.
        w.Punkte[sitz] = LetzteSticheSuchen(w, r, sitz, lage).second;
        return w.Punkte;
    }
    ZufallsStartwertSetzen(w.Punkte[1] * 256 + w.StichNr * 16 + sitz);
    const int start = w.StichNr;
    while (w.KartenGespielt < 36) {
        const int t = w.StichNr;
        // Simulations begun after trick 3 switch to the search from trick 7 on; those begun
        // earlier play on to the last card.
        if (start > 3 && t >= 7) {
            w.Punkte[sitz] = LetzteSticheSuchen(w, r, sitz, lage).second;
            return w.Punkte;
        }
        const std::int32_t rest = Rest(w);
        // With 60 announced, 20 made and a rest of 40, all remaining points are needed, so the
        // seat already plays for the most. At 60 or more made it avoids further points.
        if (t < 7 && w.AmZug == sitz && (w.Punkte[sitz] >= ansage || w.Punkte[sitz] + rest <= ansage)) {
            // Reached: the card that adds the fewest points; out of reach: the most points.
            const bool erreicht = w.Punkte[sitz] >= ansage;
            const TKartenListe l = Legal(w, r);
            TSpielSituation beste{};
            bool gefunden = false;
            for (int i = 0; i < l.Anzahl; ++i) {
                TSpielSituation k = w;
                Spielen(k, r, l.Karten[i]);
                // The trick is finished at random for each candidate, and the state with the best
                // outcome is taken over whole. The sampled replies therefore stand and are not
                // drawn again.
                StichZufaelligFertig(k, r);
                const bool besser =
                    !gefunden || (erreicht ? k.Punkte[sitz] - ansage < beste.Punkte[sitz] - ansage
                                           : k.Punkte[sitz] > beste.Punkte[sitz]);
                if (besser) {
                    beste = k;
                    gefunden = true;
                }
            }
            w = beste;
            continue;
        }
        const TKartenListe l = Legal(w, r);
        if (l.Anzahl == 1) {
            Spielen(w, r, l.Karten[0]);
            continue;
        }
        // The own seat closes the trick, so the points after the card are already exact and need
        // no sampling.
        if (t < 7 && w.AmZug == sitz && w.KartenGespielt % 4 == 3) {
            std::int32_t bewertung[9];
            std::int32_t kleinste = 1 << 30;
            for (int i = 0; i < l.Anzahl; ++i) {
                TSpielSituation k = w;
                Spielen(k, r, l.Karten[i]);
                const std::int32_t p = k.Punkte[sitz];
                // Staying below or going over by up to 5 costs nothing. With 50 announced, 55
                // points rate 0 and 58 points rate 8; equal ratings are settled by a draw.
                bewertung[i] = p <= ansage + 5 ? 0 : std::abs(p - ansage);
                kleinste = std::min(kleinste, bewertung[i]);
            }
            TKartenListe beste{};
            for (int i = 0; i < l.Anzahl; ++i)
                if (bewertung[i] == kleinste) beste.Karten[beste.Anzahl++] = l.Karten[i];
            Spielen(w, r, ZufallAus(beste));
            continue;
        }
        Spielen(w, r, ZufallAus(l));
    }
    return w.Punkte;
}

// ---------------------------------------------------------------------------- Monte-Carlo card

namespace {

// The upper fields are filled during the play-outs; the lower ones are valid only after Auswerten.
struct TKartenStatistik {
    std::int32_t Anzahl = 0, DiffSumme = 0, Erster = 0;
    std::int64_t QuadratSumme = 0;
    std::int32_t Verteilung[158] = {};
    // Evaluation.
    std::int32_t MittelDiff = 0, Streuung = 0, Q25 = 0, Q50 = 0, Q75 = 0, MaxDiff = 0;
    bool SicherErster = false;
};

// Needs at least one play-out, as it divides by Anzahl.
void Auswerten(TKartenStatistik& k) {
    k.MittelDiff = k.DiffSumme / k.Anzahl;
    // The root of the mean squared miss, measured from the announcement and not from the average.
    // Misses of 0 and 10 give a mean of 5 and a value of 7 after truncation.
    k.Streuung = static_cast<std::int32_t>(std::sqrt(static_cast<double>(k.QuadratSumme / k.Anzahl)));
    k.SicherErster = k.Erster == k.Anzahl;
    std::int32_t promille[158];
    k.MaxDiff = 0;
    for (int d = 0; d <= 157; ++d) {
        // Widened to 64 bits before the multiplication by 1000. The share is cut off, so one case
        // in 2000 play-outs becomes 0 and does not raise MaxDiff.
        promille[d] = static_cast<std::int32_t>(static_cast<std::int64_t>(k.Verteilung[d]) * 1000 / k.Anzahl);
        if (promille[d] != 0) k.MaxDiff = d;
    }
    // 157 remains where the truncated shares never add up to a mark.
    k.Q25 = k.Q50 = k.Q75 = 157;
    std::int32_t summe = promille[0];
    bool q25 = false, q50 = false, q75 = false;
    // Exact hits enter the sum beforehand, but the marks are tested from 1 on: with 300 per mille
    // of hits Q25 is 1, not 0.
    for (int d = 1; d <= 157; ++d) {
        summe += promille[d];
        if (!q25 && summe >= 250) k.Q25 = d, q25 = true;
        if (!q50 && summe >= 500) k.Q50 = d, q50 = true;
        if (!q75 && summe >= 750) k.Q75 = d, q75 = true;
    }
}

// -1: a better than b, 1: worse, 0: equal in every key.
int Vergleich(const TKartenStatistik& a, std::int32_t punkteA, const TKartenStatistik& b,
              std::int32_t punkteB) {
    // Finishing first in every play-out outranks all the averages. After that the keys are
    // compared in order and the first difference decides, so a mean miss of 12 beats one of 13
    // whatever follows.
    if (a.SicherErster != b.SicherErster) return a.SicherErster ? -1 : 1;
    // Smaller is better for each key; the card points are negated so that the card worth more wins
    // when all else is equal.
    const std::int32_t ka[] = {a.MittelDiff, a.Streuung, a.Q25, a.Q50, a.Q75, a.MaxDiff, -punkteA};
    const std::int32_t kb[] = {b.MittelDiff, b.Streuung, b.Q25, b.Q50, b.Q75, b.MaxDiff, -punkteB};
    for (std::size_t i = 0; i < std::size(ka); ++i)
        if (ka[i] != kb[i]) return ka[i] < kb[i] ? -1 : 1;
    return 0;
}

}  // namespace

// Steers how the others follow to the own card, varying by the number of the deal, so the sample
// mixes several styles of play instead of one.
TKartenListe MonteCarloFolger(const TSpielSituation& w, const TKartenListe& legal, int deal, int deals,
                              int eigen) {
    TKartenListe l = legal;
    if (l.Anzahl <= 1) return l;
    // In every second deal the others try to stay under the own seat's card while it holds the
    // trick.
    if (deal % 2 == 0 && w.StichHalter == eigen)
        l = Filtern(l, [&](int k) { return Staerke(w, k) < w.StichStaerke; });
    if (deal < deals / 3) {
        // In the first third of the deals they discard points on the trick. If the cards that stay
        // under are worth 0, 10 and 11, m is 11 and the 10 and the 11 remain. If no card stays
        // under, m is -1 and the list is left alone.
        std::int32_t m = -1;
        for (int j = 0; j < l.Anzahl; ++j)
            if (Staerke(w, l.Karten[j]) < w.StichStaerke) m = std::max(m, Karte(w, l.Karten[j]).Punktwert);
        if (m >= 0)
            l = Filtern(
                l, [&](int k) { return Staerke(w, k) < w.StichStaerke && Karte(w, k).Punktwert >= m - 1; });
    }
    return l;
}

std::int32_t DiffMonteCarloDeals(const TDiffLage& lage) {
    if (lage.MonteCarloDeals > 0) return lage.MonteCarloDeals;
    // The training strengths 0, 1, 2 and 3 give 750, 833, 917 and 1000 deals. An explicit number
    // of deals goes before this.
    if (lage.Spielmodus == 2 && lage.Trainingsstaerke >= 0 && lage.Trainingsstaerke <= 3)
        return static_cast<std::int32_t>((lage.Trainingsstaerke / 3.0 / 4.0 + 0.75) * 1000 + 0.5);
    return 1000;
}

int DifferenzlerKarteMonteCarlo(const TSpielSituation& situation, const TRegeln& r, const TDiffLage& lage) {
    const TKartenListe legal = Legal(situation, r);
    if (legal.Anzahl <= 0) return 0;
    if (legal.Anzahl == 1) return legal.Karten[0];
    // Drawn in advance as a fallback in case no card gets a statistic.
    int wahl = ZufallAus(legal);
    const int eigen = situation.AmZug;
    const std::int32_t ansage = lage.Ansagen[eigen];
    const std::int32_t n = DiffMonteCarloDeals(lage);
    TWissenKontext kontext;
    kontext.Spielmodus = lage.Spielmodus;
    TComputerWissen wissen;
    wissen.WissenErstellen(situation, eigen, 0, r, kontext);
    // Indexed by the place in the hand, which starts at 1; that leaves 0 free to mean no card.
    TKartenStatistik stat[10];
    const TUhr uhr;
    for (int i = 1; i <= n; ++i) {
        TSpielSituation deal;
        wissen.WissenVerfeinern(deal, 0, r, kontext);
        bool gesucht = false;
        for (int c = 0; c < legal.Anzahl; ++c) {
            const int karte = legal.Karten[c];
            // All candidates start from the same deal, so differences between them come from the
            // card and the play after it, not from the distribution.
            TSpielSituation w = deal;
            Spielen(w, r, karte);
            // With 25 cards played at most 11 remain, few enough to try all own cards.
            if (w.KartenGespielt >= 25) {
                AnsageEndspielSuchen(w, r, eigen, lage);
                gesucht = true;
            } else {
                while (StichOffen(w)) {
                    Spielen(w, r, ZufallAus(MonteCarloFolger(w, Legal(w, r), i, n, eigen)));
                }
                while (w.KartenGespielt < 36) {
                    TKartenListe l = Legal(w, r);
                    // From 5 points below the announcement on, each card is judged by the own miss
                    // after the trick has been completed at random. This applies whichever seat is
                    // to move.
                    if (l.Anzahl > 1 && w.Punkte[eigen] >= ansage - 5) {
                        std::int32_t bewertung[9];
                        std::int32_t kleinste = 1 << 30;
                        for (int j = 0; j < l.Anzahl; ++j) {
                            TSpielSituation k = w;
                            Spielen(k, r, l.Karten[j]);
                            StichZufaelligFertig(k, r);
                            bewertung[j] = std::abs(k.Punkte[eigen] - ansage);
                            kleinste = std::min(kleinste, bewertung[j]);
                        }
                        TKartenListe beste{};
                        for (int j = 0; j < l.Anzahl; ++j)
                            if (bewertung[j] == kleinste) beste.Karten[beste.Anzahl++] = l.Karten[j];
                        l = beste;
                    }
                    Spielen(w, r, ZufallAus(l));
                }
            }
            // The cap keeps the miss inside the 158 slots of the histogram; the squared sum below
            // uses the full miss.
            const std::int32_t d = std::min(157, std::abs(w.Punkte[eigen] - ansage));
            TKartenStatistik& s = stat[karte];
            ++s.Anzahl;
            s.DiffSumme += d;
            s.QuadratSumme +=
                static_cast<std::int64_t>(w.Punkte[eigen] - ansage) * (w.Punkte[eigen] - ansage);
            ++s.Verteilung[d];
            // The own seat counts as first when no other stands lower, ties included. The others'
            // totals are taken as they were before the round: with 30 + 12 = 42 a seat at 40 is
            // ahead.
            bool erster = true;
            for (int j = 1; j <= 4; ++j)
                if (j != eigen && lage.DiffSummen[j] < lage.DiffSummen[eigen] + d) erster = false;
            if (erster) ++s.Erster;
        }
        // Checked only after all cards of a deal, so each card has the same number of play-outs
        // and at least one. The first limit applies once an end search was run, the second at any
        // time.
        if ((gesucht && uhr.Um(lage.MonteCarloZeitMs)) || uhr.Um(lage.MonteCarloSchutzMs)) break;
    }
    TKartenListe gleich{};
    int beste = 0;
    for (int c = 0; c < legal.Anzahl; ++c) {
        const int karte = legal.Karten[c];
        if (stat[karte].Anzahl <= 0) continue;
        Auswerten(stat[karte]);
        const std::int32_t punkte = situation.Hand[eigen][karte].Punktwert;
        const int v =
            beste ? Vergleich(stat[karte], punkte, stat[beste], situation.Hand[eigen][beste].Punktwert) : -1;
        if (v < 0) {
            beste = karte;
            gleich = TKartenListe{};
            gleich.Karten[gleich.Anzahl++] = karte;
        } else if (v == 0) {
            gleich.Karten[gleich.Anzahl++] = karte;
        }
    }
    if (beste) wahl = beste;
    // If the best card is the trump Bauer, the next highest trump is preferred where it serves as
    // well.
    if (beste && IstBuur(situation, beste)) {
        const int ersatz = BuurZurueckhalten(situation);
        if (ersatz != -1) wahl = ersatz;
    }
    if (gleich.Anzahl > 1) wahl = ZufallAus(gleich);
    // The replacement was looked up in the hand and not in the legal list, so the choice goes
    // through the legal cards once more.
    return GueltigeKarteWaehlen(legal, wahl);
}

int DifferenzlerKarteWaehlen(const TSpielSituation& situation, const TRegeln& r, const TDiffLage& lage,
                             TDiffGedaechtnis& gedaechtnis) {
    const TKartenListe legal = Legal(situation, r);
    if (legal.Anzahl <= 0) return 0;
    // With `Offen` set the tactical choice decides and uses the memory; the play-outs do not touch
    // it.
    const int karte = lage.Offen ? DifferenzlerTaktikKarte(situation, r, lage, gedaechtnis)
                                 : DifferenzlerKarteMonteCarlo(situation, r, lage);
    return GueltigeKarteWaehlen(legal, karte);
}

// ---------------------------------------------------------------------------- announcement

std::int32_t AnsageAusVerteilung(const std::int32_t (&v)[158], std::int32_t aufwand, std::int32_t mittel) {
    // The average count per value: with 1580 play-outs a value must have occurred at least 10
    // times.
    const std::int32_t schwelle = aufwand / 158;
    const auto wert = [&](int p) { return p >= 0 && p <= 157 ? v[p] : 0; };
    // The search starts within a tenth of the mean, but at least 2 to either side: a mean of 45
    // gives 41 to 49.
    std::int32_t w = std::max<std::int32_t>(2, static_cast<std::int32_t>(mittel * 0.1));
    int wahl = -1;
    for (;;) {
        const int unten = std::max(0, mittel - w), oben = std::min(157, mittel + w);
        std::int32_t bestesFenster = 0;
        // Runs downwards and accepts equal windows, so the lowest of equally good values wins. The
        // sum over five neighbours smooths out chance peaks.
        for (int p = oben; p >= unten; --p) {
            if (p >= 1 && p <= 4) continue;
            if (v[p] < schwelle) continue;
            const std::int32_t fenster = wert(p - 2) + wert(p - 1) + wert(p) + wert(p + 1) + wert(p + 2);
            if (fenster > 0 && fenster >= bestesFenster) {
                bestesFenster = fenster;
                wahl = p;
            }
        }
        // Every value reaching the threshold may lie between 1 and 4: the widening ends once the
        // window covers all points, and the scan over the small values decides.
        if (wahl >= 0 || (unten == 0 && oben == 157)) break;
        ++w;
    }
    // Small results are decided again with a narrower window of three, this time allowing 1 to 4
    // and any count above 0. Here equal windows also favour the lower value.
    if (wahl < 0 || (wahl >= 1 && wahl <= 10)) {
        std::int32_t bestesFenster = 0;
        int klein = -1;
        for (int p = 0; p <= 10; ++p) {
            if (v[p] <= 0) continue;
            const std::int32_t fenster = wert(p - 1) + wert(p) + wert(p + 1);
            if (fenster > bestesFenster) {
                bestesFenster = fenster;
                klein = p;
            }
        }
        if (klein >= 0) wahl = klein;
    }
    // The rounded mean serves when neither scan found a value.
    return wahl >= 0 ? wahl : std::clamp(mittel, 0, 157);
}

TDiffAnsagen DifferenzlerAnsageBerechnen(const TSpielSituation& situation, const TRegeln& r,
                                         const ProSitz<std::int32_t>& aufwand) {
    TDiffAnsagen e;
    // A fixed seed makes the same hand give the same announcements.
    ZufallsStartwertSetzen(0);
    static thread_local std::int32_t verteilung[5][158];
    for (int s = 1; s <= 4; ++s) {
        // The table outlives the call, so old counts must be cleared. The row of seat 1 is read
        // again after the loop for the hint.
        std::fill(std::begin(verteilung[s]), std::end(verteilung[s]), 0);
        const std::int32_t n = std::max<std::int32_t>(1, aufwand[s]);
        TComputerWissen wissen;
        wissen.WissenErstellen(situation, s, 0, r, TWissenKontext{});
        std::int64_t summe = 0;
        for (std::int32_t i = 0; i < n; ++i) {
            TSpielSituation w;
            wissen.WissenVerfeinern(w, 0, r, TWissenKontext{});
            ZufaelligFertig(w, r);
            // Points above 157 are counted in the last slot.
            const std::int32_t p = std::clamp(w.Punkte[s], 0, 157);
            summe += p;
            ++verteilung[s][p];
        }
        const auto mittel = static_cast<std::int32_t>(static_cast<double>(summe) / n + 0.5);
        e.Ansage[s] = AnsageAusVerteilung(verteilung[s], n, mittel);
    }
    // The hint of seat 1: the plausible range and up to three further good values.
    const std::int32_t n1 = std::max<std::int32_t>(1, aufwand[1]);
    const std::int32_t(&v1)[158] = verteilung[1];
    // With 1500 play-outs the limit is 100: the range begins and ends where that many results have
    // been gathered from either side. Below 15 play-outs the limit is 0 and the range stays 0 to
    // 157.
    const std::int32_t grenze = n1 / 15;
    std::int32_t laufend = 0;
    e.SchaetzungVon = 0;
    for (int p = 0; p <= 157; ++p) {
        laufend += v1[p];
        if (laufend >= grenze) {
            e.SchaetzungVon = p;
            break;
        }
    }
    laufend = 0;
    e.SchaetzungBis = 157;
    for (int p = 157; p >= 0; --p) {
        laufend += v1[p];
        if (laufend >= grenze) {
            e.SchaetzungBis = p;
            break;
        }
    }
    std::int32_t fensterBest[3] = {0, 0, 0};
    const auto wert = [&](int p) { return p >= 0 && p <= 157 ? v1[p] : 0; };
    for (int p = e.SchaetzungVon; p <= e.SchaetzungBis; ++p) {
        // With 1570 play-outs a value must have occurred more than 20 times, twice the average.
        if (v1[p] <= 2 * (n1 / 157)) continue;
        const std::int32_t fenster = wert(p - 2) + wert(p - 1) + wert(p) + wert(p + 1) + wert(p + 2);
        // Only a window larger than the third best goes on, which also guarantees that the search
        // for its place stops within the three entries.
        if (fenster <= fensterBest[2]) continue;
        int platz = 0;
        while (fensterBest[platz] >= fenster) ++platz;
        // Shifts from the back so that no entry is overwritten before it has been moved.
        for (int j = 2; j > platz; --j) {
            fensterBest[j] = fensterBest[j - 1];
            e.WeitereTipps[j] = e.WeitereTipps[j - 1];
        }
        fensterBest[platz] = fenster;
        e.WeitereTipps[platz] = p;
    }
    // Tips more than 50 points away from the announcement are struck out: with 30 announced, 95
    // becomes -1. The remaining tips keep their places.
    for (std::int32_t& t : e.WeitereTipps)
        if (t >= 0 && std::abs(t - e.Ansage[1]) > 50) t = -1;
    return e;
}

}  // namespace duzo::players
