// The settings windows of the whole program, opened from their menu entries as a user opens them:
// the controls are filled, OK is pressed, and the options file (or pw.res, menu.txt) holds what
// was confirmed; a personal Schieber defined in its window reaches the menu, the start panel and
// the game.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>

#include <functional>
#include <map>

#include "common/meininifile.h"
#include "duzo/engine/passwortdatei.h"
#include "duzo/shell/einstellungsmenu.h"
#include "duzo/table/anzeigeform.h"
#include "duzo/table/einstellungenform.h"
#include "duzo/table/farbauswahl.h"
#include "duzo/table/kartenvert.h"
#include "duzo/table/persschieber.h"
#include "duzo/table/schiebereinstellungen.h"
#include "duzo/table/shortcuts.h"
#include "duzo/table/spielerverwaltung.h"
#include "duzo/table/trumpfenform.h"
#include "tests/duzo/shell/ganzprogramm_testhilfe.h"

namespace {

using namespace duzo;
using namespace duzo::table;

// Each test files its answers in Antworten under the dialog's name before it opens the menu entry.
// The answer plays the user inside the dialog, so by the time Menu returns the values are
// confirmed and can be looked up.
class GanzprogrammEinstellungen : public TGanzesProgrammBasis {
  protected:
    // The options file as the disk holds it.
    std::unique_ptr<common::TMeinIniFile> Optionen() {
        // Flushed first, because the second object is opened by file name and can only see what
        // has reached the disk.
        P->Form->OptionenIni->UpdateFile();
        return std::make_unique<common::TMeinIniFile>(P->Form->OptionenIni->FileName());
    }
    void Menu(const std::string& name) { P->TischFenster->MenuBefehl(name); }
    std::string Schluessel;  // the trump-making settings' key of the player and variant
};

// Three windows are answered one after the other and the file is read once at the end, so a later
// window that overwrote an earlier one's values would show up here too.
TEST_F(GanzprogrammEinstellungen, RegelnAnzeigeUndFarbenAusDemMenu) {
    Antworten["EinstellungenForm"] = [](QDialog& q) {
        auto& d = dynamic_cast<TEinstellungenForm&>(q);
        d.Feld("MaskEdit3")->setText("33");
        d.Box("BestOf3CB")->setChecked(true);
        d.Feld("zeit")->setText("31");  // outside 10..30: not stored
        d.Button1Click();
    };
    Menu("zumSpiel1");
    Antworten["AnzeigeForm"] = [](QDialog& q) {
        auto& d = dynamic_cast<TAnzeigeForm&>(q);
        d.Bar("TrackBar4")->setValue(40);
        d.Box("CheckBox5")->setChecked(false);
        d.Box("kartelinksbox")->setChecked(false);
        d.Box("karterechtsbox")->setChecked(true);
        d.Box("stichlinksbox")->setChecked(false);
        d.Box("direktesSpiel")->setChecked(true);
        d.Button2Click();
    };
    Menu("Anzeige1");
    Antworten["HigruFarbAuswahl"] = [](QDialog& q) {
        auto& d = dynamic_cast<THigruFarbAuswahl&>(q);
        // The test moves green alone. The 255, 0, 0 expected further down therefore also rests on
        // the colour the dialog opens with: full red and no blue.
        d.Klick(220 - 73, 25);  // green to 0
        d.OK_ButtonClick();
    };
    Menu("Farbe1");
    auto f = Optionen();
    // Every default handed to these reads differs from the expected value, so a key that was never
    // written fails just like a wrong one.
    EXPECT_EQ(f->ReadString("Einstellungen", "Stiche Sieg mit", ""), "33");
    EXPECT_TRUE(f->ReadBool("Allgemein", "BestOf3", false));
    EXPECT_FALSE(f->ReadBool("Allgemein", "BestOf1", true));
    EXPECT_FALSE(f->ValueExists("Allgemein", "SidiZeitLimiteZeit"));
    // The file keeps this speed on another scale than the slider: the bar set to 40 is stored as
    // 53, while SpGibt in the running program stays at 40.
    EXPECT_EQ(f->ReadInteger("KSpeed", "Sp_3_gibt", 0), 53);
    EXPECT_FALSE(f->ReadBool("Anzeige", "C5", true));
    EXPECT_EQ(P->TischFenster->AnzeigeEinstellungen.SpGibt, 40);
    // The mouse follows the buttons chosen there at once.
    const auto& maus = P->TischFenster->Maus.Einstellungen;
    EXPECT_FALSE(maus.KarteLinks);
    EXPECT_TRUE(maus.KarteRechts);
    EXPECT_FALSE(maus.StichLinks);
    // No answer above sets this one. It has to be on although stichlinksbox, its counterpart, was
    // cleared.
    EXPECT_TRUE(maus.StichRechts);
    EXPECT_TRUE(maus.DirektesSpiel);
    EXPECT_EQ(f->ReadInteger("Allgemein", "PanelCol", 0), FarbWert(255, 0, 0));
    // The table writes its result and announcement texts in it from now on.
    EXPECT_EQ(P->TischFenster->Maler.PanelFarbe, QColor(255, 0, 0));
    EXPECT_TRUE(Gezeigt("EinstellungenForm") && Gezeigt("AnzeigeForm") && Gezeigt("HigruFarbAuswahl"));
    // The background window comes and goes with its entry.
    Menu("ein1");
    // One entry does both: the first call brings the window and turns its text to "&aus", the
    // second takes the window away again.
    EXPECT_TRUE(P->Einstellungen->Hintergrund.Da());
    EXPECT_EQ(P->TischFenster->Aktion("ein1")->text(), "&aus");
    Menu("ein1");
    EXPECT_FALSE(P->Einstellungen->Hintergrund.Da());
}

// Only two menu entries are opened, but four dialogs appear: Button3Click asks for the new name
// and password, and Button4Click leads to the trump-making settings. The inner answers run while
// the outer ones are still at work.
TEST_F(GanzprogrammEinstellungen, SpielerUndSchieberEinstellungen) {
    Antworten["SpielerInnenLoeschenForm"] = [](QDialog& q) {
        auto& d = dynamic_cast<TSpielerInnenLoeschenForm&>(q);
        d.Button3Click();
        d.accept();
    };
    // Must be in place before the menu call below, since this dialog comes up from within the
    // first answer.
    Antworten["NamePasswortEingabe"] = [](QDialog& q) {
        auto& d = dynamic_cast<TNamePasswortEingabe&>(q);
        d.Edit1->setText("Cleo");
        d.Edit2->setText("c1");
        d.Button1Click();
    };
    Menu("SpielerInnenlschen1");
    const std::string pw = Daten + "pw.res";
    // The named player of the test is already registered and stays first; the new one is appended
    // behind him.
    EXPECT_EQ(NamenAusPwRes(pw), (std::vector<std::string>{kName, "Cleo"}));
    EXPECT_EQ(PasswortPruefen(pw, "Cleo", "c1"), TPasswortErgebnis::Richtig);

    Antworten["Schiebereinstellungen"] = [](QDialog& q) {
        auto& d = dynamic_cast<TSchiebereinstellungen&>(q);
        d.NamenBox->setCurrentText(kName);
        d.pwmerkenbox->click();
        d.MaskEdit1->setText(kPasswort);
        d.Box("asking")->setChecked(false);
        d.Button4Click();
        d.OKbutClick();
    };
    Antworten["AlveraSchieberTrumpfen"] = [this](QDialog& q) {
        auto& d = dynamic_cast<TAlveraSchieberTrumpfen&>(q);
        d.Edit1->setText("viel");
        // Text that is no number is refused: Speichern returns false and one message box appears.
        // The 50 entered next goes through without another, which is why the count at the end of
        // the test is exactly one.
        EXPECT_FALSE(d.Speichern(true));
        // The key can only be had from the open dialog, so it is carried out in the fixture's
        // field for the lookup in the file.
        Schluessel = d.Schluessel();
        d.Edit1->setText("50");
        d.Speichern(true);
    };
    Menu("Turnierschiebereinstellungen1");
    auto f = Optionen();
    // Conventions are stored per player: the name is part of the key, so another player's setting
    // would not be found here.
    EXPECT_FALSE(f->ReadBool("Allgemein", std::string("AsKing") + kName, true));
    // Still empty means the trump-making dialog never opened; the read below would then look up
    // the bare prefix.
    ASSERT_FALSE(Schluessel.empty());
    EXPECT_EQ(f->ReadInteger("AlveraSchieber", "VorhandPu_" + Schluessel, 0), 50);
    EXPECT_EQ(std::count_if(Boxen->shown.begin(), Boxen->shown.end(),
                            [](const auto& b) { return b.text == "Fehler bei der Eingabe der Punktzahl."; }),
              1);
}

// Closing the Schieber settings during a game: the computer seats follow seat 1's conventions as
// now stored, in the running round already.
TEST_F(GanzprogrammEinstellungen, SchieberEinstellungenGeltenNachDemSchliessenSofort) {
    AmStartPanelStarten("AlveraSchieber1");
    for (int i = 0; i < 50; ++i) Schritt();
    // Checked before the change, so that the false at the end can only come from closing the
    // settings and not from how the game started.
    ASSERT_TRUE(P->Form->SchieberSpieler().SpielerRegeln.AsKing);
    Antworten["Schiebereinstellungen"] = [](QDialog& q) {
        auto& d = dynamic_cast<TSchiebereinstellungen&>(q);
        d.NamenBox->setCurrentText(kName);
        d.MaskEdit1->setText(kPasswort);
        d.Box("asking")->setChecked(false);
        d.OKbutClick();
    };
    Menu("Turnierschiebereinstellungen1");
    // The file is checked before the player object. A failure here means the setting was not
    // stored, a failure in the next line that the running seats did not take it over.
    ASSERT_FALSE(Optionen()->ReadBool("Allgemein", std::string("AsKing") + kName, true));
    EXPECT_FALSE(P->Form->SchieberSpieler().SpielerRegeln.AsKing);
}

// Follows one definition all the way: entered in its window, stored in the file, shown in menu and
// start panel, then played from the panel and once more from the menu during a game.
TEST_F(GanzprogrammEinstellungen, PersoenlicherSchieberErreichtMenuStartpanelUndSpiel) {
    Antworten["SchieberBewertung"] = [](QDialog& q) {
        auto& d = dynamic_cast<TSchieberBewertung&>(q);
        // This answer serves two openings. From "Neudefinieren1" nothing is chosen yet and the
        // fields are filled; when the game is started its variant is already chosen, and the
        // window is merely confirmed.
        if (d.Gewaehlt() < 0) {
            d.Auswahl(d.ComboBox1->findText("Duzo 2"));
            d.ComboBox1->setEditText("Turbo1");
            // The fields come back under other names: Edit[3] as key "0" and SchieberBewertung[0]
            // = 2, Edit[1] as Zielpunkte = 3000, Edit[2] as MBonus and later MatchBonus = 60.
            d.Edit[3]->setText("2");
            d.Edit[1]->setText("3000");
            d.Edit[2]->setText("60");
        }
        d.OkClick();
    };
    // The menu's items as designed while no definition is stored.
    EXPECT_EQ(P->TischFenster->Aktion("A1")->text(), "Duzo 1");
    EXPECT_EQ(P->TischFenster->Aktion("C1")->text(), "Duzo 3");
    Menu("Neudefinieren1");
    auto f = Optionen();
    EXPECT_EQ(f->ReadString("Pers_Schieber1", "Name", ""), "Turbo1");
    EXPECT_EQ(f->ReadInteger("Pers_Schieber1", "0", 0), 2);
    // The match bonus is read back as confirmed.
    EXPECT_EQ(f->ReadInteger("Pers_Schieber1", "MBonus", 0), 60);
    EXPECT_EQ(PersSchieberLesen(*f, 1).MBonus, 60);
    EXPECT_EQ(P->TischFenster->Aktion("B1")->text(), "Turbo1");
    const auto* spiel = P->StartPanel->Fenster->SpielBox();
    EXPECT_GE(spiel->findText("Turbo1"), 0);

    // Started from the start panel: the parameter window first, then the game under its rules.
    P->StartPanel->Fenster->SpielZeigen("B1");
    P->StartPanel->Fenster->NamenBox()->setEditText(kName);
    P->StartPanel->Fenster->PasswortBox()->setText(kPasswort);
    // The parameter window is answered within this click, so mode and rules can be checked right
    // after it without a Schritt.
    P->StartPanel->Fenster->StartKnopf()->click();
    TTisch& tisch = P->Form->Tisch;
    EXPECT_EQ(tisch.Modus, AlveraSchieber);
    // The same variant is number 1 in the options file's section name but 3 here; the two counts
    // must not be mixed.
    EXPECT_EQ(P->TischFenster->Optionen.SchieberIndex, 3);
    EXPECT_EQ(tisch.Regeln.SchieberBewertung[0], 2);
    EXPECT_EQ(tisch.Regeln.Zielpunkte, 3000);
    EXPECT_TRUE(P->TischFenster->Menu.Von("MeinpersnlicherSchieber1").Haken);
    EXPECT_NE(P->TischFenster->windowTitle().toStdString().find("Turbo1"), std::string::npos);
    EXPECT_EQ(tisch.Regeln.MatchBonus, 60);

    // Started from the menu during the running game: first "end the running game?", and only
    // when he ends it, the parameter window. Refused, the game goes on.
    for (int i = 0; i < kSchrittGrenze && !tisch.KartenGegeben; ++i) Schritt();
    // The loop also ends at its step limit. Without dealt cards the question about the running
    // game would not be tested as meant, so the test stops here.
    ASSERT_TRUE(tisch.KartenGegeben);
    // Boxes and dialogs are collected over the whole test, so the checks compare with the counts
    // taken before each menu call.
    const auto fragen = [&] {
        return std::count_if(Boxen->shown.begin(), Boxen->shown.end(), [](const auto& b) {
            return b.text == "Wollen Sie das momentane Spiel beenden ?";
        });
    };
    const auto fenster = [&] { return std::count(Dialoge.begin(), Dialoge.end(), "SchieberBewertung"); };
    const auto fragenVorher = fragen();
    const auto fensterVorher = fenster();
    const int nummer = tisch.SpielZaehler;
    Boxen->answers = {false};
    Menu("B1");
    EXPECT_EQ(fragen(), fragenVorher + 1);
    EXPECT_EQ(fenster(), fensterVorher) << "the parameter window came before the question";
    // After a refusal the counter has not moved: no new game was begun behind the question.
    EXPECT_EQ(tisch.SpielZaehler, nummer);
    std::size_t fensterNachFrage = 0;
    Antworten["SchieberBewertung"] = [&](QDialog& q) {
        fensterNachFrage = Boxen->shown.size();
        dynamic_cast<TSchieberBewertung&>(q).OkClick();
    };
    Boxen->answers = {true};
    Menu("B1");
    EXPECT_EQ(fragen(), fragenVorher + 2);
    EXPECT_EQ(fenster(), fensterVorher + 1);
    EXPECT_GT(fensterNachFrage, 0u);
    // One new game, counted once.
    EXPECT_EQ(tisch.SpielZaehler, nummer + 1);
    EXPECT_EQ(tisch.Modus, AlveraSchieber);
}

TEST_F(GanzprogrammEinstellungen, FesteVerteilungUndShortcuts) {
    TEinstellungenForm* regeln = nullptr;
    // While the editor is open the rules dialog and the table are hidden.
    bool regelnSichtbar = true, tischSichtbar = true;
    // Runs inside the rules dialog's answer, once regeln is set. Both flags start as true, so the
    // checks for false also fail if the editor never opens.
    Antworten["Kartenvert"] = [&](QDialog& q) {
        regelnSichtbar = regeln && regeln->isVisible();
        tischSichtbar = P->TischFenster->isVisible();
        auto& d = dynamic_cast<TKartenvert&>(q);
        const auto klicke = [&d](int r, int c) {
            const QRect o = d.E.Ort[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            d.E.Klick(o.center().x(), o.center().y());
        };
        // Seats 1 to 3 each take a whole row of nine, 27 clicks in all. For seat 4 the inner loop
        // does not run; the seat is only selected, so that the single click on row 3, column 8
        // goes to it.
        for (int s = 1; s <= 4; ++s) {
            d.E.SitzWaehlen(s);
            for (int c = 0; c < 9 && s < 4; ++c) klicke(s - 1, c);
        }
        klicke(3, 8);
        d.Uebernehmen();
    };
    Antworten["EinstellungenForm"] = [&](QDialog& q) {
        auto& d = dynamic_cast<TEinstellungenForm&>(q);
        regeln = &d;
        // Shown by hand, because the answer stands in for the user's modal run. Left hidden, the
        // dialog would make the check that the editor hides it meaningless.
        d.show();
        d.Verteilung[2]->setChecked(true);
        d.Button6->click();
        // Both back once the editor is closed.
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(P->TischFenster->isVisible());
        d.Button1Click();
    };
    ASSERT_TRUE(P->TischFenster->isVisible());
    Menu("zumSpiel1");
    EXPECT_FALSE(regelnSichtbar);
    EXPECT_FALSE(tischSichtbar);
    auto f = Optionen();
    // The closing space belongs to the stored text.
    EXPECT_TRUE(f->ReadString("Einstellungen", "Selbst", "").ends_with("26 4 1 "));
    // The index of the button checked above, Verteilung[2].
    EXPECT_EQ(f->ReadInteger("Einstellungen", "Rgroup", 0), 2);

    Antworten["ShortCutForm"] = [](QDialog& q) {
        auto& d = dynamic_cast<TShortCutForm&>(q);
        const auto& z = d.Zeilen();
        const auto it = std::find_if(z.begin(), z.end(), [](const auto& l) { return l.Name == "Verlauf1"; });
        // A failed ASSERT leaves just this lambda, not the test; the checks on the stored shortcut
        // below then fail as well.
        ASSERT_NE(it, z.end());
        // Clicking the row opens ShortCutDefForm, whose answer is registered below but still
        // before the menu call.
        d.ZeileKlick(static_cast<int>(it - z.begin()));
        d.OkClick();
    };
    Antworten["ShortCutDefForm"] = [](QDialog& q) {
        auto& d = dynamic_cast<TShortCutDefForm&>(q);
        d.HotKey1->setKeySequence(QKeySequence("Ctrl+K"));
        d.OkClick();
    };
    Menu("Shortcuts1");
    // Shortcuts live in a file of their own, so Optionen() would not show them.
    common::TMeinIniFile menu(Daten + "menu.txt");
    EXPECT_EQ(menu.ReadInteger("ShortCut", "Verlauf1", 0), ScCtrl + 'K');
    EXPECT_EQ(P->TischFenster->Kurz("Verlauf1"), ScCtrl + 'K');
    // An entry nobody edited keeps its key.
    EXPECT_EQ(P->TischFenster->Kurz("Tip1"), 0x70);
}

}  // namespace
