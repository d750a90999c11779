#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "duzo/schieber/obenaberegeln.h"
#include "duzo/schieber/ohnetrumpfsuche.h"
#include "tests/duzo/schieber/schiebertest_hilfe.h"
#include "tests/duzo/schieber/testspielerdienste.h"

namespace {

using namespace schiebertest;
using namespace duzo::schieber;

constexpr int N = 10;

// What the search found for one candidate: the own team's win value is 1000 in samples
// [von, bis) and 0 in the others; tricks and match targets counted over the N samples.
struct Zahl {
    const char* karte;
    int von, bis;
    int punkte = 0;
    int team = 0;    // samples in which the team took the current trick
    int selbst = 0;  // ... in which the seat itself took it
    int ziel = 0;    // ... in which the team reached the match target
};

// A position with hand-set search results; every sample is the real deal.
struct Kette {
    TSpielSituation s;
    TRegeln regeln = SchieberRegeln();
    TTestSpielerDienste dienste;
    TComputerWissen wissen;
    TWissenKontext kontext{};
    Feld<TKandidatenWerte, 1, 9> werte{};
    std::unique_ptr<TErgebnisTabelle> chance = std::make_unique<TErgebnisTabelle>();
    TKartenHaeufigkeit h{};
    TVergleich m{};
    TTrumpfspielErgebnis e;
    bool exakt = false, bock = false;

    Kette(const TSpielSituation& stellung, const std::vector<Zahl>& zahlen) : s(stellung) {
        chance->Loeschen();
        h.Loeschen();
        for (int i = 0; i < N; ++i) h.Zaehlen(s);
        for (const Zahl& z : zahlen) {
            const int c = ZugSlot(s, z.karte);
            EXPECT_NE(c, 0) << z.karte;
            TKandidatenWerte& w = werte[c];
            w.Stichproben = N;
            for (int i = z.von; i < z.bis; ++i) (*chance)(c, i + 1) = 1000;
            w.SiegChance = (z.bis - z.von) * 1000 / N;
            w.EigenePunkte = z.punkte;
            w.StichTeam = z.team;
            w.StichSelbst = z.selbst;
            w.MatchGewonnen = z.ziel;
        }
    }

    TObenabeAuswahl Waehlen() {
        const TKartenListe legal = ErlaubteKartenTrumpfspiel(s);
        bool gleich = true;
        for (int i = 1; i < legal.Anzahl; ++i)
            gleich &= werte[legal.Karten[i]].EigenePunkte == werte[legal.Karten[0]].EigenePunkte;
        ZufallsStartwertSetzen(1);
        TObenabeRegeln kette(dienste, regeln, wissen, kontext);
        return kette.Waehlen({.S = s,
                              .Kandidaten = legal,
                              .Werte = werte,
                              .Chance = *chance,
                              .Haeufigkeit = h,
                              .Vergleich = m,
                              .N = N,
                              .Exakt = exakt,
                              .AlleGleich = gleich,
                              .BockNachSchieben = bock},
                             e);
    }
};

// Three tricks before the end, trick 7 for three cards and trick 8 for two, with nobody's lead
// remembered.
TSpielSituation Ende(byte trumpf, const std::array<std::string, 4>& haende, int stich) {
    TSpielSituation s = EndStellung(trumpf, haende, 1, stich);
    for (int t = 1; t < stich; ++t) s.Stiche[t].Ausspieler = 0;
    return s;
}

// A deal in which seat 1's low cards have no neighbour of their own suit.
const std::array<std::string, 4> Einzeln = {"HA H9 E6 E9 K6 K9 S6 S9 SB", "H6 H10 E7 E10 K7 K10 S7 S10 SD",
                                            "HK H7 EA ED KA KD E8 K8 SA", "H8 HB HD EB EK KB KK S8 SK"};
const std::array<std::string, 4> Voll = {"HA E6 E7 E8 K6 K7 K8 S6 S7", "H6 E9 E10 EB K9 K10 KB S8 S9",
                                         "HK H7 EA ED KA KD S10 SB SD", "H8 H9 H10 HB HD EK KK SK SA"};

TEST(ObenabeRegeln, EachRuleGivesItsCard) {
    struct Fall {
        const char* name;
        TSpielSituation s;
        std::vector<Zahl> zahlen;
        const char* karte;
        bool exakt = false, bock = false;
        bool denkText = false;  // the seat says it cashes its own suits
    };
    auto gespielt = [](TSpielSituation s, const char* karten) {
        Spiele(s, karten);
        return s;
    };
    auto geschoben = [](TSpielSituation s) {
        s.Vorhand = 0;
        return s;
    };
    auto partnerBlank = [](TSpielSituation s, int farbe) {
        s.Blank[3][farbe] = 1;
        return s;
    };
    auto gegnerSpielteAus = [](TSpielSituation s, const char* karte) {
        s.Stiche[1].Ausspieler = 2;
        s.Stiche[1].Karten[2] = Karte(karte);
        return s;
    };
    const Fall faelle[] = {
        {"a suit only the seat holds is cashed first",
         Ende(obenabe, {"S6 E6 H6", "E7 H7 K7", "E8 H8 K8", "E9 H9 K9"}, 7),
         {{"S6", 0, 4, 10, N, N}, {"E6", 0, 6, 20}, {"H6", 0, 5, 15}},
         "S6"},
        {"a card that reaches the target in every sample",
         Ende(obenabe, {"EK HK", "E7 H7", "E8 H8", "EA HA"}, 8),
         {{"EK", 0, 9, 30}, {"HK", 0, 7, 20, 0, 0, N}},
         "HK"},
        {"equal points, a lost trick: the card without points",
         gespielt(Ende(obenabe, {"EA K6", "E10 E6", "E7 K7", "E8 K8"}, 8), "EA"),
         {{"E10", 0, 6, 10}, {"E6", 0, 5, 10}},
         "E6"},
        {"pushed, first card: the sure trick is led",
         geschoben(Schieber(obenabe, Voll)),
         {{"HA", 0, 3, 20, N, N}, {"E6", 0, 8, 30}},
         "HA",
         false,
         true},
        {"pushed, the player wants no Bock: the statistics decide",
         geschoben(Schieber(obenabe, Voll)),
         {{"HA", 0, 3, 20, N, N}, {"E6", 0, 8, 30, 5}},
         "E6"},
        {"trick 2: the suit's top card with the opponents sends the lead elsewhere",
         gespielt(Schieber(obenabe, Voll), "HA H6 H7 H8"),
         {{"S6", 0, 8, 30, 5}, {"E6", 5, 10, 20, 5}, {"K6", 0, 4, 10, 5}},
         "E6"},
        {"no sure top card with the partner: the suit only the seat holds",
         Ende(obenabe, {"S6 E6", "E7 H7", "E8 H8", "EA HA"}, 8),
         {{"E6", 0, 9, 20}, {"S6", 0, 5, 10, N, N}},
         "S6",
         true,
         false,
         true},
        {"the partner's sure top card keeps the statistics' choice",
         Ende(obenabe, {"S6 E6", "E7 H7", "E8 HA", "EA H8"}, 8),
         {{"E6", 0, 9, 20}, {"S6", 0, 5, 10, N, N}},
         "E6",
         true},
        {"a lost trick gets the cheapest of equal cards",
         gespielt(Ende(obenabe, {"EA K6", "E10 E9", "E7 K7", "E8 K8"}, 8), "EA"),
         {{"E10", 0, 7, 20}, {"E9", 0, 5, 10}},
         "E9"},
        {"the mode's maker leads a card that surely takes the trick",
         Schieber(obenabe, Voll),
         {{"E6", 0, 8, 30, 5}, {"HA", 5, 10, 20, N, N}, {"K6", 0, 4, 10, 5}},
         "HA"},
        {"a sure trick where the partner is void",
         partnerBlank(gespielt(Schieber(obenabe, Voll), "HA H6 H7 H8"), Schaufel),
         {{"E6", 0, 8, 30, 5}, {"S6", 5, 10, 20, N, N}, {"K6", 0, 4, 10, 5}},
         "S6"},
        {"a sure team trick gets the dearest of equal cards",
         gespielt(Ende(obenabe, {"EA K6", "E7 K7", "E10 E9", "E8 K8"}, 8), "EA E7"),
         {{"E10", 0, 5, 20, N}, {"E9", 0, 6, 25, N}},
         "E10"},
        {"rather a card the partner surely takes",
         gespielt(Schieber(obenabe, Einzeln), "HA H6 H7 H8"),
         {{"K6", 0, 7, 30}, {"E6", 4, 10, 20, N}, {"S6", 0, 2, 5}},
         "E6"},
        {"undenufe, equal points: the card the seat itself always takes the trick with",
         // The voids pin every hidden card: the team takes both tricks whatever is led.
         [] {
             TSpielSituation s = Ende(undenufe, {"E7 K7", "K8 K9", "E6 E8", "S6 S7"}, 8);
             s.Blank[2][Ecken] = s.Blank[2][Schaufel] = 1;
             s.Blank[3][Kreuz] = s.Blank[3][Schaufel] = 1;
             s.Blank[4][Ecken] = s.Blank[4][Kreuz] = 1;
             return s;
         }(),
         {{"K7", 0, 8, 10, N, N}, {"E7", 0, N, 10, N, 0}},
         "K7"},
        {"a doubtful lead keeps off the suit an opponent led",
         gegnerSpielteAus(Ende(obenabe, {"SK HK", "S7 H7", "S8 H8", "SA HA"}, 8), "S9"),
         {{"SK", 0, 8, 30, 3}, {"HK", 2, 10, 20, 3}},
         "HK"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Kette k(f.s, f.zahlen);
        k.exakt = f.exakt;
        k.bock = f.bock;
        const TObenabeAuswahl a = k.Waehlen();
        EXPECT_EQ(a.Karte, ZugSlot(f.s, f.karte));
        EXPECT_GT(a.Endliste.Anzahl, 0);
        EXPECT_EQ(k.dienste.DenkText.find("Ich kenne keinen 100%igen Bock") != std::string::npos, f.denkText);
    }
}

TEST(ObenabeRegeln, ChoicesEndedEarlyLeaveTheStatisticsAtZero) {
    // The sure trick after a push and the sure trick where the partner is void end the choice.
    TSpielSituation g = Schieber(obenabe, Voll);
    g.Vorhand = 0;
    Kette bock(g, {{"HA", 0, 3, 20, N, N}, {"E6", 0, 8, 30}});
    bock.bock = true;
    EXPECT_FALSE(bock.Waehlen().Statistik);
    TSpielSituation s = Schieber(obenabe, Voll);
    Spiele(s, "HA H6 H7 H8");
    s.Blank[3][Schaufel] = 1;
    Kette blank(s, {{"E6", 0, 8, 30, 5}, {"S6", 5, 10, 20, N, N}, {"K6", 0, 4, 10, 5}});
    EXPECT_FALSE(blank.Waehlen().Statistik);
    for (int sitz = 1; sitz <= 4; ++sitz) {
        EXPECT_EQ(bock.e.ChanceProSitz[sitz], 0);
        EXPECT_EQ(blank.e.PunkteProSitz[sitz], 0);
    }
    // A choice that runs to its end reports the card's averages for both teams.
    Kette ganz(Ende(obenabe, {"EK HK", "E7 H7", "E8 H8", "EA HA"}, 8), {{"EK", 0, 9, 30}, {"HK", 0, 7, 20}});
    const TObenabeAuswahl a = ganz.Waehlen();
    EXPECT_TRUE(a.Statistik);
    EXPECT_EQ(ganz.e.ChanceProSitz[1], ganz.werte[a.Karte].SiegChance);
    EXPECT_EQ(ganz.e.ChanceProSitz[2], 1000 - ganz.werte[a.Karte].SiegChance);
}

TEST(ObenabeRegeln, UndenufeDiffers) {
    // Without a sure match win, obenabe looks again by own points; undenufe keeps the win value.
    Kette k(Ende(undenufe, {"E6 H6", "E7 H7", "E8 H8", "E9 H9"}, 8), {{"E6", 0, 6, 10}, {"H6", 0, 5, 40}});
    const TKartenListe l = ErlaubteKartenTrumpfspiel(k.s);
    const TObenabeWahl w{.S = k.s,
                         .Kandidaten = l,
                         .Werte = k.werte,
                         .Chance = *k.chance,
                         .Haeufigkeit = k.h,
                         .Vergleich = k.m,
                         .N = N};
    EXPECT_EQ(BestenKandidatenWaehlen(w, l, true), ZugSlot(k.s, "E6"));
    EXPECT_EQ(BestenKandidatenWaehlen(w, l, false), ZugSlot(k.s, "H6"));

    // A sure trick where the partner is void does not end the choice: the statistics are written.
    TSpielSituation s = Schieber(undenufe, Voll);
    Spiele(s, "E6 E9 EA EK");
    s.Blank[3][Schaufel] = 1;
    Kette blank(s, {{"K6", 0, 8, 30, 5}, {"S6", 5, 10, 20, N, N}, {"HA", 0, 4, 10, 5}});
    const TObenabeAuswahl a = blank.Waehlen();
    EXPECT_EQ(a.Karte, ZugSlot(s, "S6"));
    EXPECT_TRUE(a.Statistik);

    // No switch to a card the partner surely takes (obenabe takes E6 here).
    TSpielSituation t = Schieber(undenufe, Einzeln);
    Spiele(t, "H9 H10 HK HB");
    Kette partner(t, {{"K6", 0, 7, 30}, {"E6", 4, 10, 20, N}, {"S6", 0, 2, 5}});
    EXPECT_EQ(partner.Waehlen().Karte, ZugSlot(t, "K6"));
}

TEST(ObenabeRegeln, CoveredSuitsAndPushedRuns) {
    EXPECT_FALSE(AlleFarbenGedeckt(Schieber(obenabe, Voll), false));
    const TSpielSituation gedeckt = Schieber(obenabe, {"HA EK ED KA SK SD E6 K6 S6", "H6", "H7", "H8"});
    EXPECT_TRUE(AlleFarbenGedeckt(gedeckt, false));
    EXPECT_FALSE(AlleFarbenGedeckt(gedeckt, true));
    EXPECT_TRUE(
        AlleFarbenGedeckt(Schieber(undenufe, {"H6 E7 E8 K6 S7 S8 EA KA SA", "H9", "H7", "H8"}), true));
    // Ecken covered by König alone or Dame alone is not covered.
    for (const char* hand : {"HA EK E6 KA SK SD K6 S6 H9", "HA ED E6 KA SK SD K6 S6 H9"})
        EXPECT_FALSE(AlleFarbenGedeckt(Schieber(obenabe, {hand, "H6", "H7", "H8"}), false)) << hand;

    // Seat 1 led trick 1 after a push and won it: a run; seat 2 taking trick 1 breaks it.
    TSpielSituation s = Schieber(obenabe, Voll);
    s.Vorhand = 0;
    Spiele(s, "HA H6 H7 H8");
    EXPECT_TRUE(SerieNachSchieben(s));
    s.Vorhand = 1;
    EXPECT_FALSE(SerieNachSchieben(s));
    TSpielSituation t = Schieber(obenabe, Voll);
    t.Vorhand = 0;
    Spiele(t, "E6 E9 ED EK");
    EXPECT_FALSE(SerieNachSchieben(t));
}

}  // namespace

namespace {

TEST(ObenabeRegeln, SureWinnersPlayTheRestAtOnce) {
    // The top three of one suit and nothing else: the three tricks are played out at once.
    for (const auto& [trumpf, hand] : {std::pair{obenabe, "HA HK HD"}, std::pair{undenufe, "H6 H7 H8"}}) {
        SCOPED_TRACE(hand);
        TSpielSituation s = EndStellung(trumpf, {hand, "E6 E7 E8", "K6 K7 K8", "S6 S7 S8"}, 1, 7);
        ASSERT_TRUE(RestAbspielen(s, SchieberRegeln(), trumpf == undenufe));
        EXPECT_EQ(s.KartenGespielt, 36);
        for (int t = 7; t <= 9; ++t) EXPECT_EQ(s.Stiche[t].Gewinner, 1);
    }
    // A top card pulls the weakest card of each other seat: the 6 then wins too.
    TSpielSituation s = EndStellung(obenabe, {"HA HK H6", "E6 E7 HB", "K6 K7 K8", "S6 S7 S8"}, 1, 7);
    EXPECT_TRUE(RestAbspielen(s, SchieberRegeln(), false));
    // The König with the next seat: nothing is played.
    TSpielSituation t = EndStellung(obenabe, {"HA H6 E6", "E7 HK H7", "K6 K7 K8", "S6 S7 S8"}, 1, 7);
    EXPECT_FALSE(RestAbspielen(t, SchieberRegeln(), false));
    EXPECT_EQ(t.KartenGespielt, 24);
}

}  // namespace
