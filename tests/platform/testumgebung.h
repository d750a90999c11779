#pragma once
// Shared pieces of the platform tests: a private runtime folder and a Qt application object.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

using namespace platform;

// Every test gets its own XDG_RUNTIME_DIR, so locks and sockets never meet those of a real session.
class EigenerLaufzeitOrdner : public ::testing::Test {
  protected:
    void SetUp() override {
        char muster[] = "/tmp/duzo-plat-XXXXXX";
        ASSERT_NE(mkdtemp(muster), nullptr);
        dir_ = muster;
        setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_RUNTIME_DIR");
        std::filesystem::remove_all(dir_);
    }
    std::string dir_;
};

struct TestAnwendung {
    int argc = 1;
    char name[5] = "test";
    char* argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
};

// Waits until a started (detached) program has ended: its process is gone or only left for its
// parent to collect. What it leaves behind is then complete; no wall-time bound cuts the wait short
// on a busy machine (a hang ends at the test runner's time-out).
inline void WartenBisBeendet(long long pid) {
    for (;;) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string zeile;
        if (!std::getline(stat, zeile)) return;
        const auto klammer = zeile.rfind(')');
        if (klammer != std::string::npos && klammer + 2 < zeile.size() &&
            (zeile[klammer + 2] == 'Z' || zeile[klammer + 2] == 'X'))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
