// The Schieber settings of a local player with their discard-rule and trump-making dialogs:
// nothing stored without the password, the remembered password, what each dialog stores and
// what "Abbrechen" puts back, and the refusals that keep a dialog open.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

#include "duzo/engine/passwortdatei.h"
#include "duzo/table/schiebereinstellungen.h"
#include "duzo/table/trumpfenform.h"
#include "duzo/table/verwerfenform.h"
#include "platform/dialoge.h"
#include "tests/duzo/table/einstellungen_testhilfe.h"

using namespace duzo;
using namespace duzo::table;

namespace {

// Sets up two players, Anna with the password a1 and Beat with b1, and the services the dialogs
// ask for. Tests replace single members of D before they build a dialog.
class SchieberDialoge : public TEinstellungsTest {
  protected:
    // The base class goes first, because the password file lies in the data folder it prepares. A
    // failed ASSERT here keeps the test body from running without players.
    void SetUp() override {
        TEinstellungsTest::SetUp();
        ASSERT_EQ(SpielerHinzufuegen(U.DatenVerzeichnis + "pw.res", "Anna", "a1", 1.0),
                  THinzufuegen::Hinzugefuegt);
        ASSERT_EQ(SpielerHinzufuegen(U.DatenVerzeichnis + "pw.res", "Beat", "b1", 1.0),
                  THinzufuegen::Hinzugefuegt);
        // Reads the member on each call, so a test can move the clock by changing Uhr.
        D.Jetzt = [this] { return Uhr; };
        D.Varianten = [] {
            return std::vector<std::string>{"Einfacher...", "Duzo Schieber", "Duzo 1",
                                            "Duzo 2",       "Duzo 3",        "Gerechter..."};
        };
    }
    TSchieberDialogDienste D;
    double Uhr = 46000.0;
};

TEST_F(SchieberDialoge, SpeichernNurMitPasswort) {
    D.TischName = [] { return std::string("Beat"); };
    D.TischPasswort = [] { return std::string("b1"); };
    // Without this the password would count as remembered, and a wrong entry could not be refused.
    Ini->WriteBool("Allgemein", "PWMerkenBeat", false);
    {
        TSchiebereinstellungen d(U, D);
        EXPECT_EQ(d.NamenBox->currentText(), "Beat");
        EXPECT_EQ(d.MaskEdit1->text(), "b1");  // the start panel's password
        EXPECT_EQ(d.MaskEdit1->echoMode(), QLineEdit::Password);
        EXPECT_FALSE(d.ueberBut->isEnabled());
        d.Box("asking")->setChecked(false);
        d.Bar("trumpfvorhand")->setValue(40);
        // The changes above are already in the controls when the wrong password is tried. None of
        // them may reach the file, but they stay in the dialog, so the second OK with b1 stores
        // them without setting them again.
        d.MaskEdit1->setText("falsch");
        d.OKbutClick();
        EXPECT_EQ(Texte(), (std::vector<std::string>{"Falsches Passwort."}));
        EXPECT_FALSE(Datei()->ValueExists("Allgemein", "AsKingBeat"));
        d.MaskEdit1->setText("b1");
        d.gleichwie->setCurrentText("Anna");
        EXPECT_TRUE(d.ueberBut->isEnabled());
        d.Seiten->setCurrentIndex(4);
        d.OKbutClick();
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    auto f = Datei();
    EXPECT_FALSE(f->ReadBool("Allgemein", "AsKingBeat", true));
    EXPECT_EQ(f->ReadInteger("Allgemein", "Stich2VorhandBeat", 0), 40);
    EXPECT_EQ(f->ReadString("Allgemein", "GleichWieBeat", ""), "Anna");
    // The test never touched this setting; OK also writes controls that were left as they were.
    EXPECT_EQ(f->ReadInteger("Allgemein", "GegnerVerwerfenBeat", 0), 2);
    EXPECT_TRUE(f->ReadBool("Allgemein", "Schieberfile", false));
    // The open page is stored once for the program and not per player, so its key has no name at
    // the end.
    EXPECT_EQ(f->ReadInteger("Allgemein", "SchiebPage", 0), 4);
}

TEST_F(SchieberDialoge, GemerktesPasswortUndAbbrechen) {
    // A page number beyond the last tab, which must fall back to the first page.
    Ini->WriteInteger("Allgemein", "SchiebPage", 9);
    {
        TSchiebereinstellungen d(U, D);
        EXPECT_EQ(d.Seiten->currentIndex(), 0);
        d.NamenBox->setCurrentText("Anna");
        // "Passwort merken" is on by default: a marker, no password, and OK stores.
        EXPECT_FALSE(d.MaskEdit1->text().isEmpty());
        EXPECT_NE(d.MaskEdit1->text(), "a1");
        EXPECT_TRUE(d.PasswortStimmt());
        // Takes effect without OK: the marker in the password field no longer counts as a
        // password, and the choice survives the reject below, while the changed box does not.
        d.pwmerkenbox->click();  // off, stored at once
        EXPECT_FALSE(d.PasswortStimmt());
        d.Box("wirverwerfenbox")->setChecked(true);
        d.reject();
    }
    auto f = Datei();
    EXPECT_FALSE(f->ReadBool("Allgemein", "PWMerkenAnna", true));
    EXPECT_FALSE(f->ValueExists("Allgemein", "wirverwerfenAnna"));
    // A second dialog starts from what was stored, so Anna's field is now empty.
    TSchiebereinstellungen d(U, D);
    d.NamenBox->setCurrentText("Anna");
    EXPECT_TRUE(d.MaskEdit1->text().isEmpty());
}

TEST_F(SchieberDialoge, KeinSpielerUndNeinLaesstDenNamenLeer) {
    std::filesystem::remove(U.DatenVerzeichnis + "pw.res");
    // The constructor already asks its question, so the answer must be in place before the dialog
    // exists.
    Boxen->answers = {false};
    TSchiebereinstellungen d(U, D);
    EXPECT_EQ(Texte().front(),
              "Sie haben noch keine Spielernamen definiert.\nWollen Sie jetzt einen Spielernamen "
              "definieren?");
    EXPECT_TRUE(d.NamenBox->currentText().isEmpty());
    d.OKbutClick();
    EXPECT_EQ(Texte().back(), "Falsches Passwort.");
    // With no name chosen, the button for the discard rules asks for both name and password,
    // unlike OK, which just reports a wrong password.
    d.Button2Click();
    EXPECT_EQ(Texte().back(), "Wählen Sie einen Namen aus und\ngeben Sie Ihr Passwort ein.");
}

TEST_F(SchieberDialoge, UnterdialogeNurNachPruefung) {
    auto dialoge = std::make_shared<platform::ScriptedDialogs>();
    std::vector<std::string> gezeigt;
    // Runs in place of a modal dialog, which would otherwise wait for a user. It notes the object
    // name and closes the dialog at once.
    dialoge->answer = [&](QDialog& q) {
        gezeigt.push_back(q.objectName().toStdString());
        q.reject();
    };
    platform::setDialogHandler(dialoge);
    TSchiebereinstellungen d(U, D);
    d.Button4Click();
    EXPECT_EQ(Texte().back(), "Sie müssen einen Namen wählen (Feld ganz oben).");
    d.NamenBox->setCurrentText("Beat");
    // Turns off the remembered password, so that the typed one has to match.
    d.pwmerkenbox->click();
    d.MaskEdit1->setText("x");
    d.Button2Click();
    EXPECT_EQ(Texte().back(), "Sie müssen Ihr Passwort eingeben.");
    d.MaskEdit1->setText("b1");
    d.Button2Click();
    d.Button4Click();
    // The handler is global and its callback refers to the local list, so it must be removed
    // before this function ends.
    platform::setDialogHandler(nullptr);
    // Four clicks came before, but two dialogs: the refused ones opened nothing.
    EXPECT_EQ(gezeigt, (std::vector<std::string>{"verwerfen", "AlveraSchieberTrumpfen"}));
    EXPECT_TRUE(d.ueberBut->isEnabled());
}

TEST(VerwerfenCodes, ZellenLesenUndSchreiben) {
    // A text of the wrong length is not read in part; all cells take the empty code ll.
    auto z = TrumpfZellenLesen("zu kurz");
    EXPECT_EQ(z[0], "ll");
    z[1] = "ee";
    EXPECT_EQ(TrumpfZellenText(z), "");  // only "<egal>": no key
    // One cell with a real rule is enough for the whole table to be written, including its ll and
    // ee cells.
    z[2] = "02";
    EXPECT_EQ(TrumpfZellenText(z), "llee02llllllllllllllllll");
    // The second digit is the suit, the first says whether it is meant or excluded: 02 is "nicht
    // Kreuz", 12 is "Kreuz" and 11 is "Ecken".
    EXPECT_EQ(TrumpfZellenAnzeige("02"), "nicht Kreuz");
    EXPECT_EQ(TrumpfZellenCode("nicht Kreuz"), "02");
    EXPECT_EQ(TrumpfZellenCode("Ecken"), "11");
    EXPECT_EQ(OhneTrumpfZellenLesen("3U")[0], "00");  // the wrong length reads as empty
    // Without trump the suit comes first and a letter follows: U for unde, O for obe, N for nicht.
    EXPECT_EQ(OhneTrumpfZellenCode("Schaufel unde"), "3U");
    EXPECT_EQ(OhneTrumpfZellenCode("Herz obe"), "0O");
    EXPECT_EQ(OhneTrumpfZellenAnzeige("1N"), "nicht Ecken");
}

TEST_F(SchieberDialoge, VerwerfenMitTrumpfAbbrechenStelltAllesWiederHer) {
    Ini->WriteString("Turnierschieber_VerwerfenBeat", "1", "ll12llllllllllllllllllll");
    {
        Tverwerfen d(U, "Beat");
        d.TrumpfWaehlen(0);
        // Trump Herz: the columns are Ecken, Kreuz, Schaufel; the cell of a suit with itself is hidden.
        EXPECT_EQ(d.Spaltenkopf[0]->text(), "Ecken");
        EXPECT_EQ(d.Zelle(1, 0)->count(), 0);
        d.Zelle(0, 0)->setCurrentText("Kreuz");
        d.TrumpfWaehlen(1);  // trump 0 is stored on the way
        // This comes from the stored text above: cell 1 holds 12, which is shown as "Kreuz".
        EXPECT_EQ(d.Zelle(1, 0)->currentText(), "Kreuz");
        EXPECT_TRUE(Ini->ValueExists("Turnierschieber_VerwerfenBeat", "0"));
        // Switching trumps had already written key 0, so cancelling has to delete it again and put
        // the old text back under key 1.
        d.Button1Click();
    }
    auto f = Datei();
    EXPECT_FALSE(f->ValueExists("Turnierschieber_VerwerfenBeat", "0"));
    EXPECT_EQ(f->ReadString("Turnierschieber_VerwerfenBeat", "1", ""), "ll12llllllllllllllllllll");
    {
        Tverwerfen d(U, "Beat");
        d.TrumpfWaehlen(2);
        d.Zelle(1, 0)->setCurrentText("<egal>");
        // Makes Beat's rules the default; his name is stored apart from the tables, even though
        // this table itself leaves no key.
        d.defaultcheck->setChecked(true);
        d.Button2Click();
    }
    f = Datei();
    EXPECT_FALSE(f->ValueExists("Turnierschieber_VerwerfenBeat", "2"));  // only "<egal>"
    EXPECT_EQ(f->ReadString("Allgemein", "DefaultVerwerfenWie", ""), "Beat");
}

TEST_F(SchieberDialoge, VerwerfenOhneTrumpf) {
    // A stored text of the wrong length, which the dialog must treat as an empty table.
    Ini->WriteString("Schieber_ous", "Beat_untenrauf", "falsch");
    Tverwerfen_ohneTr d(U, "Beat");
    EXPECT_EQ(d.Zelle(0, 0)->count(), 0);
    d.ModusWaehlen(1);
    EXPECT_EQ(d.Zelle(1, 0)->findText("Ecken obe"), -1);
    d.Zelle(1, 0)->setCurrentText("Herz unde");
    d.ModusWaehlen(2);
    d.Zelle(0, 3)->setCurrentText("<egal>");
    d.OkClick();
    auto f = Datei();
    // Each cell takes two characters, and the cells run through the first index before the second,
    // four to a column. Zelle(1, 0) is thus at position 2, and Zelle(0, 3) below at (3 × 4 + 0) ×
    // 2 = 24.
    EXPECT_EQ(f->ReadString("Schieber_ous", "Beat_untenrauf", "").substr(0, 4), "000U");
    EXPECT_EQ(f->ReadString("Schieber_ous", "Beat_Slalom/o", "").substr(24, 2), "EE");
    // The untouched mode is written as well, as 16 cells of 00. The trump tables differ here:
    // without a real rule they get no key.
    EXPECT_EQ(f->ReadString("Schieber_ous", "Beat_obenabe", ""), std::string(32, '0'));
}

TEST_F(SchieberDialoge, TrumpfenFalscherPunktwertSchreibtNichtsUndBleibtOffen) {
    // Outside the allowed 0 to 157, so the dialog shows 75 instead of the stored value.
    Ini->WriteInteger("AlveraSchieber", "VorhandSelbst_Beat_TavolinaSchieber", 200);
    TAlveraSchieberTrumpfen d(U, "Beat", D.Varianten(), 1);
    EXPECT_EQ(d.Label5->text(), "Einstellungen von Beat");
    EXPECT_EQ(d.Schluessel(), "Beat_TavolinaSchieber");
    EXPECT_EQ(d.Edit1->text(), "-");
    EXPECT_EQ(d.pselbst->text(), "75");
    d.Edit1->setText("viel");
    d.TrackBar1->setValue(9);
    // The input is checked before anything is written, so the slider's new value must not reach
    // the file either. The bad field goes back to "-", which stands for no value.
    EXPECT_FALSE(d.Speichern(true));
    EXPECT_EQ(Texte(), (std::vector<std::string>{"Fehler bei der Eingabe der Punktzahl."}));
    EXPECT_EQ(d.Edit1->text(), "-");
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_FALSE(Datei()->ValueExists("AlveraSchieber", "GeschobenMutBeat_TavolinaSchieber"));
    d.pselbst->setText("158");
    EXPECT_FALSE(d.Speichern(true));
    EXPECT_EQ(Texte().back(), "Werte zwischen 0 und 157 erlaubt.");
    // The sign is dropped before the range check, so -60 is accepted and stored as 60.
    d.pselbst->setText("-60");
    EXPECT_TRUE(d.Speichern(false));
    auto f = Datei();
    EXPECT_FALSE(f->ValueExists("AlveraSchieber", "VorhandPu_Beat_TavolinaSchieber"));
    EXPECT_EQ(f->ReadInteger("AlveraSchieber", "VorhandSelbst_Beat_TavolinaSchieber", 0), 60);
    // The slider is stored twice, once for the variant alone and once for the player with the
    // variant.
    EXPECT_EQ(f->ReadInteger("AlveraSchieber", "GeschobenMutTavolinaSchieber", 0), 9);
    EXPECT_EQ(f->ReadInteger("AlveraSchieber", "GeschobenMutBeat_TavolinaSchieber", 0), 9);
}

TEST_F(SchieberDialoge, TrumpfenEmpfehlung) {
    EXPECT_EQ(EmpfohlenePunktdifferenz(*Ini, 0), 43);
    EXPECT_EQ(EmpfohlenePunktdifferenz(*Ini, 5), 107);
    // With all eight entries at 0 there is nothing to base a recommendation on, so the result is
    // empty and not a number.
    for (int k = 0; k < 8; ++k) Ini->WriteInteger("Pers_Schieber1", std::to_string(k), 0);
    EXPECT_FALSE(EmpfohlenePunktdifferenz(*Ini, 3));
    Ini->WriteInteger("Pers_Schieber1", "0", 2);
    Ini->WriteInteger("Pers_Schieber1", "1", 3);
    // The entries 2 and 3 add up to 5; 43 × 5 / 2 is 107.5, and the half is cut off.
    EXPECT_EQ(EmpfohlenePunktdifferenz(*Ini, 3), 107);  // 43 × 5 / 2
    TAlveraSchieberTrumpfen d(U, "Beat", D.Varianten(), 3);
    // The button asks before it fills in the value; yes copies the 107 into the field.
    Boxen->answers = {true};
    d.Button4Click();
    EXPECT_EQ(d.Edit1->text(), "107");
    EXPECT_EQ(Texte().back(), "Duzo empfiehlt 107 Punkte.\nSoll dieser Wert übernommen werden?");
}

}  // namespace
