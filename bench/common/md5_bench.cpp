// MD5 throughput in MB/s: the update check and the file exchange hash whole packages.
#include "common/md5.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace common;

// Times hashing alone by filling the input before the measured loop: a fresh TMD5 per iteration
// over 64 bytes and 1 MiB, and MD5VonText over a 1024-character string.
static void BM_Md5(benchmark::State& state) {
    std::vector<unsigned char> daten(static_cast<std::size_t>(state.range(0)));
    // The cast keeps the low byte, so the pattern wraps: index 9 gives 279, stored as 23.
    for (std::size_t i = 0; i < daten.size(); ++i) daten[i] = static_cast<unsigned char>(i * 31);
    for (auto _ : state) {
        TMD5 md5;
        md5.Update(daten.data(), daten.size());
        benchmark::DoNotOptimize(md5.Final());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Md5)->Arg(64)->Arg(1 << 20);

static void BM_Md5VonText(benchmark::State& state) {
    const std::string text(1024, 'x');
    for (auto _ : state) benchmark::DoNotOptimize(MD5VonText(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1024);
}
BENCHMARK(BM_Md5VonText);
