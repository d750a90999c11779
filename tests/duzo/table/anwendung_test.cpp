// The drawing needs a GUI application object for its fonts; one lives for the whole test run.
#include <gtest/gtest.h>

#include <QGuiApplication>

namespace {

class QtAnwendung : public ::testing::Environment {
  public:
    void SetUp() override { FApp = std::make_unique<QGuiApplication>(FArgc, FArgv); }
    void TearDown() override { FApp.reset(); }

  private:
    int FArgc = 1;
    char FName[12] = "table_tests";
    char* FArgv[2] = {FName, nullptr};
    std::unique_ptr<QGuiApplication> FApp;
};

[[maybe_unused]] auto* const kAnwendung = ::testing::AddGlobalTestEnvironment(new QtAnwendung);

}  // namespace
