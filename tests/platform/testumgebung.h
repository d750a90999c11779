#pragma once
// Shared pieces of the platform tests: a private runtime folder and a Qt application object.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdlib>
#include <filesystem>
#include <string>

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
