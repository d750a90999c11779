// The file exchange's transfer rate on loopback: a 1 MB file of fixed content pulled in chunks of
// 8192 bytes from its only source or from three players who hold it (the one who offered it and two
// mirrors), each linked to the receiver or reached through one relay. Each chunk that arrives asks
// for the next ones (the request budget of 1000 ms in steps of 200 ms per source). Besides the rate
// (wall time), the CPU the exchange's handlers spend per chunk, on every node together.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/kvonline/peer/kette_benchhilfe.h"
#include "kvonline/peer/dateitausch.h"

using namespace kvonline::peer;
using namespace kvonline::peer::bench;

namespace {

// The exchange's words in routed packets of the node's mesh; a player is here when linked or when
// the route table knows a way to it, as in the client.
class TNetzVersand final : public TDateiTauschVersand {
  public:
    explicit TNetzVersand(TKnoten& k) : K(k) {}
    bool SendeDatenPaketAn(const std::string& empfaenger, const std::string& text) override {
        K.Netz->Routen.SendeDatenPaketAn(K.D.Name, empfaenger, text, true, text.rfind("PCK", 0) == 0);
        return true;
    }
    bool IstDa(const std::string& name) override {
        const int s = K.Netz->SpielerNummerVon(name);
        return (s >= 0 && K.Netz->SlotVerbunden(s)) || K.Netz->Routen.GetRoute(-1, name) >= 0;
    }
    std::vector<std::string> TauschPartner() override { return {}; }
    bool JetztErlaubt() override { return true; }
    bool DateiAnnehmen(const std::string&, const std::string&, const std::string&) override { return true; }
    void AngeboteAnzeigen() override {}
    int P2PZustandVon(const std::string&) override { return 1; }
    void P2PZustandSetzen(const std::string&, int) override {}
    bool DateienVonAnnehmen(const std::string&) override { return true; }
    bool AdminGesperrt(const std::string&) override { return false; }
    void DatKnopfZeigen(bool) override {}
    void AblehnungZeigen(const std::string&, const std::string&) override {}

  private:
    TKnoten& K;
};

double ThreadCpuSekunden() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

constexpr std::size_t kGroesse = 1024 * 1024;

}  // namespace

// range(0): relays between the receiver and the holders (0 or 1); range(1): holders (1 or 3).
// Node 0 receives; with a relay node 1 relays; the holders follow.
static void BM_DateiUebertragen(benchmark::State& state) {
    PeerTestAnwendung();
    const int relais = static_cast<int>(state.range(0));
    const int quellen = static_cast<int>(state.range(1));
    std::vector<std::unique_ptr<TKnoten>> knoten;
    const bool gebaut = NetzBauen(knoten, 1 + relais + quellen, [relais](int i, int j) {
        return relais == 0 ? i == 0 && j >= 1 : (i == 0 && j == 1) || (i == 1 && j >= 2);
    });
    if (!gebaut) {
        state.SkipWithError("the nodes did not link");
        Abbauen(knoten);
        return;
    }
    double handlerCpu = 0;
    std::vector<std::unique_ptr<TNetzVersand>> versand;
    std::vector<std::unique_ptr<TDateiTausch>> tausch;
    for (auto& k : knoten) {
        versand.push_back(std::make_unique<TNetzVersand>(*k));
        tausch.push_back(std::make_unique<TDateiTausch>(k->D, *versand.back()));
        tausch.back()->VerzeichnisseErzeugen();
        TDateiTausch* t = tausch.back().get();
        k->D.Tausch = [t, &handlerCpu](const std::string& von, const std::string& wort,
                                       const std::string& rest) {
            const double vorher = ThreadCpuSekunden();
            t->WortVerarbeiten(von, wort, rest);
            handlerCpu += ThreadCpuSekunden() - vorher;
        };
    }
    auto& ziel = *tausch.front();
    std::string inhalt(kGroesse, '\0');
    std::mt19937 z(132);
    for (auto& c : inhalt) c = static_cast<char>(z());
    std::string code;
    std::vector<std::string> halter;
    for (int i = 1 + relais; i < 1 + relais + quellen; ++i) {
        auto& k = *knoten[static_cast<std::size_t>(i)];
        const std::string pfad = k.D.Ordner + "daten.bin";
        std::ofstream(pfad, std::ios::binary) << inhalt;
        code = tausch[static_cast<std::size_t>(i)]->ZumSendenBereitstellen(pfad);
        // The holder's offer tells the receiver the way to it.
        tausch[static_cast<std::size_t>(i)]->AngebotSenden(knoten.front()->D.Name, pfad, "");
        halter.push_back(k.D.Name);
    }
    const auto grenze = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const auto alleDa = [&] {
        for (const auto& h : halter)
            if (!versand.front()->IstDa(h)) return false;
        return true;
    };
    while (!alleDa() && std::chrono::steady_clock::now() < grenze) Drehen();
    if (!alleDa()) {
        state.SkipWithError("the holders' offers did not arrive");
    } else {
        ziel.Mirrors[code] = std::vector<std::string>(halter.begin() + 1, halter.end());
        std::int64_t stuecke = 0;
        handlerCpu = 0;
        for (auto _ : state) {
            const std::size_t vorher = ziel.Abgelegt.size();
            ziel.JobHinzufuegen(halter.front(), code);
            ziel.DateiNameMerken(code, "daten" + std::to_string(vorher) + ".bin");
            ziel.DateiHolen(code);
            // A transfer that stalls ends the bench rather than spinning for ever.
            const auto ende = std::chrono::steady_clock::now() + std::chrono::minutes(3);
            while (ziel.Abgelegt.size() == vorher && std::chrono::steady_clock::now() < ende) Drehen();
            if (ziel.Abgelegt.size() == vorher) {
                state.SkipWithError("the transfer stalled");
                break;
            }
            state.PauseTiming();
            // The next run pulls the file anew.
            std::error_code ec;
            for (const auto& e : std::filesystem::directory_iterator(ziel.Ordner() + "dat", ec))
                if (e.path().filename().string().front() != 'D') std::filesystem::remove(e.path(), ec);
            ziel.NaechsterChunk.clear();
            state.ResumeTiming();
            stuecke += LetzterChunk(static_cast<std::int64_t>(inhalt.size())) + 1;
        }
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                                static_cast<std::int64_t>(inhalt.size()));
        if (stuecke > 0)
            state.counters["handler_cpu_us_per_chunk"] = handlerCpu * 1e6 / static_cast<double>(stuecke);
        // Which holders served chunks.
        state.counters["sources_used"] = static_cast<double>(ziel.Quellen.size());
    }
    for (auto& k : knoten) k->D.Tausch = nullptr;
    tausch.clear();
    Abbauen(knoten);
}
BENCHMARK(BM_DateiUebertragen)
    ->ArgNames({"relays", "holders"})
    ->Args({0, 1})
    ->Args({0, 3})
    ->Args({1, 1})
    ->Args({1, 3})
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
