// The Coiffeur forms started from the start panel (the Duzo menu's games) as the human plays them: his trump
// window when he is asked, the choice taking the table on, the score window from the menu, the final table.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <string>
#include <vector>

#include "duzo/table/coiffeurfenster.h"
#include "tests/duzo/shell/ganzprogramm_testhilfe.h"

namespace {

class GanzesProgrammCoiffeur : public TGanzesProgrammBasis {
  protected:
    // The windows the human saw, and what his trump window showed when it opened.
    std::vector<std::string> Fenster;
    std::string Zeitanzeige;
    byte Gewaehlt = leer;
    int GewaehlteZeile = 0;

    void SetUp() override {
        TGanzesProgrammBasis::SetUp();
        // He chooses the first free mode of his trump window and presses OK; a 3x3 third and the
        // Riesenslalom take their first button.
        auto dialoge = std::make_shared<platform::ScriptedDialogs>();
        dialoge->answer = [this](QDialog& d) {
            const std::string name = d.objectName().toStdString();
            Fenster.push_back(name);
            if (auto* f = dynamic_cast<table::TCoiffeurFenster*>(&d)) {
                if (auto* zeit = f->findChild<QLabel*>("zeitlabel"); zeit && !zeit->isHidden())
                    Zeitanzeige = zeit->text().toStdString();
                for (QPushButton* b : f->findChildren<QPushButton*>())
                    if (b->isCheckable() && b->isEnabled() && !b->objectName().contains("Joker") &&
                        b->objectName() != "SpeedButton7" && b->objectName() != "SpeedButton8") {
                        b->click();
                        break;
                    }
                f->findChild<QPushButton*>("Button1")->click();
                Gewaehlt = f->Wahl;
                GewaehlteZeile = f->Zeile;
                return;
            }
            for (QPushButton* b : d.findChildren<QPushButton*>())
                if (b->isEnabled()) {
                    b->click();
                    return;
                }
            d.accept();
        };
        platform::setDialogHandler(dialoge);
    }

    // Plays as the human until his trump window was answered and the round is under way, or
    // `runden` rounds passed: his cards the first legal one, tricks taken in, the next round.
    void BisZurEigenenWahl(int runden) {
        TTisch& tisch = P->Form->Tisch;
        for (int i = 0; i < kSchrittGrenze && Gewaehlt == leer && tisch.Runde <= runden && !MatchZuEnde();
             ++i) {
            const TSpielSituation& s = tisch.Spiel;
            if (tisch.TischStatus == Im_Spiel && s.AmZug == 1 && !P->Form->Timer1.Enabled()) {
                for (int slot = 1; slot <= 9; ++slot)
                    if (!s.Hand[1][slot].Gespielt && IstKarteErlaubt(s, tisch.RegelnAktuell(), slot)) {
                        tisch.MenschKarteWaehlen(slot);
                        break;
                    }
            } else if (tisch.TischStatus == statusNimmvomtisch ||
                       tisch.TischStatus == StatusNimmVomTisch_NachWeisen) {
                tisch.StichReinKlick();
            } else if (tisch.TischStatus == WarteAufGeben && tisch.WeiterAngefordert) {
                tisch.NaechstesSpielAnstossen();
            }
            // As the window does after his click: the main timer follows the table's switch.
            P->Form->TimerAbgleichen();
            Schritt();
        }
        for (int i = 0; i < kSchrittGrenze && tisch.TischStatus != Im_Spiel; ++i) Schritt();
    }

    // The named player starts the form from the start panel, as a user does.
    void Starten(const char* menu) { AmStartPanelStarten(menu); }

    void ZuEndeMitAutoplay() {
        P->TischFenster->MenuBefehl("Autoplay1");
        for (int i = 0; i < kSchrittGrenze && !MatchZuEnde(); ++i) Schritt();
    }
};

TEST_F(GanzesProgrammCoiffeur, CoiffeurjassFromTheMenuAsksTheHumanInHisTrumpWindow) {
    // A time limit outside 10..60 seconds is not taken: the window counts the default 20.
    P->Form->OptionenIni->WriteBool("Allgemein", "CoiffZeitLimite", true);
    P->Form->OptionenIni->WriteString("Allgemein", "CoiffZeitLimiteZeit", "61");
    Starten("Coiffeurjass1");
    TTisch& tisch = P->Form->Tisch;
    ASSERT_EQ(tisch.Modus, AlveraSchieber);
    ASSERT_EQ(tisch.Regeln.CoiffeurArt, Coiff2);
    // The rows come from the settings' default: Misère fills row 6, 3x3 row 9.
    EXPECT_EQ(tisch.Regeln.Bewertung(TMisere), 6);
    EXPECT_EQ(tisch.Regeln.Bewertung(DreiMalDrei), 9);
    EXPECT_EQ(P->Form->OptionenIni->ReadString("Coiff", "Ver", ""), "0.9C");

    BisZurEigenenWahl(4);
    ASSERT_NE(Gewaehlt, leer) << "his trump window never came";
    EXPECT_EQ(std::count(Fenster.begin(), Fenster.end(), "Coiffeurjasstrumpfen"), 1);
    EXPECT_EQ(Zeitanzeige, "20");
    ASSERT_EQ(tisch.TischStatus, Im_Spiel) << StatusName(tisch.TischStatus);
    EXPECT_EQ(tisch.Spiel.TrumpfMacher, 1);
    EXPECT_EQ(tisch.Regeln.CoiffeurRundenTrumpf[tisch.Runde % 10], Gewaehlt);
    EXPECT_EQ(tisch.Schieber().CoiffeurReihe, GewaehlteZeile);
    EXPECT_NE(tisch.StatusBox.find(tisch.Name(1)), std::string::npos) << tisch.StatusBox;

    ZuEndeMitAutoplay();
    ASSERT_TRUE(MatchZuEnde()) << StatusName(tisch.TischStatus) << " round " << tisch.Runde;
    // The rows he chose are his team's; the final table stays open, coiff.txt holds it.
    EXPECT_GE(tisch.Schieber().CoiffeurjassPunkte[1][GewaehlteZeile], 0);
    auto* schluss = P->TischFenster->findChild<table::TCoiffeurFenster*>("Coiffeurjasstrumpfen");
    ASSERT_NE(schluss, nullptr);
    EXPECT_TRUE(schluss->Logik.Stand().Schluss);
    EXPECT_NE(DateiLesen(Daten + "coiff.txt").find("[Coiffeurturnier2]"), std::string::npos);
    // The score window from the menu.
    P->TischFenster->MenuBefehl("CoiffeurjassSpielstand1");
    auto* stand = P->TischFenster->findChild<table::TCoiffeurFenster*>("zwirescoiff");
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->windowTitle().toStdString(), "Zwischenresultat Coiffeurjass");
}

TEST_F(GanzesProgrammCoiffeur, CoiffeurSchieberAsksTheHumanInItsTrumpWindow) {
    Starten("CoiffeurSchieber1");
    TTisch& tisch = P->Form->Tisch;
    ASSERT_EQ(tisch.Regeln.CoiffeurArt, Coiff1);
    // [Coiffeur] Vielfach's default: Herz fills row 4.
    EXPECT_EQ(tisch.Regeln.Bewertung(Herz), 4);
    BisZurEigenenWahl(4);
    ASSERT_NE(Gewaehlt, leer) << "his trump window never came";
    EXPECT_EQ(std::count(Fenster.begin(), Fenster.end(), "coiffeur_trumpf"), 1);
    ASSERT_EQ(tisch.TischStatus, Im_Spiel) << StatusName(tisch.TischStatus);
    EXPECT_EQ(tisch.Spiel.TrumpfMacher, 1);
    EXPECT_EQ(tisch.Schieber().CoiffeurReihe, GewaehlteZeile);
    // The score window from the menu shows the Coiffeur-Schieber's eight rows.
    P->TischFenster->MenuBefehl("Spielstand1");
    auto* stand = P->TischFenster->findChild<table::TCoiffeurFenster*>("zwirescoiff");
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->Logik.Stand().Zeilen, 8);
}

}  // namespace
