/*
 * Starts a shell to see that given variables reach a child process, and checks that the system's
 * memory figures fit together.
 */
#include "platform/process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/platform/testumgebung.h"

namespace {

TEST_F(EigenerLaufzeitOrdner, AStartedProgramFindsTheGivenVariablesInItsEnvironment) {
    const std::string datei = dir_ + "/umgebung.txt";
    // The shell writes to another name and then renames, so umgebung.txt appears only with its
    // full content. The relative names land in dir_, the folder the program is started in.
    const long long pid = startProgram(
        "/bin/sh", {"-c", "printf %s \"$DUZO_PROBE\" > umgebung.tmp && mv umgebung.tmp umgebung.txt"}, dir_,
        {{"DUZO_PROBE", "a1b2"}});
    ASSERT_GT(pid, 0);
    WartenBisBeendet(pid);
    std::ifstream in(datei);
    std::string inhalt;
    std::getline(in, inhalt);
    EXPECT_EQ(inhalt, "a1b2");
}

}  // namespace

TEST(Speicher, TheMachinesMemoryIsReadFromTheSystem) {
    const platform::MemoryStatus m = platform::memoryStatus();
    EXPECT_GT(m.total, 0);
    EXPECT_GE(m.available, 0);
    EXPECT_LE(m.available, m.total);
    EXPECT_LE(m.swapFree, m.swapTotal);
}
