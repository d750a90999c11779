// The think time of the penalty kinds' computer cards reaches the program's services: the table's
// variant player times each decision of these kinds and reports it, except a Plusminus card left to
// the Differenzler's steered search.
#include <gtest/gtest.h>

#include "duzo/engine/geben.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/tisch.h"
#include "duzo/players/variantenspieler.h"
#include "duzo/players/wenigermehr.h"
#include "tests/duzo/engine/rollen/testumgebung.h"
#include "tests/duzo/players/stellung.h"

namespace duzo::players {
namespace {

// A table without a window with the variant player at its seats.
struct TDenkzeitTisch {
    rollen::TTestUmgebung Umgebung;
    TTisch Tisch{Umgebung};
    TVariantenSpieler Spieler{Tisch, Umgebung};
};

TEST(Denkzeit, JedeStrafartMeldetDieDenkzeitIhrerKarte) {
    for (const spielart modus :
         {Molotow, WenigerMehr, Schaufeldame, Guggitaler, GuggitalerTutti, Schiltenober}) {
        TDenkzeitTisch t;
        const TRegeln r = test::RegelnFuer(modus);
        TSpielSituation s{};
        RundeAufsetzen(s, r, test::Verteilung(5), 4);
        ASSERT_GT(ErlaubteKarten(s, r).Anzahl, 1);
        t.Spieler.ComputerKarteWaehlen(s, r);
        ASSERT_EQ(t.Umgebung.Denkzeiten.size(), 1u) << SpielName[modus];
        EXPECT_GE(t.Umgebung.Denkzeiten[0], 0) << SpielName[modus];
    }
}

// In this deal the fifth card is the first the Plusminus player leaves to the steered search.
TEST(Denkzeit, PlusminusKarteDerGesteuertenSucheBleibtUngemessen) {
    TDenkzeitTisch t;
    const TRegeln r = test::RegelnFuer(WenigerMehr);
    TSpielSituation s{};
    RundeAufsetzen(s, r, test::Verteilung(8), 4);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(KarteSpielenMitAbwurfTrumpf(s, r, t.Spieler.ComputerKarteWaehlen(s, r)));
    ASSERT_EQ(t.Umgebung.Denkzeiten.size(), 4u);
    ASSERT_NE(s.Trumpf, obenabe);
    t.Spieler.ComputerKarteWaehlen(s, r);
    EXPECT_EQ(t.Umgebung.Denkzeiten.size(), 4u);
}

}  // namespace
}  // namespace duzo::players
