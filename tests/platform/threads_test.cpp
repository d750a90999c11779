#include "platform/threads.h"
#include "tests/platform/testumgebung.h"

#include <gtest/gtest.h>

#include <QThreadPool>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

// Something a pool thread keeps until it ends: its end takes a while after its work is done.
struct TLangsamesEnde {
    bool benutzt = false;
    ~TLangsamesEnde() {
        if (benutzt) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
};
thread_local TLangsamesEnde LangsamesEnde;

// An end that keeps the processor busy longer than an idle pool may sleep: as a thread on a busy
// machine that waits that long for the processor.
struct TRechnendesEnde {
    bool benutzt = false;
    ~TRechnendesEnde() {
        if (!benutzt) return;
        const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
        while (std::chrono::steady_clock::now() < ende) {
        }
    }
};
thread_local TRechnendesEnde RechnendesEnde;

// The pool's threads of this process as the kernel lists them (Qt names them so).
int PoolFaeden() {
    int anzahl = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream datei(e.path() / "comm");
        std::string name;
        if (std::getline(datei, name) && name == "Thread (pooled)") ++anzahl;
    }
    return anzahl;
}

TEST(Arbeitsfaeden, AfterTheEndNoPoolThreadIsLeftEvenOneStillUnwinding) {
    TestAnwendung app;  // the pool belongs to the application
    QThreadPool::globalInstance()->start([] { LangsamesEnde.benutzt = true; });
    QThreadPool::globalInstance()->start([] { LangsamesEnde.benutzt = true; });
    platform::endWorkerThreads();
    EXPECT_EQ(PoolFaeden(), 0);
    // A second end finds nothing to wait for.
    platform::endWorkerThreads();
    EXPECT_EQ(PoolFaeden(), 0);
}

TEST(Arbeitsfaeden, DasEndeWartetAufEinenFadenDerNochRechnet) {
    TestAnwendung app;
    QThreadPool::globalInstance()->start([] { RechnendesEnde.benutzt = true; });
    platform::endWorkerThreads();
    EXPECT_EQ(PoolFaeden(), 0);
}

}  // namespace
