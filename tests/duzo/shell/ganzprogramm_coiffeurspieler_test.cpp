// The computer seats of both Coiffeur forms in the whole program: a named player starts the form
// from the start panel under autoplay, and the seats choose every row, play every special row of
// the Coiffeurjass and finish the match; the Coiffeurjass ratings land in the statistics files.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "duzo/engine/satzdatei.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/table/tischfenster.h"
#include "tests/duzo/shell/ganzprogramm_testhilfe.h"

namespace {

class GanzesProgrammCoiffeurSpieler : public TGanzesProgrammBasis {
  protected:
    // The modes the rounds were played with.
    std::set<int> Zeilen;

    void Starten(const char* menu) { MitAutoplayStarten(menu); }

    void BisZumMatchende() {
        TTisch& tisch = P->Form->Tisch;
        for (int i = 0; i < kSchrittGrenze && !MatchZuEnde(); ++i) {
            Schritt();
            if (tisch.TischStatus == Im_Spiel)
                Zeilen.insert(tisch.Regeln.CoiffeurRundenTrumpf[((tisch.Runde % 10) + 10) % 10]);
        }
    }
};

TEST_F(GanzesProgrammCoiffeurSpieler, CoiffeurjassSeatsChooseEveryRowAndPlayEverySpecialRow) {
    Starten("Coiffeurjass1");
    TTisch& tisch = P->Form->Tisch;
    ASSERT_EQ(tisch.Regeln.CoiffeurArt, Coiff2);
    BisZumMatchende();
    ASSERT_TRUE(MatchZuEnde()) << StatusName(tisch.TischStatus) << " round " << tisch.Runde;
    for (int team = 1; team <= 2; ++team)
        for (int z = 1; z <= 10; ++z)
            EXPECT_GE(tisch.Schieber().CoiffeurjassPunkte[team][z], 0) << team << "/" << z;
    for (int m : {TMisere, Tutti, DreiMalDrei, Riesenslalom}) EXPECT_TRUE(Zeilen.count(m)) << "mode " << m;
    // Trump choices of every seat and the cards of the special rows.
    EXPECT_GT(P->Form->VariantenSpieler().Entscheidungen, 40);

    // The obenabe ratings (mode 4, row 3): whole records of 660 bytes, once per seat and round.
    std::filesystem::path datei;
    for (const auto& e : std::filesystem::recursive_directory_iterator(Daten))
        if (e.path().filename() == "costat4_3.dat") datei = e.path();
    ASSERT_FALSE(datei.empty()) << "no costat4_3.dat";
    EXPECT_EQ(datei.parent_path().filename(), "schieber");
    const auto groesse = std::filesystem::file_size(datei);
    EXPECT_EQ(groesse % 660, 0u);
    const auto saetze = SaetzeLesen(datei, 660);
    ASSERT_TRUE(saetze && !saetze->empty());
    EXPECT_LE(saetze->size(), 4u * 20u);
    for (const TBytes& r : *saetze) {
        EXPECT_EQ(Int32Lesen(&r[0]), 1);
        EXPECT_EQ(r[4], obenabe);
        EXPECT_EQ(Int32Lesen(&r[8]), 3);
        std::int32_t summe = 0;
        for (std::size_t i = 0; i < 159; ++i) summe += Int32Lesen(&r[24 + 4 * i]);
        EXPECT_EQ(Int32Lesen(&r[20]), summe);
    }
}

TEST_F(GanzesProgrammCoiffeurSpieler, CoiffeurSchieberSeatsChooseEveryRowToTheMatchEnd) {
    Starten("CoiffeurSchieber1");
    TTisch& tisch = P->Form->Tisch;
    ASSERT_EQ(tisch.Regeln.CoiffeurArt, Coiff1);
    BisZumMatchende();
    ASSERT_TRUE(MatchZuEnde()) << StatusName(tisch.TischStatus) << " round " << tisch.Runde;
    for (int team = 1; team <= 2; ++team)
        for (int z = 1; z <= 8; ++z)
            EXPECT_GE(tisch.Schieber().CoiffeurTabelle[team][z], 0) << team << "/" << z;
}

}  // namespace
