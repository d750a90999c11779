// The module's own parts, gathered into its table by tabelle.cpp.
#pragma once

#include "platform/netzmodul.h"

namespace platform::netzmodul {

std::unique_ptr<TcpLeitung> NeueTcpLeitung();
std::unique_ptr<TcpHoerer> NeuerTcpHoerer();
std::vector<std::string> AdapterAdressen();
std::unique_ptr<HttpAbruf> NeuerHttpAbruf();
std::optional<std::int64_t> SntpUnixMs(const std::string& server, int timeoutMs);

}  // namespace platform::netzmodul
