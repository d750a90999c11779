// Misère Molotow (each for himself and in teams) and Handjass (21 and 26, sitting out allowed) as
// a named player starts them, the computer playing seat 1, to the match end: the variant players
// decide, and molo_e.dat keeps whole 16-byte records. The human answers the Handjass question
// with the main window's buttons.
#include <gtest/gtest.h>

#include <QPushButton>

#include <filesystem>

#include "duzo/players/variantenspieler.h"
#include "tests/duzo/shell/ganzprogramm_testhilfe.h"

namespace {

struct TFall {
    const char* Menu;
    spielart Modus;
    bool Aussetzen;  // Handjass: sitting out allowed
};

class GanzprogrammVarianten : public TGanzesProgrammBasis, public ::testing::WithParamInterface<TFall> {
  protected:
    void Starten(const char* menu, bool autoplay) {
        if (autoplay) P->TischFenster->MenuBefehl("Autoplay1");
        AmStartPanelStarten(menu);
    }
};

TEST_P(GanzprogrammVarianten, DerVariantenspielerSpieltDasMatchZuEnde) {
    const TFall& fall = GetParam();
    P->Form->OptionenIni->WriteBool("Allgemein", "Handjassimmer", !fall.Aussetzen);
    const std::int64_t vorher = P->Form->VariantenSpieler().Entscheidungen;
    Starten(fall.Menu, true);
    TTisch& tisch = P->Form->Tisch;
    ASSERT_EQ(tisch.Modus, fall.Modus);
    bool jemandDraussen = false, entscheidPhase = false;
    for (int schritte = 0; schritte < kSchrittGrenze && !MatchZuEnde(); ++schritte) {
        Schritt();
        entscheidPhase |= tisch.TischStatus >= HandjassJA1 && tisch.TischStatus <= HandjassJA4;
        for (int s = 1; s <= 4; ++s) jemandDraussen |= tisch.TischStatus == Im_Spiel && !tisch.SpieltMit[s];
    }
    ASSERT_TRUE(MatchZuEnde()) << StatusName(tisch.TischStatus) << " round " << tisch.Runde;
    EXPECT_GT(P->Form->VariantenSpieler().Entscheidungen - vorher, 100) << "the variant player decided";
    EXPECT_TRUE(Da("r100.res"));
    if (fall.Modus == Handjass) {
        EXPECT_EQ(entscheidPhase, fall.Aussetzen);
        EXPECT_GT(*std::max_element(tisch.MatchStand.begin(), tisch.MatchStand.end()), 6);
    }
    if (fall.Modus == MisereMolotow) {
        const bool team = std::string(fall.Menu) == "eam1";
        EXPECT_EQ(tisch.Runde, 16);
        // Each for himself: one 16-byte record per round; teams keep no statistics.
        const auto datei = std::filesystem::path(Daten) / "molo_e.dat";
        if (team) {
            EXPECT_FALSE(std::filesystem::exists(datei));
        } else {
            ASSERT_TRUE(std::filesystem::exists(datei));
            EXPECT_EQ(std::filesystem::file_size(datei), 16u * 16u);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Arten, GanzprogrammVarianten,
                         ::testing::Values(TFall{"Einzeln1", MisereMolotow, false},
                                           TFall{"eam1", MisereMolotow, false},
                                           TFall{"N21er1", Handjass, true}, TFall{"N26er1", Handjass, false}),
                         [](const ::testing::TestParamInfo<TFall>& info) {
                             return std::string(info.param.Menu);
                         });

// The human is asked with the two buttons; "...nicht mit" leaves him out of the round, which the
// others play to its end while his table moves on by itself.
TEST_F(GanzprogrammVarianten, MenschSagtMitDenKnoepfenAb) {
    P->Form->OptionenIni->WriteBool("Allgemein", "Handjassimmer", false);
    Starten("N21er1", false);
    TTisch& tisch = P->Form->Tisch;
    ASSERT_EQ(tisch.Modus, Handjass);
    auto* ja = P->TischFenster->findChild<QPushButton*>("handjassbutton");
    auto* nein = P->TischFenster->findChild<QPushButton*>("handjassnein");
    ASSERT_TRUE(ja && nein);
    int schritte = 0;
    for (; schritte < kSchrittGrenze && nein->isHidden(); ++schritte) Schritt();
    ASSERT_FALSE(nein->isHidden()) << StatusName(tisch.TischStatus);
    EXPECT_FALSE(ja->isHidden());
    EXPECT_EQ(ja->text().toStdString(), "Ich spiele mit");
    EXPECT_EQ(nein->text().toStdString(), "...nicht mit");
    const int runde = tisch.Runde;
    nein->click();
    EXPECT_TRUE(nein->isHidden());
    EXPECT_TRUE(ja->isHidden());
    EXPECT_NE(tisch.StatusBox.find(" " + tisch.Name(1) + " NEIN"), std::string::npos) << tisch.StatusBox;
    // The round goes on without seat 1 up to its evaluation, without a click of his. What the round
    // gave him is read from the program's record of the round (the result lists), which a later
    // step does not reset.
    const std::string eintrag = "1_" + std::to_string(runde);
    const auto ausgewertet = [&] { return !P->Form->OptionenIni->ReadString("TListe", eintrag, "").empty(); };
    bool ohneMich = false;
    for (; schritte < kSchrittGrenze && tisch.Runde == runde && !ausgewertet(); ++schritte) {
        Schritt();
        ohneMich |= tisch.TischStatus == Im_Spiel && !tisch.SpieltMit[1];
    }
    EXPECT_TRUE(ohneMich || tisch.Spiel.KartenGespielt == 0) << "seat 1 sat out while the others played";
    if (ohneMich) {
        ASSERT_TRUE(ausgewertet());
    }
    if (ausgewertet()) {
        EXPECT_EQ(P->Form->OptionenIni->ReadString("TListe", eintrag, ""), "X");
        EXPECT_EQ(P->Form->OptionenIni->ReadString("PListe", eintrag, ""), "0");
    }
}

}  // namespace
