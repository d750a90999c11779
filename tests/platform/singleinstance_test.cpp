/*
 * Checks a named lock that tells a second holder the name is taken, until the first one closes it
 * or its process ends.
 */
#include "platform/singleinstance.h"
#include "tests/platform/testumgebung.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

using platform::NamedMutex;

class EinzelMutex : public EigenerLaufzeitOrdner {};

TEST_F(EinzelMutex, SecondHolderIsToldThatItExistsUntilTheFirstCloses) {
    NamedMutex a, b, c;
    ASSERT_TRUE(a.Create("ABC123"));
    EXPECT_FALSE(a.AlreadyExisted());
    EXPECT_FALSE(b.Create("ABC123"));
    EXPECT_TRUE(b.AlreadyExisted());
    EXPECT_TRUE(c.Create("OTHER"));
    a.Close();
    EXPECT_TRUE(b.Create("ABC123"));
    EXPECT_FALSE(b.AlreadyExisted());
}

TEST_F(EinzelMutex, TheMutexEndsWithItsProcess) {
    pid_t kind = fork();
    if (kind == 0) {
        NamedMutex m;
        // _exit skips the destructor of m, so only the end of the process can free the name. The
        // exit status tells the parent whether the lock was really taken.
        _exit(m.Create("KIND") ? 0 : 1);
    }
    int status = 0;
    waitpid(kind, &status, 0);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    NamedMutex m;
    EXPECT_TRUE(m.Create("KIND"));
}

TEST_F(EinzelMutex, NamesThatCouldLeaveTheFolderAreRefused) {
    for (const char* name : {"", "../x", "a/b", "a b", "a.lock"}) {
        NamedMutex m;
        EXPECT_FALSE(m.Create(name)) << name;
        // A refused name must not be mistaken for one that is already taken.
        EXPECT_FALSE(m.AlreadyExisted()) << name;
    }
}
