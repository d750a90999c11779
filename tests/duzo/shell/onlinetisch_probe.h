#pragma once
// What the tests look at inside the online table that the program itself never asks for.

#include "duzo/shell/onlinetisch.h"

namespace duzo::shell {

struct TOnlineTischProbe {
    // The abort dialog while it is open; null otherwise.
    static Tabbruchform* AbbruchDialog(TOnlineTisch& o) { return o.FDialog.get(); }
};

}  // namespace duzo::shell
