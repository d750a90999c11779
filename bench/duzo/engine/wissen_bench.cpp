// The computer's knowledge: refined samples of the hidden hands (a deal consistent with the
// seat's view) per second, over fixed seeded positions of a Schieber round; the signature (sum of
// the card numbers in the sampled hands, weighted by seat) changes only when sampling does.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "duzo/engine/geben.h"
#include "duzo/engine/kartenverteilung.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/wissen.h"
#include "duzo/engine/zufall.h"

using namespace duzo;

namespace {

constexpr int AnzahlStellungen = 36;

std::vector<TSpielSituation> Stellungen(byte trumpf) {
    TRegeln r;
    r.Modus = AlveraSchieber;
    std::vector<TSpielSituation> liste;
    for (int d = 0; d < AnzahlStellungen; ++d) {
        ZufallsStartwertSetzen(500 + d);
        TSpielSituation s{};
        RundeAufsetzen(s, r, ZufallsKarten(), Random(4) + 1, trumpf);
        s.TrumpfMacher = s.AmZug;
        for (int i = 0; i < d; ++i) {
            const TKartenListe l = ErlaubteKarten(s, r);
            KarteSpielenTrumpfspiel(s, r, l.Karten[Random(l.Anzahl)]);
        }
        liste.push_back(s);
    }
    return liste;
}

// Conventions that point to a suit for most discards, so the inference moves cards.
const TVerwerfenKonventionen& Konventionen() {
    static TVerwerfenKonventionen k = [] {
        TVerwerfenKonventionen t{};
        for (int sitz = 1; sitz <= 4; ++sitz)
            for (int tr = 0; tr < 4; ++tr)
                for (int aus = 0; aus < 4; ++aus)
                    for (int weg = 0; weg < 4; ++weg) t.Tabelle[sitz][tr][aus][weg][(weg + 1) % 4] = true;
        return t;
    }();
    return k;
}

void KnowledgeSamples(benchmark::State& state, byte trumpf, int art) {
    const std::vector<TSpielSituation> liste = Stellungen(trumpf);
    TRegeln r;
    r.Modus = AlveraSchieber;
    const TWissenKontext kontext;
    std::vector<TComputerWissen> wissen(liste.size());
    for (std::size_t i = 0; i < liste.size(); ++i) {
        wissen[i].Konventionen = &Konventionen();
        wissen[i].WissenErstellen(liste[i], liste[i].AmZug, 0, r, kontext);
    }
    TSpielSituation probe;
    long long signatur = 0;
    std::size_t i = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        if (art == 0)
            wissen[i].WissenVerfeinern(probe, 0, r, kontext);
        else
            wissen[i].WissenVerfeinernKurz(probe, r, kontext);
        benchmark::DoNotOptimize(probe.Hand);
        if (n < 10000)
            for (int x = 1; x <= 4; ++x)
                for (int slot = 1; slot <= 9; ++slot) signatur += x * KartenIndex(probe.Hand[x][slot]);
        ++n;
        i = (i + 1) % liste.size();
    }
    state.counters["samples/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["signature"] = static_cast<double>(signatur);
    state.SetLabel("signature=" + std::to_string(signatur));
}

}  // namespace

BENCHMARK_CAPTURE(KnowledgeSamples, Refined_Herz, Herz, 0);
BENCHMARK_CAPTURE(KnowledgeSamples, Refined_Obenabe, obenabe, 0);
BENCHMARK_CAPTURE(KnowledgeSamples, RefinedShort_Herz, Herz, 1);
