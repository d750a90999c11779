// What the table's variant player keeps and reports between decisions: the Differenzler tactics'
// deal budget under the table's bound on a card, the Schellenjass tactics on the info channel,
// the tactic a last place switches, and the watched seat of Sticheln.
#include <gtest/gtest.h>

#include <string>

#include "duzo/engine/geben.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/spielarten/arten.h"
#include "duzo/engine/stichelnwertung.h"
#include "duzo/engine/tisch.h"
#include "duzo/players/molotow.h"
#include "duzo/players/variantenspieler.h"
#include "tests/duzo/engine/rollen/testumgebung.h"
#include "tests/duzo/players/sidisucheattrappe.h"
#include "tests/duzo/players/stellung.h"

namespace duzo::players {
namespace {

struct TSpielerTisch {
    rollen::TTestUmgebung Umgebung;
    TTisch Tisch{Umgebung};
    test::TSidiSucheAttrappe SidiSuche;
    TVariantenSpieler Spieler{Tisch, Umgebung, SidiSuche};
};

// The table's bound of a fifth of a second ends many of a card's searches; the budget of the
// next card stays the strategy's own (400 deals, 100 for the older strategy).
TEST(TischSpieler, DiffTaktikBudgetBleibtUnterDerTischgrenze) {
    TSpielerTisch t;
    t.Tisch.SpielWaehlen(Differenzler);
    t.Tisch.Spielmodus = 1;
    t.Tisch.Wertung.DiffOffen = true;
    t.Tisch.Diff().Ansage = {{40, 30, 50, 37}};
    t.Umgebung.Einstellungen["Taktik.Diff2"] = "0";
    const TRegeln r = test::RegelnFuer(Differenzler);
    ASSERT_EQ(t.Spieler.DiffLage().KartenZeitMs, DiffTischKartenZeitMs);
    TSpielSituation s{};
    RundeAufsetzen(s, r, test::Verteilung(9), 4, Herz);
    // Seat 1 leads: seats 1, 3 and 4 play the tactics, seat 2 the older strategy.
    for (int i = 0; i < 6; ++i) {
        const int karte = t.Spieler.ComputerKarteWaehlen(s, r);
        ASSERT_TRUE(KarteSpielen(s, r, karte));
        EXPECT_EQ(t.Spieler.DiffGedaechtnis().DiffDealZahl, 400) << "card " << i;
        EXPECT_EQ(t.Spieler.DiffGedaechtnis().DiffDealZahlAlt, 100) << "card " << i;
    }
}

TEST(TischSpieler, SchellenjassMeldetDieTaktikenDesMatches) {
    TSpielerTisch t;
    t.Umgebung.Einstellungen["Taktik.Schellen2"] = "2";
    t.Umgebung.Einstellungen["Taktik.Schellen4"] = "2";
    t.Tisch.SpielWaehlen(Schellenjass);
    t.Tisch.Runde = 1;
    t.Spieler.RundeGegeben(t.Tisch);
    ASSERT_FALSE(t.Umgebung.Info.empty());
    EXPECT_EQ(t.Umgebung.Info.back(), "0:Schellenjass T=1212");
}

// A seat alone in last place switches: 1 to 2, every other stored value to 1; a shared last place
// switches nothing.
TEST(TischSpieler, LetzterPlatzWechseltDieTaktik) {
    struct Fall {
        const char* Schluessel;
        bool HoeherGewinnt;
        TWerte Summen;
        const char* Vorher;
        const char* Nachher;
    };
    const Fall faelle[] = {
        {"Sticheln", true, {{50, 20, 10, 33}}, "1", "2"}, {"Sticheln", true, {{50, 20, 10, 33}}, "2", "1"},
        {"Sticheln", true, {{50, 20, 10, 33}}, "0", "1"}, {"Schellen", false, {{5, 3, 18, 4}}, "7", "1"},
        {"Schellen", false, {{5, 3, 18, 4}}, "2", "1"},   {"Schellen", false, {{5, 3, 18, 18}}, "1", "1"},
    };
    for (const Fall& f : faelle) {
        TSpielerTisch t;
        t.Tisch.Spielmodus = 1;
        // Seat 3 is last in every case.
        const std::string k = std::string("Taktik.") + f.Schluessel + "3";
        t.Umgebung.Einstellungen[k] = f.Vorher;
        t.Tisch.TaktikWechseln(f.Schluessel, f.Summen, f.HoeherGewinnt);
        EXPECT_EQ(t.Umgebung.Einstellungen[k], f.Nachher) << f.Schluessel << " from " << f.Vorher;
    }
}

TEST(TischSpieler, BeobachteterSitzNachRundeUndMatch) {
    struct Fall {
        int Bisher;
        TWerte Ansagen, Stiche;
        int Macher;
        bool MatchEnde;
        TWerte Summen;
        bool Netz;
        int Erwartet;
    };
    const TWerte ziel40{{12, 30, 41, 20}};
    const Fall faelle[] = {
        {0, {{3, 2, 1, 2}}, {{0, 3, 3, 3}}, 1, false, {}, false, 1},  // the maker missed by 3
        {4, {{3, 2, 1, 2}}, {{1, 3, 2, 3}}, 1, false, {}, false, 4},  // missed by 2: unchanged
        {0, {{3, 2, 1, 2}}, {{3, 1, 2, 3}}, 2, false, ziel40, false, 0},
        {0, {{3, 2, 1, 2}}, {{3, 1, 2, 3}}, 2, true, ziel40, false, 3},  // alone on top at the target
        {2, {{3, 2, 1, 2}}, {{3, 1, 2, 3}}, 2, true, {{41, 30, 41, 20}}, false, 2},
        {0, {{3, 2, 1, 2}}, {{0, 3, 3, 3}}, 1, false, {}, true, 0},  // never seat 1 at a networked table
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(
            StichelnBeobachtet(f.Bisher, f.Ansagen, f.Stiche, f.Macher, f.MatchEnde, f.Summen, 40, f.Netz),
            f.Erwartet);

    // The table's round scoring keeps it, and the computer seats are told.
    TSpielerTisch t;
    t.Tisch.SpielWaehlen(Sticheansagen);
    t.Tisch.Wertung.StichelnZiel = 40;
    t.Tisch.Sticheln().SticheAnsagen = {{2, 4, 2, 1}};
    t.Tisch.Spiel.Punkte = {{2, 0, 4, 3}};
    t.Tisch.Spiel.Stiche[1].Ausspieler = 2;
    t.Tisch.Spiel.KartenGespielt = 36;
    t.Tisch.Sticheln().RundeWerten(t.Tisch);
    EXPECT_EQ(t.Tisch.Wertung.StichelnBeobachtet, 2);
    EXPECT_EQ(t.Spieler.StichelnLage(3, 100).BeobachteterSitz, 2);
}

// The play-outs of Molotow and Plusminus start to keep the mover's points low once his points and
// the points still open pass 99 and no other seat can reach his present points.
TEST(TischSpieler, ZuvielUndVornZaehltDieOffenenPunkte) {
    struct Fall {
        TWerte Punkte;
        bool Erwartet;
    };
    const Fall faelle[] = {
        {{{80, 30, 10, 7}}, true},    // 80 + 30 open: above 99, nobody reaches 80
        {{{70, 30, 10, 17}}, true},   // 70 + 30 = 100
        {{{69, 30, 10, 18}}, false},  // 69 + 30 = 99
        {{{80, 52, 10, 7}}, false},   // 80 + 8 open stay below 100
        {{{120, 10, 10, 7}}, true},   // already above 99
        {{{130, 0, 0, 0}}, false},    // he may still take all 157
        {{{60, 50, 20, 7}}, false},   // 50 + 20 open reach 60
    };
    for (const Fall& f : faelle) {
        TSpielSituation s{};
        s.Punkte = f.Punkte;
        EXPECT_EQ(molotow_intern::ZuvielUndVorn(s, 1), f.Erwartet)
            << f.Punkte[1] << " " << f.Punkte[2] << " " << f.Punkte[3] << " " << f.Punkte[4];
    }
}

}  // namespace
}  // namespace duzo::players
