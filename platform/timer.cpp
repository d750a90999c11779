#include "platform/timer.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <mutex>
#include <set>

namespace platform {

struct Timer::Uhr {
    QTimer qt;
};

namespace {

std::atomic<bool> vonHand{false};

// The timers with a running clock, for the switch to by hand.
std::mutex& LaufendeSperre() {
    static std::mutex m;
    return m;
}
std::set<Timer*>& Laufende() {
    static std::set<Timer*> s;
    return s;
}

}  // namespace

Timer::Timer(unsigned intervalMs) : interval_(intervalMs) {}

Timer::~Timer() {
    std::lock_guard<std::mutex> l(LaufendeSperre());
    Laufende().erase(this);
}

void Timer::SetByHand(bool on) {
    vonHand = on;
    if (!on) return;
    std::lock_guard<std::mutex> l(LaufendeSperre());
    for (Timer* t : Laufende()) t->uhr_->qt.stop();
}

bool Timer::ByHand() {
    return vonHand;
}

void Timer::SetInterval(unsigned ms) {
    if (ms == interval_) return;
    interval_ = ms;
    Anpassen();
}

void Timer::SetEnabled(bool on) {
    // Switching on a running timer does not restart its interval.
    if (on == enabled_ && (uhr_ || !on)) return;
    enabled_ = on;
    Anpassen();
}

void Timer::Tick() {
    if (enabled_ && OnTimer) OnTimer();
}

void Timer::Anpassen() {
    if (vonHand) {
        if (uhr_) uhr_->qt.stop();
        return;
    }
    auto* app = QCoreApplication::instance();
    if (!uhr_) {
        // Only a thread that runs the application's event loop gets a real clock.
        if (!enabled_ || !app || app->thread() != QThread::currentThread()) return;
        uhr_ = std::make_unique<Uhr>();
        QObject::connect(&uhr_->qt, &QTimer::timeout, [this] { Tick(); });
        std::lock_guard<std::mutex> l(LaufendeSperre());
        Laufende().insert(this);
    }
    if (enabled_ && interval_ > 0) {
        uhr_->qt.start(static_cast<int>(interval_));
    } else {
        uhr_->qt.stop();
    }
}

}  // namespace platform
