// The Coiffeur forms started from the start panel (the Duzo menu's games) as the human plays them: his trump
// window when he is asked, the choice taking the table on, the score window from the menu, the final table.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "duzo/schieber/coiffeur.h"
#include "duzo/table/coiffeurfenster.h"
#include "duzo/table/coiffeurstand.h"
#include "tests/duzo/shell/ganzprogramm_testhilfe.h"

namespace {

class GanzesProgrammCoiffeur : public TGanzesProgrammBasis {
  protected:
    // The windows the human saw, and what his trump window showed when it opened.
    std::vector<std::string> Fenster;
    std::string Zeitanzeige;
    // The mode button he presses (its object name); empty: the first free one.
    std::string Knopf;
    byte Gewaehlt = leer;
    // The Coiffeur-Schieber's score window was up while he chose.
    bool StandBeiDerWahl = false;
    int GewaehlteZeile = 0;
    // He lets the time limit run out: what the window showed a few seconds in, and whether it
    // offered ">>".
    bool ZeitAblaufenLassen = false;
    std::string ZeitNachTick;
    bool OffenNachTick = false, SchiebenFrei = false;

    void SetUp() override {
        TGanzesProgrammBasis::SetUp();
        // He chooses the first free mode of his trump window and presses OK; a 3x3 third and the
        // Riesenslalom take their first button.
        auto dialoge = std::make_shared<platform::ScriptedDialogs>();
        dialoge->answer = [this](QDialog& d) {
            const std::string name = d.objectName().toStdString();
            Fenster.push_back(name);
            if (auto* f = dynamic_cast<table::TCoiffeurFenster*>(&d)) {
                if (auto* stand =
                        P->TischFenster->findChild<table::TCoiffeurStandFenster*>("c_zwischenstand"))
                    StandBeiDerWahl = stand->isVisible();
                auto* zeit = f->findChild<QLabel*>("zeitlabel");
                if (zeit && !zeit->isHidden()) Zeitanzeige = zeit->text().toStdString();
                if (ZeitAblaufenLassen) {
                    SchiebenFrei = f->findChild<QPushButton*>("Button2")->isEnabled();
                    Ms += 4000;
                    f->Uhr().Tick();
                    ZeitNachTick = zeit->text().toStdString();
                    OffenNachTick = f->Wahl == leer && f->Uhr().Enabled();
                    Ms += 7000;
                    f->Uhr().Tick();
                    Gewaehlt = f->Wahl;
                    GewaehlteZeile = f->Zeile;
                    return;
                }
                if (auto* b = f->findChild<QPushButton*>(QString::fromStdString(Knopf));
                    !Knopf.empty() && b && b->isEnabled())
                    b->click();
                else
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
        SpielenBis([&] { return Gewaehlt != leer || tisch.Runde > runden; });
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

// He lets the time run out in his trump window: the window counts down on the program's clock and
// at 0 pushes for him where he may, else plays an open row.
TEST_F(GanzesProgrammCoiffeur, TheTimeLimitRunsOutInHisCoiffeurjassTrumpWindow) {
    P->Form->OptionenIni->WriteBool("Allgemein", "CoiffZeitLimite", true);
    P->Form->OptionenIni->WriteString("Allgemein", "CoiffZeitLimiteZeit", "10");
    ZeitAblaufenLassen = true;
    Starten("Coiffeurjass1");
    TTisch& tisch = P->Form->Tisch;
    BisZurEigenenWahl(4);
    ASSERT_NE(Gewaehlt, leer) << "his trump window never came";
    EXPECT_EQ(Zeitanzeige, "10");
    EXPECT_TRUE(OffenNachTick);
    ASSERT_FALSE(ZeitNachTick.empty());
    EXPECT_GE(std::stoi(ZeitNachTick), 1);
    EXPECT_LE(std::stoi(ZeitNachTick), 6);
    ASSERT_EQ(tisch.TischStatus, Im_Spiel) << StatusName(tisch.TischStatus);
    if (SchiebenFrei) {
        EXPECT_EQ(Gewaehlt, geschoben);
    } else {
        // Pushed to him: an open row of his team is played.
        EXPECT_NE(Gewaehlt, geschoben);
        EXPECT_GE(GewaehlteZeile, 1);
        EXPECT_EQ(tisch.Spiel.TrumpfMacher, 1);
        EXPECT_EQ(tisch.Regeln.CoiffeurRundenTrumpf[tisch.Runde % 10], Gewaehlt);
        EXPECT_EQ(tisch.Schieber().CoiffeurReihe, GewaehlteZeile);
    }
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
    // His score window stood beside his trump window and went with it (its item unchecked).
    EXPECT_TRUE(StandBeiDerWahl);
    platform::ProcessMessages();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(P->TischFenster->findChild<table::TCoiffeurStandFenster*>("c_zwischenstand"), nullptr);

    // "&Spielstand" opens it, always on top, checked, with his row drawn.
    P->TischFenster->MenuBefehl("Spielstand1");
    auto* stand = P->TischFenster->findChild<table::TCoiffeurStandFenster*>("c_zwischenstand");
    ASSERT_NE(stand, nullptr);
    EXPECT_TRUE(stand->isVisible());
    EXPECT_EQ(stand->windowTitle().toStdString(), "Coiffeur");
    EXPECT_TRUE(stand->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(P->TischFenster->findChild<QAction*>("Spielstand1")->isChecked());
    EXPECT_EQ(stand->Stand().Werte[1][static_cast<std::size_t>(GewaehlteZeile)], "---");
    // After his round it is drawn anew with the row's value.
    SpielenBis([&] { return tisch.Schieber().CoiffeurTabelle[1][GewaehlteZeile] >= 0; });
    ASSERT_EQ(P->TischFenster->findChild<table::TCoiffeurStandFenster*>("c_zwischenstand"), stand);
    const std::int32_t wert = tisch.Schieber().CoiffeurTabelle[1][GewaehlteZeile];
    EXPECT_EQ(stand->Stand().Werte[1][static_cast<std::size_t>(GewaehlteZeile)],
              std::to_string(wert == 257 ? GewaehlteZeile * 157 + 100 : wert * GewaehlteZeile));
    EXPECT_EQ(stand->Stand().Total[1], CoiffeurTeamTotal(tisch.Schieber().CoiffeurTabelle, 1));
    // Unchecked it goes; it keeps its place beside the table window.
    stand->move(P->TischFenster->window()->x() + 37, P->TischFenster->window()->y() + 12);
    P->TischFenster->MenuBefehl("Spielstand1");
    platform::ProcessMessages();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(P->TischFenster->findChild<table::TCoiffeurStandFenster*>("c_zwischenstand"), nullptr);
    EXPECT_FALSE(P->TischFenster->findChild<QAction*>("Spielstand1")->isChecked());
    EXPECT_EQ(P->Form->OptionenIni->ReadString("Fensterpositionen", "c_zwischenstand_dx", ""), "37");
    EXPECT_EQ(P->Form->OptionenIni->ReadString("Fensterpositionen", "c_zwischenstand_dy", ""), "12");
}

TEST_F(GanzesProgrammCoiffeur, TuttiShowsItsOwnSignUntilTheFirstCardNamesTheTrump) {
    Knopf = "SButton10";
    Starten("Coiffeurjass1");
    TTisch& tisch = P->Form->Tisch;
    // The valuation text of the rows played with names the hand records and statistics.
    EXPECT_EQ(P->Form->OptionenIni->ReadString("Coiffeur", "Temp", ""), "1122345501116798");
    BisZurEigenenWahl(4);
    ASSERT_EQ(Gewaehlt, Tutti) << "his trump window never came";
    ASSERT_EQ(tisch.Spiel.KartenGespielt, 0);
    EXPECT_EQ(tisch.GezeigterTrumpf, Tutti);
    // His first card names the trump; the sign follows, also when it is the placeholder's suit.
    for (int slot = 1; slot <= 9; ++slot)
        if (tisch.Spiel.Hand[1][slot].Farbe == Herz || slot == 9) {
            const byte farbe = tisch.Spiel.Hand[1][slot].Farbe;
            tisch.MenschKarteWaehlen(slot);
            for (int i = 0; i < kSchrittGrenze && tisch.Spiel.KartenGespielt == 0; ++i) Schritt();
            EXPECT_EQ(tisch.Spiel.Trumpf, farbe);
            EXPECT_EQ(tisch.GezeigterTrumpf, farbe);
            break;
        }
}

TEST_F(GanzesProgrammCoiffeur, CoiffeurSchieberRoundsShowAndStoreTheChanceToWin) {
    // A bank of 24 finished rows: enough for the chance to be shown.
    std::string bank;
    for (int i = 0; i < 24; ++i)
        bank += schieber::TCoiffeurBank::SatzBytes({60 + i, 70, 80, 90, 100, 110, 120, 130});
    DateiAnlegen(Daten + "cbank2.res", bank);
    P->Form->OptionenIni->WriteString("C-Quote", "Runde 9", "1:2, 3:4");
    MitAutoplayStarten("CoiffeurSchieber1");
    TTisch& tisch = P->Form->Tisch;
    ASSERT_EQ(tisch.Regeln.CoiffeurArt, Coiff1);
    EXPECT_EQ(P->Form->OptionenIni->ReadString("Coiffeur", "Temp", ""), "43215600");
    // The start from the menu cleared the chances of an earlier match.
    EXPECT_EQ(P->Form->OptionenIni->ReadString("C-Quote", "Runde 9", ""), "");
    std::string text;
    for (int i = 0; i < kSchrittGrenze && tisch.Runde <= 2 && !MatchZuEnde(); ++i) {
        Schritt();
        if (tisch.StatusBox.find("Stand:") != std::string::npos && text.empty()) text = tisch.StatusBox;
    }
    EXPECT_NE(text.find("  Quote: "), std::string::npos) << text;
    const std::string quote = P->Form->OptionenIni->ReadString("C-Quote", "Runde 1", "");
    int c1 = -1, c2 = -1, e1 = -1, e2 = -1;
    ASSERT_EQ(std::sscanf(quote.c_str(), "%d:%d, %d:%d", &c1, &c2, &e1, &e2), 4) << quote;
    EXPECT_EQ(c1 + c2, 1000) << quote;
    EXPECT_GT(e1 + e2, 0) << quote;
    const int prozent = (c1 + 5) / 10;
    EXPECT_NE(text.find("Quote: " + std::to_string(prozent) + ":" + std::to_string(100 - prozent)),
              std::string::npos)
        << text << " / " << quote;
}

}  // namespace
