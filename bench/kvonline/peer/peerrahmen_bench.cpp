// Peer frames per second: built with their check, read off a stream with the check compared, and
// taken through the dispatcher one frame a turn (one MD5 a frame on each side).
#include "kvonline/peer/peerrahmen.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "kvonline/peer/peernetz.h"
#include "tests/kvonline/peer/netzdienste_double.h"

using namespace kvonline::peer;

static void BM_PeerRahmenBauen(benchmark::State& state) {
    const std::string text(static_cast<std::size_t>(state.range(0)), 'x');
    for (auto _ : state) benchmark::DoNotOptimize(PeerRahmen(24, text));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_PeerRahmenBauen)->Arg(8)->Arg(300)->Arg(5000);

static void BM_PeerRahmenLesen(benchmark::State& state) {
    std::string text;
    while (text.size() < static_cast<std::size_t>(state.range(0))) text += "feld&";
    text.resize(static_cast<std::size_t>(state.range(0)));
    constexpr int kRahmen = 100;
    std::string strom;
    for (int i = 0; i < kRahmen; ++i) strom += PeerRahmen(68, text);
    int befehl = 0, code = 0;
    std::string fehler, nutzlast;
    std::vector<std::string> felder;
    for (auto _ : state) {
        std::string puffer = strom;
        while (FrameLesen(5, puffer, befehl, fehler, code, nutzlast, felder))
            benchmark::DoNotOptimize(felder);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kRahmen);
}
BENCHMARK(BM_PeerRahmenLesen)->Arg(8)->Arg(300)->Arg(5000);

// Short frames (a people count) through the dispatcher of a logged-in client.
static void BM_DispatcherKurzeRahmen(benchmark::State& state) {
    PeerTestAnwendung();
    TNetzDiensteDouble dienste;
    platform::Timer pingTimer{7000};
    auto netz = std::make_unique<TPeerNetz>(dienste, 0, pingTimer);
    netz->EigeneNummer = 3;
    netz->Spielerinnen[3].Name = "Anna";
    constexpr int kRahmen = 100;
    std::string strom;
    for (int i = 0; i < kRahmen; ++i) strom += PeerRahmen(68, std::to_string(i % 50));
    for (auto _ : state) {
        netz->SlotPuffer[5] = strom;
        while (!netz->SlotPuffer[5].empty()) netz->BefehleAbarbeiten(5);
    }
    benchmark::DoNotOptimize(netz->Spielerinnen[5].Leute);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kRahmen);
}
BENCHMARK(BM_DispatcherKurzeRahmen);
