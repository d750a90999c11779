// The lean look-aheads of the no-trump modes alone (obenabe and undenufe, the two slaloms, in play
// and in a trump evaluation) on fixed seeded positions from every trick: one call per position and
// seed. The signature folds in the candidates kept and the generator after each call, so it
// changes only when a card or a draw does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "duzo/engine/geben.h"
#include "duzo/engine/kartenverteilung.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/zufall.h"
#include "duzo/schieber/schlankesspiel.h"

namespace {

using namespace duzo;
using namespace duzo::schieber;

struct Stellung {
    TSpielSituation S;
    TKartenListe Legal;
};

// Positions after 0..31 cards, the seat to move holding at least two legal cards; some cards shown.
std::vector<Stellung> VorausStellungen(const TRegeln& r, byte trumpf) {
    std::vector<Stellung> v;
    for (int samen = 1; v.size() < 64; ++samen) {
        ZufallsStartwertSetzen(7919 * samen + trumpf);
        TSpielSituation s{};
        RundeAufsetzen(s, r, ZufallsKarten(), Random(4) + 1, trumpf);
        s.TrumpfMacher = s.AmZug;
        s.Vorhand = 1;
        const int bis = (samen * 5) % 32;
        while (s.KartenGespielt < bis) {
            const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
            KarteSpielenTrumpfspiel(s, r, l.Karten[Random(l.Anzahl)]);
        }
        for (int sitz = 1; sitz <= 4; ++sitz)
            for (TKarte& k : s.Hand[sitz]) k.Gezeigt = (k.Wert + sitz + samen) % 5 == 0;
        const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
        if (l.Anzahl >= 2) v.push_back({s, l});
    }
    return v;
}

void SchlankesVorausspielen(benchmark::State& state) {
    const int art = static_cast<int>(state.range(0));  // 0 obenabe/undenufe, 1 slalom, 2 slalom evaluation
    TRegeln r;
    r.Modus = AlveraSchieber;
    std::vector<Stellung> korpus;
    for (const byte t :
         art == 0 ? std::vector<byte>{obenabe, undenufe} : std::vector<byte>{obeslalom, undeslalom})
        for (Stellung& s : VorausStellungen(r, t)) korpus.push_back(s);
    std::uint32_t signatur = 0;
    auto rufen = [&](const Stellung& s, int samen) {
        ZufallsStartwertSetzen(samen);
        TKartenListe e{};
        const bool ok = art == 0 ? SchlankesOhneTrumpfVorausspielen(s.S, s.Legal, r, e)
                                 : SchlankesSlalomVorausspielen(art == 2, s.S, s.Legal, r, e);
        std::uint32_t h = ok ? 1u : 2u;
        for (int i = 0; i < e.Anzahl; ++i) h = h * 11 + static_cast<std::uint32_t>(e.Karten[i]);
        return h * 31 + static_cast<std::uint32_t>(ZufallsStartwert());
    };
    for (auto _ : state) {
        signatur = 0;
        for (int samen = 1; samen <= 20; ++samen)
            for (const Stellung& s : korpus) signatur = signatur * 1000003u + rufen(s, samen);
        benchmark::DoNotOptimize(signatur);
    }
    state.SetLabel("signature=" + std::to_string(signatur));
}

}  // namespace

BENCHMARK(SchlankesVorausspielen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(20);
