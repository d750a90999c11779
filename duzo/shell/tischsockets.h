#pragma once
// The table link's sockets on the platform's TCP sockets.

#include <memory>

#include "duzo/network/leitung.h"

namespace duzo::shell {

std::unique_ptr<network::TSocketFabrik> PlattformSocketFabrik();

}  // namespace duzo::shell
