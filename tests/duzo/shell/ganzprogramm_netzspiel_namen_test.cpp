// Four game programs built as main() builds them, linked as one table on 127.0.0.1: a name a seat
// enters at its start panel reaches every other program under that seat.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

#include "duzo/network/netzspiel.h"
#include "duzo/shell/startpanelsteuerung.h"
#include "tests/duzo/shell/ganzprogramm_netzspiel_testhilfe.h"

using namespace duzo::shell;
using duzo::shell::testhilfe::GanzprogrammNetzSpiel;

namespace {

using GanzprogrammNetzSpielNamen = GanzprogrammNetzSpiel;

TEST_F(GanzprogrammNetzSpielNamen, ANameEnteredAtAClientsStartPanelReachesEverySeat) {
    Verbinden();
    const int sitz = Link(2).EigenerSitz;
    Spieler[0].P->TischFenster->MenuBefehl("ohneWeisen1");
    ASSERT_TRUE(Bis([&] {
        for (int k = 0; k < 4; ++k)
            if (!Netz(k).NetzSpiel().AlleGestartet) return false;
        return true;
    }));
    // The third program's player types another name into the panel and presses its Start.
    Spieler[2].P->StartPanel->Fenster->NamenBox()->setEditText("Clara");
    Spieler[2].P->StartPanel->Fenster->StartKnopf()->click();
    for (int k : {0, 1, 3}) Spieler[k].P->Fenster->StartKnopfDruecken();
    ASSERT_TRUE(Bis([&] {
        for (int k = 0; k < 4; ++k)
            if (Link(k).SitzNamen[sitz] != "Clara") return false;
        return true;
    })) << Link(0).SitzNamen[sitz]
        << " " << Link(1).SitzNamen[sitz] << " " << Link(3).SitzNamen[sitz];
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Link(k).AbgewieseneMeldungen, 0) << k;
}

}  // namespace
