#pragma once
// The end of the desktop session (SIGTERM, SIGHUP) and Ctrl+C, where a Windows program got
// WM_QUERYENDSESSION. Caught from the moment the application exists, so that a box at start ends
// too: the signal handler only writes to a socket pair, the GUI loop (or the loop of whatever box
// is open) reads it, closes every box and dialog, and then hands over to the program's own closing.

#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace platform {

class TSitzungsEnde {
  public:
    // `beenden` runs on the GUI thread at each signal, after the boxes were closed.
    explicit TSitzungsEnde(std::function<void()> beenden);
    ~TSitzungsEnde();
    TSitzungsEnde(const TSitzungsEnde&) = delete;
    TSitzungsEnde& operator=(const TSitzungsEnde&) = delete;

    // A signal has come.
    bool Angekommen() const { return angekommen_; }

  private:
    std::function<void()> beenden_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool angekommen_ = false;
};

}  // namespace platform
