/*
 * Tries out desktop shortcuts and the file-backed registry inside a temporary folder. Each test
 * creates its TempOrdner first, since the desktop and registry paths are expected below that
 * folder.
 */
#include "platform/desktoplink.h"
#include "platform/registry.h"

#include "tests/common/tempordner.h"

#include <gtest/gtest.h>

using namespace common;
using namespace platform;

namespace {

TEST(DesktopLink, DesktopEntryStartsTheProgramInItsFolder) {
    TempOrdner t;
    const std::string desktop = t.Pfad + "home/Desktop/";
    EXPECT_FALSE(DesktopVerknuepfungAnlegen("/opt/duzo/duzo", "", "Duzo 1.0"));  // no desktop folder
    std::filesystem::create_directories(desktop);
    ASSERT_TRUE(DesktopVerknuepfungAnlegen("/opt/du zo/duzo", "/USER:Anna \"a$b\\c\" 100%", "Duzo 1.0"));
    // Two layers of escaping meet here. Inside the quotes a dollar sign becomes \$ and a backslash
    // \\; writing the value to the file then doubles each backslash, giving \\$ and \\\\. A
    // percent sign is doubled because a single one starts a field code.
    EXPECT_EQ(TempOrdner::Lesen(desktop + "Duzo 1.0.desktop"),
              "[Desktop Entry]\nType=Application\nName=Duzo 1.0\n"
              "Exec=\"/opt/du zo/duzo\" \"/USER:Anna\" \"a\\\\$b\\\\\\\\c\" \"100%%\"\n"
              "Path=/opt/du zo\nTerminal=false\n");
    const auto perms = std::filesystem::status(desktop + "Duzo 1.0.desktop").permissions();
    EXPECT_NE(perms & std::filesystem::perms::owner_exec, std::filesystem::perms::none);
    DesktopVerknuepfungLoeschen("Duzo 1.0");
    EXPECT_FALSE(TempOrdner::Da(desktop + "Duzo 1.0.desktop"));
    DesktopVerknuepfungLoeschen("Duzo 1.0");  // already gone: no error
}

TEST(DesktopLink, ANameCannotLeaveTheDesktopOrAddLines) {
    TempOrdner t;
    std::filesystem::create_directories(t.Pfad + "home/Desktop");
    // Slashes turn into underscores, so the whole text stays one file name; a bare ".." has none
    // to replace and gets an underscore in front.
    EXPECT_EQ(desktopLinkPath("../../.bashrc"), t.Pfad + "home/Desktop/.._.._.bashrc.desktop");
    EXPECT_EQ(desktopLinkPath(".."), t.Pfad + "home/Desktop/_...desktop");
    ASSERT_TRUE(DesktopVerknuepfungAnlegen("/bin/duzo", "a\nExec=evil", "X\nExec=evil"));
    const std::string text = TempOrdner::Lesen(t.Pfad + "home/Desktop/X Exec=evil.desktop");
    // The leading line break in the search matters: the text may appear within the Name line, but
    // not as a line of its own.
    EXPECT_EQ(text.find("\nExec=evil"), std::string::npos);
    EXPECT_NE(text.find("Name=X Exec=evil\n"), std::string::npos);
}

TEST(RegistryStandIn, ValuesKeysAndTheProgramsKeyRemoval) {
    TempOrdner t;
    const std::string firma = "HKEY_CURRENT_USER\\Software\\DuzoSoft";
    Registry::writeString(firma + "\\Duzo", "InstDir", "/opt/duzo");
    Registry::writeString(firma + "\\kvOnline\\Fenster", "X", "5");
    EXPECT_EQ(Registry::filePath(), t.Pfad + "xdg/Zavudorude/registry.txt");
    // Lookups ignore case in both key and value names, while subkeys returns the spelling that was
    // written.
    EXPECT_EQ(Registry::readString(firma + "\\DUZO", "instdir"), "/opt/duzo");
    EXPECT_EQ(Registry::readString(firma + "\\Duzo", "fehlt", "v"), "v");
    EXPECT_EQ(Registry::subkeys(firma), (std::vector<std::string>{"Duzo", "kvOnline"}));
    EXPECT_TRUE(Registry::keyExists(firma + "\\kvOnline"));

    RegistrySchluesselLoeschen("Duzo");
    EXPECT_FALSE(Registry::keyExists(firma + "\\Duzo"));
    EXPECT_TRUE(Registry::keyExists(firma));  // another program's key is still there
    RegistrySchluesselLoeschen("kvOnline");
    // With its last program key gone, the parent key goes too; above it stayed because kvOnline
    // was still there.
    EXPECT_FALSE(Registry::keyExists(firma));
    Registry::writeString("HKEY_CURRENT_USER\\Software\\Fremd", "a", "1");
    Registry::deleteValue("HKEY_CURRENT_USER\\Software\\Fremd", "a");
    // A key left without values disappears as well.
    EXPECT_FALSE(Registry::keyExists("HKEY_CURRENT_USER\\Software\\Fremd"));
}

}  // namespace
