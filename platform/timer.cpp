#include "platform/timer.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace platform {

struct Timer::Uhr {
    QTimer qt;
};

Timer::Timer(unsigned intervalMs) : interval_(intervalMs) {}

Timer::~Timer() = default;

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
    auto* app = QCoreApplication::instance();
    if (!uhr_) {
        // Only a thread that runs the application's event loop gets a real clock.
        if (!enabled_ || !app || app->thread() != QThread::currentThread()) return;
        uhr_ = std::make_unique<Uhr>();
        QObject::connect(&uhr_->qt, &QTimer::timeout, [this] { Tick(); });
    }
    if (enabled_ && interval_ > 0) {
        uhr_->qt.start(static_cast<int>(interval_));
    } else {
        uhr_->qt.stop();
    }
}

}  // namespace platform
