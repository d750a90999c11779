// The rules dialog: what OK, the title bar and "Abbrechen" store, the fallbacks and ranges of the
// number fields, the boxes that exclude each other with their explanations, and the display of
// a stored deal in short card names.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "duzo/engine/kartenverteilung.h"
#include "duzo/table/einstellungenform.h"
#include "tests/duzo/table/einstellungen_testhilfe.h"

using namespace duzo::table;

// Checks first the plain functions that read digits and turn a stored deal into card names, then
// the dialog built on such texts. A dialog test puts values into the options file, opens the
// dialog, works its fields and calls a button's handler. It then reads the result through Datei(),
// which writes the file out and opens it afresh, so what counts is what reached the disk. Message
// boxes are recorded by the fixture, and their number is checked as well as their text.
TEST(RegelnLeser, ZiffernWertUndVerteilungsArt) {
    // Other characters are skipped and the digits joined, so "a1b2" gives 12; a text without a
    // digit gives -99, which keeps it apart from a typed 0.
    EXPECT_EQ(ZiffernWert("a1b2"), 12);
    EXPECT_EQ(ZiffernWert(" "), -99);
    EXPECT_EQ(ZiffernWert(""), -99);
}

TEST(Kartenverteilung, StandardTextInKurznamen) {
    const auto a = KartenverteilungZerlegen(duzo::StandardVerteilungText, true);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Sitz[0], "Hrz:6,7,8,9,10,B,D,K,A.");
    EXPECT_EQ(a->Sitz[3], "Sch:6,7,8,9,10,B,D,K,A.");
    EXPECT_EQ(a->Trumpf, "Hrz6 bei 1");
    EXPECT_EQ(a->Ausspiel, "2");
    // The flag selects the card names: true gives Hrz with B and D, false gives Sce with U and O
    // for the same cards.
    EXPECT_EQ(KartenverteilungZerlegen(duzo::StandardVerteilungText, false)->Sitz[0],
              "Sce:6,7,8,9,10,U,O,K,A.");
    // Nine numbers make a suit: 0 and 1 are its 6 and 7, while 11 = 9 + 2 is the third card of the
    // second suit, its 8.
    EXPECT_EQ(BlattText({0, 1, 11, 12, 13, 14, 15, 16, 17}, true), "Hrz:6,7 - Eck:8,9,10,B,D,K,A.");
    // 8 is the last card of the first suit; 36 lies just past the last card, 35, and gives an
    // empty name.
    EXPECT_EQ(KartenKurzName(8, true), "HrzA");
    EXPECT_EQ(KartenKurzName(36, true), "");
}

TEST(Kartenverteilung, UnlesbarerTextWirdNichtHalbGezeigt) {
    std::string text;
    for (int i = 0; i < 36; ++i) text += std::to_string(i) + " ";
    // The base is the cards 0 to 35, each followed by one blank, and then three numbers with the
    // holder in the middle. substr(2) cuts off the leading "0 ", so another first card can be put
    // in its place.
    const std::vector<std::string> schlechte = {text + "0 5 2",                    // holder outside 1..4
                                                "1 " + text.substr(2) + "0 1 2",   // card 1 twice
                                                "36 " + text.substr(2) + "0 1 2",  // card out of range
                                                text + "0 1",
                                                text + "0  1 2",
                                                "x"};  // missing, two blanks
    for (const std::string& schlecht : schlechte) {
        EXPECT_FALSE(KartenverteilungZerlegen(schlecht, true)) << schlecht;
    }
}

class RegelnDialog : public TEinstellungsTest {
  protected:
    // Each dialog a test opens gets this same object, so two in a row count as one program run;
    // gtest builds a new fixture for every test.
    TEinstellungenLauf Lauf;
};

TEST_F(RegelnDialog, OkSpeichertMitRueckfallUndBereichen) {
    Ini->WriteInteger("Allgemein", "SidiZeitLimiteZeit", 15);
    {
        TEinstellungenForm d(U, Lauf, true);
        EXPECT_EQ(d.Feld("MaskEdit3")->text(), "50");
        // An empty field does not store an empty text: the file holds "7" afterwards.
        d.Feld("MaskEdit4")->setText("");
        // 35 is not accepted, and the file still reads the 15 written above. The 60 in the next
        // field is accepted.
        d.Feld("zeit")->setText("35");
        d.Feld("coiffzeilimiteedit")->setText("60");
        // Ticking one match length clears the others, so exactly one of the three keys checked
        // below may be true.
        d.Box("BestOf5CB")->setChecked(true);
        EXPECT_FALSE(d.Box("einzelcb")->isChecked());
        d.Button1Click();
    }
    auto f = Datei();
    EXPECT_EQ(f->ReadString("Einstellungen", "Plusminus Sieg mit", ""), "7");
    EXPECT_EQ(f->ReadInteger("Allgemein", "SidiZeitLimiteZeit", 0), 15);
    EXPECT_EQ(f->ReadInteger("Allgemein", "CoiffZeitLimiteZeit", 0), 60);
    // Each default is the opposite of the expected value, so a key that was never written fails
    // the test too.
    EXPECT_TRUE(f->ReadBool("Allgemein", "BestOf5", false));
    EXPECT_FALSE(f->ReadBool("Allgemein", "BestOf1", true));
    EXPECT_FALSE(f->ReadBool("Allgemein", "BestOf3", true));
    EXPECT_TRUE(Boxen->shown.empty());
    {
        TEinstellungenForm d(U, Lauf, true);
        EXPECT_EQ(d.Feld("zeit")->text(), "15");
        d.Feld("zeit")->setText("10");
        // One more than the 60 stored by the first dialog: the file must still hold 60, while the
        // 10 above is taken over.
        d.Feld("coiffzeilimiteedit")->setText("61");
        d.Feld("MaskEdit4")->setText("5");
        d.reject();  // the title bar stores like OK
    }
    f = Datei();
    EXPECT_EQ(f->ReadInteger("Allgemein", "SidiZeitLimiteZeit", 0), 10);
    EXPECT_EQ(f->ReadInteger("Allgemein", "CoiffZeitLimiteZeit", 0), 60);
    EXPECT_EQ(f->ReadString("Einstellungen", "Plusminus Sieg mit", ""), "5");
}

TEST_F(RegelnDialog, AusschliessendeBoxenMitErklaerung) {
    {
        TEinstellungenForm d(U, Lauf, true);
        EXPECT_TRUE(Boxen->shown.empty());  // nothing while the dialog is built
        d.Box("Schlussregelbox")->setChecked(true);
        EXPECT_FALSE(d.Box("sidibonusbox")->isChecked());
        // An assertion rather than an expectation, as the next line reads the first entry and
        // needs it to exist.
        ASSERT_EQ(Boxen->shown.size(), 1u);
        EXPECT_TRUE(Boxen->shown[0].text.starts_with("Überbiet Schlussregel\n\n"));
        // Here the dependent box is disabled, whereas the other pairs in this test clear each
        // other's tick.
        d.Box("CheckBox3")->setChecked(false);
        EXPECT_FALSE(d.Box("offlinemitonlineexpressbox")->isEnabled());
        d.Box("KartenAuswahlBox")->setChecked(true);
        EXPECT_FALSE(d.Box("KartenWahlBox")->isChecked());
        d.Button1Click();
    }
    auto f = Datei();
    EXPECT_TRUE(f->ReadBool("Allgemein", "SidiSchlussregel", false));
    EXPECT_FALSE(f->ReadBool("Allgemein", "SidiBonusSchlussregel", true));
    EXPECT_FALSE(f->ReadBool("Allgemein", "ExpressWeis", true));
    EXPECT_TRUE(f->ReadBool("Allgemein", "KartenAuswahlWeis", false));
}

TEST_F(RegelnDialog, AbbrechenSpeichertNurSeiteUndPosition) {
    {
        TEinstellungenForm d(U, Lauf, true);
        d.Box("GuggiBox")->setChecked(false);
        d.TabbedNoteBook1->setCurrentIndex(9);
        d.Button2Click();
    }
    auto f = Datei();
    // Asks for the key itself: reading a value could not tell a stored setting from the default.
    EXPECT_FALSE(f->ValueExists("Allgemein", "GuggiExpress"));
    EXPECT_EQ(f->ReadInteger("Allgemein", "EinstFormTNoteIndex", 0), 9);
    EXPECT_TRUE(f->ValueExists("Fensterpositionen", "EinstellungenForm XY_X"));
    // A second dialog on the same options must open on the page the cancelled one was left on.
    TEinstellungenForm d(U, Lauf, true);
    EXPECT_EQ(d.TabbedNoteBook1->currentIndex(), 9);
}

TEST_F(RegelnDialog, StandardUndAlteWerte) {
    Ini->WriteBool("Allgemein", "guggiausspiel", true);
    TEinstellungenForm d(U, Lauf, true);
    d.Feld("MaskEdit3")->setText("33");
    // Puts the standard values into the fields: 50 replaces the typed 33, and the tick that came
    // from the options file goes.
    d.Button4Click();
    EXPECT_EQ(d.Feld("MaskEdit3")->text(), "50");
    EXPECT_FALSE(d.Box("guggiausspielbox")->isChecked());
    // Brings back the stored values; the tick returns because the standard values were only shown,
    // not saved.
    d.Button3Click();
    EXPECT_TRUE(d.Box("guggiausspielbox")->isChecked());
    // Set back by a button, the box explains itself.
    EXPECT_EQ(Boxen->shown.size(), 1u);
}

TEST_F(RegelnDialog, HinweisNurBeimErstenOkEinesLaufs) {
    // Both rounds choose the same deal and press OK, yet a single box may appear in total.
    for (int i = 0; i < 2; ++i) {
        TEinstellungenForm d(U, Lauf, true);
        d.Verteilung[2]->setChecked(true);
        EXPECT_TRUE(d.Button6->isEnabled());
        d.Button1Click();
    }
    ASSERT_EQ(Boxen->shown.size(), 1u);
    EXPECT_EQ(Boxen->shown[0].text,
              "Duzo wird ab dem nächsten Programmstart wieder \"Zufällige Kartenverteilung\" auswählen.");
    EXPECT_EQ(Datei()->ReadInteger("Einstellungen", "Rgroup", 0), 2);
}

TEST_F(RegelnDialog, VerteilungsAnzeigeNachWahlUndKartensatz) {
    TEinstellungenForm d(U, Lauf, false);
    // The seats show question marks, and Button6 stays disabled, until a fixed deal is chosen.
    EXPECT_EQ(d.VerteilungsFeld[0]->text(), "???");
    EXPECT_FALSE(d.Button6->isEnabled());
    d.Verteilung[1]->setChecked(true);
    EXPECT_EQ(d.VerteilungsFeld[0]->text(), "Sce:6,7,8,9,10,U,O,K,A.");
    int satz = 0;
    d.KartensatzLaden = [&satz](int s) { satz = s; };
    // Changing the card set must do two things: call the hook with the new set's number, and
    // redraw the deal already shown, whose trump now reads Hrz instead of Sce.
    d.RadioButton1->click();
    EXPECT_EQ(satz, 1);
    EXPECT_EQ(d.VerteilungsFeld[4]->text(), "Hrz6 bei 1");
    // Three numbers are far too few for a deal, so choosing it must blank the fields and report
    // the error once, leaving nothing of the previous deal on show.
    Ini->WriteString("Einstellungen", "Selbst", "1 2 3");
    d.Verteilung[2]->setChecked(true);
    EXPECT_EQ(d.VerteilungsFeld[0]->text(), "");
    ASSERT_EQ(Boxen->shown.size(), 1u);
    EXPECT_EQ(Boxen->shown[0].text, "Fehler im Optionenfile. Bitte editieren Sie die Datei\nnicht von Hand.");
}
