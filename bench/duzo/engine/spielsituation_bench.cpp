// Copies of the game record per second: the computer players copy it thousands of times a move.
#include <benchmark/benchmark.h>

#include "duzo/engine/spielsituation.h"

using namespace duzo;

static void KopieSpielsituation(benchmark::State& state) {
    TSpielSituation quelle{};
    quelle.Trumpf = Herz;
    quelle.Hand[4][9].Wert = As;
    TSpielSituation ziel{};
    for (auto _ : state) {
        // Both records escape, so the block copy can be neither skipped nor hoisted.
        benchmark::DoNotOptimize(&quelle);
        ziel = quelle;
        benchmark::DoNotOptimize(&ziel);
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = sizeof(TSpielSituation);
    state.counters["copies/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(KopieSpielsituation);
