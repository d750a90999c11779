// The Schieber player's Coiffeur row choice: every mode with an open row (any, while a Joker row is
// open) searched from the round's first card at the default 30 samples, its sampled points turned
// into the Coiffeur match's chance per row. Fixed seeded deals, every row open and a later table
// with some rows of each team filled; CPU time per choice (p50, p95, max) and a signature of the
// choices with their reasons, so a change that claims not to alter the choice keeps it.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/duzo/players/staerkemass.h"
#include "duzo/engine/geben.h"
#include "duzo/engine/kartenverteilung.h"
#include "duzo/engine/zufall.h"
#include "duzo/schieber/trumpfwahl.h"
#include "tests/duzo/schieber/testspielerdienste.h"
#include "tests/duzo/schieber/trumpfwahlumgebung_hilfe.h"

namespace {

using duzo::players::bench::CpuMs;
using duzo::players::bench::Perzentil;

using namespace duzo;
using namespace duzo::schieber;

// The clock stands still: every mode runs its full sample count.
struct StehendeUhr : TSuchUhr {
    std::uint32_t Millisekunden() override { return 0; }
};

TRegeln CoiffeurRegeln() {
    TRegeln r;
    r.Modus = AlveraSchieber;
    r.CoiffeurArt = Coiff1;
    const int zeilen[8] = {4, 3, 2, 1, 5, 6, 0, 0};
    for (int t = 0; t < 8; ++t) r.SchieberBewertung[t] = zeilen[t];
    return r;
}

void CoiffeurZeilenwahl(benchmark::State& state) {
    std::vector<double> zeiten;
    std::uint64_t signatur = 0;
    const TRegeln regeln = CoiffeurRegeln();
    for (auto _ : state) {
        zeiten.clear();
        signatur = 0;
        for (int tafel = 0; tafel < 2; ++tafel)
            for (int deal = 1; deal <= 12; ++deal) {
                ZufallsStartwertSetzen(500 + deal);
                TSpielSituation s{};
                RundeAufsetzen(s, regeln, ZufallsKarten(), 4, leer);
                TTrumpfWahlAuftrag a;
                a.Situation = s;
                a.Situation.Trumpf = leer;
                a.Sitz = 1 + deal % 4;
                a.Runde = 1 + tafel * 4;
                a.Stichproben = 30;
                a.CoiffeurErster = a.Sitz;
                if (tafel == 1)
                    for (int z : {1, 4, 6}) {
                        a.CoiffeurPunkte[1][z] = 40 + 10 * z;
                        a.CoiffeurPunkte[2][z + 1] = 60 + 5 * z;
                    }
                TTestSpielerDienste dienste;
                StehendeUhr uhr;
                TTestTrumpfWahlUmgebung umg;
                TTrumpfWahl wahl(dienste, uhr, regeln, umg);
                wahl.Ziel.Zielpunkte = regeln.Zielpunkte;
                TTrumpfWahlErgebnis e;
                ZufallsStartwertSetzen(0);
                const double start = CpuMs();
                wahl.Waehlen(a, e);
                zeiten.push_back(CpuMs() - start);
                signatur = signatur * 31 + static_cast<std::uint64_t>(e.Trumpf * 16 + e.Zeile);
                for (const std::string& zeile : umg.log)
                    for (const char c : zeile) signatur = signatur * 31 + static_cast<unsigned char>(c);
            }
    }
    std::printf(
        "Coiffeur-Zeilenwahl (CPU-Zeit je Wahl), Signatur %llu: n=%zu  p50 %7.1f  p95 %7.1f  max %7.1f ms\n",
        static_cast<unsigned long long>(signatur % 1000000007), zeiten.size(), Perzentil(zeiten, 0.5),
        Perzentil(zeiten, 0.95), *std::max_element(zeiten.begin(), zeiten.end()));
    state.counters["p50_ms"] = Perzentil(zeiten, 0.5);
    state.counters["p95_ms"] = Perzentil(zeiten, 0.95);
    state.counters["max_ms"] = *std::max_element(zeiten.begin(), zeiten.end());
}

}  // namespace

BENCHMARK(CoiffeurZeilenwahl)->Iterations(1)->Unit(benchmark::kMillisecond);
