#pragma once
// Learned sample limits: per trump mode, how many samples a nested evaluation (the trump choice) or
// the card play typically completes within its time budget, kept in [TrumpfenLimit] of the options
// file. And the second-trick statistics file sti2.txt (how often trick 2 was led with a trump).

#include <mutex>
#include <string>

#include "common/inidatei.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/schieber/dateidienst.h"
#include "duzo/schieber/schieberumgebung.h"
#include "duzo/schieber/suchkontext.h"

namespace duzo::schieber {

// The key of a trump mode: its name followed by "trumpfen" (nested) or "spielen".
std::string TrumpfenLimitSchluessel(int trumpf, bool verschachtelt);

// The learned values. The options file is shared by the GUI thread and the trump thread: every
// access of this section goes through here, under one lock.
class TLernwerte {
  public:
    // A stored limit outside 0..this is logged and read as the nearest bound.
    static constexpr int LimitHoechstens = 1000000;

    TLernwerte(common::TIniDatei& optionen, TSchieberUmgebung& umgebung = StandardSchieberUmgebung());

    // The stored limit (0 when missing); clears the context's learned mark.
    int TrumpfenLimitLesen(TSuchKontext& kontext, int trumpf, bool verschachtelt);
    // Stores the value (the first one as it is, later ones as the rounded mean (9 × old + new) / 10)
    // in the options in memory, at most once per decision cycle of the context; the options file
    // gets it when its owner writes it.
    void TrumpfenLimitLernen(TSuchKontext& kontext, int wert, int trumpf, bool verschachtelt);

  private:
    common::TIniDatei& ini_;
    TSchieberUmgebung& umg_;
    std::mutex sperre_;
};

// Counts in sti2.txt whether the seat to move, leading trick 2 with the card of `slot`, led a trump
// (a non-trump lead counts only while the seat still holds a trump).
void Stich2Statistik(const TSpielSituation& situation, int slot, TDateiDienst& dateien,
                     TSchieberUmgebung& umgebung = StandardSchieberUmgebung());

}  // namespace duzo::schieber
