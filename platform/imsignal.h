// Depth of socket signals being handled on this thread: an object of the socket layer is not
// deleted inside its own signal, but outside of one it goes at once (a test's loop may never reach
// deferred deletes). The platform library and the network module each count their own.
#pragma once

namespace platform {

inline thread_local int signalTiefe = 0;

struct ImSignal {
    ImSignal() { ++signalTiefe; }
    ~ImSignal() { --signalTiefe; }
    ImSignal(const ImSignal&) = delete;
    ImSignal& operator=(const ImSignal&) = delete;
};

}  // namespace platform
