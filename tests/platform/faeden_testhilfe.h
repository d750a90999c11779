#pragma once
// A test program keeps its application object to the end: Qt's worker threads are ended at the
// exit, before the leak checker looks, as the programs end them before they return.

#include <cstdlib>
#include <mutex>

#include "platform/threads.h"

inline void ArbeitsfaedenBeimEndeBeenden() {
    static std::once_flag einmal;
    std::call_once(einmal, [] { std::atexit([] { platform::endWorkerThreads(); }); });
}
