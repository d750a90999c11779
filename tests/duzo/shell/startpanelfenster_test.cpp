// The start panel's window: Start and Enter reach the checks; the add-player dialog.
#include <gtest/gtest.h>

#include <QApplication>

#include "duzo/engine/passwortdatei.h"
#include "duzo/shell/startpanelfenster.h"
#include "tests/duzo/engine/testordner.h"

using namespace duzo;

namespace {
QApplication& App() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

class TZaehler : public TStartPanelUmgebung {
  public:
    int Starts = 0;
    std::vector<std::string> Fehler;
    void FehlerMeldung(const std::string& t) override { Fehler.push_back(t); }
    void SpielStarten() override { ++Starts; }
};
}  // namespace

TEST(StartPanelFenster, StartUndEnterPruefenDasPasswort) {
    App();
    tischtest::TTestOrdner ordner;
    ASSERT_EQ(SpielerHinzufuegen(ordner / "pw.res", "Anna", "geheim", 1.0), THinzufuegen::Hinzugefuegt);
    TZaehler umg;
    TStartPanel panel{umg};
    TStartLage lage;
    lage.Modus = Differenzler;
    lage.PwRes = ordner / "pw.res";
    shell::TStartPanelFenster fenster(panel, [&] { return lage; });
    fenster.NamenListeSetzen(NamenAusPwRes(lage.PwRes));
    EXPECT_EQ(fenster.NamenBox()->count(), 1);
    fenster.NamenBox()->setEditText("Anna");
    fenster.PasswortBox()->setText("falsch");
    fenster.StartKnopf()->click();
    EXPECT_EQ(umg.Starts, 0);
    EXPECT_EQ(umg.Fehler.back(), "Falsches Passwort.");
    EXPECT_EQ(fenster.PasswortBox()->text(), "falsch");
    fenster.PasswortBox()->setText("geheim");
    emit fenster.PasswortBox()->returnPressed();  // Enter in the password box
    EXPECT_EQ(umg.Starts, 1);
    EXPECT_EQ(panel.Spielmodus, 1);
    EXPECT_TRUE(fenster.PasswortBox()->text().isEmpty());

    TNamenEingabeAnzeige anzeige;
    anzeige.NamenText = "Beat";
    anzeige.StartSichtbar = true;
    fenster.Anzeigen(anzeige);
    EXPECT_TRUE(fenster.NamenBox()->isHidden());
    EXPECT_FALSE(fenster.StartKnopf()->isHidden());
    EXPECT_EQ(fenster.NamenBox()->currentText(), "Beat");
}

TEST(StartPanelFenster, SpielerHinzufuegenDialog) {
    App();
    tischtest::TTestOrdner ordner;
    shell::TSpielerHinzufuegenDialog dialog(ordner / "pw.res", "Beat", "pw");
    EXPECT_EQ(dialog.windowTitle(), "SpielerIn hinzufügen");
    dialog.WiederholungFeld()->setText("pX");
    EXPECT_FALSE(dialog.Hinzufuegen());
    EXPECT_EQ(dialog.Meldung(), "Die beiden Passwörter stimmen nicht überein.");
    dialog.WiederholungFeld()->setText("pw");
    EXPECT_TRUE(dialog.Hinzufuegen());
    EXPECT_EQ(PasswortPruefen(ordner / "pw.res", "Beat", "pw"), TPasswortErgebnis::Richtig);
    EXPECT_FALSE(dialog.Hinzufuegen());
    EXPECT_EQ(dialog.Meldung(), "Diesen Namen gibt es bereits. Bitte wählen Sie einen anderen Namen.");
}
