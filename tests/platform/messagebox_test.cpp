/*
 * Checks what yes/no questions, errors and information boxes do when no window can be shown, when
 * a script answers in the user's place, and when the session ends under an open box. Without a
 * usable display the text goes to standard error and a question returns the caller's default. The
 * tests steer this through environment variables and a handler that is shared by the whole
 * process, so the order of setting and resetting them matters.
 */
#include "platform/messagebox.h"

#include "common/meininifile.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <cstdlib>

using namespace common;
using namespace platform;

namespace {

class MessageBoxes : public ::testing::Test {
  protected:
    // The handler outlives the test that set it, so it is taken out here before the next test asks
    // a question.
    void TearDown() override { setMessageBoxHandler(nullptr); }
};

TEST_F(MessageBoxes, WithoutADisplayTextGoesToStandardErrorAndTheDefaultIsTaken) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    EXPECT_FALSE(hasDisplay());
    testing::internal::CaptureStderr();
    EXPECT_TRUE(messageBoxYesNo("Jass", "Weiter?"));
    EXPECT_FALSE(messageBoxYesNo("Jass", "Löschen?", false));
    messageBoxError("Jass", "Kaputt");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Weiter?"), std::string::npos);
    EXPECT_NE(err.find("Löschen?"), std::string::npos);
    EXPECT_NE(err.find("[Fehler] Jass: Kaputt"), std::string::npos);
}

TEST_F(MessageBoxes, DisplayIsRecognisedFromTheEnvironment) {
    const char* alt = std::getenv("QT_QPA_PLATFORM");
    // Copied at once, because the setenv calls below may invalidate the pointer getenv returned.
    const std::string altWert = alt ? alt : "";
    setenv("DISPLAY", ":0", 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    EXPECT_TRUE(hasDisplay());
    // A display but no widget application yet: still no waiting, the default is taken.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(messageBoxYesNo("Jass", "Ohne Anwendung?", false));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Ohne Anwendung?"), std::string::npos);
    setenv("QT_QPA_PLATFORM", "minimal", 1);
    EXPECT_FALSE(hasDisplay());
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_FALSE(hasDisplay());
    if (alt) setenv("QT_QPA_PLATFORM", altWert.c_str(), 1);
}

TEST_F(MessageBoxes, ScriptedAnswersReachTheSettingsServices) {
    auto skript = std::make_shared<ScriptedMessageBoxes>();
    // One answer for two questions: the first gets false against its default of true, the second
    // falls back to its default.
    skript->answers = {false};
    setMessageBoxHandler(skript);
    TOptionenDienste dienste;
    connectOptionServicesToMessageBoxes(dienste);
    EXPECT_FALSE(dienste.JaNeinFrage("T", "Frage 1", true));
    EXPECT_TRUE(dienste.JaNeinFrage("T", "Frage 2", true));  // script used up: default
    dienste.InfoMeldung("T", "Info");
    ASSERT_EQ(skript->shown.size(), 3u);
    EXPECT_EQ(skript->shown[0].kind, ScriptedMessageBoxes::Box::Question);
    EXPECT_EQ(skript->shown[2].kind, ScriptedMessageBoxes::Box::Information);
    EXPECT_EQ(skript->shown[2].text, "Info");
}

}  // namespace

// Only here: the end of the session cannot be undone within a process.
TEST(ModalBoxes, TheEndOfTheSessionClosesTheOpenBoxAndLaterOnesDoNotWait) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("DUZO_BOXEN_OFFSCREEN", "1", 1);
    // QApplication keeps references to argc and argv, so both must outlive app.
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    EXPECT_TRUE(canShowBoxes());
    // The box waits for a click; the end of the session comes instead.
    QTimer::singleShot(0, &app, [] { endModalBoxes(); });
    // The default is true here, so the false can only come from the box being closed by the end of
    // the session.
    EXPECT_FALSE(messageBoxYesNo("Jass", "Weiter?", true));
    EXPECT_FALSE(canShowBoxes());
    testing::internal::CaptureStderr();
    EXPECT_TRUE(messageBoxYesNo("Jass", "Nochmals?", true));
    messageBoxError("Jass", "Kaputt");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Nochmals?"), std::string::npos);
    EXPECT_NE(err.find("[Fehler] Jass: Kaputt"), std::string::npos);
    unsetenv("DUZO_BOXEN_OFFSCREEN");
}
