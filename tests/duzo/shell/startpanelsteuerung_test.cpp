// The start panel inside the program: shown at start, Start begins the chosen game at the table,
// a start from the Duzo menu brings it back and waits for Start.
#include <gtest/gtest.h>

#include <QApplication>

#include "duzo/shell/nichtdoppeltstarten.h"
#include "duzo/shell/startpanelsteuerung.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/table/tischfenster.h"
#include "platform/messagebox.h"
#include "tests/duzo/shell/programm_testhilfe.h"
#include "tests/duzo/shell/rollen_testhilfe.h"
#include "tests/duzo/table/anwendung_hilfe.h"

namespace {

// Builds the real form, table window and panel control around a test clock, a window double and
// scripted message boxes. Members handed to the form are declared before it, so they outlive it
// even if TearDown does not run.
class StartPanelImProgramm : public ::testing::Test {
  protected:
    void SetUp() override {
        TestAnwendung();
        ProgrammUmgebungSetzen(Ordner);
        Boxen = std::make_shared<ScriptedMessageBoxes>();
        // Installed before the form exists, so that message boxes from its creation onward go to
        // the script.
        setMessageBoxHandler(Boxen);
        Kommandozeile = std::make_unique<TKommandozeile>(std::vector<std::string>{});
        Guard = std::make_unique<TNichtDoppeltStarten>();
        Guard->EinzelstartPruefen(*Kommandozeile, "/opt/duzo/duzo");
        TTavolinaFormDienste d;
        d.Fenster = &Fenster;
        d.Uhr = &Zeit;
        d.Einzelstart = Guard.get();
        Form = std::make_unique<TTavolinaForm>(*Kommandozeile, d);
        Form->FormCreate();
        Tisch = std::make_unique<table::TTischFenster>(Form->Tisch, nullptr);
        // An empty hook takes the place of the outside timer adjustment, which these tests do not
        // supply.
        Tisch->TimerAbgleichenExtern = [] {};
        Oben = std::make_unique<QWidget>();
        Oben->resize(794, 560);
        Panel = std::make_unique<TStartPanelSteuerung>(*Form, *Tisch, *Oben);
        // The form gets a plain pointer and does not own the panel; TearDown has to clear it
        // before the panel is destroyed.
        Form->StartPanelRolle = Panel.get();
    }
    // Takes things down against the order of building: the form lets go of the panel, then the
    // panel goes before the widget and table window it was built on, and the window before the
    // form whose table it shows. Pending messages run while the scripted handler is still
    // installed.
    void TearDown() override {
        Form->StartPanelRolle = nullptr;
        Panel.reset();
        Oben.reset();
        Tisch.reset();
        Form->Tisch.Timer1Aus();
        Form.reset();
        platform::ProcessMessages();
        setMessageBoxHandler(nullptr);
        AnwendungsDatenZuruecksetzen();
    }

    TTempOrdner Ordner;
    std::shared_ptr<ScriptedMessageBoxes> Boxen;
    std::unique_ptr<TKommandozeile> Kommandozeile;
    std::unique_ptr<TNichtDoppeltStarten> Guard;
    TTestUhr Zeit;
    shellrollen::TFensterDouble Fenster;
    std::unique_ptr<TTavolinaForm> Form;
    std::unique_ptr<table::TTischFenster> Tisch;
    std::unique_ptr<QWidget> Oben;
    std::unique_ptr<TStartPanelSteuerung> Panel;
};

}  // namespace

TEST_F(StartPanelImProgramm, StartBeginntDasGewaehlteSpielUndDasMenuWartetAufStart) {
    auto* f = Panel->Fenster;
    EXPECT_FALSE(f->isHidden());
    EXPECT_GT(f->SpielBox()->count(), 10);
    f->SpielZeigen("Molotow1");
    f->NamenBox()->setEditText("Beat");
    f->StartKnopf()->click();
    EXPECT_EQ(Form->Tisch.Modus, Molotow);
    EXPECT_EQ(Form->Tisch.Runde, 1);
    EXPECT_NE(Form->Tisch.TischStatus, WarteAufStart);
    EXPECT_TRUE(f->isHidden());
    EXPECT_EQ(Form->Tisch.Name(1), "Beat");
    EXPECT_EQ(Form->Tisch.Spielmodus, 2);  // no password: free play

    // The Duzo menu's start of another game shows the panel and waits for Start.
    Boxen->answers = {true};
    // The first game is still running, so the scripted answer has to be ready before this command.
    Tisch->MenuBefehl("Differenzler1");
    EXPECT_EQ(Form->Tisch.Modus, Differenzler);
    EXPECT_EQ(Form->Tisch.TischStatus, WarteAufStart);
    EXPECT_FALSE(f->isHidden());
    // The table's mode and status are already set, but the panel's boxes are read only after the
    // event loop has turned.
    QApplication::processEvents();
    EXPECT_EQ(f->SpielBox()->currentText(), "Differenzler");
    EXPECT_EQ(f->NamenBox()->currentText(), "Beat");
}

// The panel lies over the table but leaves the name plate with the seats' names in sight.
TEST_F(StartPanelImProgramm, PanelLaesstDasNamensschildFrei) {
    auto* f = Panel->Fenster;
    ASSERT_FALSE(f->isHidden());
    const table::TRechteck s = Tisch->Maler.G.NamenSchild();
    // The table takes the bottom TischHoehe pixels of the outer widget, so its own coordinates are
    // shifted down by the height left above it.
    const int oben = Oben->height() - table::TischHoehe;
    // QRect takes a width and a height here, not the right and bottom edges.
    const QRect schild(s.left, oben + s.top, s.Breite(), s.Hoehe());
    EXPECT_FALSE(f->geometry().intersects(schild));
    EXPECT_LE(f->geometry().bottom(), oben + table::SzeneHoehe);
    EXPECT_GE(f->geometry().top(), oben);
}

TEST_F(StartPanelImProgramm, StartReadsTheExpressWeisSettingAfresh) {
    auto* f = Panel->Fenster;
    f->NamenBox()->setEditText("Beat");
    Form->OptionenIni->WriteString("Allgemein", "ExpressWeis", "0");
    // Set against the stored "0", so that the false expected after Start can come only from
    // reading the setting again.
    Form->Tisch.ExpressWeis = true;
    f->SpielZeigen("Molotow1");
    f->StartKnopf()->click();
    EXPECT_EQ(Form->Tisch.Modus, Molotow);
    EXPECT_FALSE(Form->Tisch.ExpressWeis);
    // Offline as online: express Weis whatever the first key says.
    Form->OptionenIni->WriteString("Allgemein", "ExpressOfflineWieBeiOnline", "1");
    // Called directly, without another Start. The first key still holds "0", so the second alone
    // turns express on, and the result must reach both the table and the window's options.
    Panel->ExpressWeisAuffrischen();
    EXPECT_TRUE(Form->Tisch.ExpressWeis);
    EXPECT_EQ(Tisch->Optionen.ExpressWeisen, 1);
}
