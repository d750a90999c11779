// The Differenzler's trump modes at one networked table of four whole programs, every seat on
// autoplay: the organiser's settings choose a random suit (it draws it and sends it with each deal)
// or a seat that makes trump (its program sends the choice). Every program plays each round with
// the same trump to the same totals; the first card of the match waited for every seat's deal.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "duzo/engine/spielarten/arten.h"
#include "tests/duzo/shell/ganzprogramm_netzspiel_testhilfe.h"

using namespace duzo::shell;
using duzo::shell::testhilfe::GanzprogrammNetzSpiel;

namespace {

struct TTrumpfFall {
    const char* Schluessel;
    int Regel;
};

class GanzprogrammNetzDiffTrumpf : public GanzprogrammNetzSpiel,
                                   public ::testing::WithParamInterface<TTrumpfFall> {};

TEST_P(GanzprogrammNetzDiffTrumpf, EveryProgramPlaysEachRoundWithTheSameTrumpToTheSameTotals) {
    const TTrumpfFall& fall = GetParam();
    // Only the organiser's settings choose the mode; a client's own setting does not count.
    auto& ini = *Spieler[0].P->Form->OptionenIni;
    ini.WriteBool("Allgemein", "DiffLeger", false);
    ini.WriteBool("Allgemein", fall.Schluessel, true);
    Verbinden();
    for (int k = 0; k < 4; ++k) Spieler[k].P->TischFenster->MenuBefehl("Autoplay1");
    Spieler[0].P->TischFenster->MenuBefehl("Differenzler1");
    ASSERT_TRUE(Bis([&] {
        for (int k = 0; k < 4; ++k)
            if (!Netz(k).NetzSpiel().AlleGestartet) return false;
        return true;
    }));
    for (int k = 0; k < 4; ++k) ASSERT_EQ(Tisch(k).Diff().DiffTrumpfRegel, fall.Regel) << k;
    for (int k = 0; k < 4; ++k) Spieler[k].P->Fenster->StartKnopfDruecken();

    // The trump each program plays each round with, read at its first card.
    std::array<std::map<int, int>, 4> trumpf;
    bool fertig = false;
    for (long i = 0; i < 20'000'000 && !fertig; ++i) {
        Schritt();
        for (int k = 0; k < 4; ++k)
            if (Tisch(k).Spiel.KartenGespielt > 0 && Tisch(k).Spiel.KartenGespielt < 36)
                trumpf[k].emplace(Tisch(k).Runde, Tisch(k).Spiel.Trumpf);
        fertig = MatchZuEnde(0) && MatchZuEnde(1) && MatchZuEnde(2) && MatchZuEnde(3);
    }
    ASSERT_TRUE(fertig) << "rounds " << Tisch(0).Runde << " " << Tisch(1).Runde << " " << Tisch(2).Runde
                        << " " << Tisch(3).Runde << " states " << StatusName(Tisch(0).TischStatus) << " "
                        << StatusName(Tisch(1).TischStatus) << " " << StatusName(Tisch(2).TischStatus) << " "
                        << StatusName(Tisch(3).TischStatus);
    ASSERT_EQ(trumpf[0].size(), static_cast<std::size_t>(Tisch(0).Runde));
    std::set<int> farben;
    for (const auto& [runde, t] : trumpf[0]) farben.insert(t);
    // Not one fixed suit for every round.
    EXPECT_GT(farben.size(), 1u);
    const auto& ablauf = Spieler[0].P->Form->Ablaufcode.AblaufcodeListe();
    for (int k = 1; k < 4; ++k) {
        EXPECT_EQ(trumpf[k], trumpf[0]) << k;
        for (int sitz = 1; sitz <= 4; ++sitz)
            EXPECT_EQ(Tisch(k).MatchStand[Link(k).SitzPosition[sitz]],
                      Tisch(0).MatchStand[Link(0).SitzPosition[sitz]])
                << k << " seat " << sitz;
    }
    if (fall.Regel >= 2)
        for (int r = 1; r <= Tisch(0).Runde; ++r) {
            const std::string zeile =
                "DiffTrumpf_Runde_" + std::to_string(r) + "=" + std::to_string(trumpf[0][r]);
            EXPECT_NE(std::find(ablauf.begin(), ablauf.end(), zeile), ablauf.end()) << zeile;
        }
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Netz(k).NetzSpiel().Abgewiesen, 0) << k;
        EXPECT_EQ(Netz(k).TischNetz().Runden().Abgewiesen, 0) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Modi, GanzprogrammNetzDiffTrumpf,
                         ::testing::Values(TTrumpfFall{"DiffKarte", 1}, TTrumpfFall{"DiffAusspiel", 2},
                                           TTrumpfFall{"DiffGeber", 3}),
                         [](const ::testing::TestParamInfo<TTrumpfFall>& info) {
                             return std::string(info.param.Schluessel);
                         });

}  // namespace
