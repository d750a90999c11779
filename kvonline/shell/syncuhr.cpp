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
    if (d < 1.0) PCUhrAbweichung = static_cast<std::int32_t>(std::min(std::trunc(d * kMsProTag), 60000.0));
    return ServerZeitBasis + seitStart;
}

common::TDateTime TSyncUhr::Lokal(common::TDateTime pcGmt, common::TDateTime pcLokal,
                                  std::uint64_t tick) const {
    if (ServerZeitBasis == 0) return pcLokal;
    return ServerZeitBasis + static_cast<double>(tick) / kMsProTag + (pcLokal - pcGmt);
}

}  // namespace kvonline::shell
