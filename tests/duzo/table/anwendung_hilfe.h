#pragma once
// The widget application that window parts need: one for the whole test program, kept to its end.

#include <QApplication>
#include <QCoreApplication>

#include "tests/platform/faeden_testhilfe.h"

inline QApplication& FensterAnwendung() {
    if (auto* a = qobject_cast<QApplication*>(QCoreApplication::instance())) return *a;
    static int argc = 1;
    static char name[] = "table_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        auto* a = new QApplication(argc, argv);
        ArbeitsfaedenBeimEndeBeenden();
        return a;
    }();
    return *app;
}
