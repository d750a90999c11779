#pragma once
// Rounding as the searches' averages are rounded: halves go up (also below zero: -2.5 gives -2).

#include <cmath>

namespace duzo::schieber {

inline int HalbAuf(double x) {
    return static_cast<int>(std::floor(x + 0.5));
}

}  // namespace duzo::schieber
