#include "duzo/schieber/matchsimulation.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "duzo/engine/zufall.h"
#include "tests/duzo/schieber/inferenztest_hilfe.h"

using namespace inferenztest;

namespace {

TStatRundenSatz Satz(int macher, int andere) {
    TStatRundenSatz s{};
    for (int k = 0; k < 9; ++k) {
        s.Punkte[k][0] = macher * (k + 1) / 9;
        s.Punkte[k][1] = andere * (k + 1) / 9;
    }
    return s;
}

struct Ergebnis {
    int team1, team2;
};

Ergebnis Simulieren(const TRundenStatistik& stat, const TMatchRegeln& regeln, int stand1, int stand2,
                    int punkte1 = 0, int punkte2 = 0, int runde = 4, int sitz = 1) {
    TSpielSituation s{};
    s.TrumpfMacher = 1;
    s.Punkte[1] = punkte1;
    s.Punkte[2] = punkte2;
    int s1 = -1, s2 = -1;
    bool sollSiegP = false;
    MatchSimulieren(sitz, runde, 1000, false, stand2, stand1, s, s2, s1, stat, regeln, sollSiegP, 46000.5);
    return {s1, s2};
}

}  // namespace

TEST(MatchSimulieren, EdgeCasesGiveTheirFixedResults) {
    TRundenStatistik leer, stat;
    stat.Alle = {Satz(100, 57), Satz(57, 100)};
    TMatchRegeln ziel;
    ziel.ZielPunkte = 1000;
    TMatchRegeln runden = ziel;
    runden.ZielrundenAktiv = true;
    runden.Zielrunden = 4;
    struct Fall {
        const char* was;
        const TRundenStatistik& stat;
        TMatchRegeln regeln;
        int stand1, stand2, punkte1, punkte2;
        int team1, team2;
    } faelle[] = {
        {"empty table", leer, ziel, 990, 0, 0, 0, 500, 500},
        {"team 1 at its target", stat, ziel, 950, 990, 60, 0, 1000, 0},
        {"team 2 at its target", stat, ziel, 0, 980, 0, 20, 0, 1000},
        {"round limit, equal totals", stat, runden, 500, 480, 20, 40, 500, 500},
        {"round limit, team 2 ahead", stat, runden, 500, 480, 20, 41, 0, 1000},
    };
    for (const Fall& f : faelle) {
        ZufallsStartwertSetzen(77);
        const Ergebnis e = Simulieren(f.stat, f.regeln, f.stand1, f.stand2, f.punkte1, f.punkte2);
        EXPECT_EQ(e.team1, f.team1) << f.was;
        EXPECT_EQ(e.team2, f.team2) << f.was;
        EXPECT_EQ(ZufallsStartwert(), 77) << f.was;
    }
}

TEST(MatchSimulieren, ATeamFarAheadWinsMostRunsAndTheResultReplaysOnTheSameDay) {
    TRundenStatistik stat;
    for (int i = 0; i < 20; ++i) stat.Alle.push_back(Satz(60 + 5 * i, 157 - 5 * i));
    TMatchRegeln regeln;
    const Ergebnis a = Simulieren(stat, regeln, 900, 300);
    EXPECT_GT(a.team1, 900);
    EXPECT_EQ(a.team1 + a.team2, 1000);
    const Ergebnis b = Simulieren(stat, regeln, 900, 300);
    EXPECT_EQ(a.team1, b.team1);
    EXPECT_EQ(a.team2, b.team2);
}

TEST(MatchSimulieren, BothAtTheTargetInOneRoundTheTricksDecideAndATieIsScaledBack) {
    // Every round gives each team 100 points, 50 of them with the first trick: from 950 both reach
    // 1000 at the first trick of the next round, so every run is won by both.
    TRundenStatistik stat;
    TStatRundenSatz satz{};
    for (int k = 0; k < 9; ++k) satz.Punkte[k][0] = satz.Punkte[k][1] = 50 + (k == 8 ? 50 : 0);
    stat.Alle = {satz};
    TMatchRegeln regeln;
    Ergebnis e = Simulieren(stat, regeln, 950, 950);
    EXPECT_EQ(e.team1, 500);
    EXPECT_EQ(e.team2, 500);
    // From 960 against 940 team 1 gets there at the first trick, team 2 only at the last.
    e = Simulieren(stat, regeln, 960, 920);
    EXPECT_EQ(e.team1, 1000);
    EXPECT_EQ(e.team2, 0);
}

TEST(MatchSimulieren, ThePushedRoundsAreDrawnOnlyWhenAllowedAndWanted) {
    TRundenStatistik stat;
    stat.Alle = {Satz(157, 0)};  // the first team of a round takes everything
    for (int i = 0; i < 50; ++i) stat.Geschoben.push_back(Satz(0, 157));  // after a push the other team
    TMatchRegeln regeln;
    TSpielSituation s{};
    s.TrumpfMacher = 4;  // seat 1's team is the first team of the first simulated round
    int s1 = 0, s2 = 0;
    bool soll = true;
    MatchSimulieren(1, 4, 1000, true, 900, 900, s, s2, s1, stat, regeln, soll, 46000.5);
    EXPECT_EQ(s2, 1000);
    EXPECT_FALSE(soll);
    MatchSimulieren(1, 4, 1000, true, 900, 900, s, s2, s1, stat, regeln, soll, 46000.5);
    EXPECT_EQ(s1, 1000);
    soll = true;
    MatchSimulieren(1, 4, 1000, false, 900, 900, s, s2, s1, stat, regeln, soll, 46000.5);
    EXPECT_EQ(s1, 1000);
}

TEST(MatchSimulieren, TheTableOfAPlayersQuestionsAnswersAsTheSimulationItself) {
    // A ring of varied rounds (some where both teams cross the target within one round) and
    // questions from far behind to just short of the target, for both opening teams and seats, two
    // run counts, and the second asking of each from the table; the generator is left as it was.
    auto stat = std::make_shared<TRundenStatistik>();
    for (int i = 0; i < 40; ++i) stat->Alle.push_back(Satz(40 + (i * 37) % 200, 157 - (i * 53) % 150));
    TMatchRegeln regeln;
    regeln.ZielPunkte = 1500;
    TMatchChancen chancen;
    for (const int laeufe : {1000, 300})
        for (const int macher : {1, 2})
            for (const int sitz : {1, 2})
                for (const auto& [stand1, stand2, punkte1, punkte2] : {std::array{0, 0, 0, 0},
                                                                       {1400, 1390, 20, 30},
                                                                       {1480, 1490, 0, 0},
                                                                       {700, 1300, 90, 67},
                                                                       {1450, 200, 10, 147},
                                                                       {1499, 1499, 0, 0}})
                    for (int frage = 0; frage < 2; ++frage) {
                        TSpielSituation s{};
                        s.TrumpfMacher = macher;
                        s.Punkte[1] = punkte1;
                        s.Punkte[2] = punkte2;
                        int e1 = -1, e2 = -1, t1 = -1, t2 = -1;
                        bool sollSiegP = false;
                        MatchSimulieren(sitz, 5, laeufe, false, stand2, stand1, s, e2, e1, *stat, regeln,
                                        sollSiegP, 46000.5);
                        ZufallsStartwertSetzen(77);
                        chancen.Simulieren(sitz, 5, laeufe, false, stand2, stand1, s, t2, t1, stat, regeln,
                                           false, 46000.5);
                        EXPECT_EQ(ZufallsStartwert(), 77);
                        EXPECT_EQ(t1, e1)
                            << laeufe << " " << macher << " " << sitz << " " << stand1 << ":" << stand2;
                        EXPECT_EQ(t2, e2)
                            << laeufe << " " << macher << " " << sitz << " " << stand1 << ":" << stand2;
                    }
    EXPECT_GT(chancen.Gelesen, 0);
}
