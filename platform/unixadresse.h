// The address of a Unix domain socket, shared by the window messages and the local lines.
#pragma once

#include <string>

#include <sys/un.h>

namespace platform {

// Fills the address for the path; false when the path is empty or too long for it.
bool AdresseFuellen(const std::string& pfad, sockaddr_un& addr);

}  // namespace platform
