// The strength dialog: filled from [Einstellungen], the measured-power note shown once, OK
// writing the confirmed values, and a thinking time outside its interval refused with the dialog
// left open.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>

#include "duzo/table/spielstaerkeform.h"
#include "tests/duzo/table/einstellungen_testhilfe.h"

namespace {

using namespace duzo::table;

// Takes the place of the table around the dialog: the strength that the dialog hands over is
// collected in a list, so a test sees both the value and how often it was reported.
class SpielstaerkeDialog : public TEinstellungsTest {
  protected:
    // The returned function holds a pointer to this fixture, so it may be used only while the test
    // runs.
    std::function<void(int)> Merken() {
        return [this](int s) { Uebernommen.push_back(s); };
    }
    std::vector<int> Uebernommen;
};

TEST_F(SpielstaerkeDialog, LaedtVorgabenUndZeigtDenLeistungshinweisEinmal) {
    // Stores just three values, among them 240 for the level and the switch for the second time
    // limit. The other fields checked below, such as 3, 30 and 8, show the defaults for missing
    // keys.
    Ini->WriteString("Einstellungen", "PCSpielLevel", "240");
    Ini->WriteString("Einstellungen", "Sch_MAZ_verwenden", "0");
    Ini->WriteInteger("Schieber", "PCPower", 73);
    U.Produkt = "Duzo Pro";
    {
        TSpielstaerke d(U, Merken());
        EXPECT_EQ(d.windowTitle(), "Spielstärke");
        EXPECT_EQ(d.TrackBar1->value(), 3);
        EXPECT_EQ(d.pcueberlegt->value(), 30);
        EXPECT_EQ(d.zeitlimitetrumpfen->text(), "8");
        EXPECT_TRUE(d.trumpfthbox->isChecked());
        EXPECT_EQ(d.spiellevel->value(), 240);
        EXPECT_EQ(d.Edit1->text(), "2000");
        EXPECT_TRUE(d.ed1->isChecked());
        EXPECT_FALSE(d.ed2->isChecked());
        EXPECT_FALSE(d.Edit2->isEnabled());
        // The second time field follows its check box at once, without a click on OK.
        d.ed2->setChecked(true);
        EXPECT_TRUE(d.Edit2->isEnabled());
    }
    EXPECT_EQ(Texte(), (std::vector<std::string>{
                           "Dein PC erreicht beim Trumpfen 73% der von dir eingestellten Leistung.\n\n"
                           "Wenn du einen schnelleren PCs kaufst, dann wird Duzo Pro tiefer denken..."}));
    // Showing the note overwrites the measured 73 with -1. This is what keeps the second dialog
    // below silent.
    EXPECT_EQ(Ini->ReadInteger("Schieber", "PCPower", 0), -1);
    TSpielstaerke wieder(U, Merken());
    EXPECT_EQ(Texte().size(), 1u);
    // Building a dialog reports no strength; that is left to OK.
    EXPECT_TRUE(Uebernommen.empty());
}

TEST_F(SpielstaerkeDialog, OkSchreibtDieEinstellungenUndSchliesst) {
    // A stored limit for one player. OK is expected to remove it.
    Ini->WriteString("TrumpfenLimit", "Beat", "12");
    TSpielstaerke d(U, Merken());
    d.TrackBar1->setValue(1);
    d.pcueberlegt->setValue(120);
    d.zeitlimitetrumpfen->setText("15");
    d.trumpfthbox->setChecked(false);
    d.spiellevel->setValue(400);
    d.Edit1->setText("3500");
    // Switching the limit off does not drop its number: 3500 is still written, together with a 0
    // for its use.
    d.ed1->setChecked(false);
    // 200 is the lower end of the permitted interval and must pass. Its check box is not touched,
    // and the expected "1" comes from the default.
    d.Edit2->setText("200");
    EXPECT_TRUE(d.Button1Click());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(Texte().empty());
    EXPECT_EQ(Uebernommen, std::vector<int>{1});
    auto f = Datei();
    const std::pair<const char*, const char*> erwartet[] = {
        {"Trainingsstaerke", "1"},  {"PCTrumpfenLevel", "120"}, {"TrumpfMaxZeit", "15"},
        {"TrumpfenThread", "0"},    {"PCSpielLevel", "400"},    {"Schieber_TRZeit", "3500"},
        {"Sch_TRZ_verwenden", "0"}, {"Schieber_MAZeit", "200"}, {"Sch_MAZ_verwenden", "1"}};
    // The default "?" makes a missing key fail with the key's name instead of passing as an empty
    // text.
    for (const auto& [k, v] : erwartet) EXPECT_EQ(f->ReadString("Einstellungen", k, "?"), v) << k;
    EXPECT_FALSE(f->ValueExists("TrumpfenLimit", "Beat"));
}

// A refused OK still stores part of the dialog: strength, trump level and the removal of the
// players' limits go through, while the time values stay as they were.
TEST_F(SpielstaerkeDialog, ZeitAusserhalbDesIntervallsBleibtOffen) {
    Ini->WriteString("Einstellungen", "Schieber_TRZeit", "2500");
    Ini->WriteString("Einstellungen", "Schieber_MAZeit", "2600");
    Ini->WriteString("TrumpfenLimit", "Beat", "12");
    TSpielstaerke d(U, Merken());
    d.TrackBar1->setValue(0);
    // 150 lies below the 200 ms limit, and 21 further down lies above the 20 s limit. One click
    // reports both faults, each with its own message.
    d.Edit1->setText("150");
    d.Edit2->setText("3000");
    d.zeitlimitetrumpfen->setText("21");
    d.pcueberlegt->setValue(200);
    EXPECT_FALSE(d.Button1Click());
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(Texte(), (std::vector<std::string>{
                           "Die maximale Überlegzeit muss im Intervall 200ms-10sec liegen.",
                           "Die maximale Trumpfmach-Überlegzeit muss im Intervall 5s-20sec liegen."}));
    EXPECT_FALSE(d.Edit1->styleSheet().isEmpty());
    EXPECT_TRUE(d.Edit2->styleSheet().isEmpty());
    EXPECT_FALSE(d.zeitlimitetrumpfen->styleSheet().isEmpty());
    auto f = Datei();
    EXPECT_EQ(f->ReadString("Einstellungen", "Schieber_TRZeit", ""), "2500");
    // The 3000 typed here was valid and its field is not marked, yet it is not stored: a fault in
    // one of the two Schieber times holds back both.
    EXPECT_EQ(f->ReadString("Einstellungen", "Schieber_MAZeit", ""), "2600");
    EXPECT_FALSE(f->ValueExists("Einstellungen", "TrumpfMaxZeit"));
    EXPECT_EQ(f->ReadString("Einstellungen", "Trainingsstaerke", ""), "0");
    EXPECT_EQ(f->ReadString("Einstellungen", "PCTrumpfenLevel", ""), "200");
    EXPECT_FALSE(f->ValueExists("TrumpfenLimit", "Beat"));
    // The strength was handed over although the dialog stayed open.
    EXPECT_EQ(Uebernommen, std::vector<int>{0});
    // Mended, the same dialog stores and closes.
    d.Edit1->setText("10000");
    // 5 and the 10000 above are the ends of their intervals, so the limits themselves are
    // accepted. The successful click also takes the mark off the field.
    d.zeitlimitetrumpfen->setText("5");
    EXPECT_TRUE(d.Button1Click());
    EXPECT_TRUE(d.Edit1->styleSheet().isEmpty());
    EXPECT_EQ(Datei()->ReadString("Einstellungen", "Schieber_TRZeit", ""), "10000");
}

}  // namespace
