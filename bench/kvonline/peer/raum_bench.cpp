// A room of 20 mesh objects on loopback, each with its own data folder and listening port, handed
// one member list: the wall time until every one holds exactly one named link to each other (and
// until each pair has at least one, before the duplicates are resolved),
// with the mesh's own timers and limits (8 half-open attempts, held-back requests retried after
// 1000 ms, step 2 of the list after 7000 ms) and the real clock.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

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

struct TRaumClient {
    TNetzDiensteDouble D;
    platform::Timer PingTimer{7000};
    platform::HWND Fenster = 0;
    std::unique_ptr<TPeerNetz> Netz;
};

// Exactly one named link to each other (`einer`), or at least one.
bool Vermascht(std::vector<std::unique_ptr<TRaumClient>>& raum, bool einer = true) {
    for (auto& a : raum)
        for (auto& b : raum) {
            if (a == b) continue;
            int links = 0;
            for (int s = 0; s < kSlots; ++s)
                if (a->Netz->SlotVerbunden(s) && a->Netz->Spielerinnen[s].Name == b->D.Name) ++links;
            if (einer ? links != 1 : links == 0) return false;
        }
    return true;
}

}  // namespace

static void BM_RaumVermaschen(benchmark::State& state) {
    PeerTestAnwendung();
    const int n = static_cast<int>(state.range(0));
    double summeMs = 0, summeErsteMs = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<TRaumClient>> raum;
        for (int i = 0; i < n; ++i) {
            auto c = std::make_unique<TRaumClient>();
            c->D.Name = "Spieler" + std::to_string(i);
            // Every listening port from the system: the base port one below a free one.
            platform::TcpListener frei;
            frei.Listen("127.0.0.1", 0);
            c->D.Werte->WriteString("VERBINDUNG", "BASISPORT", std::to_string(frei.Port() - 1));
            frei.Close();
            TRaumClient* roh = c.get();
            c->Fenster =
                platform::RegisterWindow([roh](std::uint32_t m, platform::WPARAM w, platform::LPARAM l) {
                    if (m == WM_VERBINDUNGSANFRAGE)
                        roh->Netz->VerbindungsAnfrageAusfuehren(static_cast<int>(w));
                    if (m == WM_NOCHMEHRABARBEITEN) roh->Netz->BefehleAbarbeiten(static_cast<int>(l));
                    return platform::LRESULT{0};
                });
            c->Netz = std::make_unique<TPeerNetz>(c->D, c->Fenster, c->PingTimer);
            c->PingTimer.OnTimer = [roh] { roh->Netz->PingTimerTimer(); };
            c->Netz->ListenAufDieAnderen();
            raum.push_back(std::move(c));
        }
        std::string mitglieder;
        for (int i = 0; i < n; ++i)
            mitglieder += std::to_string(10 + i) + ",127.0.0.1,127.0.0.1," +
                          std::to_string(raum[static_cast<std::size_t>(i)]->Netz->ListenerPort()) + "\n";
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i) {
            std::vector<std::string> antwort = {"OK", "NR=" + std::to_string(10 + i), "IPLIST BEGIN"};
            for (std::size_t a = 0, e; (e = mitglieder.find('\n', a)) != std::string::npos; a = e + 1)
                antwort.push_back(mitglieder.substr(a, e - a));
            antwort.insert(antwort.end(), {"IPLIST END", "Raum=Jassraum"});
            raum[static_cast<std::size_t>(i)]->Netz->MitgliederListeUebernehmen(antwort);
        }
        const auto grenze = start + std::chrono::seconds(120);
        double ersteMs = -1;
        while (!Vermascht(raum) && std::chrono::steady_clock::now() < grenze) {
            Drehen();
            if (ersteMs < 0 && Vermascht(raum, false))
                ersteMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                              .count();
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!Vermascht(raum)) state.SkipWithError("the room did not mesh within 120 s");
        summeMs += ms;
        summeErsteMs += ersteMs < 0 ? ms : ersteMs;
        state.SetIterationTime(ms / 1000.0);
        for (auto& c : raum) {
            c->Netz.reset();
            platform::UnregisterWindow(c->Fenster);
        }
        Drehen();
    }
    state.counters["ms_bis_vermascht"] = summeMs / static_cast<double>(state.iterations());
    state.counters["ms_bis_jeder_verbunden"] = summeErsteMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaumVermaschen)->Arg(20)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
