// Display modes where nothing can be switched: off X11 (offscreen) RandR is not used and the
// system's provider is the one that lists and switches nothing.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "platform/displaymodes.h"

namespace {

struct GuiAnwendung {
    int argc = 1;
    char name[5] = "test";
    char* argv[2] = {name, nullptr};
    QGuiApplication app{argc, argv};
};

TEST(DisplayModes, OhneX11WirdNichtsUmgeschaltet) {
    GuiAnwendung a;
    if (QGuiApplication::platformName() == "xcb") GTEST_SKIP() << "runs on a real X server";
    EXPECT_EQ(platform::makeRandrDisplayModes(), nullptr);
    auto modi = platform::systemDisplayModes();
    ASSERT_NE(modi, nullptr);
    EXPECT_TRUE(modi->modes().empty());
    EXPECT_FALSE(modi->current());
    const platform::DisplayMode m{1024, 768, 24, 60};
    EXPECT_FALSE(modi->test(m));
    EXPECT_FALSE(modi->apply(m));
}

}  // namespace
