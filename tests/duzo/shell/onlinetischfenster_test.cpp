// The windows of the online table in German: the abort dialog of a tournament game with its
// coloured name fields and delayed buttons, and the exclusion vote window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <cstdlib>
#include <filesystem>

#include "common/meininifile.h"
#include "duzo/shell/internetoptionen.h"
#include "duzo/shell/spielausschlussfenster.h"
#include "duzo/shell/tabbruchform.h"
#include "platform/messagebox.h"
#include "tests/duzo/table/anwendung_hilfe.h"

using namespace duzo::shell;

namespace {

// With DUZO_BILDER set (a folder), the window as it stands is saved there to be looked at.
void Bild(QWidget& w, const char* name) {
    // Without the variable nothing is shown or saved, and the tests run the same.
    if (const char* ordner = std::getenv("DUZO_BILDER")) {
        w.show();
        // Lets Qt handle the pending show, layout and paint events, so that the picture has the
        // window's settled state.
        QCoreApplication::processEvents();
        w.grab().save(QString(ordner) + "/" + name + ".png");
    }
}

// Puts a scripted handler in place of real message boxes, so that a box is recorded in
// Boxen->shown and does not wait for a click. The handler is shared by the whole process and is
// therefore taken out again after each test.
class OnlineTischFenster : public ::testing::Test {
  protected:
    void SetUp() override {
        FensterAnwendung();
        Boxen = std::make_shared<platform::ScriptedMessageBoxes>();
        platform::setMessageBoxHandler(Boxen);
    }
    void TearDown() override { platform::setMessageBoxHandler(nullptr); }
    std::shared_ptr<platform::ScriptedMessageBoxes> Boxen;
};

TEST_F(OnlineTischFenster, TheAbortDialogColoursThePlayersAndWaitsBeforeItsButtons) {
    // The three flags decide the colour of the name field: true, true, false gives green; true,
    // false, true blue; true, false, false red; and all false white.
    Tabbruchform::TSitz sitze[4] = {{"Anna", true, true, false},
                                    {"Beat", true, false, true},
                                    {"Carla", true, false, false},
                                    {"Dora", false, false, false}};
    Tabbruchform f("Das Turnierspiel wurde abgebrochen durch Beat.\r\nAbbruch erlaubt.", sitze, true);
    EXPECT_EQ(f.windowTitle().toStdString(), "Turnier - Spielabbruch");
    EXPECT_EQ(f.Wahl[4]->text().toStdString(), "Das Spiel soll nicht gewertet werden.");
    EXPECT_EQ(f.Wahl[1]->text().toStdString(), "Beat");
    const char* farben[] = {"green", "blue", "red", "white"};
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(f.NamenFeld[i]->styleSheet().toStdString().find(std::string("background: ") + farben[i]),
                  std::string::npos)
            << i;
    // Both buttons start disabled while the timer runs, so that a dialog popping up during play is
    // not answered by a stray click.
    EXPECT_FALSE(f.OK->isEnabled());
    EXPECT_FALSE(f.SpielAbbrechen->isEnabled());
    EXPECT_TRUE(f.Uhr->isActive());
    // Calls the timer's handler directly, so the test does not have to wait out the delay.
    f.UhrAbgelaufen();
    Bild(f, "abbruchdialog");
    EXPECT_TRUE(f.OK->isEnabled());
    EXPECT_TRUE(f.SpielAbbrechen->isEnabled());
    EXPECT_EQ(f.Gewaehlt(), 0);
    // Gewaehlt() returns the index plus one, since 0 means that nothing is chosen: Wahl[5] gives
    // 6.
    f.Wahl[5]->setChecked(true);
    EXPECT_EQ(f.Gewaehlt(), 6);
    int ok = 0;
    f.BeiOK = [&] { ++ok; };
    f.OK->click();
    EXPECT_EQ(ok, 1);
    // Everyone of the start still here: only OK.
    sitze[1].NochDa = sitze[2].NochDa = true;
    // The buttons are worked out anew from the seats. Dora's flags are still all false, so a seat
    // that was not in at the start does not hold this back.
    f.Auffrischen(sitze, true);
    EXPECT_TRUE(f.OK->isEnabled());
    EXPECT_FALSE(f.SpielAbbrechen->isEnabled());
}

TEST_F(OnlineTischFenster, TheVoteWindowNeedsAChoiceAndVotesOnlyForTheBan) {
    int stimmen = 0;
    // Created with new and not deleted by the test, because the window sees to its own end.
    auto* f = new TSpielAusschluss("Anna", "Carla");
    f->Abstimmen = [&] { ++stimmen; };
    f->show();
    EXPECT_EQ(f->windowTitle().toStdString(), "Vom Spieltisch ausschliessen?");
    EXPECT_EQ(
        f->Memo1->toPlainText().toStdString(),
        "Hallo Anna\n\nEine Spielerin/Ein Spieler an diesem Tisch wünscht den Ausschluss von Carla.\nDeine "
        "Meinung ist gefragt.");
    Bild(*f, "ausschlussfenster");
    // Nothing is chosen yet: the click brings the message, casts no vote and leaves the window
    // open.
    f->Button1->click();
    ASSERT_EQ(Boxen->shown.size(), 1u);
    EXPECT_EQ(Boxen->shown[0].text, "Du musst eine Auswahl treffen.");
    EXPECT_TRUE(f->isVisible());
    f->RadioButton1->setChecked(true);
    f->Button1->click();
    EXPECT_EQ(stimmen, 1);
    // No event loop runs here, so a deletion asked for with deleteLater() waits until this call
    // delivers it. The window must not be used after this line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    auto* nein = new TSpielAusschluss("", "Carla");
    nein->Abstimmen = [&] { ++stimmen; };
    nein->show();
    // Without a name of one's own the "Hallo" line drops out. Searching backwards from position 0
    // matches only at the very start of the text.
    EXPECT_EQ(nein->Memo1->toPlainText().toStdString().rfind("Eine Spielerin", 0), 0u);
    nein->RadioButton2->setChecked(true);
    nein->Button1->click();
    // The count is still the 1 from the first window: choosing against the ban closes the matter
    // without a vote.
    EXPECT_EQ(stimmen, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(OnlineTischFenster, InternetOptionsAreSavedOnlyByOk) {
    const std::string datei = (std::filesystem::temp_directory_path() / "internetoptionen_test.txt").string();
    // The file name is fixed, so a file left by a broken run has to go before the settings are
    // written.
    std::filesystem::remove(datei);
    common::TMeinIniFile ini(datei);
    // Both values differ from the defaults, true and 8000, so that the reset further down can be
    // seen.
    ini.WriteBool("InternetOptionen", "autoeinfach", false);
    ini.WriteInteger("Internet", "Basis Port", 9100);
    {
        Tinternetoptionen d(ini);
        EXPECT_EQ(d.windowTitle().toStdString(), "Internet-Optionen");
        EXPECT_TRUE(d.serverdarf->isChecked());
        EXPECT_FALSE(d.autoeinfach->isChecked());
        EXPECT_EQ(d.portedit->text().toStdString(), "9100");
        Bild(d, "internetoptionen");
        d.portedit->setText("7000");
        // Button2 drops the edit: 7000 must not reach the settings, which still hold 9100.
        d.Button2->click();
    }
    EXPECT_EQ(ini.ReadInteger("Internet", "Basis Port", 0), 9100);
    {
        Tinternetoptionen d(ini);
        // The defaults go into the form; it is the click on Button1 that writes them to the
        // settings.
        d.standardbutton->click();
        d.Button1->click();
    }
    EXPECT_TRUE(ini.ReadBool("InternetOptionen", "autoeinfach", false));
    EXPECT_EQ(ini.ReadInteger("Internet", "Basis Port", 0), 8000);
    // Text that is no number, is negative or exceeds the port range falls back to 8000. Blanks
    // around a number are ignored, and 0 is taken as it stands.
    const std::pair<const char*, int> ports[] = {
        {"70000", 8000}, {"abc", 8000}, {"0", 0}, {" 9001 ", 9001}, {"-1", 8000}};
    for (const auto& [feld, port] : ports) EXPECT_EQ(BasisPortLesen(feld), port) << feld;
    std::filesystem::remove(datei);
}

}  // namespace
