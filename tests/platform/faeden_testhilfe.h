#pragma once
// A test program keeps its application object to the end, and a test of pictures may have none:
// Qt's worker threads are ended at the exit, before the leak checker looks, as the programs end
// them before they return.

#include <QThreadPool>

#include <cstdlib>
#include <mutex>

#include "platform/threads.h"

inline void ArbeitsfaedenBeimEndeBeenden() {
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        // The pool's globals come first: the exit handlers run in reverse, so they still stand
        // when this one ends the pool's threads.
        QThreadPool::globalInstance();
        std::atexit([] { platform::endWorkerThreads(); });
    });
}
