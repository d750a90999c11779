#pragma once
// The game program's surroundings for a test: its own home, data folder and runtime folder, and
// a program file whose name makes the data folder that of the game program.

#include <QApplication>

#include <cstdlib>
#include <filesystem>

#include "common/anwendungsdatendir.h"
#include "platform/sockets.h"
#include "tests/duzo/shell/dienste_testhilfe.h"
#include "tests/platform/faeden_testhilfe.h"

using namespace common;
using namespace platform;
using namespace duzo;
using namespace duzo::shell;

inline void ProgrammUmgebungSetzen(const TTempOrdner& ordner) {
    setenv("HOME", ordner.Name().c_str(), 1);
    setenv("XDG_DATA_HOME", (ordner.Name() + "data").c_str(), 1);
    // The program registers its file type with the desktop: never in the real user's settings.
    setenv("XDG_CONFIG_HOME", (ordner.Name() + "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (ordner.Name() + "run").c_str(), 1);
    std::filesystem::create_directories(ordner.Name() + "run");
    std::filesystem::permissions(ordner.Name() + "run", std::filesystem::perms::owner_all);
    AnwendungsDatenZuruecksetzen();
    ProgrammDateiSetzen(ordner.Name() + "programm/duzo");
    // The machine's network adapters are hidden: a table of the test's programs names and binds
    // 127.0.0.1. The test of the machine's own address shows them again.
    platform::setLocalAddressesForTests([] { return std::vector<std::string>{}; });
}

// The one widget application of the test program, made at first use.
inline QApplication& TestAnwendung() {
    static int argc = 1;
    static char name[] = "shell_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        auto* a = new QApplication(argc, argv);
        ArbeitsfaedenBeimEndeBeenden();
        return a;
    }();
    return *app;
}
