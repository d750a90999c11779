/*
 * Drives the installer's Qt windows with real widgets and checks what they show and when they may
 * close. The form window sits on a TUpdateForm built over recorder objects, so its messages can be
 * read back from a list, while the progress window is fed through FensterAnzeige calls. Inner
 * widgets are looked up by button text or widget type, the progress window by its title. An App
 * has to exist before the first widget, so the tests declare it first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "patcher/updatefenster.h"
#include "tests/patcher/paketbau.h"
#include "tests/patcher/recorder.h"

using namespace patcher;

namespace {

// One application per test, torn down with it so that Qt frees its caches.
struct App {
    // QApplication keeps references to argc and argv, so these members stand before app and are
    // destroyed after it.
    int argc = 1;
    char name[21] = "patcher_window_tests";
    char* argv[2] = {name, nullptr};
    QApplication app{argc, argv};
};

// Null when no button bears exactly this text, so the tests assert the result before they use it.
QPushButton* Knopf(QWidget& w, const char* text) {
    for (auto* k : w.findChildren<QPushButton*>())
        if (k->text() == text) return k;
    return nullptr;
}

}  // namespace

TEST(InstallerQtWindow, ShowsTheFormAndHonoursItsCloseQuery) {
    App app;
    TempOrdner programm, daten;
    AnzeigeRecorder anzeige;
    SystemRecorder system;
    TPatcher patcher(anzeige, system, programm.Str());
    TUpdateForm form(patcher, daten.Str());
    UpdateFenster fenster(form);
    EXPECT_EQ(fenster.windowTitle(), "Duzo Updateprogramm");
    EXPECT_EQ(fenster.size(), QSize(489, 220));
    ASSERT_NE(Knopf(fenster, "Update"), nullptr);
    EXPECT_FALSE(Knopf(fenster, "Update")->isEnabled());
    ASSERT_NE(Knopf(fenster, "Schliessen"), nullptr);
    // The window read the start delay and wrote it back.
    EXPECT_TRUE(std::filesystem::exists(daten.pfad / "update.txt"));
    fenster.show();
    form.SetChangesFile("/x/kv123.upd");
    EXPECT_FALSE(fenster.close());
    EXPECT_EQ(anzeige.meldungen,
              std::vector<std::string>{"Sie können updaten, indem Sie den Knopf Update drücken."});
    // Same window and form as in the refused close: the flag alone turns the answer round.
    form.UpdateGestartet = true;
    EXPECT_TRUE(fenster.close());
}

TEST(InstallerQtWindow, ProgressWindowFollowsTheUpdate) {
    App app;
    FensterAnzeige anzeige(true);
    anzeige.FortschrittTitelSetzen("Updating files in: /tmp/");
    anzeige.FortschrittSichtbar(true);
    anzeige.FortschrittZeichnen("/tmp/duzo", 50, 25);
    QWidget* fenster = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == "Updating files in: /tmp/") fenster = w;
    ASSERT_NE(fenster, nullptr);
    EXPECT_TRUE(fenster->isVisible());
    const auto balken = fenster->findChildren<QProgressBar*>();
    ASSERT_EQ(balken.size(), 2);
    // The list order tells the bars apart: the first shows the 50, the second the 25.
    EXPECT_EQ(balken[0]->value(), 50);
    EXPECT_EQ(balken[1]->value(), 25);
    bool dateiGezeigt = false;
    for (auto* l : fenster->findChildren<QLabel*>()) dateiGezeigt |= l->text() == "/tmp/duzo";
    EXPECT_TRUE(dateiGezeigt);
    anzeige.SanduhrSetzen(true);
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    anzeige.SanduhrSetzen(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    anzeige.FortschrittSichtbar(false);
    EXPECT_FALSE(fenster->isVisible());
}
