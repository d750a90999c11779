// The obenabe and undenufe card choice of the Schieber player on fixed seeded positions: whole
// decisions of 100 and 500 samples in the middle of a round, the clock standing still. The
// signature changes only when play does.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "duzo/engine/geben.h"
#include "duzo/engine/kartenverteilung.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/zufall.h"
#include "duzo/schieber/ohnetrumpfsuche.h"

namespace {

using namespace duzo;
using namespace duzo::schieber;

struct StehendeUhr : TSuchUhr {
    std::uint32_t Millisekunden() override { return 0; }
};

// Seeded obenabe and undenufe deals played with random legal cards to 4..20 cards, the seat to
// move holding at least three legal cards.
std::vector<TSpielSituation> OhneTrumpfStellungen(const TRegeln& r) {
    std::vector<TSpielSituation> v;
    for (int samen = 1; v.size() < 8; ++samen) {
        ZufallsStartwertSetzen(2000 + samen);
        TSpielSituation s{};
        RundeAufsetzen(s, r, ZufallsKarten(), Random(4) + 1, samen % 2 ? obenabe : undenufe);
        s.TrumpfMacher = s.AmZug;
        s.Vorhand = 1;
        while (s.KartenGespielt < 4 + (samen % 5) * 4) {
            const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
            KarteSpielenTrumpfspiel(s, r, l.Karten[Random(l.Anzahl)]);
        }
        if (ErlaubteKartenTrumpfspiel(s).Anzahl >= 3) v.push_back(s);
    }
    return v;
}

void OhneTrumpfKarteWaehlen(benchmark::State& state) {
    const int stichproben = static_cast<int>(state.range(0));
    TRegeln r;
    r.Modus = AlveraSchieber;
    TSpielerDienste dienste;
    StehendeUhr uhr;
    TComputerWissen wissen;
    TOhneTrumpfSuche suche{dienste, uhr, r, wissen};
    auto bloecke = std::make_unique<TErgebnisBloecke>();
    const auto korpus = OhneTrumpfStellungen(r);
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
