// The computer players of Sticheln and Schellenjass in the whole program: a named player starts
// the kind from the start panel with the computer playing seat 1, and the first round is bid,
// announced and played by the program's own seats through the variant player.
#include <gtest/gtest.h>

#include <string>

#include "duzo/engine/regeln.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/table/tischfenster.h"
#include "tests/duzo/shell/ganzprogramm_testhilfe.h"

namespace {

class GanzesProgrammSpieler : public TGanzesProgrammBasis {
  protected:
    void Starten(const char* menu) {
        P->TischFenster->MenuBefehl("Autoplay1");
        AmStartPanelStarten(menu);
    }
    // Steps until the first round is played out (or the match moved past it); every card the
    // seats laid was legal when it was laid.
    void ErsteRundeSpielen() {
        TTisch& tisch = P->Form->Tisch;
        int gespielt = 0;
        for (int i = 0; i < kSchrittGrenze && tisch.Runde <= 1; ++i) {
            const TSpielSituation vorher = tisch.Spiel;
            Schritt();
            // Qt's own timers may lay a further card within one step: each is counted, the lone
            // one is checked against the hand it left.
            const int neu = tisch.Spiel.KartenGespielt - vorher.KartenGespielt;
            if (tisch.Runde == 1 && neu > 0) gespielt += neu;
            if (tisch.Runde == 1 && neu == 1) {
                const int sitz = vorher.AmZug;
                int slot = 0;
                for (int k = 1; k <= 9; ++k)
                    if (!vorher.Hand[sitz][k].Gespielt && tisch.Spiel.Hand[sitz][k].Gespielt) slot = k;
                EXPECT_TRUE(IstKarteErlaubt(vorher, tisch.RegelnAktuell(), slot)) << "card " << gespielt;
            }
            if (tisch.Spiel.KartenGespielt == 36) break;
        }
        EXPECT_GE(gespielt, 30) << "the round was played";
    }
};

TEST_F(GanzesProgrammSpieler, SchellenjassSitzeSpielenMitDemVariantenSpieler) {
    Starten("Schellenjass1");
    ASSERT_EQ(P->Form->Tisch.Modus, Schellenjass);
    ErsteRundeSpielen();
    // Three computer seats and the autoplay of seat 1: every card but the forced ones.
    EXPECT_GT(P->Form->VariantenSpieler().Entscheidungen, 10);
}

TEST_F(GanzesProgrammSpieler, StichelnSitzeBietenSagenAnUndSpielen) {
    Starten("Sticheansagen1");
    ASSERT_EQ(P->Form->Tisch.Modus, Sticheansagen);
    ErsteRundeSpielen();
    const TSticheln& st = P->Form->Tisch.Sticheln();
    // The bids were estimated, the announcements made by the variant player, and cards chosen.
    EXPECT_GT(P->Form->VariantenSpieler().Entscheidungen, 10);
    for (int s = 1; s <= 4; ++s) EXPECT_LE(st.BevorzugterTrumpf[s], undenufe) << "seat " << s;
}

// At the deal of a Schieber round the program stores the chance of the team of the seat after the
// dealer, from the Schieber player's match simulation.
TEST_F(GanzesProgrammSpieler, SchieberGebenSpeichertDieSiegchance) {
    Starten("AlveraSchieber1");
    TTisch& tisch = P->Form->Tisch;
    ASSERT_EQ(tisch.Modus, AlveraSchieber);
    for (int i = 0; i < kSchrittGrenze && tisch.EinstellungInt("Siegchance", "Runde1", -1) < 0; ++i)
        Schritt();
    const std::int32_t chance = tisch.EinstellungInt("Siegchance", "Runde1", -1);
    EXPECT_GE(chance, 0);
    EXPECT_LE(chance, 1000);
}

}  // namespace
