/*
 * Derives the room's time from a stored base and the tick, and measures the PC clock against that
 * same tick.
 */
#include "kvonline/shell/syncuhr.h"

#include <algorithm>
#include <cmath>

namespace kvonline::shell {

namespace {
constexpr double kMsProTag = 86400000.0;
}

void TSyncUhr::Setzen(common::TDateTime basis, common::TDateTime pcGmt, std::uint64_t tick) {
    ServerZeitBasis = basis;
    SystemZeitBasis = pcGmt - static_cast<double>(tick) / kMsProTag;
}

common::TDateTime TSyncUhr::GMT(common::TDateTime pcGmt, std::uint64_t tick) {
    if (ServerZeitBasis == 0) return pcGmt;
    const double seitStart = static_cast<double>(tick) / kMsProTag;
    const double d = std::fabs(seitStart - (pcGmt - SystemZeitBasis));
    // A drift of 2.5 seconds gives about 2500; a jump of a day or more leaves the previous value.
    if (d < 1.0) PCUhrAbweichung = static_cast<std::int32_t>(std::min(std::trunc(d * kMsProTag), 60000.0));
    return ServerZeitBasis + seitStart;
}

}  // namespace kvonline::shell
