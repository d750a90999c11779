#pragma once
// The SNTP client: one question to a time server over UDP, answered or given up within a time-out.
// It blocks the calling thread meanwhile, as the synchronised clock expects.

#include <optional>
#include <string>

#include "common/datumzeit.h"

namespace platform {

// The server's UTC now, from "host" or "host:port" (port 123 when none is given); nothing when
// the host cannot be resolved, no fitting answer came within the time-out, or the server gave no
// time (an answer that does not echo our question is ignored).
std::optional<common::TDateTime> sntpQuery(const std::string& server, int timeoutMs = 3000);

}  // namespace platform
