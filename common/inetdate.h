#pragma once
// The date header of an HTTP server: "Sun, 06 Nov 1994 08:49:37 GMT" → 6 November 1994
// 08:49:37 (the zone is ignored). A day, year or time that is no number, or a date that does
// not exist, throws std::invalid_argument.

#include "common/datumzeit.h"

#include <string_view>

namespace common {

TDateTime InternetDatumLesen(std::string_view text);

}  // namespace common
