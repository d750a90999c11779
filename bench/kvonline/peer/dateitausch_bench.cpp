// The file exchange's transfer rate on loopback: a file of fixed content pulled in chunks of 8192
// bytes from its only source, with no relay and through one relay of the mesh, each chunk asked
// for as the answers come (the request budget of 1000 ms in steps of 200 ms per source).
#include <benchmark/benchmark.h>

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
// the route table knows a way to it.
class TKettenVersand final : public TDateiTauschVersand {
  public:
    explicit TKettenVersand(TKnoten& k) : K(k) {}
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

}  // namespace

// One 2 MB file a run from the first node of the chain to the last; MB/s and CPU per chunk.
static void BM_DateiUebertragen(benchmark::State& state) {
    PeerTestAnwendung();
    std::vector<std::unique_ptr<TKnoten>> kette;
    if (!KetteBauen(kette, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the chain did not link");
        return;
    }
    std::vector<std::unique_ptr<TKettenVersand>> versand;
    std::vector<std::unique_ptr<TDateiTausch>> tausch;
    for (auto& k : kette) {
        versand.push_back(std::make_unique<TKettenVersand>(*k));
        tausch.push_back(std::make_unique<TDateiTausch>(k->D, *versand.back()));
        tausch.back()->VerzeichnisseErzeugen();
        TDateiTausch* t = tausch.back().get();
        k->D.Tausch = [t](const std::string& von, const std::string& wort, const std::string& rest) {
            t->WortVerarbeiten(von, wort, rest);
        };
    }
    auto& quelle = *tausch.front();
    auto& ziel = *tausch.back();
    std::string inhalt(2 * 1024 * 1024, '\0');
    std::mt19937 z(132);
    for (auto& c : inhalt) c = static_cast<char>(z());
    const std::string pfad = kette.front()->D.Ordner + "daten.bin";
    std::ofstream(pfad, std::ios::binary) << inhalt;
    const std::string code = quelle.ZumSendenBereitstellen(pfad);
    const std::string von = kette.front()->D.Name;
    std::int64_t stuecke = 0;
    for (auto _ : state) {
        const std::size_t vorher = ziel.Abgelegt.size();
        ziel.JobHinzufuegen(von, code);
        ziel.DateiNameMerken(code, "daten" + std::to_string(vorher) + ".bin");
        ziel.DateiHolen(code);
        while (ziel.Abgelegt.size() == vorher) Drehen();
        state.PauseTiming();
        // The next run pulls the file anew.
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(ziel.Ordner() + "dat", ec))
            std::filesystem::remove(e.path(), ec);
        ziel.NaechsterChunk.clear();
        state.ResumeTiming();
        stuecke += LetzterChunk(static_cast<std::int64_t>(inhalt.size())) + 1;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(inhalt.size()));
    state.counters["chunks"] = static_cast<double>(stuecke);
    state.counters["cpu_s_per_chunk"] = benchmark::Counter(
        static_cast<double>(stuecke), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    for (auto& k : kette) k->D.Tausch = nullptr;
    tausch.clear();
    Abbauen(kette);
}
BENCHMARK(BM_DateiUebertragen)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);
