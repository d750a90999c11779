#pragma once
// Splitting a command line into its arguments: blanks and tabs separate, double quotes group
// (and are dropped), "" stands for an empty argument.

#include <string>
#include <vector>

namespace common {

std::vector<std::string> BefehlszeileZerlegen(const std::string& zeile);

}  // namespace common
