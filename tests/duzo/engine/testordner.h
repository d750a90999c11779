#pragma once
// A fresh folder under the temporary folder for one test, removed afterwards.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/ansitext.h"
#include "duzo/engine/satzdatei.h"

namespace tischtest {

class TTestOrdner {
  public:
    TTestOrdner() {
        static int zaehler = 0;
        pfad_ = std::filesystem::temp_directory_path() /
                ("duzo_test_" + std::to_string(::getpid()) + "_" + std::to_string(++zaehler));
        std::filesystem::remove_all(pfad_);
        std::filesystem::create_directories(pfad_);
    }
    ~TTestOrdner() {
        std::error_code ec;
        std::filesystem::remove_all(pfad_, ec);
    }
    TTestOrdner(const TTestOrdner&) = delete;
    TTestOrdner& operator=(const TTestOrdner&) = delete;
    const std::filesystem::path& Pfad() const { return pfad_; }
    std::filesystem::path operator/(const std::string& name) const { return pfad_ / name; }
    // A text file of the system (Windows-1252) as UTF-8.
    std::string Text(const std::string& name) const {
        const auto b = duzo::DateiLesen(pfad_ / name);
        return b ? common::AnsiZuUtf8(std::string(b->begin(), b->end())) : std::string();
    }

  private:
    std::filesystem::path pfad_;
};

}  // namespace tischtest
