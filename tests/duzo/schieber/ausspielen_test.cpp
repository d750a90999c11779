#include "duzo/schieber/ausspielen.h"

#include <gtest/gtest.h>

#include "tests/duzo/schieber/schiebertest_hilfe.h"

namespace {

using namespace schiebertest;
using namespace duzo::schieber;

TEST(Ausspielen, RestOfTheRoundWhenOneTeamIsOutOfTrumps) {
    // Team 1 holds the last three trumps for the last three tricks; team 2 has none.
    const TSpielSituation start = EndStellung(Herz, {"HB H9 HA", "S6 S7 S8", "E6 E7 E8", "K6 K7 K8"}, 1, 7);
    TSpielSituation s = start;
    TrumpfRestAusspielen(s, SchieberRegeln());
    EXPECT_EQ(s.KartenGespielt, 36);
    EXPECT_EQ(s.Punkte[1], 20 + 14 + 11 + 5);
    EXPECT_EQ(s.Punkte[2], 0);
    // One trump for each trick left, split between the partners: each takes a trick in turn.
    TSpielSituation geteilt = EndStellung(Herz, {"H6 EA E10", "S6 S7 S8", "H7 H8 EK", "K6 K7 K8"}, 1, 7);
    TrumpfRestAusspielen(geteilt, SchieberRegeln());
    EXPECT_EQ(geteilt.KartenGespielt, 36);
    EXPECT_EQ(geteilt.Punkte[1], 11 + 4 + 10 + 5);
    EXPECT_EQ(geteilt.Punkte[2], 0);
    // No suit trump, or more than 28 cards played: nothing happens.
    TSpielSituation oben = EndStellung(obenabe, {"SA SK SD", "S6 S7 S8", "E6 E7 E8", "K6 K7 K8"}, 1, 7);
    TrumpfRestAusspielen(oben, SchieberRegeln());
    EXPECT_EQ(oben.KartenGespielt, 24);
    TSpielSituation spaet = EndStellung(Herz, {"HB H9", "S6 S7", "E6 E7", "K6 K7"}, 1, 8);
    Spiele(spaet, "HB S6 E6 K6 H9");
    TrumpfRestAusspielen(spaet, SchieberRegeln());
    EXPECT_EQ(spaet.KartenGespielt, 33);
}

TEST(Ausspielen, MatchEndOfAPlayOut) {
    TSpielSituation w = ZufallsStellung(3, Herz, 36);
    w.Punkte = {{60, 97, 60, 97}};
    TMatchZiel ziel;
    ziel.Zielpunkte = 1000;
    int ende = 0;
    MatchEndePruefen(w, 1, 2, {{950, 903, 950, 903}}, ziel, ende);
    EXPECT_EQ(ende, 1);  // both reach the target: Ich wins
    ende = 0;
    MatchEndePruefen(w, 1, 2, {{900, 903, 900, 903}}, ziel, ende);
    EXPECT_EQ(ende, 2);
    // A round limit with equal totals after the last round records nobody.
    ziel.ZielrundenAktiv = true;
    ziel.Zielrunden = ziel.Runde = 12;
    ende = 0;
    MatchEndePruefen(w, 1, 2, {{500, 463, 500, 463}}, ziel, ende);
    EXPECT_EQ(ende, 0);
    MatchEndePruefen(w, 1, 2, {{500, 464, 500, 464}}, ziel, ende);
    EXPECT_EQ(ende, 2);
}

TEST(Ausspielen, BockCountAndResultRecorder) {
    // Seat 1 holds As, König, Dame of Schaufel; the other Schaufel are spread over three seats.
    const TSpielSituation s = Schieber(Herz, {"SA SK SD", "S6 S9 E6", "S7 S10 E7", "S8 SB E8"}, 1);
    EXPECT_EQ(BockZaehlen(s, 1), 3);
    EXPECT_EQ(BockZaehlen(s, 2), 0);
    ProSitz<std::int32_t> chancen{}, punkte{};
    ErgebnisEintragen(2, 700, 80, 77, chancen, punkte);
    EXPECT_EQ(chancen[2], 700);
    EXPECT_EQ(chancen[4], 700);
    EXPECT_EQ(chancen[1], 300);
    EXPECT_EQ(chancen[3], 300);
    EXPECT_EQ(punkte[4], 80);
    EXPECT_EQ(punkte[1], 77);
}

TEST(Ausspielen, RandomPlayFilterKeepsTheCardThatScoresBest) {
    // Seat 1 plays last into its own team's trick and holds the Kreuz 10 and 7: the 10 scores more
    // in every play-out; the last trick goes to the opponents' Ecken 7.
    TSpielSituation s = EndStellung(Herz, {"K10 K7", "K6 E7", "KA E6", "S6 S7"}, 2, 8);
    Spiele(s, "K6 KA S6");
    const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
    ZufallsStartwertSetzen(1);
    EXPECT_EQ(regeltest::Liste(s, ZufallsSpielFilter(s, l, SchieberRegeln())), "K10");
}

TEST(Ausspielen, WeisOfTheSeatCountsForItsTeam) {
    TSpielSituation s = Schieber(Herz, {"S6 S7 S8 E6", "K6 K8 E8 E9", "H6 H8 E10 EA", "H7 K7 K9 S9"}, 1);
    WeisZuPunkten(s, 1, SchieberRegeln());
    EXPECT_EQ(s.Punkte[1], 20);
    EXPECT_EQ(s.Punkte[3], 20);
    EXPECT_EQ(s.Punkte[2], 0);
}

}  // namespace
