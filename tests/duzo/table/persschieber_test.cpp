// The personal Schieber: a received definition taken only as far as the window allows, the
// announcement to the online client, and the parameter window's checks, storing and deleting.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "duzo/table/persschieber.h"
#include "tests/duzo/table/einstellungen_testhilfe.h"

using namespace duzo::table;

namespace {

using PersSchieber = TEinstellungsTest;

// Covers the personal Schieber from the settings file to its window. The tests write through Ini,
// run a function or the window, and compare what was stored. A received definition lands in
// section Pers_Schieber3, while the window tests edit sections with lower numbers. Received values
// are cut to their limits: 99 becomes 9, −4 becomes 0, a target of 50 becomes 1000 and 13 rounds
// become 12. Unknown keys are dropped.
TEST_F(PersSchieber, EmpfangeneDefinitionNurBekannteSchluesselBegrenzt) {
    PersSchieberEmpfangen(*Ini, {{"Name", "Ein sehr langer Schiebername mit mehr"},
                                 {"0", "99"},
                                 {"1", "-4"},
                                 {"2", "x"},
                                 {"MBonus", "500"},
                                 {"Ziel", "50"},
                                 {"AnzahlRunden", "13"},
                                 {"RadioRunden", "1"},
                                 {"Befehl", "rm -rf"},
                                 {"../Datei", "1"}});
    const auto f = Datei();
    EXPECT_EQ(f->ReadString("Pers_Schieber3", "Name", ""), "Ein sehr langer Schiebern");  // 25 characters
    EXPECT_EQ(f->ReadInteger("Pers_Schieber3", "0", 0), 9);
    // The default 7 differs from the expected 0, so a key that was never written would be noticed.
    EXPECT_EQ(f->ReadInteger("Pers_Schieber3", "1", 7), 0);
    // Text that is not a number counts as a multiplier of 1.
    EXPECT_EQ(f->ReadInteger("Pers_Schieber3", "2", 0), 1);
    EXPECT_EQ(f->ReadInteger("Pers_Schieber3", "MBonus", 0), 100);
    EXPECT_EQ(f->ReadInteger("Pers_Schieber3", "Ziel", 0), 1000);
    EXPECT_EQ(f->ReadInteger("Pers_Schieber3", "AnzahlRunden", 0), 12);
    // Choosing rounds switches the points option off; the default true shows that the value was
    // really stored.
    EXPECT_FALSE(f->ReadBool("Pers_Schieber3", "RadioPunkte", true));
    EXPECT_FALSE(f->ValueExists("Pers_Schieber3", "Befehl"));
    EXPECT_FALSE(f->ValueExists("Pers_Schieber3", "../Datei"));
    // Without any trump the definition could not be played: every mode counts once.
    PersSchieberEmpfangen(
        *Ini,
        {{"0", "0"}, {"1", "0"}, {"2", "0"}, {"3", "0"}, {"4", "0"}, {"5", "0"}, {"6", "0"}, {"7", "0"}});
    EXPECT_EQ(PersSchieberLesen(*Ini, 3).Faktor[4], 1);
}

TEST_F(PersSchieber, MeldungAnDenOnlineClient) {
    Ini->WriteString("Pers_Schieber1", "Name", " Turbo1 ");
    Ini->WriteBool("Pers_Schieber1", "Online", true);
    // The blanks around the stored name do not reach the message.
    EXPECT_EQ(PersoenlicheSchieberText(*Ini), "PersSchieber&0&0&1&6&Turbo12&0&");
    TPersSchieber d;
    EXPECT_EQ(PersSchieberInfoText(d),
              "Persönlicher Schieber : Einstellungen Herz=1,Ecken=1,Kreuz=1,Schaufel=1,obenabe=1,untenrauf=1,"
              "Slalom/o=1,Slalom/u=1,\r\nMB = 100 WE = 1 ST = 1 ZI = 1000 ZR = 0");
}

TEST_F(PersSchieber, FensterPrueftUndSpeichert) {
    // Written before the window is built; the value corrected to 6 is checked in the file further
    // down.
    Ini->WriteInteger("AlveraSchieber", "MaxBewertung", 12);
    int gespeichert = 0;
    TSchieberBewertung d(U, -1, true, false, false);
    d.Gespeichert = [&] { ++gespeichert; };
    EXPECT_EQ(d.ComboBox1->currentText(), "Beispiel");
    EXPECT_FALSE(d.Edit[3]->isEnabled());
    d.OkClick();
    EXPECT_EQ(Texte().back(), "Sie müssen zuerst einen Schiebernamen auswählen.");
    // Nothing is stored under number 1 yet, so the window offers the name "Duzo 2", one higher
    // than the section number, and hides the delete button.
    d.Auswahl(1);
    EXPECT_EQ(d.ComboBox1->currentText(), "Duzo 2");
    EXPECT_TRUE(d.Loeschen->isHidden());
    // MaxBewertung 12 counts as 6: a multiplier of 7 is refused, the field turns yellow.
    d.Edit[3]->setText("7");
    d.OkClick();
    EXPECT_TRUE(Texte().back().starts_with("Es sind Fehler bei der Definition des Schiebers aufgetreten.\n"));
    EXPECT_NE(Texte().back().find("zwischen 0fach bis 6fach."), std::string::npos);
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(Datei()->ReadInteger("AlveraSchieber", "MaxBewertung", 0), 6);
    // All multipliers 0 is refused too.
    for (int i = 3; i <= 9; ++i) d.Edit[static_cast<std::size_t>(i)]->setText("0");
    d.OkClick();
    EXPECT_NE(d.result(), QDialog::Accepted);
    // With a number of rounds the target is not checked.
    d.Edit[3]->setText("2");
    // Fields 3 to 9 are seven, the multipliers eight: Edit[3] fills Faktor[0], and Edit[9] fills
    // both Faktor[6] and Faktor[7], so the 3 must appear twice.
    d.Edit[9]->setText("3");
    // 500 is below the 1000 to which a received target is raised; it passes here because rounds
    // are chosen next.
    d.Edit[1]->setText("500");
    d.RadioRunden->setChecked(true);
    d.ComboBox1->setEditText("4000er");
    d.OkClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const TPersSchieber p = PersSchieberLesen(*Ini, 1);
    EXPECT_EQ(p.Name, "4000er");
    EXPECT_EQ(p.Faktor[0], 2);
    EXPECT_EQ(p.Faktor[6], 3);
    EXPECT_EQ(p.Faktor[7], 3);
    EXPECT_TRUE(p.RadioRunden);
    // Section 0 was never edited, yet it now holds its default name.
    EXPECT_EQ(Datei()->ReadString("Pers_Schieber0", "Name", ""), "Duzo 1");
    EXPECT_GE(gespeichert, 1);
}

TEST_F(PersSchieber, LoeschenUndEmpfangeneNurAnzeigen) {
    Ini->WriteString("Pers_Schieber2", "Name", "Turbo");
    {
        TSchieberBewertung d(U, -1, true, false, false);
        d.Auswahl(2);
        EXPECT_FALSE(d.Loeschen->isHidden());
        // The answer to the question has to be queued before the click that asks it.
        Boxen->answers = {true};
        d.LoeschenClick();
        EXPECT_EQ(Texte().back(), "Wollen Sie den Schieber Turbo wirklich löschen?");
        EXPECT_EQ(d.ComboBox1->currentText(), "Duzo 3");
    }
    // Read after the window is gone, so closing it must not have written the section again.
    EXPECT_FALSE(Datei()->SectionExists("Pers_Schieber2"));
    TSchieberBewertung empfangen(U, 3, false, true, false);
    EXPECT_FALSE(empfangen.Edit[3]->isEnabled());
    EXPECT_TRUE(empfangen.Abbrechen->isHidden());
    // setText() works on a disabled field too. OK still closes the window with Accepted, but the 5
    // must not be stored, and section 3 does not come into being.
    empfangen.Edit[3]->setText("5");
    empfangen.OkClick();
    EXPECT_EQ(empfangen.result(), QDialog::Accepted);
    EXPECT_FALSE(Datei()->SectionExists("Pers_Schieber3"));
}

}  // namespace
