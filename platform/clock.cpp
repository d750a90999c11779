/*
 * Serves ticks and date-times from the machine's clocks, or from two replaceable functions that
 * clockMutex guards. GetTickCount and localTime derive their values from tickCount64 and
 * systemTimeUtc, so a replacement reaches them as well.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace platform {

namespace {

std::mutex clockMutex;
std::function<std::uint64_t()> fakeTicks;
std::function<common::TDateTime()> fakeUtc;

// The local zone's offset from UTC at the given moment, in seconds.
long zoneOffset(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return local.tm_gmtoff;
}

}  // namespace

std::uint64_t tickCount64() {
    {
        std::lock_guard lock(clockMutex);
        // The replacement runs with the lock held, so it must not call back into this clock.
        if (fakeTicks) return fakeTicks();
    }
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    // CLOCK_BOOTTIME also counts time spent suspended. 5 s and 250,999,999 ns give 5250: the
    // fraction is cut, not rounded.
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000 + static_cast<std::uint64_t>(ts.tv_nsec / 1'000'000);
}

std::uint32_t GetTickCount() {
    return static_cast<std::uint32_t>(tickCount64());
}

common::TDateTime systemTimeUtc() {
    {
        std::lock_guard lock(clockMutex);
        if (fakeUtc) return fakeUtc();
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return common::UnixMillisekundenZuDateTime(ms.count());
}

common::TDateTime localTime() {
    const std::int64_t utcMs = common::DateTimeZuUnixMillisekunden(systemTimeUtc());
    // The offset is looked up for that very moment, so daylight saving follows the date; two hours
    // east adds 7,200,000 ms.
    const long offset = zoneOffset(static_cast<std::time_t>(utcMs / 1000));
    return common::UnixMillisekundenZuDateTime(utcMs + static_cast<std::int64_t>(offset) * 1000);
}

void setClockForTests(std::function<std::uint64_t()> monotonicMs, std::function<common::TDateTime()> utcNow) {
    std::lock_guard lock(clockMutex);
    fakeTicks = std::move(monotonicMs);
    fakeUtc = std::move(utcNow);
}

}  // namespace platform
