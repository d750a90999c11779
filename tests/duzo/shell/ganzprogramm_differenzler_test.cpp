// The Differenzler player in the whole program: a named player starts the Differenzler and the
// open Differenzler from the start panel with the computer playing seat 1; every seat announces
// and plays through the variant player to the match end, the rounds' scores land in the
// statistics file of the kind, and the tactics learn from the match.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>

#include "duzo/engine/satzdatei.h"
#include "duzo/engine/spielarten/arten.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/table/selbsttestfenster.h"
#include "duzo/table/tischfenster.h"
#include "tests/duzo/shell/ganzprogramm_testhilfe.h"

namespace {

namespace fs = std::filesystem;

struct TDiffFall {
    const char* Menu;
    const char* Datei;  // the statistics file of the kind (no bonus rule offered by default)
};

class GanzesProgrammDifferenzler : public TGanzesProgrammBasis,
                                   public ::testing::WithParamInterface<TDiffFall> {};

TEST_P(GanzesProgrammDifferenzler, SitzeSagenAnSpielenUndSchreibenDieStatistik) {
    const TDiffFall& fall = GetParam();
    P->TischFenster->MenuBefehl("Autoplay1");
    AmStartPanelStarten(fall.Menu);
    TTisch& tisch = P->Form->Tisch;
    ASSERT_EQ(tisch.Modus, Differenzler);
    bool angesagt = false;
    int schritte = 0;
    for (; schritte < kSchrittGrenze && !MatchZuEnde(); ++schritte) {
        Schritt();
        // Once the first card is out, the computer seats' announcements stand.
        if (!angesagt && tisch.Runde == 1 && tisch.Spiel.KartenGespielt > 0) {
            angesagt = true;
            for (int s = 2; s <= 4; ++s) {
                EXPECT_GE(tisch.Diff().Ansage[s], 0) << "seat " << s;
                EXPECT_LE(tisch.Diff().Ansage[s], 157) << "seat " << s;
            }
        }
    }
    ASSERT_TRUE(MatchZuEnde()) << StatusName(tisch.TischStatus) << " round " << tisch.Runde;
    EXPECT_TRUE(angesagt);
    // Announcements and cards of every round: far more decisions than rounds.
    EXPECT_GT(P->Form->VariantenSpieler().Entscheidungen, 8 * 20);
    // One record of four round scores per round, none beyond the ring.
    const fs::path datei = fs::path(Daten) / "Stats" / fall.Datei;
    const auto inhalt = duzo::DateiLesen(datei);
    ASSERT_TRUE(inhalt.has_value()) << datei;
    EXPECT_EQ(inhalt->size(), 16u * static_cast<std::size_t>(tisch.Wertung.DiffRunden));
    for (std::size_t i = 0; i + 16 <= inhalt->size(); i += 16)
        for (std::size_t s = 0; s < 4; ++s) {
            const std::int32_t wert = duzo::Int32Lesen(inhalt->data() + i + 4 * s);
            EXPECT_TRUE(wert == -10 || (wert >= 0 && wert <= 157))
                << "record " << i / 16 << " seat " << s + 1;
        }
    // The seats ranked third and last took a tactic (tied seats share a rank, so a tie for
    // second leaves one), the winner's tactic counted a win.
    int siege = 0;
    for (int s = 1; s <= 4; ++s)
        if (tisch.Wertung.Raenge[s] >= 3) {
            EXPECT_GE(tisch.EinstellungInt("Taktik", "Diff" + std::to_string(s), -1), 0) << "seat " << s;
        }
    EXPECT_GE(*std::max_element(tisch.Wertung.Raenge.begin(), tisch.Wertung.Raenge.end()), 3);
    for (int t = 0; t <= 2; ++t) siege += tisch.EinstellungInt("Taktik", "SiegDiff" + std::to_string(t), 0);
    EXPECT_GE(siege, 1);
}

INSTANTIATE_TEST_SUITE_P(Arten, GanzesProgrammDifferenzler,
                         ::testing::Values(TDiffFall{"Differenzler1", "Diff00.dat"},
                                           TDiffFall{"OffenerDifferenzler1", "Diff10.dat"}),
                         [](const ::testing::TestParamInfo<TDiffFall>& info) {
                             return std::string(info.param.Menu);
                         });

class GanzesProgrammSelbsttest : public TGanzesProgrammBasis {};

// The hidden menu's "Selbsttest": one game of four rounds on the worker, a second Start meanwhile
// is refused, and the memo tells the seats' means afterwards.
TEST_F(GanzesProgrammSelbsttest, EinSpielLaeuftUndDasMemoZeigtDieAuswertung) {
    P->TischFenster->MenuBefehl("Selbsttest1");
    duzo::table::TSelbstTest* fenster = P->TischFenster->SelbstTestFenster.get();
    ASSERT_NE(fenster, nullptr);
    EXPECT_TRUE(fenster->isVisible());
    fenster->Edit1->setText("1");
    fenster->Button1->click();
    EXPECT_TRUE(fenster->Laeuft());
    fenster->Button1->click();
    ASSERT_FALSE(Boxen->shown.empty());
    EXPECT_EQ(Boxen->shown.back().text, "Berechnungen laufen bereits.");
    while (fenster->Laeuft()) {
        std::this_thread::yield();
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    const std::string memo = fenster->Memo1->toPlainText().toStdString();
    EXPECT_EQ(memo.rfind("Auswertung nach 1 Spiele :", 0), 0u) << memo;
    EXPECT_NE(memo.find("Spieler 4 :"), std::string::npos) << memo;
    EXPECT_NE(memo.find("Absoluter Ansagefehler : "), std::string::npos) << memo;
    // The menu shows the same window again.
    P->TischFenster->MenuBefehl("Selbsttest1");
    EXPECT_EQ(P->TischFenster->SelbstTestFenster.get(), fenster);
}

}  // namespace
