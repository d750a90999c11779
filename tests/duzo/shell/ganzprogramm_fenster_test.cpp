// Windows of the help and game menus opened as a user opens them in the whole program: the rules
// window with the program's own rule documents beside it, the rankings, and the offline
// tournament's start that keeps the typed password while the running game is not ended.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

#include <filesystem>
#include <string>
#include <vector>

#include "common/anwendungsdatendir.h"
#include "duzo/table/hilfefenster.h"
#include "duzo/table/ranglistenfenster.h"
#include "tests/duzo/shell/ganzprogramm_testhilfe.h"

namespace {

using namespace duzo;
namespace fs = std::filesystem;

// Replaces the base's dialog handling with its own: every dialog is noted in Dialoge, read or
// operated according to its type, and accepted. Answers filed in Antworten have no effect in these
// tests.
class GanzesProgrammFenster : public TGanzesProgrammBasis {
  protected:
    std::vector<std::string> Geoeffnet;
    std::string RegelText;
    // A list cannot have -1 entries, so this value means the rankings window was never seen.
    int Zeilen = -1;
    std::string Titel;

    void SetUp() override {
        // Has to run first: P is used in the very next statement, and the handler set at the end
        // must be the one that stays.
        TGanzesProgrammBasis::SetUp();
        // Documents are noted instead of being handed to a viewer, so the test can check which
        // paths would have been opened.
        P->TischFenster->DokumentOeffnen = [this](const std::string& pfad) {
            Geoeffnet.push_back(pfad);
            return true;
        };
        auto dialoge = std::make_shared<platform::ScriptedDialogs>();
        dialoge->answer = [this](QDialog& d) {
            Dialoge.push_back(d.objectName().toStdString());
            if (auto* r = dynamic_cast<table::TSpielregelnForm*>(&d)) {
                RegelText = r->Text()->toPlainText().toStdString();
                // The outer loop goes over the names, so the documents arrive in this order
                // whatever order the buttons have in the window. The test relies on it when it
                // indexes Geoeffnet.
                for (const char* knopf : {"Allgemeine Infos", "Sidi", "Coiffeur"})
                    for (QPushButton* b : r->findChildren<QPushButton*>())
                        if (b->text() == knopf) b->click();
            }
            if (auto* r = dynamic_cast<table::TRanglistenForm*>(&d)) {
                Zeilen = r->Liste()->count();
                Titel = r->windowTitle().toStdString();
            }
            d.accept();
        };
        platform::setDialogHandler(dialoge);
    }
};

TEST_F(GanzesProgrammFenster, RulesWindowShowsTheGuggitalerRulesAndOpensTheOthers) {
    // The documents the build put beside the program, where the running program finds them.
    const fs::path programm = common::ProgrammOrdner();
    fs::create_directories(programm);
    // Overwriting lets the test run again in a folder that already holds the copies.
    for (const char* datei : {"guggitaler.rtf", "jassrules.html", "sidi.pdf", "coiffeur.pdf"})
        fs::copy_file(fs::path(DUZO_REGELN_ORDNER) / datei, programm / datei,
                      fs::copy_options::overwrite_existing);
    P->TischFenster->MenuBefehl("SpielregelnderneuenSpiele1");
    ASSERT_EQ(Dialoge, std::vector<std::string>{"SpielregelnForm"});
    for (const auto& b : Boxen->shown) EXPECT_EQ(b.text.find("nicht gefunden"), std::string::npos) << b.text;
    EXPECT_NE(RegelText.find("Pro Herz Karte 10 Strafpunkte."), std::string::npos) << RegelText;
    EXPECT_NE(RegelText.find("Kreuz König gibt 40 Strafpunkte."), std::string::npos) << RegelText;
    // No RTF control word may be left in the text: the document is shown converted, not as raw
    // source.
    EXPECT_EQ(RegelText.find("\\par"), std::string::npos);
    // Stops the test on a wrong count, since the lines below index the first three entries.
    ASSERT_EQ(Geoeffnet.size(), 3u);
    EXPECT_EQ(fs::path(Geoeffnet[0]).filename(), "jassrules.html");
    EXPECT_EQ(fs::path(Geoeffnet[1]).filename(), "sidi.pdf");
    EXPECT_EQ(fs::path(Geoeffnet[2]).filename(), "coiffeur.pdf");
    for (const std::string& pfad : Geoeffnet) {
        // The path must lead to the copy beside the program and not back to the folder it was
        // copied from.
        EXPECT_TRUE(pfad.starts_with(common::ProgrammOrdner())) << pfad;
        EXPECT_GT(fs::file_size(pfad), 1000u) << pfad;
    }
    // A PDF begins with this signature, so an arbitrary file under the right name would be
    // noticed.
    EXPECT_EQ(DateiLesen(Geoeffnet[1]).substr(0, 5), "%PDF-");
    EXPECT_NE(DateiLesen(Geoeffnet[0]).find("Kartenwerte"), std::string::npos);
}

TEST_F(GanzesProgrammFenster, RankingsOpenOnTheOverallListWithoutGames) {
    P->TischFenster->MenuBefehl("Ranglisten1");
    ASSERT_EQ(Dialoge, std::vector<std::string>{"rangliste_form"});
    EXPECT_EQ(Titel, "Gesamtrangliste");
    // Even without a single game the list has one line.
    EXPECT_EQ(Zeilen, 1);
}

TEST_F(GanzesProgrammFenster, TournamentStartKeepsThePasswordWhenTheGameGoesOn) {
    MitAutoplayStarten("Differenzler1");
    TTisch& tisch = P->Form->Tisch;
    for (int i = 0; i < kSchrittGrenze && !tisch.KartenGegeben; ++i) Schritt();
    ASSERT_TRUE(tisch.KartenGegeben);
    QLineEdit* passwort = P->StartPanel->Fenster->PasswortBox();
    passwort->setText("Geheim7");
    // The first call answers the question about ending the game with no: the password, the mode
    // and Spielmodus must all stay as they were.
    Boxen->answers = {false};
    P->TischFenster->MenuBefehl("TavolinaTurnier1");
    EXPECT_EQ(passwort->text().toStdString(), "Geheim7");
    EXPECT_EQ(tisch.Spielmodus, 1);
    EXPECT_EQ(tisch.Modus, Differenzler);
    // Ended: the tournament names its players, the password is gone.
    Boxen->answers = {true};
    // The same entry again, now with yes. Only the answer differs, so the emptied field comes from
    // ending the game.
    P->TischFenster->MenuBefehl("TavolinaTurnier1");
    EXPECT_TRUE(passwort->text().isEmpty());
}

}  // namespace
