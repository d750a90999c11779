// Routed packets on loopback through a chain of mesh objects, each linked only to its neighbours
// (its member list names no one else): packets per second through one relay, and the latency of
// one packet (p50, p95) with 0, 1 and 2 relays between sender and receiver; the cost of the C
// lists' digests in a room of 100.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/kvonline/peer/kette_benchhilfe.h"
#include "kvonline/peer/peernetz.h"
#include "platform/messages.h"
#include "tests/kvonline/peer/netzdienste_double.h"
#include "tests/kvonline/schleife_testhilfe.h"

using namespace kvonline::peer;
using kvonline::test::Drehen;
using namespace kvonline::peer::bench;

// Packets of a short table word from the first node to the last through one relay, sent in bursts
// of 100 and counted when the receiver's game program has them.
static void BM_PaketeDurchEinRelais(benchmark::State& state) {
    PeerTestAnwendung();
    std::vector<std::unique_ptr<TKnoten>> kette;
    if (!KetteBauen(kette, 1)) {
        state.SkipWithError("the chain did not link");
        return;
    }
    auto& von = *kette.front();
    auto& an = *kette.back();
    constexpr int kStoss = 100;
    for (auto _ : state) {
        const std::size_t ziel = an.D.AnDuzo.size() + kStoss;
        for (int i = 0; i < kStoss; ++i)
            von.Netz->Routen.SendeDuzoDatenAn("Knoten0", an.D.Name, "tisch&" + std::to_string(i));
        while (an.D.AnDuzo.size() < ziel) Drehen();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kStoss);
    Abbauen(kette);
}
BENCHMARK(BM_PaketeDurchEinRelais)->Unit(benchmark::kMillisecond);

// One packet at a time: its way from the sender's call to the receiver's game program.
static void BM_Latenz(benchmark::State& state) {
    PeerTestAnwendung();
    std::vector<std::unique_ptr<TKnoten>> kette;
    if (!KetteBauen(kette, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the chain did not link");
        return;
    }
    auto& von = *kette.front();
    auto& an = *kette.back();
    std::vector<double> us;
    for (auto _ : state) {
        const std::size_t ziel = an.D.AnDuzo.size() + 1;
        const auto start = std::chrono::steady_clock::now();
        von.Netz->Routen.SendeDuzoDatenAn("Knoten0", an.D.Name, "tisch");
        while (an.D.AnDuzo.size() < ziel) Drehen();
        us.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(us.begin(), us.end());
    state.counters["p50_us"] = us[us.size() / 2];
    state.counters["p95_us"] = us[std::min(us.size() - 1, us.size() * 95 / 100)];
    Abbauen(kette);
}
BENCHMARK(BM_Latenz)->Arg(0)->Arg(1)->Arg(2)->Iterations(300)->Unit(benchmark::kMicrosecond);

// The two digests of the C lists a C-marked PC sends its chat server, in a room of 100: 99 C
// players with full records besides the own player.
static void BM_CListenDigest(benchmark::State& state) {
    PeerTestAnwendung();
    TNetzDiensteDouble d;
    platform::Timer pingTimer{7000};
    TPeerNetz netz(d, 0, pingTimer);
    netz.EigeneNummer = 0;
    netz.Spielerinnen[0].Name = "Anna";
    for (int i = 0; i < 99; ++i) {
        auto& c = netz.CRouten.CSpielerinnen[static_cast<std::size_t>(i)];
        c.Name = "Spielerin" + std::to_string(i);
        c.Status = TStatus::Warten;
        c.SpielNummer = "Spielerin" + std::to_string(i % 25) + "-" + std::to_string(i);
        c.SpielTypName = "Schieber";
        c.PNum = 1000 + i;
        c.PersCode = "P" + std::to_string(i * 7919);
        c.Sequenz = i;
        c.Zusatztext = "Zusatz " + std::to_string(i);
        c.Build = 3200;
    }
    for (auto _ : state) benchmark::DoNotOptimize(netz.CRouten.CInfosPruefcodes());
}
BENCHMARK(BM_CListenDigest)->Unit(benchmark::kMicrosecond);
