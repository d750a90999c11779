// Four game programs built as main() builds them, each with its own data folder, linked as one
// table on 127.0.0.1, every seat on autoplay: the organiser chooses a Schieber from its menu, the
// clients start the same game, all press Start, and each program plays its own seat while the
// other seats' decisions arrive over the link, to the match's end with the same result on all four.

#include <gtest/gtest.h>

#include "tests/duzo/shell/ganzprogramm_netzspiel_testhilfe.h"

using namespace duzo::shell;
using duzo::shell::testhilfe::GanzprogrammNetzSpiel;

namespace {

TEST_F(GanzprogrammNetzSpiel, FourProgramsPlayASchieberToTheMatchEndWithTheSameResult) {
    Verbinden();
    for (int k = 0; k < 4; ++k) Spieler[k].P->TischFenster->MenuBefehl("Autoplay1");
    // A client may not choose the game.
    Spieler[2].P->TischFenster->MenuBefehl("ohneWeisen1");
    EXPECT_NE(Tisch(2).Modus, AlveraSchieber);
    // The organiser chooses; the clients start the same game and confirm.
    Spieler[0].P->TischFenster->MenuBefehl("ohneWeisen1");
    ASSERT_TRUE(Bis([&] {
        for (int k = 0; k < 4; ++k)
            if (!Netz(k).NetzSpiel().AlleGestartet) return false;
        return true;
    }));
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Tisch(k).Modus, AlveraSchieber) << k;
        EXPECT_EQ(Tisch(k).NetzSpielNummer, Tisch(0).NetzSpielNummer) << k;
    }
    EXPECT_EQ(Tisch(0).StatusBox, "Alle sind bereit.");
    for (int k = 0; k < 4; ++k) Spieler[k].P->Fenster->StartKnopfDruecken();

    bool fertig = false;
    for (long i = 0; i < 20'000'000 && !fertig; ++i) {
        Schritt();
        fertig = MatchZuEnde(0) && MatchZuEnde(1) && MatchZuEnde(2) && MatchZuEnde(3);
    }
    ASSERT_TRUE(fertig) << "rounds " << Tisch(0).Runde << " " << Tisch(1).Runde << " " << Tisch(2).Runde
                        << " " << Tisch(3).Runde;
    // The same totals on every program, each seen from its own seat: team of position 1 first.
    for (int k = 1; k < 4; ++k) {
        const bool gleichesTeam = Link(k).SitzPosition[1] % 2 == 1;
        EXPECT_EQ(Tisch(k).MatchStand[1], Tisch(0).MatchStand[gleichesTeam ? 1 : 2]) << k;
        EXPECT_EQ(Tisch(k).MatchStand[2], Tisch(0).MatchStand[gleichesTeam ? 2 : 1]) << k;
        EXPECT_EQ(Tisch(k).Runde, Tisch(0).Runde) << k;
    }
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Netz(k).NetzSpiel().Abgewiesen, 0) << k;
}

}  // namespace
