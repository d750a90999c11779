// Peer frames per second: built with their check, read off a stream with the check compared, and
// taken through the dispatcher one frame a turn (one MD5 a frame on each side).
#include "kvonline/peer/peerrahmen.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "kvonline/peer/peernetz.h"
#include "platform/messages.h"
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

// A backlog of small valid frames (a people count with a filler field, 99 bytes each) that arrives in
// one data event of a logged-in client's link, worked off one frame a turn through the posted
// messages of the window, as the client runs. Linear time shows as the same time per frame (and the
// same MB/s) for 1, 2 and 8 MB.
static void BM_RueckstauAbbauen(benchmark::State& state) {
    PeerTestAnwendung();
    TNetzDiensteDouble dienste;
    platform::Timer pingTimer{7000};
    std::unique_ptr<TPeerNetz> netz;
    const platform::HWND fenster =
        platform::RegisterWindow([&netz](std::uint32_t m, platform::WPARAM, platform::LPARAM l) {
            if (m == WM_NOCHMEHRABARBEITEN) netz->BefehleAbarbeiten(static_cast<int>(l));
            return platform::LRESULT{0};
        });
    netz = std::make_unique<TPeerNetz>(dienste, fenster, pingTimer);
    netz->EigeneNummer = 3;
    netz->Spielerinnen[3].Name = "Anna";
    netz->Spielerinnen[5].Name = "Beat";
    const std::string rahmen = PeerRahmen(68, "7&" + std::string(74, 'x'));
    const std::size_t anzahl = static_cast<std::size_t>(state.range(0)) * 1024 * 1024 / rahmen.size();
    std::string flut;
    flut.reserve(anzahl * rahmen.size());
    for (std::size_t i = 0; i < anzahl; ++i) flut += rahmen;
    for (auto _ : state) {
        netz->DatenEmpfangen(5, flut);
        while (!netz->SlotPuffer[5].empty()) platform::ProcessMessages();
    }
    benchmark::DoNotOptimize(netz->Spielerinnen[5].Leute);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * anzahl));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * flut.size()));
    state.counters["Zeit_pro_Rahmen"] =
        benchmark::Counter(static_cast<double>(state.iterations() * anzahl),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    netz.reset();
    platform::ProcessMessages();
    platform::UnregisterWindow(fenster);
}
BENCHMARK(BM_RueckstauAbbauen)->Arg(1)->Arg(2)->Arg(8)->Unit(benchmark::kMillisecond);
