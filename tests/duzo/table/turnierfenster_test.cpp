// The tournament window and the stage kinds dialog offscreen: the names taken and the field drawn
// on the first "Weiter", the outcome told after a game, the close that ends the tournament, the
// packed kinds and a name cut to its bar.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <map>

#include "duzo/table/turnierfenster.h"
#include "platform/dialoge.h"
#include "tests/duzo/engine/tischtest_hilfe.h"
#include "tests/duzo/table/anwendung_hilfe.h"

using namespace duzo;
using namespace duzo::table;

namespace {

// Gives each test a fresh table at stage 1 on its own test environment, whose settings, questions
// and messages the tests read back.
class TurnierFenster : public ::testing::Test {
  protected:
    void SetUp() override {
        FensterAnwendung();
        tisch.Turnier.TurnierStufe = 1;
    }
    // Takes the dialog handler out again, so that none set during a test carries over into the
    // next.
    void TearDown() override { platform::setDialogHandler(nullptr); }
    // Must be declared before tisch, which is constructed with a reference to it; members are also
    // destroyed in reverse order, so the table goes first.
    tischtest::TTestUmgebung umg;
    TTisch tisch{umg};
};

TEST_F(TurnierFenster, ErstesWeiterZiehtDasFeldZweitesSchliesst) {
    umg.Einstellungen["Turnier.TName"] = "Altjahr";
    tisch.Spielmodus = 0;
    TTurnierFenster f(tisch);
    EXPECT_EQ(f.Edit1->text().toStdString(), "Altjahr");
    EXPECT_EQ(f.Edit2->text().toStdString(), "Ihr Name");  // no name kept yet
    // The blanks around the name have to be gone both in the tournament and in the stored setting
    // below.
    f.Edit1->setText("  Sommercup ");
    f.Edit2->setText("Beat");
    f.Button1->click();
    EXPECT_TRUE(f.NamenUebernommen());
    EXPECT_EQ(tisch.Turnier.TurnierName, "Sommercup");
    // Slot 0 is the human. Slot 15, the last of the quarter-final field, has a name only if the
    // draw has filled the field.
    EXPECT_EQ(tisch.Turnier.Viertelfinal[0].Name, "Beat");
    EXPECT_FALSE(tisch.Turnier.Viertelfinal[15].Name.empty());
    EXPECT_EQ(umg.Einstellungen["Turnier.TName"], "Sommercup");
    EXPECT_FALSE(f.Edit1->isVisibleTo(&f));
    EXPECT_EQ(f.windowTitle().toStdString(), "Tavolina!! Turnier \"Sommercup\",  1/4 Finals");
    // A QDialog's result is 0 until it is finished, so the first click has drawn the field without
    // accepting the dialog; the second click accepts it and leaves the tournament mode at 0.
    EXPECT_EQ(f.result(), 0);
    f.Button1->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(tisch.Spielmodus, 0);
}

TEST_F(TurnierFenster, SchliessenOhneWeiterFragtUndBeendetDenTurniermodus) {
    tisch.Spielmodus = 0;
    TTurnierFenster f(tisch);
    // Antwort is the reply the environment gives to the question: with false the mode stays 0,
    // with true it changes to 2.
    umg.Antwort = false;
    f.reject();
    EXPECT_EQ(umg.Fragen.back(), "Wollen Sie den Turniermodus beenden?");
    EXPECT_EQ(tisch.Spielmodus, 0);
    umg.Antwort = true;
    f.reject();
    EXPECT_EQ(tisch.Spielmodus, 2);
}

TEST_F(TurnierFenster, NachDemViertelfinalAusgeschiedenSiehtDerSpielerDenSieger) {
    tisch.Spielmodus = 0;
    tisch.TurnierFeldZiehen("Fruehling", "Ich");
    // The kinds are fixed after the draw so that the outcome does not depend on chance. Seat 1's
    // 50 is the highest value given, and with these kinds it puts him out.
    tisch.Turnier.TurnierSpielarten = {Sticheansagen, WenigerMehr, Handjass};
    tisch.Turnier.RundeAuswerten(TWerte{{0, 50, 30, 20}});
    // Constructing the window is enough to bring up the message and set the mode to 2; no button
    // has been pressed yet.
    TTurnierFenster f(tisch);
    ASSERT_FALSE(umg.Meldungen.empty());
    EXPECT_EQ(umg.Meldungen.back(), "Turnier Fruehling\n\nSie scheiden nach Runde 1 aus dem Turnier aus.");
    EXPECT_EQ(tisch.Spielmodus, 2);
    // The opponents are drawn, so the expected winner is read from the tournament instead of being
    // written out.
    EXPECT_EQ(f.windowTitle().toStdString(), tisch.Turnier.Sieger + " gewinnt das Turnier Fruehling");
    // Closing with "Weiter" asks nothing.
    const std::size_t fragen = umg.Fragen.size();
    f.Button1->click();
    EXPECT_EQ(umg.Fragen.size(), fragen);
}

TEST(TurnierTexte, ErgebnisJeStufe) {
    TOfflineTurnier t;
    t.Sieger = "Urs";
    struct Fall {
        int Stufe;
        bool Weiter;
        const char* Text;
    };
    const Fall faelle[] = {
        {2, true, "Sie haben sich für die Halbfinals qualifiziert."},
        {3, true, "Sie haben sich für den Final qualifiziert!"},
        {3, false, "Sie scheiden im Halbfinal aus dem Turnier Cup aus."},
        {4, true, "Sie haben das Turnier Cup gewonnen!!"},
        {4, false, "Urs gewinnt das Turnier Cup."},
    };
    for (const Fall& f : faelle) {
        t.TurnierStufe = f.Stufe;
        // The human's mark is set in the lists of all three rounds, so the case need not know
        // which list a stage looks at.
        t.Viertelfinal[0].Markiert = t.Halbfinal[0].Markiert = t.Final[0].Markiert = f.Weiter ? 1 : 0;
        EXPECT_EQ(TurnierErgebnisText(t, "Cup"), f.Text);
        // The tournament is over for the human at stage 4 whether he won or not, and at an earlier
        // stage as soon as he is out.
        EXPECT_EQ(TurnierNachErgebnisVorbei(t), f.Stufe == 4 || !f.Weiter);
    }
}

TEST(TurnierTexte, NameNebenDreistelligenPunktenPasstInDenBalken) {
    // Ten pixels per byte make the cuts countable: "Maximiliane" is 110 wide and keeps nine
    // letters without points, six beside 123. In UTF-8 the "ü" takes two bytes, so a cut counted
    // in bytes could fall inside it.
    const auto breite = [](const std::string& t) { return static_cast<int>(t.size()) * 10; };
    EXPECT_EQ(TurnierEintragName("Maximiliane", TurnierKeinePunkte, breite), "Maximilia");
    EXPECT_EQ(TurnierEintragName("Maximiliane", 123, breite), "Maximi");
    EXPECT_EQ(TurnierEintragName("Urs", -5, breite), "Urs");
    // A cut never leaves half a character.
    EXPECT_EQ(TurnierEintragName("ABCDEFGü", 12, breite), "ABCDEFG");
}

TEST(TurnierJassvarianten, OkPacktDieWahlAbbrechenLaesstAllesDemZufall) {
    FensterAnwendung();
    // The keys do not follow the order of the lists: T14F belongs to list 0, T12F to list 1 and
    // T11F to list 2. A missing key gives the caller's default, which leaves list 1 at -1, without
    // a selection.
    std::map<std::string, int> gespeichert{{"T14F", 3}};
    auto lesen = [&](const std::string& k, int v) { return gespeichert.count(k) ? gespeichert[k] : v; };
    auto schreiben = [&](const std::string& k, int v) { gespeichert[k] = v; };
    {
        TTurnierJassvarianten d(lesen, schreiben);
        EXPECT_EQ(d.Listen[0]->currentIndex(), 3);
        EXPECT_EQ(d.Listen[1]->currentIndex(), -1);
        d.Listen[2]->setCurrentIndex(9);
        d.OkKnopf->click();
        // A selection counts as index + 1: list 0 at index 3 gives 4 * 4, list 2 at index 9 gives
        // 1024 * 10. List 1 is unselected and adds nothing. The leading 1 is there too, making
        // 10257, whereas "Abbrechen" below yields 0.
        EXPECT_EQ(d.Wahl(), 1 + 4 * 4 + 1024 * 10);
        TOfflineTurnier t;
        t.TurnierArtenWahl = d.Wahl();
        t.FeldZiehen("X", "Ich");
        // Kinds 0 and 2 follow the selection; kind 1 was left open, so nothing can be expected of
        // it.
        EXPECT_EQ(t.TurnierSpielarten[0], Guggitaler);
        EXPECT_EQ(t.TurnierSpielarten[2], Handjass);
    }
    EXPECT_EQ(gespeichert["T11F"], 9);
    {
        TTurnierJassvarianten d(lesen, schreiben);
        d.Listen[1]->setCurrentIndex(2);
        d.AbbrechenKnopf->click();
        EXPECT_EQ(d.Wahl(), 0);
    }
    // The lists' selections are stored even after "Abbrechen".
    EXPECT_EQ(gespeichert["T12F"], 2);
}

}  // namespace
