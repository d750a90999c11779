/*
 * Condenses the per-sample result tables of the simulations in place: it proposes candidates by
 * pairwise comparison, averages rows per sample and sorts rows. Rows and samples count from 1, and
 * the sample loops stop at MaxStichprobenProTabelle, so a larger count cannot run past a row.
 * Sorting moves the companion tables along with the key, so the entries (k, i) of the tables still
 * come from one sample.
 */
#include "duzo/schieber/simulationstabellen.h"

#include <utility>

namespace duzo::schieber {

TKartenListe KandidatenVergleichen(const TErgebnisTabelle& t, TVergleich& v, const TKartenListe& l, int n) {
    for (auto& zeile : v)
        for (auto& x : zeile) x = 0;
    if (n > MaxStichprobenProTabelle) n = MaxStichprobenProTabelle;
    for (int a = 0; a < l.Anzahl; ++a)
        for (int b = 0; b < l.Anzahl; ++b) {
            const int f = l.Karten[a], m = l.Karten[b];
            if (f == m || !IstSlot(f) || !IstSlot(m)) continue;
            for (int i = 1; i <= n; ++i) {
                const int x = t(f, i), y = t(m, i);
                // A sample counts for a pair only when both cards have a result; a tie raises
                // neither side, so v[f][m] + v[m][f] is the number of samples that separate them.
                if (x != -1 && y != -1 && x > y) ++v[f][m];
            }
        }
    bool vorgeschlagen[10] = {};
    for (int a = 0; a < l.Anzahl; ++a)
        for (int b = 0; b < l.Anzahl; ++b) {
            const int f = l.Karten[a], m = l.Karten[b];
            if (f == m || !IstSlot(f) || !IstSlot(m)) continue;
            // The division truncates: 3 wins against 7 reach 10 / 3 = 3 and propose f, 2 against 7
            // miss 9 / 3 = 3.
            if (v[f][m] >= (v[f][m] + v[m][f]) / 3) vorgeschlagen[f] = true;
        }
    TKartenListe r{};
    for (int slot = 1; slot <= 9; ++slot)
        if (vorgeschlagen[slot]) r.Karten[r.Anzahl++] = slot;
    return r.Anzahl > 0 ? r : l;
}

void ErgebnisseMitteln(TErgebnisTabelle& a, TErgebnisTabelle& b, TErgebnisTabelle& c, int anzahl) {
    for (int i = 1; i <= anzahl && i <= MaxStichprobenProTabelle; ++i) {
        long long sa = 0, sb = 0, sc = 0;
        int n = 0;
        for (int k = 1; k <= 9; ++k) {
            // B alone decides whether a row counts; a sample without such a row gets 0, not −1.
            if (b(k, i) == -1) continue;
            sa += a(k, i), sb += b(k, i), sc += c(k, i);
            ++n;
        }
        a(1, i) = n ? static_cast<std::int32_t>(sa / n) : 0;
        b(1, i) = n ? static_cast<std::int32_t>(sb / n) : 0;
        c(1, i) = n ? static_cast<std::int32_t>(sc / n) : 0;
    }
}

namespace {

// The plain exchange sort: a later entry smaller than an earlier one trades places with it.
template <class Tauschen>
void Austauschsortieren(int anzahl, const TErgebnisTabelle& schluessel, int zeile, Tauschen tauschen) {
    if (anzahl > MaxStichprobenProTabelle) anzahl = MaxStichprobenProTabelle;
    for (int i = 1; i <= anzahl; ++i)
        for (int j = i + 1; j <= anzahl; ++j)
            if (schluessel(zeile, j) < schluessel(zeile, i)) tauschen(zeile, i, j);
}

}  // namespace

void ErgebnisseSortieren(bool nachB, TErgebnisTabelle& a, TErgebnisTabelle& b, TErgebnisTabelle& c,
                         int anzahl) {
    auto tauschen = [&](int k, int i, int j) {
        std::swap(a(k, i), a(k, j));
        std::swap(b(k, i), b(k, j));
        std::swap(c(k, i), c(k, j));
    };
    if (nachB) {
        Austauschsortieren(anzahl, b, 1, tauschen);
        return;
    }
    for (int k = 1; k <= 9; ++k) Austauschsortieren(anzahl, a, k, tauschen);
}

void ErgebnisZeilenSortieren(TErgebnisTabelle& p, TErgebnisTabelle& q, int anzahl) {
    for (int k = 1; k <= 9; ++k)
        Austauschsortieren(anzahl, p, k, [&](int z, int i, int j) {
            std::swap(p(z, i), p(z, j));
            std::swap(q(z, i), q(z, j));
        });
}

}  // namespace duzo::schieber
