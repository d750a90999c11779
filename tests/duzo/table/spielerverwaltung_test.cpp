// The local players' dialogs: registering (taken names in their stored form, blank passwords),
// changing a password, the players list from pw.res and r100.res, deleting only the human
// records, and a pw.res from outside whose length bytes and last record do not fit.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "duzo/engine/passwortdatei.h"
#include "duzo/table/spielerverwaltung.h"
#include "platform/dialoge.h"
#include "tests/duzo/table/einstellungen_testhilfe.h"

using namespace duzo;
using namespace duzo::table;

namespace {

// A result-file record: name, human byte, the rest zero.
TBytes ResultatSatz(const std::string& name, bool mensch, std::size_t groesse) {
    // Every byte starts at zero, so only the name and the human byte carry data. The caller passes
    // the record length because the two result files differ: 1032 bytes in r100.res, 936 in
    // R100_Schieber.res.
    TBytes b(groesse, 0);
    KurzTextSchreiben(&b[0], 21, name);
    // The human byte stands directly behind the 21-byte name field. The deletion test reads this
    // same offset back to tell a person's record from a computer seat's.
    b[21] = mensch ? 1 : 0;
    return b;
}

// Works on a pw.res in the data directory of the inherited environment U. The tests click the
// dialogs' handlers directly and then read the file again through the password functions, so what
// counts is what was stored, not what a field shows.
class Spielerverwaltung : public TEinstellungsTest {
  protected:
    std::string Pw() const { return U.DatenVerzeichnis + "pw.res"; }
    // A fixed time handed to the dialogs in place of the real clock, so a registration does not
    // depend on when the test runs.
    std::function<double()> Jetzt = [] { return 46000.5; };
    // Registers through the file function without any dialog. The ASSERT inside ends this helper
    // only, so after a failed registration the calling test still runs on.
    void Anlegen(const std::string& name, const std::string& passwort) {
        ASSERT_EQ(SpielerHinzufuegen(Pw(), name, passwort, 1.0), THinzufuegen::Hinzugefuegt);
    }
};

TEST_F(Spielerverwaltung, HinzufuegenPrueftNameUndPasswort) {
    Anlegen("Annabelle123", "a");
    // The proposed name has 14 characters and is cut to the field's twelve, which makes it equal
    // to the player registered above. The click below must therefore meet the taken-name message.
    TNamePasswortEingabe d(U, "Annabelle12345", "", Jetzt);
    EXPECT_EQ(d.Edit1->text(), "Annabelle123");  // the field holds twelve characters
    EXPECT_EQ(d.Edit2->echoMode(), QLineEdit::Password);
    d.Edit2->setText("x");
    d.Button1Click();
    EXPECT_EQ(Texte(), (std::vector<std::string>{"Der Name Annabelle123 ist bereits besetzt."}));
    // Zero is the result of a dialog nobody has finished; the refused click left it open, and the
    // same object is used for the next attempts.
    EXPECT_EQ(d.result(), 0);
    d.Edit1->setText("Beat");
    // Three blanks count as no password at all, although the text is three characters long.
    d.Edit2->setText("   ");
    d.Button1Click();
    EXPECT_EQ(Texte().back(), "Das Passwort muss mind. 1 Zeichen lang sein.");
    d.Edit2->setText("geheim");
    d.Button1Click();
    EXPECT_EQ(d.result(), SpielerHinzugefuegt);
    EXPECT_EQ(PasswortPruefen(Pw(), "Beat", "geheim"), TPasswortErgebnis::Richtig);
    // The taken-name test compares the stored form: a longer name is the same player.
    EXPECT_EQ(SpielerInHinzufuegen(Pw(), "Annabelle123XYZ", "b", 1.0),
              "Der Name Annabelle123XYZ ist bereits besetzt.");
}

// Changes the last of three records, so that a write at a wrong record position would show up in a
// neighbour's password. The refusals come in the order no name, wrong old password, blank new
// password, each on the same open dialog.
TEST_F(Spielerverwaltung, PasswortDesDrittenAendern) {
    Anlegen("Anna", "a1");
    Anlegen("Beat", "b1");
    Anlegen("Cleo", "c1");
    TPasswortchange d(U);
    EXPECT_EQ(d.ComboBox1->count(), 3);
    d.Button1Click();
    EXPECT_EQ(Texte().back(), "Sie müssen einen Namen auswählen.");
    // Index 2 is Cleo, the third player registered; the password checks at the end confirm it.
    d.ComboBox1->setCurrentIndex(2);
    d.Edit1->setText("falsch");
    d.Edit2->setText("c2");
    d.Button1Click();
    EXPECT_EQ(Texte().back(), "Ihr altes Passwort ist falsch.");
    d.Edit1->setText("c1");
    d.Edit2->setText(" ");
    d.Button1Click();
    EXPECT_EQ(Texte().back(), "Ihr neues Passwort muss mind. 1 Zeichen lang sein.");
    d.Edit2->setText("c2");
    d.Button1Click();
    EXPECT_EQ(Texte().back(), "Ihr neues Passwort wurde gespeichert.");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(PasswortPruefen(Pw(), "Cleo", "c2"), TPasswortErgebnis::Richtig);
    // The old password must now be refused, and Anna's record in front must still open with her
    // own.
    EXPECT_EQ(PasswortPruefen(Pw(), "Cleo", "c1"), TPasswortErgebnis::Falsch);
    EXPECT_EQ(PasswortPruefen(Pw(), "Anna", "a1"), TPasswortErgebnis::Richtig);
}

// Beat exists three ways here: in pw.res, as a human result record and as a computer seat of the
// same name. Deleting the player must take the first two and leave the third, in both result
// files.
TEST_F(Spielerverwaltung, LoeschenNimmtNurDieMenschensaetze) {
    Anlegen("Beat", "b");
    Anlegen("Anna", "a");
    TBytes r100, schieber;
    for (const auto& b : {ResultatSatz("Beat", true, 1032), ResultatSatz("Beat", false, 1032),
                          ResultatSatz("Zora", true, 1032)})
        r100.insert(r100.end(), b.begin(), b.end());
    for (const auto& b : {ResultatSatz("Beat", true, 936), ResultatSatz("Beat", false, 936)})
        schieber.insert(schieber.end(), b.begin(), b.end());
    ASSERT_TRUE(DateiErsetzen(U.DatenVerzeichnis + "r100.res", r100));
    ASSERT_TRUE(DateiErsetzen(U.DatenVerzeichnis + "R100_Schieber.res", schieber));
    // The first function supplies a name to propose when registering, here none; the last test of
    // this fixture passes one.
    TSpielerInnenLoeschenForm d(
        U, [] { return std::string(); }, Jetzt);
    // Three entries from two sources: Anna and Beat from pw.res, Zora from r100.res. Beat stands
    // in both files but is listed once, and Anna comes first although Beat was registered before
    // her.
    ASSERT_EQ(d.ListBox1->count(), 3);
    EXPECT_EQ(d.ListBox1->item(0)->text(), "Anna");
    EXPECT_EQ(d.ListBox1->item(2)->text(), "Zora");
    // No selection: the files stay as they are.
    Boxen->answers = {true};
    // The scripted answer would agree to a question, so unchanged files here are due to the
    // missing selection and not to a refusal.
    d.Button1Click();
    EXPECT_EQ(*DateiLesen(U.DatenVerzeichnis + "r100.res"), r100);
    // Item 1 is Beat, as items 0 and 2 were just checked to be Anna and Zora.
    d.ListBox1->item(1)->setSelected(true);
    Boxen->answers = {true};
    d.Button1Click();
    EXPECT_EQ(d.ListBox1->count(), 2);
    EXPECT_EQ(NamenAusPwRes(Pw()), (std::vector<std::string>{"Anna"}));
    const auto rest = *DateiLesen(U.DatenVerzeichnis + "r100.res");
    // Three records less Beat's human one leave 2 x 1032 = 2064 bytes. The computer Beat moves up
    // to the front, which is why its human byte is now found at offset 21.
    ASSERT_EQ(rest.size(), 2u * 1032);
    EXPECT_EQ(rest[21], 0);  // the computer seat named Beat keeps its record
    EXPECT_EQ(DateiLesen(U.DatenVerzeichnis + "R100_Schieber.res")->size(), 936u);
    // The answer is Unbekannt and not Falsch: the password record itself is gone.
    EXPECT_EQ(PasswortPruefen(Pw(), "Beat", "b"), TPasswortErgebnis::Unbekannt);
}

TEST_F(Spielerverwaltung, HinzufuegenAusDerListeUndLeereListe) {
    TSpielerInnenLoeschenForm d(
        U, [] { return std::string("Onlinename123456"); }, Jetzt);
    d.Button4Click();
    EXPECT_EQ(Texte().back(), "Es sind momentan keine MatchspielerInnen registriert.");
    auto dialoge = std::make_shared<platform::ScriptedDialogs>();
    // Stands in for the user while the modal dialog is open. It fills in the password alone, since
    // the name field already holds the proposed name. The cast to a reference throws if a
    // different dialog is opened.
    dialoge->answer = [](QDialog& q) {
        auto& e = dynamic_cast<TNamePasswortEingabe&>(q);
        e.Edit2->setText("pw");
        e.Button1Click();
    };
    platform::setDialogHandler(dialoge);
    d.Button3Click();
    // The handler is set for the whole program, so it is taken back before later tests open
    // dialogs.
    platform::setDialogHandler(nullptr);
    ASSERT_EQ(d.ListBox1->count(), 1);
    // The proposed name has 16 characters; the twelve that fit the field are what gets registered
    // and listed.
    EXPECT_EQ(d.ListBox1->item(0)->text(), "Onlinename12");
}

TEST_F(Spielerverwaltung, FremdePwResMitZuLangerLaengeUndKurzemSchluss) {
    // Builds one full record followed by ten stray bytes. The length byte claims 200 characters,
    // and reading must stop at the twelve the field holds instead of running on into the rest of
    // the record.
    TBytes b(PwSatzGroesse, 0);
    b[0] = 200;  // a length byte beyond the field
    for (int i = 1; i <= 12; ++i) b[static_cast<std::size_t>(i)] = 'A';
    b.insert(b.end(), 10, 7);  // a short last record
    ASSERT_TRUE(DateiErsetzen(Pw(), b));
    EXPECT_EQ(NamenAusPwRes(Pw()), (std::vector<std::string>{"AAAAAAAAAAAA"}));
    EXPECT_TRUE(SpielerInHinzufuegen(Pw(), "Beat", "x", 1.0).empty());
    EXPECT_EQ(NamenAusPwRes(Pw()), (std::vector<std::string>{"AAAAAAAAAAAA", "Beat"}));
    // Exactly two records: the new player took the place of the ten stray bytes. Had they been
    // kept, Beat's record would start off the record grid and could not be read.
    EXPECT_EQ(DateiLesen(Pw())->size(), 2 * PwSatzGroesse);
}

}  // namespace
