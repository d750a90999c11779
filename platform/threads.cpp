#include "platform/threads.h"

#include <QThreadPool>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

namespace platform {

namespace {

// Qt names its pool's threads so; the kernel keeps the first 15 characters.
constexpr const char* kPoolFadenName = "Thread (pooled)";

struct TFaeden {
    int Pool = 0;
    // A pool thread has the processor or waits for it (the kernel's state R or D).
    bool PoolRechnet = false;
    // Another thread but the caller does: one of Qt's threads that was ended and still unwinds
    // (Qt's threads run detached), or one still at work.
    bool AndereRechnen = false;
};

TFaeden FaedenLesen() {
    TFaeden f;
    const std::string selbst = std::to_string(static_cast<long long>(::gettid()));
    std::error_code fehler;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/task", fehler)) {
        if (e.path().filename() == selbst) continue;
        std::ifstream datei(e.path() / "comm");
        std::string name;
        if (!std::getline(datei, name)) continue;
        // The state follows the name in parentheses: "tid (name) S ...".
        std::ifstream statDatei(e.path() / "stat");
        std::string stat;
        std::getline(statDatei, stat);
        const auto klammer = stat.rfind(") ");
        const bool rechnet = klammer != std::string::npos && klammer + 2 < stat.size() &&
                             (stat[klammer + 2] == 'R' || stat[klammer + 2] == 'D');
        if (name == kPoolFadenName) {
            ++f.Pool;
            f.PoolRechnet = f.PoolRechnet || rechnet;
        } else {
            f.AndereRechnen = f.AndereRechnen || rechnet;
        }
    }
    return f;
}

}  // namespace

void endWorkerThreads() {
    // After the application's globals are gone (an exit handler) there is no pool left to end.
    if (QThreadPool* pool = QThreadPool::globalInstance()) pool->waitForDone();
    // Qt's threads run detached: the wait above (and a QThread's own wait) ends when a thread has
    // done its work, while the thread itself may still be unwinding. The process goes on once they
    // are gone. While one of them runs or waits for the processor the wait goes on, however long
    // a busy machine keeps it waiting; pool threads that only sleep for two seconds are another
    // pool's idle ones (a minute at most in all: an exit never hangs on them).
    using Uhr = std::chrono::steady_clock;
    const auto ende = Uhr::now() + std::chrono::minutes(1);
    auto ruhigSeit = Uhr::now();
    for (;;) {
        const TFaeden f = FaedenLesen();
        const auto jetzt = Uhr::now();
        if ((f.Pool == 0 && !f.AndereRechnen) || jetzt >= ende) return;
        if (f.PoolRechnet || f.AndereRechnen)
            ruhigSeit = jetzt;
        else if (jetzt - ruhigSeit >= std::chrono::seconds(2))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace platform
