#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "duzo/schieber/ohnetrumpfsuche.h"
#include "duzo/schieber/slalomregeln.h"
#include "tests/duzo/schieber/slalomtest_hilfe.h"
#include "tests/duzo/schieber/testspielerdienste.h"
#include "tests/duzo/schieber/testsuchuhr.h"

namespace {

using namespace schiebertest;
using namespace duzo::schieber;

TEST(SlalomPlayout, RestOfTheRoundNeedsWinnersAtBothEnds) {
    struct Fall {
        const char* name;
        byte trumpf;
        std::array<std::string, 4> haende;
        const char* karte;  // "" when the rest is not sure
    };
    const Fall faelle[] = {
        // Trick 8 of obeslalom is played bottom-up, of undeslalom top-down.
        {"obeslalom: the 6 now, the Ass after", obeslalom, {"HA H6", "H7 H8", "H9 H10", "HB HD"}, "H6"},
        {"undeslalom: the Ass now", undeslalom, {"HA H6", "H7 H8", "H9 H10", "HB HD"}, "HA"},
        {"a card that wins at neither end", obeslalom, {"HA H7", "H6 H8", "H9 H10", "HB HD"}, ""},
        {"two top cards, no bottom card", obeslalom, {"HA HK", "H6 H8", "H9 H10", "HB HD"}, ""},
        {"two bottom cards, no top card", obeslalom, {"H6 H7", "H8 H9", "H10 HB", "HD HK"}, ""},
        {"undeslalom: two bottom cards, no top card", undeslalom, {"H6 H7", "H8 H9", "H10 HB", "HD HK"}, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const TSpielSituation s = EndStellung(f.trumpf, f.haende, 1, 8);
        const int slot = SlalomRest(s);
        EXPECT_EQ(slot, *f.karte ? ZugSlot(s, f.karte) : 0);
    }
    // Only for the leader, and only in a slalom.
    TSpielSituation s = EndStellung(obeslalom, faelle[0].haende, 1, 8);
    Spiele(s, "H6");
    EXPECT_EQ(SlalomRest(s), 0);
    EXPECT_EQ(SlalomRest(EndStellung(obenabe, faelle[0].haende, 1, 8)), 0);
}

TEST(SlalomPlayout, BockLeadsTakeTheRunOfTheTricksEnd) {
    // Seat 1: Herz Ass and König from the top, the 6 from the bottom; Ecken 9 alone in its suit.
    TSpielSituation s =
        Schieber(obeslalom, {"HA HK H6 E9", "H7 H8 K6 K7", "H9 H10 K8 K9", "HB HD K10 KB"}, 1);
    const TKartenListe alle = ErlaubteKartenTrumpfspiel(s);
    bool gefunden = false;
    EXPECT_EQ(Namen(s, SlalomBockAnspielen(s, alle, true, gefunden)), "HA HK");
    EXPECT_TRUE(gefunden);
    EXPECT_EQ(Namen(s, SlalomBockAnspielen(s, alle, false, gefunden)), "H6");
    // Without a card of one end alone the cards good at both ends are taken.
    EXPECT_EQ(Namen(s, SlalomBockAnspielen(s, Liste(s, "H6 E9"), true, gefunden)), "E9");
    // Nothing of the seat's runs: the list stays.
    s = Schieber(obeslalom, {"H8 E8", "HA H6", "E6 EA", "H7 E7"}, 1);
    EXPECT_EQ(Namen(s, SlalomBockAnspielen(s, ErlaubteKartenTrumpfspiel(s), true, gefunden)), "H8 E8");
    EXPECT_FALSE(gefunden);
}

TEST(SlalomPlayout, CoverKeepsTheMiddleCardOfEachSuit) {
    // Seat 2 follows Herz: other seats hold two cards below its 10 and three above, none below
    // the 7 and one above the König.
    TSpielSituation s = Schieber(obeslalom, {"H6 H8 E6", "H7 H10 HK E7", "H9 HB E8 E9", "HD HA E10 EB"}, 1);
    Spiele(s, "H6");
    EXPECT_EQ(Namen(s, SlalomDeckungWaehlen(s, Liste(s, "H7 H10 HK"))), "H10");
}

TEST(SlalomPlayout, PartnerLeadsToTheSearchingSeat) {
    // Seat 3 (partner of the searching seat 1) leads the top-down trick without a top card of
    // its own; both opponents are void in Ecken, whose Ass seat 1 holds.
    TSpielSituation s = EndStellung(obeslalom, {"EA H6", "H7 K6", "E7 K7", "HA K8"}, 3, 3);
    s.Blank[2][Ecken] = s.Blank[4][Ecken] = 1;
    EXPECT_EQ(Namen(s, SlalomPartnerAnspielen(s, 1, ErlaubteKartenTrumpfspiel(s))), "E7");
    // Without the voids the suit of seat 1's top card still wins.
    s.Blank[2][Ecken] = s.Blank[4][Ecken] = 0;
    EXPECT_EQ(Namen(s, SlalomPartnerAnspielen(s, 1, ErlaubteKartenTrumpfspiel(s))), "E7");
    // A top card of the partner's own goes first.
    s = EndStellung(obeslalom, {"EA H6", "H7 K6", "E7 KA", "HA K8"}, 3, 3);
    EXPECT_EQ(Namen(s, SlalomPartnerAnspielen(s, 1, ErlaubteKartenTrumpfspiel(s))), "KA");
}

TEST(SlalomPlayout, MoveRulesOfTheSimulatedSeats) {
    // A leader whose runs take every trick leads the card the rest solver names.
    TSpielSituation s = EndStellung(obeslalom, {"HA H6", "H7 H8", "H9 H10", "HB HD"}, 1, 8);
    EXPECT_EQ(Namen(s, SlalomPlayoutZug(false, s, ErlaubteKartenTrumpfspiel(s))), "H6");
    // The last seat takes the trick when it can.
    s = Schieber(obeslalom, {"E7 H6", "E6 H7", "E8 H8", "E9 EB H9"}, 1);
    Spiele(s, "E7 E6 E8");
    EXPECT_EQ(Namen(s, SlalomPlayoutZug(false, s, ErlaubteKartenTrumpfspiel(s))), "E9 EB");
    // A led card nobody can beat: per suit the card with the best cover.
    s = Schieber(obeslalom, {"EA H6", "E6 E8 E10", "E7 H8", "E9 EB H9"}, 1);
    Spiele(s, "EA");
    EXPECT_EQ(Namen(s, SlalomPlayoutZug(false, s, ErlaubteKartenTrumpfspiel(s))), "E8");
}

TEST(SlalomPlayout, PartnerLeadsToAnUnshownTopCardOnlyInCardChoice) {
    // Seat 1 leads without a run of its own; its partner holds the Ecken Ass.
    TSpielSituation s = Schieber(obeslalom, {"E7 K8", "E6 K6", "EA K7", "E8 KA"}, 1);
    const TKartenListe alle = ErlaubteKartenTrumpfspiel(s);
    for (std::int32_t samen = 0; samen < 40; ++samen) {
        ZufallsStartwertSetzen(samen);
        EXPECT_EQ(SlalomPlayoutZug(true, s, alle).Anzahl, 2);
    }
    int zumPartner = 0;
    for (std::int32_t samen = 0; samen < 200; ++samen) {
        ZufallsStartwertSetzen(samen);
        zumPartner += SlalomPlayoutZug(false, s, alle).Anzahl == 1;
    }
    EXPECT_GT(zumPartner, 10);
    EXPECT_LT(zumPartner, 80);
    // Shown, the partner's Ass is played to in the evaluation as well.
    s.Hand[3][Slot(s, 3, "EA")].Gezeigt = 1;
    EXPECT_EQ(Namen(s, SlalomPlayoutZug(true, s, alle)), "E7");
}

TEST(SlalomPlayout, PartnerKeepsTheSuitTheSearchingSeatCanBringHome) {
    // Seat 1 searches; its partner (seat 3) cannot follow Kreuz and both opponents are void in
    // Ecken, where seat 1 holds one card and seat 3 two.
    TSpielSituation s = Schieber(obeslalom, {"K6 E6 H6", "K7 H7 S6", "E7 E8 HA", "KA S7 S8"}, 1);
    s.Blank[2][Ecken] = s.Blank[4][Ecken] = 1;
    Spiele(s, "K6 K7");
    TSpielSituation arbeit{};
    const TRegeln r = SchieberRegeln();
    for (std::int32_t samen = 0; samen < 20; ++samen) {
        ZufallsStartwertSetzen(samen);
        const TKartenListe l = SlalomSpielZug(false, s, ErlaubteKartenTrumpfspiel(s), 1, 1, r, arbeit);
        ASSERT_EQ(Namen(s, l), "HA");
    }
}

TEST(SlalomPlayout, LookAheadKeepsTheBestPlayouts) {
    // Seat 1 leads trick 8 of obeslalom (bottom-up): the 6 takes it, the Ass the last one.
    const TSpielSituation s = EndStellung(obeslalom, {"HA H6", "H7 H8", "H9 H10", "HB HD"}, 1, 8);
    TSpielSituation arbeit{};
    EXPECT_EQ(Namen(s, SlalomVorausspielen(false, s, ErlaubteKartenTrumpfspiel(s), SchieberRegeln(), arbeit)),
              "H6");
}

TEST(SlalomPlayout, RunsOfWonTricksPerCandidate) {
    // From trick 7 on: a play-out where seat 1 wins 7, its partner 8, the opponents 9.
    const TSpielSituation s = EndStellung(obeslalom, {"HA H6 E6", "H7 H8 E7", "H9 H10 E8", "HB HD E9"}, 1, 7);
    TSpielSituation w = s;
    w.StichNr = 10;
    w.Stiche[7].Gewinner = 1;
    w.Stiche[8].Gewinner = 3;
    w.Stiche[9].Gewinner = 2;
    TSlalomLaeufe laeufe;
    laeufe.Loeschen();
    laeufe.Zaehlen(s, w, 1, 1, 1);
    EXPECT_EQ(laeufe.SichererLauf[1], 8);
    EXPECT_EQ(laeufe.ErsterVerlust[1], 8);
    EXPECT_EQ(laeufe.EigenerLauf[1], 1);
    // A second sample that loses trick 7: the first loss is the smallest, the safe run the largest.
    w.Stiche[7].Gewinner = 4;
    laeufe.Zaehlen(s, w, 1, 1, 1);
    EXPECT_EQ(laeufe.SichererLauf[1], 8);
    EXPECT_EQ(laeufe.ErsterVerlust[1], 6);
    EXPECT_EQ(laeufe.EigenerLauf[1], 1);
    // A candidate whose team wins every trick keeps its safe run as first loss.
    w.Stiche[7].Gewinner = w.Stiche[9].Gewinner = 1;
    laeufe.Zaehlen(s, w, 2, 1, 1);
    laeufe.Zaehlen(s, w, 2, 1, 1);
    EXPECT_EQ(laeufe.ErsterVerlust[2], INT_MAX);
    laeufe.Abschliessen();
    EXPECT_EQ(laeufe.ErsterVerlust[2], 9);
    EXPECT_EQ(laeufe.EigenerLauf[2], 2);
    EXPECT_EQ(laeufe.ErsterVerlust[3], INT_MAX);
}

TEST(SlalomKette, ThirdSeatOfTrickOneKeepsItsEndCards) {
    // Seat 3 cannot follow Kreuz; its Ass and 6 make the most points by the search, all alike in
    // match value.
    struct Fall {
        const char* name;
        const char* dritter;
        const char* karte;
    };
    const Fall faelle[] = {
        {"neither covered: the 8", "HA H6 H8", "H8"},
        // The Ass stays beside its König, and of the two equal cards the cheaper goes.
        {"the König covers the Ass", "HA HK H6 H8", "HK"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TSpielSituation s = Schieber(obeslalom, {"K6 H7 E7", "K7 H9 E8", f.dritter, "KA HD E9"}, 1);
        Spiele(s, "K6 K7");
        Kette k(s);
        k.Setze("HA", 600, 40, 0, 0);
        k.Setze("H6", 600, 35, 0, 0);
        k.Setze("H8", 600, 30, 0, 0);
        if (s.Besitzer[Index("HK")] == 3) k.Setze("HK", 600, 20, 0, 0);
        EXPECT_EQ(k.Waehlen(), f.karte);
    }
}

TEST(SlalomKette, BockAfterAPushAndTheWeisFilterOfTrickTwo) {
    // Pushed, nothing played: the Ass of the first (top-down) trick, at once when it is the only one.
    TSpielSituation s = Schieber(obeslalom, {"HA H7 E8", "H6 E6 K6", "H8 E7 K7", "H9 E9 K8"}, 1);
    s.Vorhand = 0;
    Kette k(s);
    k.Setze("HA", 300, 10, 0, 0);
    k.Setze("H7", 600, 40, 0, 0);
    EXPECT_EQ(k.Waehlen(), "HA");
    EXPECT_NE(k.dienste.DenkText.find("Wir sollen Bock ausspielen"), std::string::npos);
    EXPECT_EQ(k.Waehlen(false), "H7");

    // Leading trick 2 after a Weis: both suits have their ends only with the opponents; the list
    // stays whole instead of running empty.
    s = EndStellung(obeslalom, {"H7 H8", "HA H6", "E7 E8", "EA E6"}, 1, 2);
    s.WeisGezeigt = 1;
    Kette w(s);
    w.Setze("H7", 500, 20, 0, 0);
    w.Setze("H8", 400, 10, 0, 0);
    EXPECT_EQ(w.Waehlen(), "H7");
    EXPECT_EQ(w.endliste.Anzahl, 2);
}

TEST(SlalomWeisFilter, NeverEmptiesTheCandidates) {
    // Trick 2 to lead: both of seat 1's suits have their ends only with the opponents.
    TSpielSituation s = EndStellung(obeslalom, {"H7 H8", "HA H6", "E7 E8", "EA E6"}, 1, 2);
    s.WeisGezeigt = 1;
    TKartenHaeufigkeit h{};
    h.Loeschen();
    h.Zaehlen(s);
    Feld<TKandidatenWerte, 1, 9> werte{};
    const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
    const TKartenListe r = SlalomWeisFilter(s, l, h, 1, werte);
    EXPECT_EQ(r.Anzahl, l.Anzahl);
    // A candidate the team surely takes stays on its own.
    werte[l.Karten[0]].StichTeam = 1;
    const TKartenListe eins = SlalomWeisFilter(s, l, h, 1, werte);
    ASSERT_EQ(eins.Anzahl, 1);
    EXPECT_EQ(eins.Karten[0], l.Karten[0]);
}

TEST(SlalomKette, DoubtfulSuitForThePartnersTrumpRestartsAtMostTwice) {
    // Seat 1 leads trick 3 (top-down) for its partner (seat 3), who made trump. The partner holds the Herz
    // and Kreuz Ass (good suits), seat 2 the Ecken Ass.
    TSpielSituation s = EndStellung(obeslalom, {"H7 E7 K7", "H8 EA K8", "HA E8 KA", "H9 E9 K9"}, 1, 3);
    s.TrumpfMacher = 3;
    Kette k(s);
    k.Setze("E7", 600, 40, 0, 0);
    k.Setze("K7", 500, 30, 0, 0);
    k.Setze("H7", 400, 20, 0, 0);
    EXPECT_EQ(k.Waehlen(), "K7");
    EXPECT_NE(
        k.dienste.DenkText.find("Eigentlich möchte ich Ecken 7 spielen.\nIch bin aber nicht sicher, ob die "
                                "Farbe Ecken gut ist..."),
        std::string::npos);
    // No good suit at all: the choice stays, said so.
    TSpielSituation t = EndStellung(obeslalom, {"H7 E7", "HA EA", "H8 E8", "H9 E9"}, 1, 3);
    t.TrumpfMacher = 3;
    Kette keine(t);
    keine.Setze("E7", 600, 40, 0, 0);
    keine.Setze("H7", 500, 30, 0, 0);
    EXPECT_EQ(keine.Waehlen(), "E7");
    EXPECT_NE(keine.dienste.DenkText.find("Leider finde ich keine andere richtig gute Farbe."),
              std::string::npos);
}

TEST(SlalomKette, FirstTrickAndPartnerRules) {
    struct Fall {
        const char* name;
        byte trumpf;
        std::array<std::string, 4> haende;
        int erster;
        const char* gespielt;
        const char* karten;  // candidates of seat to move, best first by the search
        const char* karte;
    };
    const Fall faelle[] = {
        // Obeslalom, first trick, second seat: its 6 loses and the 7 above it is not its own; the
        // 9 is as good in the samples.
        {"opponent keeps its 6", obeslalom, {"H8 E6", "H6 H9 E7", "H7 E8", "HA E9"}, 1, "H8", "H6 H9", "H9"},
        {"the 6 covered by its 7 goes",
         obeslalom,
         {"H8 E6", "H6 H7 E7", "H9 E8", "HA E9"},
         1,
         "H8",
         "H6 H7",
         "H6"},
        // Obeslalom, the partner holds the trick, trump made by the partner: the 6 under it, not the 7.
        {"6 under the partner's trick",
         obeslalom,
         {"HK E6", "H8 E7", "H6 H7 E8", "H9 E9"},
         1,
         "HK H8",
         "H7 H6",
         "H6"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TSpielSituation s = Schieber(f.trumpf, f.haende, f.erster);
        s.TrumpfMacher = 1;
        Spiele(s, f.gespielt);
        Kette k(s);
        std::istringstream in(f.karten);
        int punkte = 60;
        for (std::string c; in >> c; punkte -= 5) k.Setze(c, 600, punkte, 0, 0);
        EXPECT_EQ(k.Waehlen(), f.karte);
    }
}

TEST(SlalomKette, MiddleCardWhenFollowingEarly) {
    // Seat 2 follows Herz in trick 1 with the 7, 10 and König: below the 7 the opponents hold
    // nothing, below the König two cards, below the 10 one: the 10 is played.
    TSpielSituation s = Schieber(obeslalom, {"H6 E6 E7", "H7 H10 HK", "H8 HD E8", "H9 HB E9"}, 1);
    Spiele(s, "H6");
    Kette k(s);
    k.Setze("HK", 400, 30, 0, 0);
    k.Setze("H7", 400, 20, 0, 0);
    k.Setze("H10", 400, 10, 0, 0);
    EXPECT_EQ(k.Waehlen(), "H10");
}

TEST(SlalomKette, DiscardOnThePartnersSureTrickGivesTheEndOfAnOwnRun) {
    // Seat 3 cannot follow its partner's Herz Ass; its Ecken König and Ass form the top run.
    for (const bool gezeigt : {false, true}) {
        SCOPED_TRACE(gezeigt ? "the Ass was shown" : "the Ass is hidden");
        TSpielSituation s = Schieber(obeslalom, {"HA E6 K6", "H6 E7 K7", "EK EA K8", "H7 E8 KA"}, 1);
        s.Hand[3][Slot(s, 3, "EA")].Gezeigt = gezeigt;
        Spiele(s, "HA H6");
        Kette k(s);
        k.Setze("EK", 600, 40, Kette::N, 0);
        k.Setze("K8", 500, 30, Kette::N, 0);
        EXPECT_EQ(k.Waehlen(), gezeigt ? "EK" : "EA");
    }
}

TEST(SlalomKette, LeadIntoTheFirstLosableTrickTakesALongerRun) {
    // Seat 1 leads trick 7: its Ass may lose this very trick, the Ecken 7 holds two tricks longer.
    for (const bool einmalBesser : {true, false}) {
        SCOPED_TRACE(einmalBesser ? "the 7 is better in one sample" : "the 7 is never better");
        const TSpielSituation s =
            EndStellung(obeslalom, {"HA H6 E7", "H7 H8 E8", "H9 H10 E9", "HB HD E10"}, 1, 7);
        Kette k(s);
        k.Setze("HA", 600, 40, 0, 0);
        k.Setze("E7", 500, 30, 0, 0);
        if (einmalBesser) k.bloecke->Chance(ZugSlot(s, "E7"), 1) = 700;
        k.laeufe.ErsterVerlust[ZugSlot(s, "HA")] = 6;
        k.laeufe.ErsterVerlust[ZugSlot(s, "E7")] = 9;
        EXPECT_EQ(k.Waehlen(), einmalBesser ? "E7" : "HA");
    }
}

TEST(SlalomSuche, EachTrickTakesItsDirectionFromTheModeAndTheTrickNumber) {
    // The same cards in trick 8: obeslalom plays it bottom-up, undeslalom top-down; the seat's
    // cards take both remaining tricks, so the search leads the card of the current end.
    for (const auto& [trumpf, karte] : {std::pair{obeslalom, "H6"}, std::pair{undeslalom, "HA"}}) {
        const TSpielSituation s = EndStellung(trumpf, {"HA H6", "H7 H8", "H9 H10", "HB HD"}, 1, 8);
        TRegeln regeln = SchieberRegeln();
        TTestSpielerDienste dienste;
        TTestSuchUhr uhr;
        TComputerWissen wissen;
        auto bloecke = std::make_unique<TErgebnisBloecke>();
        TOhneTrumpfSuche suche(dienste, uhr, regeln, wissen);
        TTrumpfspielAuftrag a;
        a.Situation = s;
        a.MaxStichproben = 8;
        TTrumpfspielErgebnis e;
        ZufallsStartwertSetzen(0);
        EXPECT_EQ(suche.KarteWaehlen(a, *bloecke, e), ZugSlot(s, karte));
        EXPECT_EQ(e.RestSicherRunde, 1);
    }
    // In a play-out the cards' strengths follow the trick: after trick 1 of obeslalom the 6 is
    // the strongest card of its suit.
    TSpielSituation s = Schieber(obeslalom, {"HA H7", "H8 H6", "H9 E6", "H10 E7"}, 1);
    Spiele(s, "HA H8 H9 H10");
    ASSERT_EQ(s.AmZug, 1);
    Spiele(s, "H7 H6 E6 E7");
    EXPECT_EQ(s.Stiche[2].Gewinner, 2);
}

TEST(SlalomSuche, ATrumpEvaluationIsNeverCutShortByPoorSamples) {
    // A points threshold no seat reaches: obenabe gives up after ten samples, a slalom goes on.
    for (const auto& [trumpf, proben] :
         {std::pair{obenabe, 10}, std::pair{obeslalom, 20}, std::pair{undeslalom, 20}}) {
        SCOPED_TRACE(static_cast<int>(trumpf));
        const TSpielSituation s = ZufallsStellung(5, trumpf, 0);
        TRegeln regeln = SchieberRegeln();
        TTestSpielerDienste dienste;
        TTestSuchUhr uhr;
        TComputerWissen wissen;
        auto bloecke = std::make_unique<TErgebnisBloecke>();
        TOhneTrumpfSuche suche(dienste, uhr, regeln, wissen);
        TTrumpfspielAuftrag a;
        a.Situation = s;
        a.Verschachtelt = true;
        a.Punkteschwelle = 10000;
        a.MaxStichproben = 20;
        TTrumpfspielErgebnis e;
        ZufallsStartwertSetzen(0);
        EXPECT_TRUE(IstKarteErlaubtTrumpfspiel(s, suche.KarteWaehlen(a, *bloecke, e)));
        EXPECT_EQ(e.StichprobenZahl, proben);
    }
}

}  // namespace
