/*
 * Checks how AnzeigePruefen decides from colour depth, width and height whether the program may
 * start, and how it keeps the user's wish not to be warned again. Message boxes are scripted: a
 * test queues the answers and looks at the recorded boxes afterwards. The wish lies in sysreq.txt
 * in the folder passed in, so it carries over from one call to the next within a test.
 */
#include "duzo/shell/programmstart.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/meininifile.h"
#include "platform/messagebox.h"
#include "tests/duzo/shell/dienste_testhilfe.h"

using namespace common;
using namespace platform;
using namespace duzo;
using namespace duzo::shell;

class Anzeige : public ::testing::Test {
  protected:
    void SetUp() override { setMessageBoxHandler(Boxen); }
    void TearDown() override { setMessageBoxHandler(nullptr); }
    // Reads the file anew at each call; a missing entry counts as true, which is the warning
    // switched on.
    bool Aufloesung() {
        return TMeinIniFile(Ordner.Name() + "sysreq.txt").ReadBool("Screen", "Aufloesung", true);
    }
    TTempOrdner Ordner;
    TOptionenDienste Dienste;
    std::shared_ptr<ScriptedMessageBoxes> Boxen = std::make_shared<ScriptedMessageBoxes>();
};

TEST_F(Anzeige, ColourDepthOf16BitsPasses15Fails) {
    EXPECT_TRUE(AnzeigePruefen({16, 1024, 768}, Ordner.Name(), Dienste));
    EXPECT_TRUE(Boxen->shown.empty());
    EXPECT_FALSE(AnzeigePruefen({15, 1024, 768}, Ordner.Name(), Dienste));
    ASSERT_EQ(Boxen->shown.size(), 1u);
    EXPECT_EQ(Boxen->shown[0].text.rfind("Dieses Spiel benötigt mindestens 16-bit Farbdarstellung.\n", 0),
              0u);
    EXPECT_NE(Boxen->shown[0].text.find("Momentane Farbdarstellung : 15-bit."), std::string::npos);
}

TEST_F(Anzeige, SmallScreenWarnsAndTheWarningCanBeSwitchedOff) {
    EXPECT_TRUE(AnzeigePruefen({32, 800, 600}, Ordner.Name(), Dienste));
    EXPECT_TRUE(Boxen->shown.empty());
    // No: the program does not start.
    Boxen->answers = {false};
    EXPECT_FALSE(AnzeigePruefen({32, 800, 599}, Ordner.Name(), Dienste));
    // A No ends the check after two boxes. The question about the warning itself is not reached,
    // so the setting stays on.
    ASSERT_EQ(Boxen->shown.size(), 2u);
    EXPECT_NE(Boxen->shown[0].text.find("Momentane Bildschirmauflösung : 800x599."), std::string::npos);
    EXPECT_TRUE(Aufloesung());
    // Yes, then No to the warning: it is off for later starts.
    Boxen->answers = {true, false};
    EXPECT_TRUE(AnzeigePruefen({32, 800, 599}, Ordner.Name(), Dienste));
    EXPECT_FALSE(Aufloesung());
    Boxen->shown.clear();
    // Smaller than the screen before, yet it passes without a box, because the setting was
    // switched off by the second answer.
    EXPECT_TRUE(AnzeigePruefen({32, 640, 480}, Ordner.Name(), Dienste));
    EXPECT_TRUE(Boxen->shown.empty());
}

TEST_F(Anzeige, SwitchingTheWarningOffAtTheFirstStartMakesTheDataFolder) {
    const std::string daten = Ordner.Name() + "Zavudorude/";
    Boxen->answers = {true, false};
    EXPECT_TRUE(AnzeigePruefen({32, 640, 480}, daten, Dienste));
    EXPECT_FALSE(TMeinIniFile(daten + "sysreq.txt").ReadBool("Screen", "Aufloesung", true));
}

TEST_F(Anzeige, UnusableSysreqFileIsLoggedAndWarns) {
    std::vector<std::string> log;
    Dienste.FehlerLoggen = [&](const std::string& tag) { log.push_back(tag); };
    std::filesystem::create_directories(Ordner.Name() + "sysreq.txt");  // a folder in its place
    Boxen->answers = {true, false};
    // The wish cannot be stored, but the start is still allowed.
    EXPECT_TRUE(AnzeigePruefen({32, 640, 480}, Ordner.Name(), Dienste));
    EXPECT_EQ(Boxen->shown.size(), 3u);
    ASSERT_FALSE(log.empty());
    // Other entries may come before it, so only the last one is compared: the failed writing of
    // the setting.
    EXPECT_EQ(log.back(), "SetzeSysReqB");
}
