#pragma once
// The seats' names for tests: the default names.

#include "duzo/engine/umgebung/tischanzeige.h"

namespace rollen {

class TTestNamen : public duzo::TSitzNamen {
  public:
    std::string SitzName(int sitz) override { return duzo::StandardSitzName(sitz); }
};

}  // namespace rollen
