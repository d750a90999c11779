#pragma once
// The window's command queue for tests: a worker thread posts here, the test hands the commands to
// the table on its own thread.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "duzo/engine/tisch.h"
#include "duzo/engine/umgebung/grunddienste.h"

namespace tischtest {

struct Briefkasten : duzo::TBefehlsPost {
    std::mutex m;
    std::vector<std::pair<int, std::int64_t>> befehle;
    bool BefehlPosten(int b, std::int64_t p) override {
        std::lock_guard<std::mutex> lock(m);
        befehle.emplace_back(b, p);
        return true;
    }
    std::size_t Anzahl() {
        std::lock_guard<std::mutex> lock(m);
        return befehle.size();
    }
    // Hands every command posted so far to the table; gives their number.
    int Zustellen(duzo::TTisch& tisch) {
        std::vector<std::pair<int, std::int64_t>> jetzt;
        {
            std::lock_guard<std::mutex> lock(m);
            jetzt.swap(befehle);
        }
        for (const auto& [b, p] : jetzt) tisch.TischBefehl(b, static_cast<int>(p));
        return static_cast<int>(jetzt.size());
    }
};

}  // namespace tischtest
