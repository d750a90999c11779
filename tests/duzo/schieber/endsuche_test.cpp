#include "duzo/schieber/endsuche.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/duzo/schieber/schiebertest_hilfe.h"

namespace {

using namespace schiebertest;
using namespace duzo::schieber;

// Plain minimax over every line: the seats whose bit is set maximise team 1's lead over team 2,
// the others minimise it. Returns the final lead.
int Minimax(const TSpielSituation& s, const TRegeln& r, unsigned maximiert) {
    if (s.KartenGespielt >= 36) return s.Punkte[1] - s.Punkte[2];
    const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
    const bool max = maximiert >> (s.AmZug - 1) & 1;
    int best = max ? -1000000 : 1000000;
    for (int i = 0; i < l.Anzahl; ++i) {
        TSpielSituation kind = s;
        KarteSpielenTrumpfspiel(kind, r, l.Karten[i]);
        const int v = Minimax(kind, r, maximiert);
        best = max ? std::max(best, v) : std::min(best, v);
    }
    return best;
}

// Plain search of the seat to move's own best points: its team maximises, the other minimises.
int EigeneBeste(const TSpielSituation& s, const TRegeln& r, int team) {
    if (s.KartenGespielt >= 36) return s.Punkte[team];
    const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
    const bool max = TeamVonSpieler(s.AmZug) == TeamVonSpieler(team);
    int best = max ? -1000000 : 1000000;
    for (int i = 0; i < l.Anzahl; ++i) {
        TSpielSituation kind = s;
        KarteSpielenTrumpfspiel(kind, r, l.Karten[i]);
        const int v = EigeneBeste(kind, r, team);
        best = max ? std::max(best, v) : std::min(best, v);
    }
    return best;
}

TEST(Endsuche, SeededEndPositionsOfEveryTrumpModeMatchPlainMinimax) {
    const TRegeln r = SchieberRegeln();
    for (byte trumpf = Herz; trumpf <= undeslalom; ++trumpf)
        for (int gespielt : {20, 24, 26, 28, 31}) {
            // Four tricks left make the plain search slow: fewer seeds there.
            for (int samen = 1; samen <= (gespielt == 20 ? 2 : 6); ++samen) {
                SCOPED_TRACE(testing::Message()
                             << "trump " << int(trumpf) << " played " << gespielt << " seed " << samen);
                const TSpielSituation start = ZufallsStellung(samen * 97 + trumpf, trumpf, gespielt, r);
                const int ich = start.AmZug;
                TSpielSituation s = start;
                ProSitz<std::int32_t> punkte{};
                SchieberFertigSpielen(s, r, punkte);
                EXPECT_EQ(s.KartenGespielt, 36);
                EXPECT_EQ(punkte[ich], EigeneBeste(start, r, ich));
                EXPECT_EQ(punkte[1] - punkte[2], Minimax(start, r, TEndsuche::JederFuerSich));
                EXPECT_EQ(punkte[1], punkte[3]);
            }
        }
}

TEST(Endsuche, SetGoalsMatchMinimaxWithTheSameRoles) {
    const TRegeln r = SchieberRegeln();
    for (int modus : {2, 3})
        for (int samen = 1; samen <= 8; ++samen) {
            SCOPED_TRACE(testing::Message() << "mode " << modus << " seed " << samen);
            const TSpielSituation start = ZufallsStellung(samen, static_cast<byte>(samen % 4), 24, r);
            const int a = start.AmZug, b = PartnerSitz(a);
            unsigned rollen = 0;
            for (int sitz = 1; sitz <= 4; ++sitz) {
                const bool fuerTeam = modus == 2 ? sitz != b : (sitz == a || sitz == b);
                if (fuerTeam == (TeamVonSpieler(sitz) == 1)) rollen |= 1u << (sitz - 1);
            }
            TSpielSituation s = start;
            ProSitz<std::int32_t> punkte{};
            FertigSpielenMitZiel(modus, a, b, s, r, punkte);
            EXPECT_EQ(punkte[1] - punkte[2], Minimax(start, r, rollen));
        }
}

TEST(Endsuche, AllCardsPlayedReturnsThePointsUnchanged) {
    TSpielSituation s = ZufallsStellung(5, Kreuz, 36);
    const auto vorher = s.Punkte;
    ProSitz<std::int32_t> punkte{};
    SchieberFertigSpielen(s, SchieberRegeln(), punkte);
    EXPECT_EQ(punkte[1], vorher[1]);
    EXPECT_EQ(punkte[2], vorher[2]);
}

TEST(Endsuche, LastTrickScoresTheCardsAndTheLastFive) {
    // Trick 9: Schaufel 10 (10), Buur (20), König (4), 6: the Buur takes 34 + 5.
    TSpielSituation s = EndStellung(Herz, EineKarteJe("S10 HB SK S6"), 1, 9);
    s.Punkte = {{100, 18, 100, 18}};
    ProSitz<std::int32_t> punkte{};
    SchieberFertigSpielen(s, SchieberRegeln(), punkte);
    EXPECT_EQ(punkte[2], 18 + 39);
    EXPECT_EQ(punkte[1], 100);
}

TEST(Endsuche, OnlyTheBuurFirstKeepsTheMatsch) {
    // Seat 1's team took the first seven tricks. Leading the Schaufel 6 lets seat 2 trump it with
    // the Herz 6; the Buur first pulls that trump, then the Schaufel As of seat 3 takes the last.
    const TSpielSituation start = EndStellung(Herz, {"HB S6", "H6 S7", "SA E6", "E7 E8"}, 1, 8, true);
    TSpielSituation s = start;
    ProSitz<std::int32_t> punkte{};
    SchieberFertigSpielen(s, SchieberRegeln(), punkte);
    EXPECT_EQ(punkte[1], 20 + 11 + 5 + 100);
    EXPECT_EQ(punkte[2], 0);
    EXPECT_EQ(s.Stiche[8].Karten[1].Wert, Buur);

    TSpielSituation falsch = start;
    Spiele(falsch, "S6");
    SchieberFertigSpielen(falsch, SchieberRegeln(), punkte);
    EXPECT_LT(punkte[1], 100);
}

TEST(Endsuche, CreditedStoeckStayInThePointsAndAreNotCountedTwice) {
    // Seat 3 holds trump Dame and König, the Stöck already credited to its team.
    TSpielSituation s = EndStellung(Ecken, {"K6 K7", "S6 S7", "ED EK", "H6 H7"}, 3, 8);
    s.Punkte = {{20, 0, 20, 0}};
    s.StoeckGewertet = 1;
    ProSitz<std::int32_t> punkte{};
    SchieberFertigSpielen(s, SchieberRegeln(), punkte);
    EXPECT_EQ(punkte[3], 20 + 3 + 4 + 5);
    EXPECT_EQ(punkte[2], 0);
}

// The shortcuts (the eighth trick follows the first search's best line, the last trick's forced
// cards are played without nodes of their own) must end the round on the same cards, byte for
// byte, as searching every card with every node, for every trump mode, every seat's role and a
// Coiffeur Misère row (whose points go to the other team).
TEST(Endsuche, TheShortcutsEndTheRoundAsSearchingEveryCard) {
    const TRegeln regeln[] = {SchieberRegeln(), CoiffeurSchieberRegeln(true)};
    const unsigned rollen[] = {TEndsuche::JederFuerSich, 0b1111, 0b0000, 0b0110, 0b0001};
    TEndsuche folgend, suchend;
    suchend.Abkuerzen = false;
    for (const TRegeln& r : regeln)
        for (byte trumpf = Herz; trumpf <= undeslalom; ++trumpf)
            // From 25 to 27 the search of the eighth trick's first card may end on a table entry.
            for (int gespielt : {25, 26, 27, 28, 29, 31})
                for (int samen = 1; samen <= 6; ++samen) {
                    const TSpielSituation start = ZufallsStellung(samen * 31 + trumpf, trumpf, gespielt, r);
                    for (const unsigned maximiert : rollen) {
                        SCOPED_TRACE(testing::Message() << "trump " << int(trumpf) << " played " << gespielt
                                                        << " seed " << samen << " roles " << maximiert);
                        TSpielSituation a = start, b = start;
                        ProSitz<std::int32_t> pa{}, pb{};
                        folgend.Loesen(a, r, maximiert, pa);
                        suchend.Loesen(b, r, maximiert, pb);
                        ASSERT_EQ(a.KartenGespielt, 36);
                        ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0);
                        EXPECT_EQ(pa[1], pb[1]);
                        EXPECT_EQ(pa[2], pb[2]);
                    }
                }
    // The shortcuts were taken: fewer positions searched.
    EXPECT_LT(folgend.Knoten, suchend.Knoten);
}

}  // namespace
