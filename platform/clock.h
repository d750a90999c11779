#pragma once
// The clock: a 32-bit millisecond tick that wraps like the Windows one, a 64-bit monotonic
// millisecond count for time that must not wrap, and the system time in UTC and local time
// as date-times. Tests can put a clock of their own in place of the machine's.

#include "common/datumzeit.h"

#include <cstdint>
#include <functional>

namespace platform {

// Milliseconds since the machine started (monotonic, never wraps).
std::uint64_t tickCount64();
// Its low 32 bits, as the system's GetTickCount gives them (wraps after 49.7 days).
std::uint32_t GetTickCount();
// Now in UTC, to the millisecond.
common::TDateTime systemTimeUtc();
// Now in the local time zone, to the millisecond.
common::TDateTime localTime();

// For tests: replaces the monotonic count and the UTC time; local time then follows the UTC
// time shifted by the machine's zone. Empty functions go back to the machine's clock.
void setClockForTests(std::function<std::uint64_t()> monotonicMs, std::function<common::TDateTime()> utcNow);

}  // namespace platform
