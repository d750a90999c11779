/*
 * Tests the platform layer for files, processes, time and window placement against the real system
 * where possible. Clock and screen are replaced through setClockForTests and setScreenForTests,
 * whose replacements outlast the call and so have to be taken back before other tests run.
 * Environment variables changed along the way affect the whole process too.
 */
#include "platform/files.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "platform/screen.h"

#include "tests/common/tempordner.h"
#include "tests/platform/testumgebung.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <thread>

using namespace common;
using namespace platform;

namespace {

TEST(Files, DataBaseTempCopyDeleteAndFreeSpace) {
    TempOrdner t;
    EXPECT_EQ(userDataBase(), t.Pfad + "xdg/");
    setenv("TMPDIR", (t.Pfad + "tmp").c_str(), 1);
    EXPECT_EQ(tempFolder(), t.Pfad + "tmp/");
    unsetenv("TMPDIR");
    EXPECT_EQ(tempFolder(), "/tmp/");

    ASSERT_TRUE(createFolders(t.Pfad + "a/b"));
    TempOrdner::Schreiben(t.Pfad + "a/x.txt", "Inhalt");
    EXPECT_TRUE(copyFile(t.Pfad + "a/x.txt", t.Pfad + "a/b/y.txt"));
    EXPECT_EQ(TempOrdner::Lesen(t.Pfad + "a/b/y.txt"), "Inhalt");
    TempOrdner::Schreiben(t.Pfad + "a/x.txt", "neu");
    // The source was changed to "neu" beforehand, so a forbidden overwrite would show in the
    // target's contents.
    EXPECT_FALSE(copyFile(t.Pfad + "a/x.txt", t.Pfad + "a/b/y.txt", false));
    EXPECT_EQ(TempOrdner::Lesen(t.Pfad + "a/b/y.txt"), "Inhalt");
    // The two paths differ as text but name one file; copying by truncating the target first would
    // empty it.
    EXPECT_TRUE(copyFile(t.Pfad + "a/x.txt", t.Pfad + "a/../a/x.txt"));  // onto itself: kept
    EXPECT_EQ(TempOrdner::Lesen(t.Pfad + "a/x.txt"), "neu");
    EXPECT_FALSE(copyFile(t.Pfad + "fehlt", t.Pfad + "z"));

    EXPECT_TRUE(deleteFile(t.Pfad + "a/x.txt"));
    EXPECT_FALSE(fileExists(t.Pfad + "a/x.txt"));
    EXPECT_TRUE(deleteFile(t.Pfad + "a/x.txt"));  // already gone
    EXPECT_FALSE(deleteFile(t.Pfad + "a/b"));     // a folder is not a file
    EXPECT_TRUE(folderExists(t.Pfad + "a/b"));

    EXPECT_GT(freeDiskSpace(t.Pfad), 0);
    // A failure gives -1, which stays distinct from 0 for a full disk.
    EXPECT_EQ(freeDiskSpace(t.Pfad + "fehlt/nicht"), -1);
}

TEST(Process, ArgumentsReachTheProgramUnchangedWithoutAShell) {
    TempOrdner t;
    const std::string name = t.Pfad + "a; touch b $(id)";
    // A shell would split this at the semicolon and create b. As one argument it becomes a single
    // odd file name, and because that name is relative, finding it in t.Pfad also proves the
    // working folder was set.
    const long long pid = startProgram("/usr/bin/touch", {"a; touch b $(id)"}, t.Pfad);
    ASSERT_GT(pid, 0);
    // The program runs detached; its files are there once it has ended.
    WartenBisBeendet(pid);
    EXPECT_TRUE(TempOrdner::Da(name));
    EXPECT_FALSE(TempOrdner::Da(t.Pfad + "b"));
    EXPECT_EQ(startProgram(t.Pfad + "gibtsnicht", {}), -1);
}

TEST(Process, OwnProcessIsAmongTheRunningPrograms) {
    const auto programs = runningPrograms();
    const auto own = std::find_if(programs.begin(), programs.end(),
                                  [](const RunningProgram& p) { return p.pid == getpid(); });
    ASSERT_NE(own, programs.end());
    EXPECT_EQ(own->executable, std::filesystem::read_symlink("/proc/self/exe").string());
    EXPECT_FALSE(own->name.empty());
}

TEST(Process, CommandLinesSplitAtBlanksOutsideQuotes) {
    // Quotes are removed and backslashes kept. A run of blanks yields no empty argument, but an
    // explicit pair of quotes does.
    EXPECT_EQ(splitCommandLine(" /USER:Anna  \"C:\\Pro gramme\\x\" \"\" end"),
              (std::vector<std::string>{"/USER:Anna", "C:\\Pro gramme\\x", "", "end"}));
    EXPECT_TRUE(splitCommandLine("   ").empty());
}

TEST(Process, AnAddressThatLooksLikeAnOptionIsRefused) {
    EXPECT_FALSE(openDocument("--help://x"));
    EXPECT_FALSE(openDocument(""));
}

class Clock : public ::testing::Test {
  protected:
    // The replacement clocks capture locals of the test by reference, so they must be gone before
    // a later test asks for the time.
    void TearDown() override { setClockForTests(nullptr, nullptr); }
};

TEST_F(Clock, TickWrapsAt32BitsWhileTheLongCountGoesOn) {
    // This is 2^32 + 5, so the low 32 bits that GetTickCount returns are 5.
    std::uint64_t now = 0x1'0000'0005ULL;
    setClockForTests([&] { return now; }, nullptr);
    EXPECT_EQ(GetTickCount(), 5u);
    EXPECT_EQ(tickCount64(), 0x1'0000'0005ULL);
    now += 10;
    EXPECT_EQ(GetTickCount(), 15u);
}

TEST_F(Clock, MachineClockIsMonotonicAndUtcIsNow) {
    const std::uint64_t a = tickCount64();
    const std::uint64_t b = tickCount64();
    EXPECT_LE(a, b);
    const auto unixMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    EXPECT_NEAR(DateTimeZuUnixMillisekunden(platform::systemTimeUtc()), unixMs, 2000);
}

TEST_F(Clock, LocalTimeFollowsTheZone) {
    const char* alt = std::getenv("TZ");
    // The text is copied because the setenv below may invalidate the pointer from getenv;
    // afterwards alt only tells whether TZ was set at all.
    const std::string altWert = alt ? alt : "";
    TDateTime winter = 0;
    ASSERT_TRUE(TryEncodeDateTime({2024, 1, 15, 12, 0, 0, 250}, winter));
    setClockForTests(nullptr, [&] { return winter; });
    // In this notation CET-1 means one hour ahead of UTC, with summer time from March to October.
    // A January noon in UTC is therefore 13:00 local time.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    const TDatumTeile t = DecodeDateTime(platform::localTime());
    EXPECT_EQ(t.Stunde, 13);
    EXPECT_EQ(t.Millisekunde, 250);
    if (alt)
        setenv("TZ", altWert.c_str(), 1);
    else
        unsetenv("TZ");
    // The C library has to reread the restored zone, or later tests could still run on the one set
    // above.
    tzset();
}

TEST(Screen, WindowsAreKeptOnTheScreen) {
    setScreenForTests({0, 0, 1024, 768});
    EXPECT_EQ(primaryScreen(), (ScreenRect{0, 0, 1024, 768}));
    // The right and bottom edges are pulled in: 1024 - 200 = 824 and 768 - 100 = 668.
    EXPECT_EQ(keepOnScreen({964, 700, 200, 100}), (ScreenRect{824, 668, 200, 100}));
    EXPECT_EQ(keepOnScreen({-30, -5, 200, 100}), (ScreenRect{0, 0, 200, 100}));
    // A window wider than the screen keeps its width. Aligning its right edge would give 1024 -
    // 2000 = -976, so the left edge wins and x becomes 0.
    EXPECT_EQ(keepOnScreen({500, 10, 2000, 100}), (ScreenRect{0, 10, 2000, 100}));
    setScreenForTests({});
}

}  // namespace
