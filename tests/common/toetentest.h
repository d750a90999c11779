#pragma once
// Kills a writer at random moments: a forked child runs the write over and over until it is
// killed (SIGKILL, so nothing of its own runs after), then the test looks at the file. How many
// kills a test makes is its own small number, or DUZO_TOETUNGEN for a long run
// (scripts/toetenlauf.sh).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <random>
#include <string>

namespace toetentest {

inline int Toetungen(int imSuite) {
    const char* lang = std::getenv("DUZO_TOETUNGEN");
    return lang != nullptr && std::atoi(lang) > 0 ? std::atoi(lang) : imSuite;
}

// `schreiben(i)` is called for i = 0, 1, 2, … in the child; after each kill `pruefen(k)` checks the
// file (k counts the kills). The child is killed between 0 and `hoechstMikros` µs after its first
// write started.
inline void WaehrendDesSchreibensToeten(int toetungen, const std::function<void(unsigned)>& schreiben,
                                        const std::function<void(int)>& pruefen,
                                        unsigned hoechstMikros = 20000) {
    std::mt19937 zufall{std::random_device{}()};
    std::uniform_int_distribution<unsigned> warten(0, hoechstMikros);
    for (int k = 0; k < toetungen; ++k) {
        int rohr[2];
        ASSERT_EQ(::pipe(rohr), 0);
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(rohr[0]);
            const char los = 1;
            if (::write(rohr[1], &los, 1) != 1) ::_exit(2);
            for (unsigned i = 0;; ++i) schreiben(i);
        }
        ::close(rohr[1]);
        char los = 0;
        ASSERT_EQ(::read(rohr[0], &los, 1), 1);
        ::close(rohr[0]);
        ::usleep(warten(zufall));
        ::kill(kind, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(kind, &status, 0), kind);
        // A child that ended by itself failed inside the write.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        pruefen(k);
    }
}

}  // namespace toetentest
