/*
 * Puts the time question to the network module and converts its Unix milliseconds; without a
 * module or an answer the result is empty.
 */
#include "platform/sntp.h"

#include "platform/netzmodul.h"

namespace platform {

std::optional<common::TDateTime> sntpQuery(const std::string& server, int timeoutMs) {
    const netzmodul::Tabelle* t = netzmodul::TabelleLaden();
    if (!t) return std::nullopt;
    const std::optional<std::int64_t> ms = t->sntpUnixMs(server, timeoutMs);
    if (!ms) return std::nullopt;
    return common::UnixMillisekundenZuDateTime(*ms);
}

}  // namespace platform
