// Molotow in the whole program: a named player starts it from the start panel with the computer
// playing seat 1; every seat's cards come from the Molotow player, each round adds the round marks
// to the totals, and the match ends after 16 rounds with totals that are marks, not card points.
// The computer cards report their think time to the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "duzo/engine/molotowwertung.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/table/tischfenster.h"
#include "tests/duzo/shell/ganzprogramm_testhilfe.h"

namespace {

using GanzesProgrammMolotow = TGanzesProgrammBasis;

TEST_F(GanzesProgrammMolotow, DieSummenSindRundenmarken) {
    P->TischFenster->MenuBefehl("Autoplay1");
    AmStartPanelStarten("Molotow1");
    TTisch& tisch = P->Form->Tisch;
    ASSERT_EQ(tisch.Modus, Molotow);

    for (int i = 0; i < kSchrittGrenze && !MatchZuEnde(); ++i) Schritt();
    ASSERT_TRUE(MatchZuEnde());
    EXPECT_EQ(tisch.Runde, 16);
    // Each round's change of the totals is the marks of its card points, as the program's record of
    // the rounds (the result lists) holds them.
    const auto liste = [this](const char* abschnitt, int sitz, int runde) {
        return P->Form->OptionenIni->ReadInteger(abschnitt,
                                                 std::to_string(sitz) + "_" + std::to_string(runde), -9999);
    };
    for (int r = 1; r <= tisch.Runde; ++r) {
        TWerte punkte{};
        for (int s = 1; s <= 4; ++s) punkte[s] = liste("TListe", s, r);
        const TWerte marken = MolotowRundeWerte(punkte);
        for (int s = 1; s <= 4; ++s) {
            const int vorher = r == 1 ? 0 : liste("GListe", s, r - 1);
            EXPECT_EQ(liste("GListe", s, r) - vorher, marken[s]) << "round " << r << " seat " << s;
            EXPECT_EQ(liste("PListe", s, r), marken[s]) << "round " << r << " seat " << s;
        }
    }
    for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(liste("GListe", s, tisch.Runde), tisch.MatchStand[s]) << "seat " << s;
    // Marks of a round add up to 0 and are at most 3 a seat.
    int summe = 0;
    for (int s = 1; s <= 4; ++s) {
        summe += tisch.MatchStand[s];
        EXPECT_LE(std::abs(tisch.MatchStand[s]), 3 * 16) << "seat " << s;
    }
    EXPECT_EQ(summe, 0);
    // The status line of the last round shows the totals.
    EXPECT_NE(tisch.StatusBox.find(std::to_string(tisch.MatchStand[1])), std::string::npos)
        << tisch.StatusBox;
    // Every seat's cards came from the Molotow player (seat 1 by the autoplay).
    EXPECT_GT(P->Form->VariantenSpieler().Entscheidungen, 16 * 4 * 5);
}

// The computer seats' cards report their think time: the program keeps the longest.
TEST_F(GanzesProgrammMolotow, ComputerkarteMeldetIhreDenkzeit) {
    MitAutoplayStarten("Molotow1");
    TTisch& tisch = P->Form->Tisch;
    ASSERT_EQ(tisch.Modus, Molotow);
    ASSERT_EQ(P->Form->Dienste.LaengsteDenkzeit(), 0);
    for (int i = 0; i < kSchrittGrenze && tisch.Runde <= 1 && P->Form->Dienste.LaengsteDenkzeit() == 0; ++i)
        Schritt();
    EXPECT_GT(P->Form->Dienste.LaengsteDenkzeit(), 0);
    EXPECT_EQ(tisch.Runde, 1);
}

}  // namespace
