// The whole program's file services as a user meets them: the error reports from the Hilfe menu
// on a system without a mail program, the move of a data folder kept beside the program into the
// application-data folder, and the beta testers' notice before an offline Coiffeurjass or Sidi
// Barrani game.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/duzo/shell/ganzprogramm_testhilfe.h"

namespace fs = std::filesystem;

namespace {

class GanzprogrammHaushalt2 : public TGanzesProgrammBasis {
  protected:
    // The Hilfe menu as it opens.
    QAction* Hilfeeintrag(const char* name) {
        auto* hilfe = P->TischFenster->menuBar()->findChild<QMenu*>("About1");
        if (!hilfe) return nullptr;
        emit hilfe->aboutToShow();
        return P->TischFenster->findChild<QAction*>(name);
    }
    bool BoxGezeigt(const std::string& teil) const {
        for (const auto& b : Boxen->shown)
            if (b.text.find(teil) != std::string::npos) return true;
        return false;
    }
};

// No mail program on this system: the report is kept in a file of the data folder, the user is
// told where, and the error logs stay until a mail program has them.
TEST_F(GanzprogrammHaushalt2, ErrorReportWithoutMailProgramIsKeptInAFileAndTheLogsStay) {
    const std::string pfad = std::getenv("PATH") ? std::getenv("PATH") : "";
    fs::create_directories(Ordner.Name() + "leer");
    setenv("PATH", (Ordner.Name() + "leer").c_str(), 1);
    QAction* senden = Hilfeeintrag("FehlermeldungenanTavolinasenden1");
    ASSERT_NE(senden, nullptr);
    EXPECT_FALSE(senden->isVisible()) << "no error log yet";
    P->Form->FehlerLog.FehlerLoggenText("Probe", "Testfehler");
    ASSERT_TRUE(Da("errors_kva.txt"));
    ASSERT_TRUE(Hilfeeintrag("FehlermeldungenanTavolinasenden1")->isVisible());

    Boxen->answers = {true, true, true};
    senden->trigger();
    setenv("PATH", pfad.c_str(), 1);
    EXPECT_TRUE(BoxGezeigt("senden?"));
    ASSERT_TRUE(Da("mailausgang.txt"));
    const std::string mail = DateiLesen(Daten + "mailausgang.txt");
    EXPECT_NE(mail.find("Betreff: Tavolina!! Fehlermeldung"), std::string::npos) << mail;
    EXPECT_NE(mail.find("Anhang: " + Daten + "errors_kva.txt"), std::string::npos) << mail;
    EXPECT_TRUE(BoxGezeigt(Daten + "mailausgang.txt"));
    EXPECT_TRUE(Da("errors_kva.txt"));
    EXPECT_FALSE(Da("errors_old.txt"));
}

TEST_F(GanzprogrammHaushalt2, InstalledProgramOffersNoMoveOfItsDataFolder) {
    QAction* verschieben = Hilfeeintrag("JassdateieninAnwendungsordnerverschieben1");
    ASSERT_NE(verschieben, nullptr);
    EXPECT_FALSE(verschieben->isVisible());
}

// A newer beta build named by the online client: the offline Coiffeurjass and the Sidi Barrani
// ask for the update first, and a No keeps the game from starting.
TEST_F(GanzprogrammHaushalt2, NewerBetaBuildStopsTheOfflineBetaGamesUntilUpdated) {
    TTisch& tisch = P->Form->Tisch;
    const int modus = tisch.Modus;
    P->Form->BetaMaxBuild = std::atoi(P->Form->BuildNummer.c_str()) + 1;
    for (const char* menu : {"Coiffeurjass1", "SidiBarranimitMisere1"}) {
        Boxen->shown.clear();
        Boxen->answers = {false};
        P->TischFenster->MenuBefehl(menu);
        EXPECT_TRUE(BoxGezeigt("Betatestprogramm")) << menu;
        EXPECT_EQ(tisch.Modus, modus) << menu;
    }
    // Without a newer build the game starts at once.
    P->Form->BetaMaxBuild = 0;
    Boxen->shown.clear();
    P->TischFenster->MenuBefehl("Coiffeurjass1");
    EXPECT_FALSE(BoxGezeigt("Betatestprogramm"));
    EXPECT_EQ(tisch.Modus, AlveraSchieber);
    EXPECT_EQ(tisch.Regeln.CoiffeurArt, Coiff2);
}

// The program folder holds the data (its kvOnline/werte.txt) when the program starts.
class GanzprogrammPortabel : public GanzprogrammHaushalt2 {
  protected:
    GanzprogrammPortabel() {
        fs::create_directories(Ordner.Name() + "programm/kvOnline");
        std::ofstream(Ordner.Name() + "programm/kvOnline/werte.txt") << "[Registry]\r\n";
    }
};

TEST_F(GanzprogrammPortabel, DataFolderBesideTheProgramMovesIntoTheApplicationDataFolder) {
    ASSERT_EQ(Daten, Ordner.Name() + "programm/");
    QAction* verschieben = Hilfeeintrag("JassdateieninAnwendungsordnerverschieben1");
    ASSERT_NE(verschieben, nullptr);
    ASSERT_TRUE(verschieben->isVisible());
    Boxen->shown.clear();
    Boxen->answers = {true};
    verschieben->trigger();
    ASSERT_FALSE(Boxen->shown.empty());
    EXPECT_NE(Boxen->shown.front().text.find("Sollen die Dateien verschoben werden?"), std::string::npos);
    EXPECT_EQ(Boxen->shown.back().text, "Der Duzo-Datenordner wurde erfolgreich verschoben.");
    const std::string neu = Ordner.Name() + "data/Zavudorude/";
    EXPECT_TRUE(fs::exists(neu + "pw.res"));
    EXPECT_TRUE(fs::exists(neu + "kvOnline/werte.txt"));
    EXPECT_FALSE(fs::exists(Ordner.Name() + "programm/kvOnline/werte.txt"));
    // The next start finds its data in the application-data folder.
    EXPECT_EQ(common::AnwendungsDatenVerzeichnis(), neu);
    EXPECT_FALSE(Hilfeeintrag("JassdateieninAnwendungsordnerverschieben1")->isVisible());
}

}  // namespace
