// Four game programs built as main() builds them, linked as one table on 127.0.0.1: a name a seat
// enters at its start panel reaches every other program under that seat.

#include <gtest/gtest.h>

#include "duzo/network/netzspiel.h"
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
    Spieler[2].P->Fenster->NamensFeldSetzen("Clara");
    for (int k = 0; k < 4; ++k) Spieler[k].P->Fenster->StartKnopfDruecken();
    ASSERT_TRUE(Bis([&] {
        for (int k = 0; k < 4; ++k)
            if (Link(k).SitzNamen[sitz] != "Clara") return false;
        return true;
    })) << Link(0).SitzNamen[sitz]
        << " " << Link(1).SitzNamen[sitz] << " " << Link(3).SitzNamen[sitz];
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Link(k).AbgewieseneMeldungen, 0) << k;
}

}  // namespace
