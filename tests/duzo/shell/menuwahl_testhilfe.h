// A menu entry of the table window chosen as a user chooses it: the menu opens, the entry is
// there, visible and enabled, and is triggered.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "duzo/shell/hauptfenster.h"
#include "duzo/table/tischfenster.h"

namespace duzo::shell::testhilfe {

inline void MenuEintragWaehlen(TProgramm& programm, const char* menu, const char* eintrag) {
    auto& fenster = *programm.TischFenster;
    auto* m = fenster.menuBar()->findChild<QMenu*>(menu);
    ASSERT_NE(m, nullptr) << menu;
    emit m->aboutToShow();
    QAction* a = fenster.findChild<QAction*>(eintrag);
    ASSERT_NE(a, nullptr) << eintrag;
    ASSERT_TRUE(a->isVisible() && a->isEnabled()) << eintrag;
    a->trigger();
}

}  // namespace duzo::shell::testhilfe
