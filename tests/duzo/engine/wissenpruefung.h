#pragma once
// The check that a knowledge sample agrees with everything a seat has seen of the live record:
// its own hand, the played cards, the voids (the trump Buur excepted), shown Weis cards after the
// first trick, the turned trump card, the card tables and counts. Shared by the tests of the
// knowledge and of the Schieber player's refinements.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "duzo/engine/spielsituation.h"

namespace wissentest {

// The short refinement leaves its fixed marks in the third record (festErlaubt); the Coiffeur rows
// Tutti and 3x3 let a void seat take a Bauer (bauerFrei).
inline void KonsistenzPruefen(const duzo::TSpielSituation& live, const duzo::TSpielSituation& w, int sitz,
                              const std::string& was, bool festErlaubt = false, bool bauerFrei = false) {
    using namespace duzo;
    std::set<int> karten;
    for (int x = 1; x <= 4; ++x) {
        int offenLive = 0, offenW = 0;
        int proFarbe[4] = {};
        for (int slot = 1; slot <= 9; ++slot) {
            const TKarte& a = live.Hand[x][slot];
            const TKarte& b = w.Hand[x][slot];
            ASSERT_TRUE(IstGueltigeKarte(b)) << was;
            karten.insert(KartenIndex(b));
            EXPECT_EQ(b.Gespielt, a.Gespielt) << was;
            if (!festErlaubt) {
                EXPECT_EQ(b.Fest, 0) << was;
            }
            const bool fix = x == sitz || a.Gespielt || (a.Gezeigt && live.StichNr >= 2) ||
                             (live.Trumpfkarte.Gespielt && KarteGleich(a, live.Trumpfkarte));
            if (fix) {
                EXPECT_TRUE(KarteGleich(a, b)) << was << " seat " << x << " slot " << slot;
            }
            if (!a.Gespielt) ++offenLive;
            if (b.Gespielt) continue;
            ++offenW;
            ++proFarbe[b.Farbe];
            const bool buur = w.Trumpf <= Schaufel && b.Farbe == w.Trumpf && b.Wert == Buur;
            if (x != sitz && !buur && !(bauerFrei && b.Wert == Bauer)) {
                EXPECT_FALSE(live.Blank[x][b.Farbe]) << was << " seat " << x << " " << KartenName(b);
            }
            EXPECT_EQ(w.Besitzer[KartenIndex(b)], x) << was;
            EXPECT_EQ(w.Platz[KartenIndex(b)], slot) << was;
        }
        EXPECT_EQ(offenW, offenLive) << was << " seat " << x;
        if (w.Trumpf <= Schaufel && w.HatBuur[x]) --proFarbe[w.Trumpf];
        for (int f = 0; f < 4; ++f) EXPECT_EQ(w.KartenProFarbe[x][f], proFarbe[f]) << was;
    }
    EXPECT_EQ(karten.size(), 36u) << was;
}

}  // namespace wissentest
