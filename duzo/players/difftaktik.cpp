/*
 * Chooses a Differenzler card by simulation. Both entry points lead to one search, which draws
 * deals of the hidden cards, plays the round on from each legal card and sums points, ranks and
 * distances per hand slot. An evaluation turns the sums into measures, and a chooser filters and
 * orders the cards by them, depending on tactic, last round and how late the round is. The
 * caller's memory object carries the deal budget between searches, so a search that used up its
 * own time makes later ones smaller.
 */
#include "duzo/players/difftaktik.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <tuple>
#include <vector>

#include "duzo/engine/umgebung/computerspieler.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/diffhilfe.h"
#include "duzo/players/diffstand.h"
#include "duzo/players/diffstatistik.h"

namespace duzo::players {

using namespace diff;

// For each seat, the other seat with the lowest match total; a tie goes to the lower seat number.
// Totals 5, 3, 3, 9 give seat 1 the leader 2, seat 2 the leader 3, and seats 3 and 4 the leader 2.
ProSitz<std::int32_t> DiffFuehrer(const TDiffLage& lage) {
    ProSitz<std::int32_t> f{};
    for (int i = 1; i <= 4; ++i) {
        int beste = 0;
        for (int j = 1; j <= 4; ++j)
            if (j != i && (beste == 0 || lage.DiffSummen[j] < lage.DiffSummen[beste])) beste = j;
        f[i] = beste;
    }
    return f;
}

// Tries to finish the open trick with valuable cards for `sitz`. It plays on a copy and writes it
// back only when `sitz` really takes the trick; otherwise `situation` is unchanged and the result
// is false. The card choice is random, so false means that this one attempt failed, not that the
// trick is lost.
bool StichSchmieren(int sitz, TSpielSituation& situation, const TRegeln& r) {
    TSpielSituation w = situation;
    // Remembered before playing, because the winner is looked up under this number after the trick
    // is complete.
    const int stich = w.StichNr;
    while (StichOffen(w)) {
        const TKartenListe l = Legal(w, r);
        std::int32_t m = -1;
        for (int i = 0; i < l.Anzahl; ++i)
            if (Unter(w, l.Karten[i])) m = std::max(m, Karte(w, l.Karten[i]).Punktwert);
        // Cards worth one point less than the best one count as equally good: with a best value of
        // 11, a card of 10 may be drawn too. With no `Unter` card, the draw is from all legal
        // cards.
        const TKartenListe wahl =
            m < 0 ? l : Filtern(l, [&](int k) { return Unter(w, k) && Karte(w, k).Punktwert >= m - 1; });
        Spielen(w, r, ZufallAus(wahl));
    }
    if (stich < 1 || stich > 9 || w.Stiche[stich].Gewinner != sitz) return false;
    situation = w;
    return true;
}

std::int32_t PunkteImStich(const TSpielSituation& w) {
    std::int32_t p = 0;
    for (const TKarte& k : w.AktStich.Karten)
        if (k.Gespielt) p += k.Punktwert;
    return p;
}

// How far the points still missing from the announcements exceed the points left. Missing 30, 20,
// 0 and 10 with 50 left gives 10: not everyone can reach the announcement any more. A seat above
// its announcement counts as 0, so its surplus does not offset another seat's need. The same
// balance with the opposite sign appears below as `frei` and `Reserve`.
std::int32_t PunkteMangel(const TSpielSituation& w, const TDiffLage& lage) {
    std::int32_t d = 0;
    for (int s = 1; s <= 4; ++s) d += std::max(0, lage.Ansagen[s] - w.Punkte[s]);
    return d - Rest(w);
}

namespace {

// The statistics of one pass, per hand slot.
struct TTaktikStatistik {
    // The second dimension of 10 is the hand slot, used directly as index. `RangBis[r]` counts
    // play-outs ending at rank r or better, so its rows for ranks 1 to 3 are cumulative and row 0
    // stays unused. `AlleGleich` remains true only while, within each deal, all cards lead to the
    // same own miss.
    int Deals = 0;
    std::vector<std::array<std::int32_t, 10>> EigenDiff;  // per deal and slot
    std::int32_t Histogramm[10][168] = {};                // own round score + 10
    std::int64_t RangSumme[10] = {}, Vorsprung[10] = {}, Rueckstand[10] = {}, Abstand[10] = {};
    std::int32_t RangBis[4][10] = {};
    std::int32_t Nahe[10] = {}, GewinntStich[10] = {};
    double ErwRang[10] = {};
    bool AlleGleich = true;
};

// The evaluated measures of a card.
struct TKartenWerte {
    // Some measures are means and some are plain sums or counts. Sums are still comparable between
    // cards, since each card is played in each counted deal.
    int Slot = 0;
    std::int32_t Q25 = 0, Best75 = 0, Vorsprung = 0, Nahe5 = 0, Nahe = 0, GewinntStich = 0;
    std::int64_t RangSumme = 0, Rueckstand = 0, Abstand = 0;
    double MittelDiff = 0, ErwRang = 0;
    std::int32_t RangBis[4] = {};
    bool Buur = false;
};

// The fixed facts of the real position, shared by all play-outs of one search. `Start` and
// `RealGespielt` are the trick number and cards played before the card under test, so they do not
// move with the play-out. `R` and `Lage` are references and must outlive this object. It is filled
// by position, so the field order must match the initialiser in `Suche`.
struct TSuchLage {
    const TRegeln& R;
    const TDiffLage& Lage;
    int Eigen;
    int Taktik;  // 0 the older strategy
    bool Spaet;
    std::int32_t Start, RealGespielt, Reserve;
    bool RealFuehrt, Erreicht;
    ProSitz<std::int32_t> Fuehrer;
};

// One random play-out after the tested card is on the table. In the real trick, while the own seat
// holds it, the others may load it with points or steer the seat away from its announcement. Once
// no such rule applies, play-outs begun after trick 2 are handed to the announcement search;
// earlier ones continue card by card with light filters. `frei` is the balance of points left over
// missing points, taken before the tested card.
TDiffEnde HeuristikAusspielen(const TSuchLage& s, TSpielSituation w, std::int32_t frei) {
    const TDiffLage& lage = s.Lage;
    const int eigen = s.Eigen;
    const std::int32_t ansage = lage.Ansagen[eigen];
    const bool alt = s.Taktik == 0;
    bool erreicht = s.Erreicht;
    // The result can be ignored: a failed attempt leaves `w` as it was, and the loop plays the
    // trick normally.
    if (!alt && s.Reserve > 5 && StichOffen(w) && w.StichHalter == eigen) StichSchmieren(eigen, w, s.R);
    while (w.KartenGespielt < 36) {
        TKartenListe l = Legal(w, s.R);
        const int p = w.AmZug;
        const bool imRealStich = w.StichNr == s.Start;
        bool fest = false;
        if (((alt ? s.Start <= 4 : s.Start < 7) || erreicht) && imRealStich && StichOffen(w) &&
            w.StichHalter == eigen) {
            // On success the trick is complete, so the legal cards, mover and trick number read
            // above are stale and the loop must start afresh.
            if (frei > 0 && StichSchmieren(eigen, w, s.R)) continue;
            const std::int32_t v = PunkteImStich(w);
            // Counts the open trick as already won. The flag outlives this turn and keeps this
            // branch available to the next player of the trick, even when the real trick is too
            // late for the first condition.
            erreicht = w.Punkte[eigen] + v >= ansage;
            if ((frei > 4 || erreicht || Random(2) == 0 || (s.Start <= 3 && s.RealFuehrt && frei >= -10)) &&
                frei > 0) {
                TKartenListe hoch{};
                for (int i = 0; i < l.Anzahl; ++i)
                    if (Unter(w, l.Karten[i]) && Karte(w, l.Karten[i]).Punktwert > 9)
                        hoch.Karten[hoch.Anzahl++] = l.Karten[i];
                if (hoch.Anzahl > 0) {
                    l = hoch;
                    fest = true;
                }
            }
            if (!fest) {
                // The others play against the own seat: the card that leaves it farthest away.
                std::int32_t wert[9], groesste = -1;
                // A card that stays `Unter` leaves the trick with the own seat, any other takes it
                // away. With 40 points, 12 in the trick and 50 announced, adding a 10 gives a miss
                // of 12, while taking the trick gives 10, so the 10 is preferred. Equal results
                // all stay in the draw.
                for (int i = 0; i < l.Anzahl; ++i) {
                    const int k = l.Karten[i];
                    wert[i] = Unter(w, k) ? std::abs(w.Punkte[eigen] + v + Karte(w, k).Punktwert - ansage)
                                          : std::abs(w.Punkte[eigen] - ansage);
                    groesste = std::max(groesste, wert[i]);
                }
                TKartenListe n{};
                for (int i = 0; i < l.Anzahl; ++i)
                    if (wert[i] == groesste) n.Karten[n.Anzahl++] = l.Karten[i];
                l = n;
                fest = true;
            }
        }
        // The flag tells the search whether the points left no longer cover what all seats still
        // miss. Everything below this point runs only for play-outs that began in trick 1 or 2.
        if (!fest && s.Start > 2) {
            std::int32_t defizite = 0;
            for (int j = 1; j <= 4; ++j) defizite += std::max(0, lage.Ansagen[j] - w.Punkte[j]);
            return RestRundeAnsageSpielen(Rest(w) < defizite, eigen, w, s.R, lage);
        }
        if (!fest) {
            const bool pErreicht = w.Punkte[p] >= lage.Ansagen[p];
            // A mover who has enough points avoids taking an open trick; in the real trick all
            // movers do so while there are points to spare.
            if ((pErreicht && StichOffen(w)) || (frei > 0 && imRealStich)) {
                l = Filtern(l, [&](int k) { return Unter(w, k); });
                if (w.StichHalter == eigen && s.RealFuehrt && imRealStich && frei > 5)
                    l = Filtern(l, [&](int k) { return Unter(w, k) && Karte(w, k).Punktwert > 9; });
            }
            // When the announcements can no longer all be met, a mover who leads a later trick
            // looks for cards that let its strongest rival by match total win it.
            if (!alt && w.StichNr > s.Start && !StichOffen(w) && PunkteMangel(w, lage) > 0)
                l = KartenFuerStichgewinner(s.Fuehrer[p], w, s.R, l);
            // This mover needs every remaining point: with 50 points, 30 left and 80 announced it
            // can afford no lost trick, so it tries to beat the cards on the table.
            if (w.StichNr > s.Start && lage.Ansagen[p] >= w.Punkte[p] + Rest(w) && l.Anzahl > 1)
                l = Filtern(l, [&](int k) { return !StichOffen(w) || Staerke(w, k) > w.StichStaerke; });
        }
        Spielen(w, s.R, ZufallAus(l));
    }
    return EndeVon(w);
}

// How a pass ended: all its deals, the strategy's own time rule (its deal count becomes the
// budget), or the table's bound on one card (it ends this search only).
enum class TDurchgangsEnde { Budget, EigeneZeit, Tischgrenze };

// One pass over up to `budget` deals; the deals done are in `st.Deals`.
TDurchgangsEnde Durchgang(const TSuchLage& s, const TSpielSituation& real, const TKartenListe& legal,
                          TComputerWissen& wissen, const TWissenKontext& kontext, TDiffGedaechtnis& g,
                          int budget, bool zweiter, const TUhr& uhr, TTaktikStatistik& st) {
    const TDiffLage& lage = s.Lage;
    const int eigen = s.Eigen;
    g.ReserveAbweichung = -1;
    // Rows beyond the deals really done stay zero; the evaluation must therefore read only the
    // first `st.Deals` rows.
    st.EigenDiff.assign(static_cast<std::size_t>(std::max(budget, 0)), {});
    int i = 0;
    while (i < budget) {
        ++i;
        TSpielSituation deal;
        // Late searches of the newer tactics take every third deal (3, 6, 9 and so on) without
        // fitting it to the announcements. The second pass does so for all its deals.
        const bool plausibel = !zweiter && (s.Taktik == 0 || !s.Spaet || i % 3 != 0);
        if (plausibel)
            deal = PlausibleVerteilung(wissen, real, s.R, lage, g, kontext);
        else
            wissen.WissenVerfeinern(deal, 0, s.R, kontext);
        std::int32_t frei = Rest(deal);
        for (int j = 1; j <= 4; ++j) frei -= std::max(0, lage.Ansagen[j] - deal.Punkte[j]);
        std::array<std::int32_t, 10>& diffs = st.EigenDiff[static_cast<std::size_t>(i - 1)];
        int erste = -1;
        // All cards start from a copy of the same deal, so differences between them come from the
        // card and the play-out rather than from the hidden hands.
        for (int c = 0; c < legal.Anzahl; ++c) {
            const int karte = legal.Karten[c];
            TSpielSituation w = deal;
            Spielen(w, s.R, karte);
            TDiffEnde e;
            if (s.Spaet) {
                if (s.Taktik == 0)
                    e = EndspielSuchen(TEndspielArt::Alt, w, s.R, eigen, i, lage, s.RealGespielt, s.Start);
                else if (s.Taktik == 1)
                    e = EndspielSuchen(TEndspielArt::Taktik1, w, s.R, eigen, i, lage, s.RealGespielt,
                                       s.Start);
                else if (s.Taktik == 2)
                    e = EndspielSuchen(TEndspielArt::Taktik2, w, s.R, eigen, i, lage, s.RealGespielt,
                                       s.Start);
                else
                    e = EndeVon(w);
            } else {
                e = HeuristikAusspielen(s, w, frei);
            }
            const ProSitz<std::int32_t> n = NeueSummen(lage, e);
            const TDiffMasse m = DiffMasse(n, eigen);
            const std::int32_t d = std::abs(e.Punkte[eigen] - lage.Ansagen[eigen]);
            diffs[static_cast<std::size_t>(karte)] = d;
            if (erste < 0) erste = d;
            if (d != erste) st.AlleGleich = false;
            const std::int32_t wert =
                RundenWert(e.Punkte[eigen], lage.Ansagen[eigen], e.Stiche[eigen], lage.Genau);
            // The offset of 10 maps the scores -10 to 157 onto indexes 0 to 167; the clamp keeps
            // anything outside within the array.
            ++st.Histogramm[karte][std::clamp(wert, -10, 157) + 10];
            st.RangSumme[karte] += m.Rang;
            for (int rr = 1; rr <= 3; ++rr)
                if (m.Rang <= rr) ++st.RangBis[rr][karte];
            st.Vorsprung[karte] += m.Vorsprung;
            st.Rueckstand[karte] += m.Rueckstand;
            if (m.MitAbstand) st.Abstand[karte] += m.Abstand;
            if (d < 5) ++st.Nahe[karte];
            if (e.Gewinner[s.Start] == eigen) ++st.GewinntStich[karte];
            // The deal number is the seed, so all cards of a deal are measured against the same
            // drawn rounds. Without statistics each card gets the same value, and the expected
            // rank decides nothing.
            if (lage.Statistik)
                st.ErwRang[karte] += DiffRangErwartung(lage.Runde, i, eigen, n, *lage.Statistik,
                                                       lage.RundenProSpiel, lage.Netz);
            else
                st.ErwRang[karte] += 1.0;
        }
        // Time is checked only after all cards of a deal, which keeps their counts equal. This
        // test comes first: when both limits have passed, the result is `EigeneZeit`, and that
        // lets the caller lower the budget.
        if (i > lage.MindestDeals - 1 && uhr.Um(lage.TaktikZeitMs)) {
            st.Deals = i;
            return TDurchgangsEnde::EigeneZeit;
        }
        // Unlike the rule above, this bound also applies before the minimum number of deals is
        // reached.
        if (uhr.Um(lage.KartenZeitMs)) {
            st.Deals = i;
            return TDurchgangsEnde::Tischgrenze;
        }
    }
    st.Deals = i;
    return TDurchgangsEnde::Budget;
}

std::vector<TKartenWerte> Auswerten(const TSpielSituation& real, const TKartenListe& legal,
                                    const TTaktikStatistik& st) {
    std::vector<TKartenWerte> werte;
    const int deals = std::max(1, st.Deals);
    for (int c = 0; c < legal.Anzahl; ++c) {
        const int k = legal.Karten[c];
        TKartenWerte x;
        x.Slot = k;
        x.Buur = IstBuur(real, k);
        const std::int32_t* h = st.Histogramm[k];
        // C(v): play-outs with a score below v; C(-10) those with -10.
        const auto C = [&](int v) {
            if (v <= -10) return h[0];
            std::int32_t n = 0;
            for (int u = -10; u < v; ++u) n += h[u + 10];
            return n;
        };
        // `Q25` is the lowest score with at least a quarter of the play-outs below it. For 150
        // deals the quarter is cut to 37; below 4 deals it is 0 and `Q25` becomes -10 for all
        // cards.
        const auto k25 = static_cast<std::int32_t>(0.25 * deals);
        x.Q25 = 157;
        for (int v = -10; v <= 157; ++v)
            if (C(v) >= k25) {
                x.Q25 = v;
                break;
            }
        const auto K = static_cast<std::int32_t>(0.75 * deals);
        std::int64_t S = 0;
        for (int v = -10; v <= 157; ++v) {
            const std::int32_t cv = C(v);
            if (cv > K) {
                if (v == -10)
                    S = -K;
                else if (C(v - 1) > 0)
                    S += static_cast<std::int64_t>(K - C(v - 1)) * v;
                else
                    S = static_cast<std::int64_t>(K) * v;
                break;
            }
            S += static_cast<std::int64_t>(h[v + 10]) * (v == -10 ? -1 : v);
        }
        x.Best75 = K > 0 ? static_cast<std::int32_t>(std::trunc(static_cast<double>(S) / K + 0.5)) : 0;
        std::int64_t summe = 0;
        for (int i = 0; i < st.Deals; ++i) {
            const auto& d = st.EigenDiff[static_cast<std::size_t>(i)];
            summe += d[static_cast<std::size_t>(k)];
            std::int32_t kleinste = 1 << 30;
            for (int j = 0; j < legal.Anzahl; ++j)
                kleinste = std::min(kleinste, d[static_cast<std::size_t>(legal.Karten[j])]);
            // Compares with the best card of the same deal: of the misses 3, 7 and 8, the first
            // two count as close.
            if (d[static_cast<std::size_t>(k)] <= kleinste + 4) ++x.Nahe5;
        }
        x.MittelDiff = static_cast<double>(summe) / deals;
        x.RangSumme = st.RangSumme[k];
        x.Vorsprung = static_cast<std::int32_t>(std::lround(static_cast<double>(st.Vorsprung[k]) / deals));
        x.Rueckstand = st.Rueckstand[k];
        x.Abstand = st.Abstand[k];
        x.Nahe = st.Nahe[k];
        x.GewinntStich = st.GewinntStich[k];
        x.ErwRang = st.ErwRang[k] / deals;
        for (int rr = 1; rr <= 3; ++rr) x.RangBis[rr] = st.RangBis[rr][k];
        werte.push_back(x);
    }
    return werte;
}

// Keys compared in order (smaller better); a card equal in all of them replaces a trump-Bauer best.
template <class Schluessel>
const TKartenWerte* Besten(const std::vector<const TKartenWerte*>& liste, Schluessel schluessel) {
    // An empty list gives null, and the callers use the result at once, so they must pass at least
    // one card.
    const TKartenWerte* beste = nullptr;
    for (const TKartenWerte* x : liste) {
        if (!beste) {
            beste = x;
            continue;
        }
        const auto a = schluessel(*x), b = schluessel(*beste);
        if (a < b || (a == b && beste->Buur)) beste = x;
    }
    return beste;
}

// Narrows the candidates step by step and lets an ordered list of measures decide among the rest.
// Negated members of a key are those where larger is better. A filter that would leave nothing is
// dropped and the earlier candidates stay, so a card is found in each branch. `deals` must be the
// count behind `werte`, because comparing a counter with it means "in every deal".
int Waehlen(const TSuchLage& s, const TSpielSituation& real, const TKartenListe& legal,
            const std::vector<TKartenWerte>& werte, int deals) {
    std::vector<const TKartenWerte*> kand;
    const bool letzte = s.Lage.Runde >= s.Lage.RundenProSpiel;
    if (s.Taktik == 0) {
        std::vector<const TKartenWerte*> alle;
        for (const auto& x : werte) alle.push_back(&x);
        if (letzte && s.Spaet)
            return Besten(alle,
                          [](const TKartenWerte& x) {
                              // The mean miss is cut to a whole number, so 4.2 and 4.9 count as
                              // equal and the next measures decide.
                              return std::make_tuple(x.RangSumme, static_cast<std::int64_t>(x.MittelDiff),
                                                     x.Rueckstand, -x.Abstand);
                          })
                ->Slot;
        for (const auto& x : werte)
            if (x.RangBis[1] == deals) kand.push_back(&x);
        if (s.Spaet && real.StichNr >= 8) {
            if (kand.empty()) kand = alle;
            // With two candidates whose expected ranks lie less than 0.8 apart, the own miss
            // matters more than the rank estimate.
            if (kand.size() == 2 && std::abs(kand[0]->ErwRang - kand[1]->ErwRang) < 0.8)
                return Besten(kand,
                              [](const TKartenWerte& x) {
                                  return std::make_tuple(x.MittelDiff, -x.Vorsprung, x.ErwRang, x.Rueckstand,
                                                         -x.Abstand);
                              })
                    ->Slot;
            return Besten(kand,
                          [](const TKartenWerte& x) {
                              return std::make_tuple(x.ErwRang, x.Rueckstand, -x.Abstand);
                          })
                ->Slot;
        }
        if (kand.empty()) kand = alle;
        double m = 1e30;
        std::int32_t best75 = 1 << 30, q25 = 1 << 30;
        for (const auto* x : kand) m = std::min(m, x->MittelDiff);
        // The two lower bounds come from all cards, but the mean from the candidates only. `eng`
        // may thus stay empty, for example when the card with the lowest `Q25` is not a candidate.
        for (const auto& x : werte) {
            best75 = std::min(best75, x.Best75);
            q25 = std::min(q25, x.Q25);
        }
        std::vector<const TKartenWerte*> eng;
        for (const auto* x : kand)
            if (x->MittelDiff <= m + 1 && x->Best75 == best75 && x->Q25 == q25) eng.push_back(x);
        if (!eng.empty()) kand = eng;
        const TKartenWerte* beste = nullptr;
        for (const auto* x : kand) {
            if (x->MittelDiff > m + 1) continue;
            if (!beste) {
                beste = x;
                continue;
            }
            bool besser;
            if (x->Vorsprung != beste->Vorsprung)
                besser = x->Vorsprung > beste->Vorsprung;
            else if (x->Nahe > beste->Nahe)
                besser = true;
            else {
                const auto a = std::make_tuple(x->RangSumme, x->Rueckstand, -x->Abstand);
                const auto b = std::make_tuple(beste->RangSumme, beste->Rueckstand, -beste->Abstand);
                besser = a < b || (a == b && beste->Buur);
            }
            if (besser) beste = x;
        }
        return beste ? beste->Slot : kand.front()->Slot;
    }
    // The tactics.
    if (letzte && s.Spaet) {
        // Late in the last round only the final rank counts. Cards that come first in every deal
        // are taken; failing that, if some card secures second place, it competes with those that
        // reach first at least once. With 100 deals, a card with 100 second places and one with 12
        // wins are both kept. The same step follows for third place. If no card secures even that,
        // the choice is random.
        const auto waehle = [&](auto pruefen) {
            for (const auto& x : werte)
                if (pruefen(x)) kand.push_back(&x);
        };
        waehle([&](const TKartenWerte& x) { return x.RangBis[1] == deals; });
        if (kand.empty() &&
            std::any_of(werte.begin(), werte.end(), [&](auto& x) { return x.RangBis[2] == deals; }))
            waehle([&](const TKartenWerte& x) { return x.RangBis[1] > 0 || x.RangBis[2] == deals; });
        if (kand.empty() &&
            std::any_of(werte.begin(), werte.end(), [&](auto& x) { return x.RangBis[3] == deals; }))
            waehle([&](const TKartenWerte& x) { return x.RangBis[2] > 0 || x.RangBis[3] == deals; });
        if (kand.empty()) return ZufallAus(legal);
    } else {
        for (const auto& x : werte) kand.push_back(&x);
    }
    if (!s.Spaet) {
        // The two minima may belong to different cards, so possibly no card is within 3 points of
        // both; then the candidates stay as they are.
        std::int32_t best75 = 1 << 30, q25 = 1 << 30;
        for (const auto* x : kand) {
            best75 = std::min(best75, x->Best75);
            q25 = std::min(q25, x->Q25);
        }
        std::vector<const TKartenWerte*> eng;
        for (const auto* x : kand)
            if (x->Best75 <= best75 + 3 && x->Q25 <= q25 + 3) eng.push_back(x);
        if (!eng.empty()) kand = eng;
    }
    if (kand.size() == 1) return kand.front()->Slot;
    std::int32_t maxV = -(1 << 30), maxNahe5 = -1;
    for (const auto* x : kand) {
        maxV = std::max(maxV, x->Vorsprung);
        maxNahe5 = std::max(maxNahe5, x->Nahe5);
    }
    // Applies while the own announcement is still open. With points to spare, it favours cards
    // that did not win the current trick in any deal or that were close to the best most often.
    // With too few points left, it acts only when the own seat plays third or fourth.
    if (!s.Spaet && real.Punkte[s.Eigen] < s.Lage.Ansagen[s.Eigen]) {
        std::vector<const TKartenWerte*> eng;
        if (s.Reserve > 0) {
            for (const auto* x : kand)
                if (x->Vorsprung >= maxV - 2 && (x->GewinntStich == 0 || x->Nahe5 == maxNahe5))
                    eng.push_back(x);
        } else if (s.Reserve < 0 && real.KartenGespielt % 4 >= 2) {
            for (const auto* x : kand)
                if (x->Vorsprung >= maxV - 2 && x->GewinntStich == deals && x->Nahe5 != maxNahe5)
                    eng.push_back(x);
        }
        if (!eng.empty()) kand = eng;
        if (kand.size() == 1) return kand.front()->Slot;
    }
    std::vector<const TKartenWerte*> wettbewerb;
    for (const auto* x : kand)
        if (x->Vorsprung >= maxV - 2) wettbewerb.push_back(x);
    if (wettbewerb.empty()) return kand.front()->Slot;
    const bool spaet = s.Spaet;
    return Besten(wettbewerb,
                  [spaet](const TKartenWerte& x) {
                      // Before the late phase the first key is a constant 0, so `Rueckstand` leads
                      // and the expected rank serves only as a late tie-break.
                      return std::make_tuple(spaet ? x.ErwRang : 0.0, x.Rueckstand, -x.Abstand, x.MittelDiff,
                                             -x.Nahe, x.ErwRang, x.RangSumme);
                  })
        ->Slot;
}

// Runs the whole choice: budget, position facts, one or two passes, evaluation and selection. It
// returns a hand slot, or 0 without a legal card; a single legal card needs no search.
int Suche(const TSpielSituation& real, const TRegeln& r, const TDiffLage& lage, TDiffGedaechtnis& g,
          int taktik) {
    const TKartenListe legal = Legal(real, r);
    if (legal.Anzahl <= 0) return 0;
    if (legal.Anzahl == 1) return legal.Karten[0];
    const bool alt = taktik == 0;
    // A reference into the memory object: assignments below last beyond this call. The older
    // strategy has its own counter, so the two do not shorten each other.
    std::int32_t& budget = alt ? g.DiffDealZahlAlt : g.DiffDealZahl;
    if (lage.Spielmodus == 2) {
        // In this mode the strength sets the budget anew on each search, overriding any earlier
        // reduction: strength 2 gives 300 deals, or 90 for the older strategy.
        static constexpr std::int32_t kNeu[] = {150, 220, 300, 400}, kAlt[] = {30, 60, 90, 100};
        const int st = std::clamp(lage.Trainingsstaerke, 0, 3);
        budget = alt ? kAlt[st] : kNeu[st];
    }
    const int eigen = real.AmZug;
    std::int32_t reserve = Rest(real);
    for (int j = 1; j <= 4; ++j) reserve -= std::max(0, lage.Ansagen[j] - real.Punkte[j]);
    const TSuchLage s{r,
                      lage,
                      eigen,
                      taktik,
                      alt ? real.KartenGespielt > 22 : real.KartenGespielt >= 23,
                      real.StichNr,
                      real.KartenGespielt,
                      reserve,
                      real.KartenGespielt % 4 == 0,
                      real.Punkte[eigen] >= lage.Ansagen[eigen],
                      DiffFuehrer(lage)};
    TWissenKontext kontext;
    kontext.Spielmodus = lage.Spielmodus;
    TComputerWissen wissen;
    wissen.WissenErstellen(real, eigen, 0, r, kontext);
    // One clock serves both passes, so a second pass has only the time the first one left.
    const TUhr uhr;
    auto st = std::make_unique<TTaktikStatistik>();
    // Only the strategy's own rule (enough deals and its time spent) lowers the budget; the
    // table's bound on a card ends this search and leaves the budget as it was.
    if (Durchgang(s, real, legal, wissen, kontext, g, std::max(1, budget), false, uhr, *st) ==
        TDurchgangsEnde::EigeneZeit)
        budget = st->Deals;
    // If the card never changed the own miss, the deals give nothing to choose by on that measure.
    // A fresh set of 30 deals, not fitted to the announcements, replaces the statistics; its end
    // does not touch the budget.
    if (st->AlleGleich) {
        st = std::make_unique<TTaktikStatistik>();
        Durchgang(s, real, legal, wissen, kontext, g, 30, true, uhr, *st);
    }
    const int deals = st->Deals;
    const std::vector<TKartenWerte> werte = Auswerten(real, legal, *st);
    int wahl = Waehlen(s, real, legal, werte, deals);
    if (wahl > 0 && IstBuur(real, wahl)) {
        // A chosen trump Bauer may be swapped for another card; -1 means that it stays.
        const int ersatz = BuurZurueckhalten(real);
        if (ersatz != -1) wahl = ersatz;
    }
    return GueltigeKarteWaehlen(legal, wahl);
}

}  // namespace

// At a networked table seat 1 plays tactic 1 whatever is stored for it. An invalid mover gives 0,
// checked before the seat is used as an index.
int DifferenzlerTaktikKarte(const TSpielSituation& situation, const TRegeln& r, const TDiffLage& lage,
                            TDiffGedaechtnis& g) {
    const int eigen = situation.AmZug;
    if (!IstSitz(eigen)) return 0;
    int taktik = lage.Taktik[eigen];
    if (lage.Netz && eigen == 1) taktik = 1;
    if (!lage.Netz && taktik == 0) return DifferenzlerAlteKarte(situation, r, lage, g);
    return Suche(situation, r, lage, g, taktik);
}

int DifferenzlerAlteKarte(const TSpielSituation& situation, const TRegeln& r, const TDiffLage& lage,
                          TDiffGedaechtnis& g) {
    if (!IstSitz(situation.AmZug)) return 0;
    return Suche(situation, r, lage, g, 0);
}

}  // namespace duzo::players
