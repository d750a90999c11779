// The start panel's window: Start and Enter reach the checks; the add-player dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QWindow>
#include <cstdio>
#include <functional>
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

// What a window shows: its picture on the (offscreen) screen.
QImage AufDemSchirm(QWidget& w) {
    return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Shows the window and returns what its first paint put on the screen, read right after that
// paint, before the event loop turns again.
QImage ErsteMalung(QWidget& w) {
    class TNachDerMalung : public QObject {
      public:
        TNachDerMalung(QWidget& w, QImage& bild) : w_(w), bild_(bild) {}
        bool eventFilter(QObject* o, QEvent* e) override {
            auto* f = qobject_cast<QWindow*>(o);
            if (e->type() != QEvent::Expose || !f || !f->isExposed()) return false;
            f->removeEventFilter(this);
            QCoreApplication::instance()->notify(o, e);
            bild_ = AufDemSchirm(w_);
            return true;
        }

      private:
        QWidget& w_;
        QImage& bild_;
    };
    QImage bild;
    w.winId();
    TNachDerMalung filter(w, bild);
    w.windowHandle()->installEventFilter(&filter);
    w.show();
    for (int i = 0; i < 100 && bild.isNull(); ++i) QCoreApplication::processEvents();
    return bild;
}

// The kept pictures whose head holds `art` made red.
void Roeten(const std::string& datei, const std::string& art) {
    std::string inhalt = common::DateiLesen(datei).value_or("");
    std::size_t pos = 0;
    while (pos < inhalt.size()) {
        const std::size_t zeile = inhalt.find('\n', pos);
        unsigned long kopfBytes = 0;
        int breite = 0, hoehe = 0;
        ASSERT_EQ(std::sscanf(inhalt.substr(pos, zeile - pos).c_str(), "DuzoBild %lu %d %d", &kopfBytes,
                              &breite, &hoehe),
                  3);
        const std::size_t pixel = zeile + 1 + kopfBytes, ende = pixel + std::size_t(breite) * 4 * hoehe;
        if (inhalt.substr(zeile + 1, kopfBytes).find(art) != std::string::npos)
            for (std::size_t i = pixel; i + 4 <= ende; i += 4) inhalt.replace(i, 4, "\x00\x00\xff\xff", 4);
        pos = ende;
    }
    ASSERT_TRUE(common::DateiSicherErsetzen(datei, inhalt));
}

int RoteBildpunkte(const QImage& b) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) n += b.pixelColor(x, y) == QColor(255, 0, 0);
    return n;
}

// A panel with the start's kept pictures in a folder of its own.
class StartPanelStartbilder : public ::testing::Test {
  protected:
    void SetUp() override { App(); }
    tischtest::TTestOrdner ordner;
    const std::string datei = (ordner / "startbilder.dat").string();
    TTestStartPanelUmgebung umg;
    TStartPanel panel{umg};
    TStartLage lage;
};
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
TEST_F(StartPanelStartbilder, DerTitelKommtAusDenStartbildernUndSiehtAusWieGezeichnet) {
    const auto bild = [&](bool mitAblage) {
        QWidget tisch;
        tisch.resize(400, 300);
        auto* fenster = new shell::TStartPanelFenster(
            panel, [&] { return lage; }, &tisch);
        const table::TBildAblage ablage(datei, 8);
        if (mitAblage) fenster->AblageSetzen(&ablage);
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
    EXPECT_GT(RoteBildpunkte(bild(true)), 100);
}

// The boxes' first paint comes from the start's kept pictures while everything they show is as
// when they were kept: the first panel keeps their picture right before its first paint and
// paints them, the second shows that picture at its first paint and leaves the file alone, and
// each shows the boxes' own paint from the loop's next turn. A picture made red shows red at the
// first paint only; another name or a typed password is painted by the boxes at once, and a
// password is never kept.
TEST_F(StartPanelStartbilder, DieBoxenKommenBeimErstenMalenAusDenStartbildernUndSehenAusWieGemalt) {
    struct TLauf {
        QImage Erstes, Danach;
    };
    const auto lauf = [&](const std::function<void(shell::TStartPanelFenster&)>& vorher) {
        QWidget tisch;
        tisch.resize(420, 260);
        auto* fenster = new shell::TStartPanelFenster(
            panel, [&] { return lage; }, &tisch);
        const table::TBildAblage ablage(datei, 8);
        fenster->AblageSetzen(&ablage);
        fenster->SpieleSetzen(table::StartPanelSpiele("Duzo"));
        if (vorher) vorher(*fenster);
        fenster->adjustSize();
        fenster->move(10, 10);
        TLauf l;
        l.Erstes = ErsteMalung(tisch).copy(fenster->geometry());
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        l.Danach = AufDemSchirm(tisch).copy(fenster->geometry());
        return l;
    };
    const auto inhalt = [&] { return common::DateiLesen(datei).value_or(""); };

    const TLauf erster = lauf(nullptr);
    ASSERT_FALSE(erster.Erstes.isNull());
    EXPECT_EQ(erster.Danach, erster.Erstes);
    const std::string gehalten = inhalt();
    ASSERT_NE(gehalten.find("Startpanel"), std::string::npos);
    const TLauf zweiter = lauf(nullptr);
    EXPECT_EQ(zweiter.Erstes, erster.Erstes);
    EXPECT_EQ(zweiter.Danach, erster.Erstes);
    EXPECT_EQ(inhalt(), gehalten);

    Roeten(datei, "Startpanel");
    const TLauf rot = lauf(nullptr);
    EXPECT_GT(RoteBildpunkte(rot.Erstes), 10000);
    EXPECT_EQ(rot.Danach, erster.Erstes);

    const TLauf name = lauf([](shell::TStartPanelFenster& f) { f.NamenBox()->setEditText("Beat"); });
    EXPECT_EQ(RoteBildpunkte(name.Erstes), 0);
    EXPECT_EQ(name.Danach, name.Erstes);
    EXPECT_NE(name.Erstes, erster.Erstes);
    const TLauf passwort = lauf([](shell::TStartPanelFenster& f) { f.PasswortBox()->setText("geheim"); });
    EXPECT_EQ(RoteBildpunkte(passwort.Erstes), 0);
    EXPECT_EQ(passwort.Danach, passwort.Erstes);
    EXPECT_EQ(inhalt().find("geheim"), std::string::npos);
    EXPECT_EQ(lauf(nullptr).Danach, erster.Erstes);
}
