// The event loop's turn for tests that link several programs on 127.0.0.1: the programs' posted
// messages and their sockets, then what else the fixture moves with them (a proxy). The programs'
// timers go by hand while it is in use: only the fixture ticks them, so the machine's load decides
// nothing but how many turns a wait takes.
#pragma once

#include <QCoreApplication>

#include <functional>
#include <thread>

#include "platform/messages.h"
#include "platform/timer.h"

namespace duzo::shell::testhilfe {

class TEreignisschleife {
  public:
    TEreignisschleife() { platform::Timer::SetByHand(true); }
    ~TEreignisschleife() { platform::Timer::SetByHand(false); }
    TEreignisschleife(const TEreignisschleife&) = delete;
    TEreignisschleife& operator=(const TEreignisschleife&) = delete;

    // Moves on with every turn (a proxy that passes the bytes along).
    std::function<void()> Dazu;

    void Drehen() {
        // Lets a background thread the programs wait for go on.
        std::this_thread::yield();
        platform::ProcessMessages();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        if (Dazu) Dazu();
    }
    // Turns until `f` holds; the bound only catches a hang, it is no time limit.
    bool Bis(const std::function<bool()>& f) {
        for (int i = 0; i < 400000; ++i) {
            if (f()) return true;
            Drehen();
        }
        return f();
    }
};

}  // namespace duzo::shell::testhilfe
