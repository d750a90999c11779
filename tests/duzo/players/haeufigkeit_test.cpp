/*
 * Checks the table that counts which seat holds which card, and the swapping of cards the viewing
 * seat can't see. UnbekannteKartenTauschen changes the position in place and returns its number of
 * swaps, while TTauschZustand carries a counter from call to call. The tests compare hands before
 * and after to see that known facts survive.
 */
#include "duzo/players/haeufigkeit.h"

#include <gtest/gtest.h>

#include "tests/duzo/players/stellung.h"

namespace duzo::players {
namespace {

using test::Stellung;

// The deal is fixed, so two calls give equal positions, which the test of equal shuffles needs.
TSpielSituation Voll() {
    TSpielSituation s{};
    RundeAufsetzen(s, test::RegelnFuer(AlveraSchieber), test::Verteilung(17), 4, Herz);
    return s;
}

TEST(Haeufigkeit, ZaehltNurUngespielteKarten) {
    TKartenHaeufigkeitTabelle t;
    const auto s = Stellung(Sticheansagen, obenabe, {"HA", "H6", "E6", "E7"}, 1);
    t.Zaehlen(s);
    t.Zaehlen(s);
    EXPECT_EQ(t.Zaehler[1][test::KarteAusText("HA")], 2);
    EXPECT_EQ(t.Zaehler[1][test::KarteAusText("H7")], 0);
    int summe = 0;
    for (const auto& sitz : t.Zaehler)
        for (int n : sitz) summe += n;
    // Four unplayed cards counted twice; counts add up until Loeschen.
    EXPECT_EQ(summe, 8);
    t.Loeschen();
    EXPECT_EQ(t.Zaehler[1][test::KarteAusText("HA")], 0);
}

TEST(Tauschen, OhneVerdeckteKartenKeinVersuch) {
    auto s = Stellung(Sticheansagen, obenabe, {"HA", "H6", "E6", "E7"}, 1);
    for (int p = 2; p <= 4; ++p) s.Hand[p][1].Gespielt = 1;
    TTauschZustand z;
    EXPECT_EQ(UnbekannteKartenTauschen(s, 1, TTauschRegeln{}, z), 0);
    // The counter moves on even when nothing can be swapped.
    EXPECT_EQ(z.WissenZufallsZaehler, 1);
}

TEST(Tauschen, EigeneKartenBleibenUndBlankeFarbenKommenNicht) {
    TSpielSituation s = Voll();
    // Seat 3 is void in trumps; seat 2 in Ecken.
    s.Blank[3][Herz] = 1;
    s.Blank[2][Ecken] = 1;
    const auto eigene = s.Hand[1];
    const TKarte wende = s.Hand[4][9];
    s.Trumpfkarte = wende;
    TTauschZustand z;
    int tausche = 0;
    // Position and counter both carry over, so each pass swaps on from the last one's result.
    for (int i = 0; i < 50; ++i) {
        const auto vorher = s;
        tausche += UnbekannteKartenTauschen(s, 1, TTauschRegeln{}, z);
        for (int slot = 1; slot <= 9; ++slot) EXPECT_TRUE(KarteGleich(s.Hand[1][slot], eigene[slot]));
        for (int slot = 1; slot <= 9; ++slot) {
            const TKarte& k = s.Hand[3][slot];
            const TKarte& alt = vorher.Hand[3][slot];
            // The deal may already have given seat 3 Herz cards, so only changed slots are
            // checked. A lone trump Under need not be played when trumps are led, so a seat known
            // void in trumps may still hold it.
            if (!KarteGleich(k, alt) && k.Farbe == Herz) {
                EXPECT_EQ(k.Wert, Buur) << "only the trump Under";
            }
            const TKarte& e = s.Hand[2][slot];
            if (!KarteGleich(e, vorher.Hand[2][slot])) {
                EXPECT_NE(e.Farbe, Ecken);
            }
        }
        EXPECT_TRUE(KarteGleich(s.Hand[4][9], wende)) << "the turned trump card stays";
    }
    EXPECT_GT(tausche, 0);
    // Three hidden hands of nine cards give at most 27 swaps a call.
    EXPECT_LE(tausche, 50 * 27);
}

// The rules alone stop the swapping here, as the same deal does yield swaps under default rules in
// the test above.
TEST(Tauschen, CoiffeurjassGeschobenTauschtNichts) {
    TSpielSituation s = Voll();
    TTauschRegeln r;
    r.CoiffeurTyp = Coiff2;
    r.RundenTrumpf = geschoben;
    TTauschZustand z;
    EXPECT_EQ(UnbekannteKartenTauschen(s, 1, r, z), 0);
}

// No seed is set between the calls, so the result has to follow from the position and the fresh
// counter.
TEST(Tauschen, GleicherZaehlerGleicheMischung) {
    TSpielSituation a = Voll(), b = Voll();
    TTauschZustand za, zb;
    UnbekannteKartenTauschen(a, 2, TTauschRegeln{}, za);
    UnbekannteKartenTauschen(b, 2, TTauschRegeln{}, zb);
    for (int p = 1; p <= 4; ++p)
        for (int slot = 1; slot <= 9; ++slot) EXPECT_TRUE(KarteGleich(a.Hand[p][slot], b.Hand[p][slot]));
}

}  // namespace
}  // namespace duzo::players
