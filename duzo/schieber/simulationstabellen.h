#pragma once
// Result tables of the Schieber simulations: one value per candidate (a hand slot, or a run of the
// trump choice) and sample, −1 for a sample without a result; and the operations that compare and
// condense them.

#include <array>
#include <cstdint>

#include "duzo/engine/regeln.h"

namespace duzo::schieber {

inline constexpr int MaxStichprobenProTabelle = 500;

// Rows 1..9 of 500 samples; entry (k, i) lies at (k − 1) × 500 + (i − 1).
struct TErgebnisTabelle {
    std::array<std::int32_t, 9 * MaxStichprobenProTabelle> Werte;

    std::int32_t& operator()(int k, int i) { return Werte[Index(k, i)]; }
    std::int32_t operator()(int k, int i) const { return Werte[Index(k, i)]; }
    void Loeschen() { Werte.fill(0); }

  private:
    static std::size_t Index(int k, int i) {
        // A sanitized build stops on a row or sample outside the table.
        return static_cast<std::size_t>((k - 1) * MaxStichprobenProTabelle + (i - 1));
    }
};

// [f][m]: samples in which slot f's value was strictly higher than slot m's.
using TVergleich = Feld<Feld<std::int32_t, 1, 9>, 1, 9>;

// Fills `vergleich` from samples 1..n and proposes the candidates that win at least a third of
// the samples separating them from some other candidate (slot order); L itself when none.
TKartenListe KandidatenVergleichen(const TErgebnisTabelle& tabelle, TVergleich& vergleich,
                                   const TKartenListe& l, int n);
// Per sample below `anzahl`: the means of A, B and C over the rows whose B is not −1, into row 1.
void ErgebnisseMitteln(TErgebnisTabelle& a, TErgebnisTabelle& b, TErgebnisTabelle& c, int anzahl);
// nachB: row 1 ascending by B (A and C moved along); else every row ascending by A.
void ErgebnisseSortieren(bool nachB, TErgebnisTabelle& a, TErgebnisTabelle& b, TErgebnisTabelle& c,
                         int anzahl);
// Every row of P ascending, Q moved along.
void ErgebnisZeilenSortieren(TErgebnisTabelle& p, TErgebnisTabelle& q, int anzahl);

}  // namespace duzo::schieber
