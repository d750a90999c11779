// The event loop as the online client's tests turn it: the posted messages of the platform layer,
// then Qt's events (the sockets).
#pragma once

#include <QCoreApplication>

#include <chrono>
#include <functional>

#include "platform/messages.h"

namespace kvonline::test {

inline void Drehen() {
    platform::ProcessMessages();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Turns the loop until the condition holds; the bound of ten minutes only catches a hang (a busy
// machine may run a test ten times slower than an idle one).
inline bool Pumpen(const std::function<bool()>& bedingung) {
    const auto ende = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    while (!bedingung()) {
        if (std::chrono::steady_clock::now() > ende) return false;
        Drehen();
    }
    return true;
}

}  // namespace kvonline::test
