#include <gtest/gtest.h>

#include <string>

#include "duzo/table/tipptext.h"
#include "tests/duzo/engine/tischtest_hilfe.h"

namespace {

using namespace duzo;

// A player whose card hint is known; counts how often it was asked.
struct TippSpieler : TComputerSpieler {
    int gefragt = 0;
    std::string KartenTipp(TTisch&) override {
        ++gefragt;
        return "Tipp :\nSpielen Sie Herz As.\n";
    }
};

TEST(TippText, OnlyInTrainingAndByWhatTheTableWaitsFor) {
    struct Fall {
        const char* name;
        status zustand;
        int amZug;
        bool training;
        std::string text;
        int gefragt;
    };
    const Fall faelle[] = {
        {"not a training game", Im_Spiel, 1, false, TippNurTraining, 0},
        {"seat 1 to play", Im_Spiel, 1, true, "Tipp :\nSpielen Sie Herz As.\n", 1},
        {"another seat to play", Im_Spiel, 3, true, KeinTipp, 0},
        {"game over", Spiel_beendet, 1, true,
         "Der Tip des Tages : \nWählen Sie ein Spiel unter dem Menüpunkt \"Duzo !\".", 0},
        {"next deal", WarteAufGeben, 1, true,
         "Weiterspielen?\nDann drücken Sie doch bitte auf die linke Maustaste.", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        tischtest::TTestUmgebung umg;
        TTisch tisch{umg};
        TippSpieler spieler;
        tisch.ComputerSpielerSetzen(spieler);
        tisch.KartenGegeben = 1;
        tisch.Spiel.AmZug = f.amZug;
        tisch.set_state(0, f.zustand, true);
        EXPECT_EQ(table::TippText(tisch, f.training), f.text);
        EXPECT_EQ(spieler.gefragt, f.gefragt);
    }
    // A player without a card hint: nothing to say.
    tischtest::TTestUmgebung umg;
    TTisch tisch{umg};
    tisch.KartenGegeben = 1;
    tisch.Spiel.AmZug = 1;
    tisch.set_state(0, Im_Spiel, true);
    EXPECT_EQ(table::TippText(tisch, true), KeinTipp);
}

}  // namespace
