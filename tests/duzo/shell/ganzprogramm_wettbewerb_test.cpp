// The three-round competition in the whole program: the welcome form from the Duzo menu, the
// online password kept sealed, then Misère Molotow, Sticheln and Differenzler under autoplay; each
// match's rank decides the message and whether the program starts the next round itself.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <filesystem>

#include "common/dateiersetzen.h"
#include "duzo/table/wettbewerbform.h"
#include "duzo/table/wettbewerbsrunden.h"
#include "tests/duzo/shell/bildschirmbild.h"
#include "tests/duzo/shell/ganzprogramm_testhilfe.h"

namespace fs = std::filesystem;
using duzo::shell::testhilfe::FensterBild;
using duzo::table::TWettbewerbWillkommenForm;

namespace {

class GanzprogrammWettbewerb : public TGanzesProgrammBasis {
  protected:
    // The round waits on the panel with only Start offered; the player presses it.
    void RundeBeginnen() {
        auto* panel = P->StartPanel->Fenster;
        EXPECT_FALSE(panel->isHidden());
        EXPECT_TRUE(panel->NamenBox()->isHidden());
        EXPECT_TRUE(panel->PasswortBox()->isHidden());
        EXPECT_FALSE(panel->StartKnopf()->isHidden());
        EXPECT_EQ(P->Form->Tisch.TischStatus, WarteAufStart);
        panel->StartKnopf()->click();
    }
    bool IrgendwoImKlartext(const std::string& text) {
        for (const auto& e : fs::recursive_directory_iterator(Daten))
            if (e.is_regular_file() &&
                common::DateiLesen(e.path()).value_or("").find(text) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(GanzprogrammWettbewerb, TheFormLeadsThroughThreeRoundsAndEachRankDecides) {
    const std::string pw = "Geheim-4711";
    Antworten["WettbewerbWillkommenForm"] = [&](QDialog& d) {
        auto& f = dynamic_cast<TWettbewerbWillkommenForm&>(d);
        EXPECT_EQ(f.windowTitle().toStdString(), "Tavolina!! Wettbewerb");
        EXPECT_EQ(f.Label3->text().toStdString(), "Meine eMail Adresse");
        EXPECT_TRUE(f.Edit5->text().isEmpty());
        // "Spielen und gewinnen..." shows once the address passes and name and password are there.
        f.Edit3->setText("anna@jass.ch");
        f.Edit4->setText("Anna");
        EXPECT_TRUE(f.Button2->isHidden());
        f.Edit5->setText(QString::fromStdString(pw));
        EXPECT_FALSE(f.Button2->isHidden());
        f.Edit3->setText("anna@jass.");
        EXPECT_TRUE(f.Button2->isHidden());
        f.Edit3->setText("anna@jass.ch");
        FensterBild(f, "wettbewerb_willkommen");
        Boxen->answers = {true};  // "Ich habe einen Gewinncode und will spielen."
        f.Button2->click();
        EXPECT_TRUE(f.Edit3->isHidden());
        EXPECT_TRUE(f.Edit5->isHidden());
        EXPECT_FALSE(f.Edit2->isHidden());
        EXPECT_TRUE(f.Button2->isHidden());
        EXPECT_EQ(f.Button2->text().toStdString(), "Jetzt spielen!");
        f.Edit2->setText("  ");
        EXPECT_TRUE(f.Button2->isHidden());
        f.Edit2->setText("GC-123");
        FensterBild(f, "wettbewerb_gewinncode");
        f.Button2->click();
    };
    P->Form->OptionenIni->WriteInteger("Einstellungen", "Schieberstaerke_TR", 0);
    P->TischFenster->MenuBefehl("Autoplay1");
    // The Duzo menu offers the competition to an administrator only.
    auto angeboten = [&] {
        auto* duzo = P->TischFenster->menuBar()->findChild<QMenu*>("Duzo1");
        if (!duzo) return false;
        emit duzo->aboutToShow();
        auto* eintrag = P->TischFenster->findChild<QAction*>("DuzoWettbewerb1");
        return eintrag && eintrag->isVisible();
    };
    EXPECT_FALSE(angeboten());
    P->Form->OptionenIni->WriteString("Registry", "JAdm", "Y");
    EXPECT_TRUE(angeboten());
    P->TischFenster->MenuBefehl("DuzoWettbewerb1");
    ASSERT_TRUE(Gezeigt("WettbewerbWillkommenForm"));
    // The password is kept sealed: it stands nowhere in the data folder in clear.
    EXPECT_EQ(P->Form->OptionenIni->ReadString("Wettbewerb", "email", ""), "anna@jass.ch");
    EXPECT_TRUE(Da("wettbewerb.key"));
    EXPECT_FALSE(IrgendwoImKlartext(pw));

    const spielart arten[] = {MisereMolotow, Sticheansagen, Differenzler};
    table::TTischFenster& t = *P->TischFenster;
    TTisch& tisch = P->Form->Tisch;
    for (int runde = 1; runde <= 3; ++runde) {
        SCOPED_TRACE(runde);
        ASSERT_EQ(tisch.Modus, arten[runde - 1]);
        EXPECT_EQ(t.Optionen.WettbewerbRunde, runde);
        EXPECT_TRUE(t.Optionen.WettbewerbAktiv);
        // The round stands in the caption the user sees.
        EXPECT_NE(P->Fenster->windowTitle().toStdString().find("Wettbewerb Runde " + std::to_string(runde) +
                                                               " von 3"),
                  std::string::npos)
            << P->Fenster->windowTitle().toStdString();
        FensterBild(*P->Fenster, "wettbewerb_runde" + std::to_string(runde));
        RundeBeginnen();
        const std::size_t boxen = Boxen->shown.size();
        for (int i = 0; i < kSchrittGrenze && !MatchZuEnde(); ++i) Schritt();
        ASSERT_TRUE(MatchZuEnde());
        FensterBild(*P->Fenster, "wettbewerb_runde" + std::to_string(runde) + "_ende");
        // The message of the rank this match gave.
        const std::int32_t punkte[5] = {0, tisch.MatchStand[1], tisch.MatchStand[2], tisch.MatchStand[3],
                                        tisch.MatchStand[4]};
        const int rang = duzo::table::WettbewerbRang(runde, punkte);
        EXPECT_EQ(t.Wettbewerb.Rang[runde], rang);
        ASSERT_GT(Boxen->shown.size(), boxen);
        const std::string text = Boxen->shown.back().text;
        EXPECT_TRUE(text.starts_with(P->Form->Edition.Produktname() + " Wettbewerb\n\n")) << text;
        const bool weiter = runde < 3 && rang <= (runde == 1 ? 3 : 2);
        EXPECT_EQ(text.find("BRAVO!") != std::string::npos, weiter) << text;
        EXPECT_EQ(static_cast<bool>(t.Optionen.WettbewerbAktiv), weiter);
        if (runde == 3) break;
        // A qualified player's next round comes from the program; otherwise the test starts it.
        if (!weiter) P->Form->BefehlPosten(25, runde);
        for (int i = 0; i < 20 && tisch.Modus != arten[runde]; ++i) Schritt();
    }

    // The form opens again with the password filled in; "Schliessen" starts nothing.
    Antworten["WettbewerbWillkommenForm"] = [&](QDialog& d) {
        auto& f = dynamic_cast<TWettbewerbWillkommenForm&>(d);
        EXPECT_EQ(f.Edit5->text().toStdString(), pw);
        EXPECT_EQ(f.Edit4->text().toStdString(), "Anna");
        f.Button3->click();
    };
    P->TischFenster->MenuBefehl("DuzoWettbewerb1");
    EXPECT_EQ(tisch.Modus, Differenzler);
    EXPECT_TRUE(MatchZuEnde());
}

}  // namespace
