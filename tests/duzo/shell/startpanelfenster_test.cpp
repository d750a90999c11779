// The start panel's window: Start and Enter reach the checks; the add-player dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <map>

#include "common/dateiersetzen.h"
#include "duzo/table/bildablage.h"

#include "duzo/engine/passwortdatei.h"
#include "duzo/shell/startpanelfenster.h"
#include "tests/duzo/engine/testordner.h"
#include "tests/duzo/engine/teststartpanelumgebung.h"
#include "tests/duzo/table/anwendung_hilfe.h"

using namespace duzo;

namespace {
// One widget application for the whole test program (the main window's tests share it).
QApplication& App() {
    return FensterAnwendung();
}
}  // namespace

TEST(StartPanelFenster, StartUndEnterPruefenDasPasswort) {
    App();
    tischtest::TTestOrdner ordner;
    ASSERT_EQ(SpielerHinzufuegen(ordner / "pw.res", "Anna", "geheim", 1.0), THinzufuegen::Hinzugefuegt);
    TTestStartPanelUmgebung umg;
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

TEST(StartPanelFenster, StartBereitetDasGewaehlteSpielVorUndSpeichertDieOptionen) {
    App();
    TTestStartPanelUmgebung umg;
    TStartPanel panel{umg};
    TStartLage lage;
    lage.Modus = Sticheansagen;
    shell::TStartPanelFenster fenster(panel, [&] { return lage; });
    std::map<std::string, std::string> einstellungen{{"Einstellungen.Stiche Sieg mit", "30"},
                                                     {"Anzeige.Resultatzeigen", "0"}};
    fenster.EinstellungLesen = [&](const std::string& a, const std::string& k) -> std::optional<std::string> {
        const auto it = einstellungen.find(a + "." + k);
        if (it == einstellungen.end()) return std::nullopt;
        return it->second;
    };
    fenster.EinstellungSchreiben = [&](const std::string& a, const std::string& k, const std::string& w) {
        einstellungen[a + "." + k] = w;
    };
    std::vector<std::string> vorbereitet;
    bool erlaubt = false;
    fenster.SpielVorbereiten = [&](const table::TPanelSpiel& s) {
        vorbereitet.push_back(s.Menu);
        return erlaubt;
    };
    fenster.SpieleSetzen(table::StartPanelSpiele("Duzo"));
    fenster.SpielZeigen("Sticheansagen1");
    EXPECT_EQ(fenster.SpielBox()->currentText(), "Sticheln");
    ASSERT_EQ(fenster.Zahlen().size(), 1u);
    EXPECT_EQ(fenster.Zahlen()[0]->value(), 30);
    EXPECT_FALSE(fenster.ResultateKnopf()->isChecked());

    fenster.Zahlen()[0]->setValue(40);
    fenster.ResultateKnopf()->setChecked(true);
    fenster.NamenBox()->setEditText("Beat");
    // A running game that is not left: nothing is checked or started.
    fenster.StartKnopf()->click();
    EXPECT_EQ(vorbereitet, std::vector<std::string>{"Sticheansagen1"});
    EXPECT_EQ(umg.Starts, 0);
    EXPECT_EQ(einstellungen["Einstellungen.Stiche Sieg mit"], "40");
    EXPECT_EQ(einstellungen["Anzeige.Resultatzeigen"], "1");

    erlaubt = true;
    fenster.SpielZeigen("Differenzler1");
    EXPECT_TRUE(fenster.Zahlen().empty());
    emit fenster.NamenBox()->lineEdit()->returnPressed();  // Enter in the name box
    EXPECT_EQ(vorbereitet.back(), "Differenzler1");
    EXPECT_EQ(umg.Starts, 1);
    EXPECT_EQ(panel.Spielmodus, 2);
}

// The panel lies on the table as a cream card with a brown border and rounded corners, the
// table showing at its very corner; the title is bold.
TEST(StartPanelFenster, LiegtAlsHelleKarteMitBraunemRandAufDemTisch) {
    App();
    TTestStartPanelUmgebung umg;
    TStartPanel panel{umg};
    TStartLage lage;
    QWidget tisch;
    tisch.setAutoFillBackground(true);
    QPalette gruen = tisch.palette();
    gruen.setColor(QPalette::Window, QColor(0, 100, 0));
    tisch.setPalette(gruen);
    tisch.resize(400, 300);
    auto* fenster = new shell::TStartPanelFenster(
        panel, [&] { return lage; }, &tisch);
    fenster->setGeometry(20, 20, 360, 200);
    const QImage bild = tisch.grab().toImage();
    EXPECT_EQ(bild.pixelColor(20 + 180, 20 + 190), QColor(250, 246, 225));
    EXPECT_EQ(bild.pixelColor(20 + 180, 20), QColor(120, 90, 30));
    EXPECT_EQ(bild.pixelColor(20 + 180, 20 + 199), QColor(120, 90, 30));
    EXPECT_EQ(bild.pixelColor(20, 20), QColor(0, 100, 0));
    const QLabel* titel = fenster->findChild<QLabel*>();
    ASSERT_NE(titel, nullptr);
    EXPECT_EQ(titel->text(), "Neues Spiel");
    EXPECT_TRUE(titel->font().bold());
}

// The title comes from the start's kept pictures with its size: drawn it looks as the label does
// without a store, a second panel takes it from the file and leaves the file as it was, and what
// the file holds is what shows.
TEST(StartPanelFenster, DerTitelKommtAusDenStartbildernUndSiehtAusWieGezeichnet) {
    App();
    tischtest::TTestOrdner ordner;
    const std::string datei = (ordner / "startbilder.dat").string();
    TTestStartPanelUmgebung umg;
    TStartPanel panel{umg};
    TStartLage lage;
    const auto bild = [&](bool mitAblage) {
        QWidget tisch;
        tisch.resize(400, 300);
        auto* fenster = new shell::TStartPanelFenster(
            panel, [&] { return lage; }, &tisch);
        const table::TBildAblage ablage(datei, 8);
        if (mitAblage) fenster->TitelAblageSetzen(&ablage);
        fenster->adjustSize();
        return tisch.grab().toImage();
    };
    const QImage ohne = bild(false);
    EXPECT_EQ(bild(true), ohne);
    const std::string inhalt = common::DateiLesen(datei).value_or("");
    ASSERT_FALSE(inhalt.empty());
    EXPECT_EQ(bild(true), ohne);
    EXPECT_EQ(common::DateiLesen(datei).value_or(""), inhalt);

    // The kept pixels made red (the title is the file's one picture): the title shows red.
    const std::size_t zeile = inhalt.find('\n');
    unsigned long kopfBytes = 0;
    ASSERT_EQ(std::sscanf(inhalt.substr(0, zeile).c_str(), "DuzoBild %lu", &kopfBytes), 1);
    std::string rot = inhalt;
    for (std::size_t i = zeile + 1 + kopfBytes; i + 4 <= rot.size(); i += 4)
        rot.replace(i, 4, "\x00\x00\xff\xff", 4);
    ASSERT_TRUE(common::DateiSicherErsetzen(datei, rot));
    const QImage geroetet = bild(true);
    int roteBildpunkte = 0;
    for (int y = 0; y < geroetet.height(); ++y)
        for (int x = 0; x < geroetet.width(); ++x)
            roteBildpunkte += geroetet.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_GT(roteBildpunkte, 100);
}
