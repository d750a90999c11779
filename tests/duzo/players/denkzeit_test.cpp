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
#include "tests/duzo/players/sidisucheattrappe.h"
#include "tests/duzo/players/stellung.h"

namespace duzo::players {
namespace {

// A table without a window with the variant player at its seats.
struct TDenkzeitTisch {
    rollen::TTestUmgebung Umgebung;
    TTisch Tisch{Umgebung};
    test::TSidiSucheAttrappe SidiSuche;
    TVariantenSpieler Spieler{Tisch, Umgebung, SidiSuche};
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

// The variant player at the table plays a Sidi Barrani round's last tricks under the round's
// contract: Misère by its own play-outs, an ordinary contract by the Schieber card search it was
// given.
TEST(SidiAmTisch, MisereOhneSucheGewoehnlicherKontraktMitSuche) {
    struct Fall {
        byte Trumpf, Misere;
        bool Sucht;
    };
    for (const Fall f : {Fall{undenufe, 1, false}, Fall{Herz, 0, true}}) {
        TDenkzeitTisch t;
        t.SidiSuche.Chance = 400;
        t.Tisch.Arten.Objekt<TSidiBarrani>(SidiBarrani).Bietrunde.Der(t.Tisch.Runde).Kontrakt =
            TSidiGebot{2, 80, f.Trumpf, 0, f.Misere, 0};
        TRegeln r = test::RegelnFuer(SidiBarrani);
        r.MatchBonus = 100;
        TSpielSituation s =
            test::Stellung(SidiBarrani, f.Trumpf, {"H6 E9 SA", "H8 EX K6", "HA H7 S6", "H9 EK K9"}, 2);
        s.TrumpfMacher = 2;
        s.SidiUnterModus = f.Misere;
        StaerkenUndPunkteSetzen(s, SidiBarrani);
        KartenZaehlen(s);
        int karten = 0;
        while (s.KartenGespielt < 36) {
            const int k = t.Spieler.ComputerKarteWaehlen(s, r);
            ASSERT_TRUE(IstKarteErlaubt(s, r, k));
            ASSERT_TRUE(KarteSpielen(s, r, k));
            ++karten;
        }
        EXPECT_EQ(karten, 12);
        EXPECT_EQ(t.Spieler.Entscheidungen, 12);
        EXPECT_EQ(t.SidiSuche.Suchen_ > 0, f.Sucht) << int(f.Trumpf);
    }
}

}  // namespace
}  // namespace duzo::players
