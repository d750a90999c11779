// The table link's cost: one packet built, checked and read; messages per second through the
// organiser on loopback; the round trip client -> organiser -> client, p50 and p95.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <map>

#include "duzo/shell/tischsockets.h"
#include "tests/duzo/network/tcp_testhilfe.h"

namespace duzo::network::test {
namespace {

// The message is built once, at the first call, and then shared by reference, so later loop passes
// time the packet work and not the building of the message.
const NEWmeldtype& KartenMeldung() {
    static const NEWmeldtype m = [] {
        NEWmeldtype k = MeldungBauen(2, 20, "3&7&12&2");
        return k;
    }();
    return m;
}

void BM_PaketBauen(benchmark::State& state) {
    std::uint32_t n = 1;
    // The number rises with each packet, so no two neighbouring passes build from the same input.
    // DoNotOptimize keeps the compiler from dropping the unused result.
    for (auto _ : state) benchmark::DoNotOptimize(PaketBauen(KartenMeldung(), n++));
    state.SetLabel("packets built (message check and packet check)");
}
BENCHMARK(BM_PaketBauen);

// What the receiver does to one packet: header, packet check, message read and checked.
void BM_PaketPruefenUndLesen(benchmark::State& state) {
    const std::string p = PaketBauen(KartenMeldung(), 7);
    for (auto _ : state) {
        // N counts the bytes from the packet's start up to the checksum, header included. It
        // stands at offset 1 and again, XORed with LaengenSchluessel, at offset 3. The substr
        // calls below rely on N lying between PaketKopf and the packet's size.
        const std::uint16_t N = Wort16(p, 1);
        const bool kopf = N == (Wort16(p, 3) ^ LaengenSchluessel);
        const bool pruef = PaketPruefsumme(std::string_view(p).substr(0, N)) == std::string_view(p).substr(N);
        const auto m = MeldungDecodieren(std::string_view(p).substr(PaketKopf, N - PaketKopf));
        // All three results flow into the value kept here, so none of the checks can be optimised
        // away.
        benchmark::DoNotOptimize(kopf && pruef && m.Ok);
    }
    state.SetLabel("packets checked and read");
}
BENCHMARK(BM_PaketPruefenUndLesen);

QCoreApplication& App() {
    // QCoreApplication keeps using argc and argv after its constructor, so they are static. The
    // application is created once, at the first call, and never deleted.
    static int argc = 1;
    static char name[] = "network_bench";
    static char* argv[] = {name, nullptr};
    static auto* app = new QCoreApplication(argc, argv);
    return *app;
}

// Four links on loopback sockets.
struct TLoopbackTisch {
    TUhrWert Uhr;
    std::unique_ptr<TSocketFabrik> Fabrik = shell::PlattformSocketFabrik();
    // Declared after Uhr and Fabrik, from which the links are built, so the links are destroyed
    // before them.
    std::vector<std::unique_ptr<TTestTisch>> Tische;
    TLoopbackTisch() {
        App();
        // The counts are keyed by address, and a new table's links may land where an earlier
        // table's stood; old entries would then count for them.
        Zaehler.clear();
        for (const char* name : {"Ursula", "Beat", "Cla", "Doris"})
            Tische.push_back(std::make_unique<TTestTisch>(Uhr, *Fabrik, name));
        Tische[0]->Tcp.VerbindungBereitMachen();
        Tische[0]->Tcp.AlsOrganisatorWarten(3);
        for (std::size_t i = 1; i < 4; ++i) {
            Tische[i]->Tcp.VerbindungBereitMachen();
            Tische[i]->Tcp.AlsClientVerbinden("127.0.0.1", Tische[0]->Tcp.ListenPortText);
            while (Tische[i]->Tcp.EigenerSitz == 0) Drehen();
        }
        while (
            !(Tische[1]->Tcp.AlleVerbunden && Tische[2]->Tcp.AlleVerbunden && Tische[3]->Tcp.AlleVerbunden))
            Drehen();
    }
    // Handles the pending Qt events without waiting for new ones, then pumps each link until it
    // reports nothing more. Callers therefore repeat it until their condition holds.
    void Drehen() {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        for (auto& t : Tische)
            while (t->Pumpen()) {
            }
    }
    // Messages of code 20 delivered to a link so far (counted on from where the last look ended).
    static std::size_t Spielmeldungen(TTestTisch& t) {
        // A link not seen before starts at {0, 0}. With 5 entries seen and 3 counted, two new
        // ones, one of code 20, give {7, 4}.
        auto& [gesehen, anzahl] = Zaehler[&t];
        for (; gesehen < t.U.Zugestellt.size(); ++gesehen) anzahl += t.U.Zugestellt[gesehen].Meldung.M == 20;
        return anzahl;
    }
    static inline std::map<TTestTisch*, std::pair<std::size_t, std::size_t>> Zaehler;
    TTestTisch* MitSitz(int sitz) {
        for (auto& t : Tische)
            if (t->Tcp.EigenerSitz == sitz) return t.get();
        return nullptr;
    }
};

// A client's message to all goes to the organiser and on to the two other clients.
void BM_MeldungenDurchDenOrganisator(benchmark::State& state) {
    TLoopbackTisch t;
    TTestTisch& von = *t.MitSitz(2);
    TTestTisch& an = *t.MitSitz(4);
    std::size_t gesendet = 0;
    for (auto _ : state) {
        // The numbering runs on across passes, and so does the count awaited below: 100 after the
        // first pass, 200 after the second.
        for (int i = 0; i < 100; ++i) von.Tcp.SendenAnAlle(20, "m" + std::to_string(gesendet++));
        while (TLoopbackTisch::Spielmeldungen(an) < gesendet) t.Drehen();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(gesendet));
    state.SetLabel("messages/s client -> organiser -> clients");
}
BENCHMARK(BM_MeldungenDurchDenOrganisator)->Unit(benchmark::kMillisecond)->UseRealTime();

// Seat 2 asks seat 3 through the organiser; seat 3 answers through it.
void BM_RundlaufClientOrganisatorClient(benchmark::State& state) {
    TLoopbackTisch t;
    TTestTisch& a = *t.MitSitz(2);
    TTestTisch& b = *t.MitSitz(3);
    std::vector<double> zeiten;
    // Finished round trips, and so the messages each side already has: the waits below end when
    // the count passes n, at 1 in the first round.
    std::size_t n = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        a.Tcp.Senden(3, 20, "frage" + std::to_string(n));
        while (TLoopbackTisch::Spielmeldungen(b) <= n) t.Drehen();
        b.Tcp.Senden(2, 20, "antwort" + std::to_string(n));
        while (TLoopbackTisch::Spielmeldungen(a) <= n) t.Drehen();
        ++n;
        zeiten.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(zeiten.begin(), zeiten.end());
    if (!zeiten.empty()) {
        // With 200 sorted times, p50 is index 100 and p95 index 190; a single time serves as both.
        state.counters["p50_us"] = zeiten[zeiten.size() / 2];
        state.counters["p95_us"] = zeiten[zeiten.size() * 95 / 100];
    }
    state.SetLabel("question and answer, each through the organiser");
}
BENCHMARK(BM_RundlaufClientOrganisatorClient)->UseRealTime();

}  // namespace
}  // namespace duzo::network::test
