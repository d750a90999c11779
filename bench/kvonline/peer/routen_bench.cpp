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

#include "kvonline/peer/peernetz.h"
#include "platform/messages.h"
#include "tests/kvonline/peer/netzdienste_double.h"
#include "tests/kvonline/schleife_testhilfe.h"

using namespace kvonline::peer;
using kvonline::test::Drehen;

namespace {

struct TKnoten {
    TNetzDiensteDouble D;
    platform::Timer PingTimer{7000};
    platform::HWND Fenster = 0;
    std::unique_ptr<TPeerNetz> Netz;
};

bool Verbunden(TKnoten& a, const std::string& name) {
    for (int s = 0; s < kSlots; ++s)
        if (a.Netz->SlotVerbunden(s) && a.Netz->Spielerinnen[s].Name == name) return true;
    return false;
}

// A chain of `relais` + 2 nodes; false when it did not link within two minutes.
bool KetteBauen(std::vector<std::unique_ptr<TKnoten>>& kette, int relais) {
    const int n = relais + 2;
    for (int i = 0; i < n; ++i) {
        auto k = std::make_unique<TKnoten>();
        k->D.Name = "Knoten" + std::to_string(i);
        platform::TcpListener frei;
        frei.Listen("127.0.0.1", 0);
        k->D.Werte->WriteString("VERBINDUNG", "BASISPORT", std::to_string(frei.Port() - 1));
        frei.Close();
        TKnoten* roh = k.get();
        k->Fenster = platform::RegisterWindow([roh](std::uint32_t m, platform::WPARAM w, platform::LPARAM l) {
            if (m == WM_VERBINDUNGSANFRAGE) roh->Netz->VerbindungsAnfrageAusfuehren(static_cast<int>(w));
            if (m == WM_NOCHMEHRABARBEITEN) roh->Netz->BefehleAbarbeiten(static_cast<int>(l));
            return platform::LRESULT{0};
        });
        k->Netz = std::make_unique<TPeerNetz>(k->D, k->Fenster, k->PingTimer);
        k->Netz->ListenAufDieAnderen();
        kette.push_back(std::move(k));
    }
    const auto zeile = [&](int i) {
        return std::to_string(10 + i) + ",127.0.0.1,127.0.0.1," +
               std::to_string(kette[static_cast<std::size_t>(i)]->Netz->ListenerPort());
    };
    for (int i = 0; i < n; ++i) {
        std::vector<std::string> antwort = {"OK", "NR=" + std::to_string(10 + i), "IPLIST BEGIN"};
        for (int j = std::max(0, i - 1); j <= std::min(n - 1, i + 1); ++j) antwort.push_back(zeile(j));
        antwort.insert(antwort.end(), {"IPLIST END", "Raum=Jassraum"});
        kette[static_cast<std::size_t>(i)]->Netz->MitgliederListeUebernehmen(antwort);
    }
    const auto grenze = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    const auto fertig = [&] {
        for (int i = 0; i + 1 < n; ++i)
            if (!Verbunden(*kette[static_cast<std::size_t>(i)],
                           kette[static_cast<std::size_t>(i + 1)]->D.Name) ||
                !Verbunden(*kette[static_cast<std::size_t>(i + 1)],
                           kette[static_cast<std::size_t>(i)]->D.Name))
                return false;
        return true;
    };
    while (!fertig())
        if (std::chrono::steady_clock::now() > grenze)
            return false;
        else
            Drehen();
    return true;
}

void Abbauen(std::vector<std::unique_ptr<TKnoten>>& kette) {
    for (auto& k : kette) {
        k->Netz.reset();
        platform::UnregisterWindow(k->Fenster);
    }
    kette.clear();
    Drehen();
}

}  // namespace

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
