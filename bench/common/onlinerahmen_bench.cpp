// Frames of the local link built and read per second: a stream of one payload size, built into
// one buffer and read off it again frame by frame.
#include "common/onlinerahmen.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace common;

static void BM_OnlineRahmenBauen(benchmark::State& state) {
    const std::string text(static_cast<std::size_t>(state.range(0)), 'x');
    for (auto _ : state) benchmark::DoNotOptimize(OnlineRahmen(250, text));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_OnlineRahmenBauen)->Arg(20)->Arg(999)->Arg(5000);

static void BM_OnlineRahmenLesen(benchmark::State& state) {
    std::string text;
    while (text.size() < static_cast<std::size_t>(state.range(0))) text += "feld&";
    text.resize(static_cast<std::size_t>(state.range(0)));
    constexpr int kRahmen = 100;
    std::string strom;
    for (int i = 0; i < kRahmen; ++i) strom += OnlineRahmen(249, text);
    int befehl = 0, ergebnis = 0;
    std::vector<std::string> felder;
    std::string nutzlast;
    for (auto _ : state) {
        std::string puffer = strom;
        while (OnlineRahmenLesen(puffer, befehl, felder, ergebnis, nutzlast))
            benchmark::DoNotOptimize(felder);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kRahmen);
}
BENCHMARK(BM_OnlineRahmenLesen)->Arg(20)->Arg(999)->Arg(5000);
