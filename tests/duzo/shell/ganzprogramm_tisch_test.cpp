// The table as a player meets it, in the whole program: a Schieber match started from the start
// panel and played by autoplay to its end. The first trick after the Weis waits to be taken in, the
// end shows its result in a box of its own, the click after it asks for a game under "Wählen Sie!",
// and the offline match leaves no complaint about a game code in the error log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/duzo/shell/ganzprogramm_testhilfe.h"

namespace {

class GanzesProgrammTisch : public TGanzesProgrammBasis {};

TEST_F(GanzesProgrammTisch, SchieberMatchBisZumSchlussresultat) {
    auto* panel = P->StartPanel->Fenster;
    ASSERT_FALSE(panel->isHidden());
    P->TischFenster->MenuBefehl("Autoplay1");
    panel->SpielZeigen("AlveraSchieber1");
    panel->NamenBox()->setEditText(kName);
    panel->StartKnopf()->click();
    TTisch& tisch = P->Form->Tisch;
    ASSERT_EQ(tisch.Modus, AlveraSchieber);

    // The first trick of a round with Weis lies complete on the table until it is taken in.
    bool ersterStichWartet = false;
    int schritte = 0;
    for (; schritte < kSchrittGrenze && !MatchZuEnde(); ++schritte) {
        Schritt();
        if (tisch.TischStatus == StatusNimmVomTisch_NachWeisen && tisch.Spiel.KartenGespielt == 4) {
            int liegen = 0;
            for (int s = 1; s <= 4; ++s) liegen += tisch.TischKarten[s].Gespielt;
            ersterStichWartet = ersterStichWartet || liegen == 4;
        }
    }
    ASSERT_TRUE(MatchZuEnde()) << StatusName(tisch.TischStatus) << " after " << schritte << " steps";
    EXPECT_TRUE(ersterStichWartet);

    const auto box = std::find_if(Boxen->shown.begin(), Boxen->shown.end(),
                                  [](const auto& b) { return b.title == "Schlussresultat Schieber"; });
    ASSERT_NE(box, Boxen->shown.end());
    EXPECT_EQ(box->text, tisch.StatusBox);
    EXPECT_NE(box->text.find("gewinnen das Spiel"), std::string::npos) << box->text;

    // A click on the table after the match: the program asks for a game.
    P->TischFenster->MenuBefehl("Autoplay1");
    const auto vorher = Boxen->shown.size();
    P->TischFenster->Maus.FormMouseDown(table::TMausTaste::Links, 40, 450);
    ASSERT_GT(Boxen->shown.size(), vorher);
    EXPECT_EQ(Boxen->shown.back().title, "Wählen Sie!");
    EXPECT_EQ(Boxen->shown.back().text, "Wählen Sie ein Spiel aus dem Menü Duzo!");

    // The offline match has no game code: nothing about one in the error log.
    std::ifstream log(std::filesystem::path(Daten) / "errors_kva.txt", std::ios::binary);
    const std::string inhalt{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
    EXPECT_EQ(inhalt.find("turnierspieldateienloeschen"), std::string::npos) << inhalt;
}

}  // namespace
