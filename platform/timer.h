// A window timer: interval, enabled flag and a tick callback. With a Qt application on the calling thread
// it ticks by itself; without one (tests, headless runs), or while the timers go by hand, it ticks only
// when Tick() is called.
#pragma once

#include <functional>
#include <memory>

namespace platform {

class Timer {
  public:
    explicit Timer(unsigned intervalMs = 1000);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);

    // Runs the callback once when the timer is enabled; what the clock does at every interval.
    void Tick();

    std::function<void()> OnTimer;

    // By hand, no timer ticks by itself: a test that moves the clock itself ticks each timer in the
    // order the event loop would, and the machine's load cannot slip a tick in between. Switching
    // on stops the clocks already running; switching off leaves the timers still until they are
    // next switched or set.
    static void SetByHand(bool on);
    static bool ByHand();

  private:
    void Anpassen();

    unsigned interval_;
    bool enabled_ = false;
    struct Uhr;
    std::unique_ptr<Uhr> uhr_;
};

}  // namespace platform
