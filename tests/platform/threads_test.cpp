#include "platform/threads.h"
#include "tests/platform/testumgebung.h"

#include <gtest/gtest.h>

#include <QThread>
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

// The threads of this process of that name, as the kernel lists them (its first 15 characters).
int Faeden(const std::string& name) {
    int anzahl = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream datei(e.path() / "comm");
        std::string n;
        if (std::getline(datei, n) && n == name) ++anzahl;
    }
    return anzahl;
}

// The pool's threads (Qt names them so).
int PoolFaeden() {
    return Faeden("Thread (pooled)");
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

// A thread of Qt's own (as its network access starts one) that was ended and waited for, but still
// unwinds: the end waits until it is gone.
TEST(Arbeitsfaeden, DasEndeWartetAufEinenBeendetenQtFadenDerNochAbbaut) {
    TestAnwendung app;
    {
        QThread faden;
        faden.setObjectName("QNetworkAccessManager thread");
        QObject::connect(&faden, &QThread::started, [] { RechnendesEnde.benutzt = true; });
        faden.start();
        faden.quit();
        ASSERT_TRUE(faden.wait());
    }
    platform::endWorkerThreads();
    EXPECT_EQ(Faeden("QNetworkAccessM"), 0);
}

}  // namespace
