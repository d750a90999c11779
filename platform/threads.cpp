#include "platform/threads.h"

#include <QThreadPool>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace platform {

namespace {

// Qt names its pool's threads so; the kernel keeps the first 15 characters.
constexpr const char* kPoolFadenName = "Thread (pooled)";

struct TPoolFaeden {
    int Anzahl = 0;
    // One of them has the processor or waits for it (the kernel's state R or D).
    bool Rechnet = false;
};

TPoolFaeden PoolFaedenLesen() {
    TPoolFaeden f;
    std::error_code fehler;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/task", fehler)) {
        std::ifstream datei(e.path() / "comm");
        std::string name;
        if (!std::getline(datei, name) || name != kPoolFadenName) continue;
        ++f.Anzahl;
        // The state follows the name in parentheses: "tid (name) S ...".
        std::ifstream statDatei(e.path() / "stat");
        std::string stat;
        std::getline(statDatei, stat);
        const auto klammer = stat.rfind(") ");
        if (klammer != std::string::npos && klammer + 2 < stat.size() &&
            (stat[klammer + 2] == 'R' || stat[klammer + 2] == 'D'))
            f.Rechnet = true;
    }
    return f;
}

}  // namespace

void endWorkerThreads() {
    // After the application's globals are gone (an exit handler) there is no pool left to end.
    if (QThreadPool* pool = QThreadPool::globalInstance()) pool->waitForDone();
    // Qt's threads run detached: the wait above ends when a thread has done its work, while the
    // thread itself may still be unwinding. The process goes on once they are gone. While one of
    // them runs or waits for the processor the wait goes on, however long a busy machine keeps it
    // waiting; threads that only sleep for two seconds are another pool's idle ones (a minute at
    // most in all: an exit never hangs on them).
    using Uhr = std::chrono::steady_clock;
    const auto ende = Uhr::now() + std::chrono::minutes(1);
    auto ruhigSeit = Uhr::now();
    for (;;) {
        const TPoolFaeden f = PoolFaedenLesen();
        const auto jetzt = Uhr::now();
        if (f.Anzahl == 0 || jetzt >= ende) return;
        if (f.Rechnet)
            ruhigSeit = jetzt;
        else if (jetzt - ruhigSeit >= std::chrono::seconds(2))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace platform
