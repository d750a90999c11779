#pragma once
// The search clock of the Schieber player's tests: it stands at 1000 ms, or moves on by `Schritt`
// at every reading.

#include <cstdint>

#include "duzo/schieber/spielerdienste.h"

struct TTestSuchUhr : duzo::schieber::TSuchUhr {
    std::uint32_t Jetzt = 1000, Schritt = 0;
    std::uint32_t Millisekunden() override { return Jetzt += Schritt; }
};
