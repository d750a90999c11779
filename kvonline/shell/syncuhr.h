#pragma once
// The synchronised clock of the room: a base (the true GMT at tick 0) plus the millisecond tick, so
// that the clients of a room read one time whatever their PC clocks say, and how far the PC's own
// clock has moved against the tick since the base was set (it widens the clock's error).

#include <cstdint>

#include "common/datumzeit.h"

namespace kvonline::shell {

class TSyncUhr {
  public:
    // The true GMT at tick 0; 0 while no source has set it.
    common::TDateTime ServerZeitBasis = 0;
    // The PC's GMT at tick 0 when the base was set.
    common::TDateTime SystemZeitBasis = 0;
    // Milliseconds the PC's clock moved against the tick since then (at most 60000).
    std::int32_t PCUhrAbweichung = 0;

    void Setzen(common::TDateTime basis, common::TDateTime pcGmt, std::uint64_t tick);
    // The synchronised GMT (the PC's while no base is set); measures the PC clock's drift.
    common::TDateTime GMT(common::TDateTime pcGmt, std::uint64_t tick);
};

}  // namespace kvonline::shell
