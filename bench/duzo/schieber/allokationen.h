#pragma once
// Every heap allocation of the bench program is counted (the replacement operators live in
// trumpfspiel_bench.cpp), so a bench can show that its timed loop allocates nothing.

#include <atomic>

extern std::atomic<long long> Allokationen;
