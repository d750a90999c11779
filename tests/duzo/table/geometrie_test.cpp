#include "duzo/table/geometrie.h"

#include <gtest/gtest.h>

#include "duzo/engine/spielsituation.h"
#include "duzo/table/szene.h"

namespace duzo::table {
namespace {

TEST(KartenZelle, SpalteNachRangZeileNachFarbe) {
    struct Fall {
        int farbe, wert;
        TRechteck zelle;
    };
    const Fall faelle[] = {
        {Herz, Wert6, {182, 139, 273, 278}},    // column 2, row 1
        {Schaufel, As, {728, 0, 819, 139}},     // column 8, row 0
        {Kreuz, Bauer, {455, 417, 546, 556}},   // column 5, row 3
        {Ecken, Wert8, {0, 278, 91, 417}},      // column 0, row 2
        {Ecken, Koenig, {273, 278, 364, 417}},  // column 3
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(KartenZelle(f.farbe, f.wert), f.zelle) << f.farbe << "/" << f.wert;
        const TRechteck g = KartenGesicht(f.farbe, f.wert);
        EXPECT_EQ(g, (TRechteck{f.zelle.left + 3, f.zelle.top + 3, f.zelle.left + 89, f.zelle.top + 137}));
    }
}

TEST(KartenZelle, NurGueltigeKartenWerdenGezeichnet) {
    EXPECT_TRUE(KarteZeichenbar(3, 8, 0));
    EXPECT_FALSE(KarteZeichenbar(4, 0, 0));
    EXPECT_FALSE(KarteZeichenbar(0, 9, 0));
    EXPECT_FALSE(KarteZeichenbar(0, 0, -92));
    EXPECT_TRUE(KarteZeichenbar(0, 0, -91));
}

TEST(Bewegung, DauerNachStreckeUndTempo) {
    struct Fall {
        TPunkt von, nach;
        int geschwindigkeit, ms;
    };
    const Fall faelle[] = {
        {{0, 0}, {0, 0}, 8000, 0},                                  // no distance
        {{0, 0}, {300, 400}, 8000, 63},                             // 500 px at 8000 px/s: 62.5 rounds up
        {{0, 0}, {3, 4}, 1000, 5},      {{0, 0}, {1, 1}, 1000, 1},  // the distance is truncated to 1
        {{0, 0}, {100, 0}, 0, 2000},                                // no speed: the longest move
    };
    for (const Fall& f : faelle) EXPECT_EQ(BewegungsDauer(f.von, f.geschwindigkeit, f.nach), f.ms);
}

TEST(Bewegung, ZurueckgenommeneKartenGehenZurSeiteDesSitzes) {
    const TTischGeometrie g(50);
    EXPECT_EQ(RueckholZiel(g, 1), (TPunkt{590, 350}));
    EXPECT_EQ(RueckholZiel(g, 2), (TPunkt{g.Platz(2).x + 250, g.Platz(2).y}));
    EXPECT_EQ(RueckholZiel(g, 3), (TPunkt{g.Platz(3).x + 150, g.Platz(3).y - 150}));
    EXPECT_EQ(RueckholZiel(g, 4), (TPunkt{g.Platz(4).x - 150, g.Platz(4).y - 150}));
    EXPECT_EQ(RueckholZiel(g, 5), (TPunkt{g.Platz(1).x - 250, g.Platz(1).y}));
}

// In play a laid card takes the display's card time; the turned trump card before play twice the
// move from the seat's side at the dealing tempo (outside 1..200 the tempo counts as 1).
TEST(Bewegung, GelegteKarteVorDemSpielBrauchtDieDoppelteBewegungsdauer) {
    const TTischGeometrie g(0);
    struct Fall {
        int sitz;
        bool imSpiel;
        double kartenZeit;
        int tempo, ms;
    };
    const Fall faelle[] = {
        {2, true, 69.9, 20, 69},    {3, true, 0, 20, 10},         {4, true, 5000, 20, 2000},
        {2, false, 69, 20, 2 * 31},  // 250 px at 8000 px/s
        {3, false, 69, 20, 2 * 27},  // 212 px
        {4, false, 69, 20, 2 * 27}, {2, false, 69, 200, 2 * 313}, {2, false, 69, 250, 2 * 2},
        {2, false, 69, 0, 2 * 2},   {2, false, 69, 1, 2 * 2},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(LegeDauer(g, f.sitz, f.imSpiel, f.kartenZeit, f.tempo), f.ms)
            << f.sitz << " " << f.imSpiel << " " << f.tempo;
}

TEST(TischGeometrie, PlaetzeUndAllesDaranGebundeneFolgenDxf) {
    const TTischGeometrie g0(0), g50(50);
    EXPECT_EQ(g0.Platz(1), (TPunkt{397, 192}));
    EXPECT_EQ(g0.Platz(2), (TPunkt{505, 192}));
    EXPECT_EQ(g0.Platz(3), (TPunkt{505, 20}));
    EXPECT_EQ(g0.Platz(4), (TPunkt{397, 20}));
    // The four trick cards cover x 397..597, y 20..160 and 192..332.
    EXPECT_EQ(RechteckVereinigen(g0.StichKarte(4), g0.StichKarte(2)), (TRechteck{397, 20, 597, 332}));
    EXPECT_EQ(g0.StichBlock(), (TRechteck{397, 20, 597, 332}));
    EXPECT_EQ(g0.SchildPosition(), (TPunkt{377, 156}));
    EXPECT_EQ(g0.TischRechteck(), (TRechteck{372, 15, 622, 337}));
    EXPECT_EQ(g0.SitzBildFelder[1], (TRechteck{277, 192, 357, 272}));
    EXPECT_EQ(g0.SitzBildFelder[3], (TRechteck{635, 20, 715, 100}));
    EXPECT_EQ(g0.PunktePanel(1), (TRechteck{255, 174, 355, 200}));
    EXPECT_EQ(g0.PunktePanel(3), (TRechteck{638, 147, 730, 173}));
    EXPECT_EQ(g0.AnsageBereich().top, 287);
    // The Weis cards' panel: beside the left places, at the right edge for the right ones, never
    // nearer than 10 pixels to the left edge.
    EXPECT_EQ(g0.WeisAnzeige(1, 170), (TRechteck{217, 192, 387, 292}));
    EXPECT_EQ(g0.WeisAnzeige(3, 170), (TRechteck{604, 20, 774, 120}));
    EXPECT_EQ(g0.WeisAnzeige(4, 500).left, 10);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(g50.Platz(i).x, g0.Platz(i).x + 50);
        EXPECT_EQ(g50.SitzBildFelder[i].left, g0.SitzBildFelder[i].left + 50);
        EXPECT_EQ(g50.PunktePanel(i).left, g0.PunktePanel(i).left + 50);
    }
    EXPECT_EQ(g50.SchildPosition().x, 427);
    // The hand slots do not move.
    EXPECT_EQ(HandSlotPosition(1), (TPunkt{30, 350}));
    EXPECT_EQ(HandSlotPosition(9), (TPunkt{590, 350}));
}

TEST(TrumpfWahl, KlickNaheEinerMitteWaehltDenTrumpf) {
    EXPECT_EQ(TrumpfWahlBeiMaus({60, 290}), Herz);
    EXPECT_EQ(TrumpfWahlBeiMaus({100 + 19, 290}), Schaufel);
    EXPECT_EQ(TrumpfWahlBeiMaus({100 - 11, 290 + 15}), Schaufel);  // 121 + 225 = 346
    EXPECT_EQ(TrumpfWahlBeiMaus({140, 290}), Ecken);
    EXPECT_EQ(TrumpfWahlBeiMaus({180, 300}), Kreuz);
    EXPECT_EQ(TrumpfWahlBeiMaus({220, 290}), obenabe);
    EXPECT_EQ(TrumpfWahlBeiMaus({260, 290}), undenufe);
    EXPECT_EQ(TrumpfWahlBeiMaus({60 + 20, 290}), -1);
    EXPECT_EQ(TrumpfWahlBeiMaus({60, 290 + 20}), -1);
    // The corners of the square around a circle are outside it.
    EXPECT_EQ(TrumpfWahlBeiMaus({100 + 19, 290 - 19}), -1);
    EXPECT_EQ(TrumpfWahlBeiMaus({260 - 14, 290 + 14}), -1);  // 196 + 196 = 392
}

TEST(Abdunkeln, GanzzahligNachFormel) {
    EXPECT_EQ(KanalAbdunkeln(30, 255), (30 * 51 + 70 * 255) / 100);
    EXPECT_EQ(KanalAbdunkeln(20, 4), 3);  // (20·0 + 80·4) div 100
    EXPECT_EQ(KanalAbdunkeln(0, 200), 200);
}

TEST(MalPause, TausendMillisekundenNachEinemFehler) {
    EXPECT_FALSE(MalPauseAktiv(0, 5000));
    EXPECT_TRUE(MalPauseAktiv(5000, 5000));
    EXPECT_TRUE(MalPauseAktiv(5000, 5999));
    EXPECT_FALSE(MalPauseAktiv(5000, 6000));
    // The tick counter wrapped below the stored value: painting runs.
    EXPECT_FALSE(MalPauseAktiv(5000, 100));
}

}  // namespace
}  // namespace duzo::table
