// The obenabe and undenufe card choice of the Schieber player on fixed seeded positions: whole
// decisions of 100 and 500 samples in the middle of a round, the clock standing still. The
// signature changes only when play does.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/duzo/schieber/stellungen.h"
#include "duzo/engine/geben.h"
#include "duzo/engine/kartenverteilung.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/zufall.h"
#include "duzo/schieber/ohnetrumpfsuche.h"
#include "tests/duzo/schieber/testspielerdienste.h"

namespace {

using namespace duzo;
using namespace duzo::schieber;

struct StehendeUhr : TSuchUhr {
    std::uint32_t Millisekunden() override { return 0; }
};

void OhneTrumpfKarteWaehlen(benchmark::State& state) {
    const int stichproben = static_cast<int>(state.range(0));
    TRegeln r;
    r.Modus = AlveraSchieber;
    TTestSpielerDienste dienste;
    StehendeUhr uhr;
    TComputerWissen wissen;
    TOhneTrumpfSuche suche{dienste, uhr, r, wissen};
    auto bloecke = std::make_unique<TErgebnisBloecke>();
    const auto korpus =
        schieberbench::MittelStellungen(r, 2000, [](int n) { return n % 2 ? obenabe : undenufe; });
    auto waehlen = [&](const TSpielSituation& s) {
        TTrumpfspielAuftrag a;
        a.Situation = s;
        a.MaxStichproben = stichproben;
        a.Zeitbudget = 1000000;
        TTrumpfspielErgebnis e;
        ZufallsStartwertSetzen(0);
        return suche.KarteWaehlen(a, *bloecke, e);
    };
    long long signatur = 0;
    for (const TSpielSituation& s : korpus) signatur = signatur * 10 + waehlen(s);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(waehlen(korpus[i++ % korpus.size()]));
    state.SetLabel("signature=" + std::to_string(signatur));
}

}  // namespace

BENCHMARK(OhneTrumpfKarteWaehlen)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->MinTime(2.0);
