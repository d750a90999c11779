// A menu entry chosen as a user chooses it: the menu of the bar by its title as shown, opened (a
// menu sets its entries as it opens), then the entry by its text as shown, clicked. A menu or an
// entry that is hidden or disabled fails the choice, and nothing is clicked.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace duzo::shell::testhilfe {

// A caption as the user reads it: without its "&" marks, its shortcut and its spacing blanks.
inline QString MenuText(const QString& text) {
    return QString(text).section('\t', 0, 0).remove('&').trimmed();
}

// The menu of the bar with that title, as the user sees it; null when there is none.
inline QAction* MenuTitel(QMainWindow& fenster, const QString& titel) {
    for (QAction* a : fenster.menuBar()->actions())
        if (a->menu() && MenuText(a->text()) == titel) return a;
    return nullptr;
}

inline ::testing::AssertionResult MenuWaehlen(QMainWindow& fenster, const QString& titel,
                                              const QString& eintrag) {
    if (!fenster.window()->isVisible()) return ::testing::AssertionFailure() << "the window is not shown";
    QAction* oben = MenuTitel(fenster, titel);
    if (!oben) return ::testing::AssertionFailure() << "no menu \"" << titel.toStdString() << "\"";
    if (!oben->isVisible() || !oben->isEnabled())
        return ::testing::AssertionFailure()
               << "menu \"" << titel.toStdString() << "\" is " << (oben->isVisible() ? "disabled" : "hidden");
    QMenu* menu = oben->menu();
    menu->popup(fenster.mapToGlobal(QPoint(0, 0)));
    QAction* gewaehlt = nullptr;
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && MenuText(a->text()) == eintrag) gewaehlt = a;
    menu->hide();
    if (!gewaehlt)
        return ::testing::AssertionFailure()
               << "no entry \"" << eintrag.toStdString() << "\" in \"" << titel.toStdString() << "\"";
    if (!gewaehlt->isVisible() || !gewaehlt->isEnabled())
        return ::testing::AssertionFailure() << "entry \"" << eintrag.toStdString() << "\" is "
                                             << (gewaehlt->isVisible() ? "disabled" : "hidden");
    gewaehlt->trigger();
    return ::testing::AssertionSuccess();
}

}  // namespace duzo::shell::testhilfe
