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

int LaufendePoolFaeden() {
    int anzahl = 0;
    std::error_code fehler;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/task", fehler)) {
        std::ifstream datei(e.path() / "comm");
        std::string name;
        if (std::getline(datei, name) && name == kPoolFadenName) ++anzahl;
    }
    return anzahl;
}

}  // namespace

void endWorkerThreads() {
    // After the application's globals are gone (an exit handler) there is no pool left to end.
    if (QThreadPool* pool = QThreadPool::globalInstance()) pool->waitForDone();
    // Qt's threads run detached: the wait above ends when a thread has done its work, while the
    // thread itself may still be unwinding. The process goes on once they are gone (two seconds
    // at most: an exit never hangs on them).
    for (int i = 0; i < 2000 && LaufendePoolFaeden() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace platform
