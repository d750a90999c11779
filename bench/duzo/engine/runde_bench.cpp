// A whole round dealt and played out with random legal cards on the record: the play-out of the
// computer players' look-ahead. Reports rounds per second per game kind and a signature (the seats'
// round points weighted by seat, over fixed seeded rounds) that changes only when dealing or play does.
#include <benchmark/benchmark.h>

#include <string>

#include "duzo/engine/geben.h"
#include "duzo/engine/kartenverteilung.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/zufall.h"

using namespace duzo;

namespace {

bool Trumpfspiel(spielart modus) {
    return modus == AlveraSchieber || modus == Handjass || modus == SidiBarrani;
}

// Deals from this thread's generator and plays the round out; false when a seat had no legal card.
bool RundeSpielen(TSpielSituation& s, const TRegeln& r, byte trumpf) {
    // The Schieber's trump is chosen after the deal; here it is dealt under the one given.
    const bool gewaehlt = r.Modus == AlveraSchieber || r.Modus == SidiBarrani;
    RundeAufsetzen(s, r, ZufallsKarten(), Random(4) + 1, gewaehlt ? trumpf : -1);
    const bool trumpfspiel = Trumpfspiel(r.Modus);
    while (s.KartenGespielt < 36) {
        const TKartenListe l = ErlaubteKarten(s, r);
        if (l.Anzahl == 0) return false;
        const int slot = l.Karten[Random(l.Anzahl)];
        if (trumpfspiel)
            KarteSpielenTrumpfspiel(s, r, slot);
        else
            KarteSpielen(s, r, slot);
    }
    return true;
}

// Each seat's round points weighted by its seat number, summed over the rounds of seeds 1..1000.
long long Signatur(const TRegeln& r, byte trumpf) {
    long long summe = 0;
    for (int samen = 1; samen <= 1000; ++samen) {
        ZufallsStartwertSetzen(samen);
        TSpielSituation s{};
        if (!RundeSpielen(s, r, trumpf)) return -1;
        for (int sitz = 1; sitz <= 4; ++sitz) summe += sitz * s.Punkte[sitz];
    }
    return summe;
}

void RundeGebenUndSpielen(benchmark::State& state, spielart modus, byte trumpf) {
    TRegeln r;
    r.Modus = modus;
    TSpielSituation s{};
    ZufallsStartwertSetzen(7);
    for (auto _ : state) {
        RundeSpielen(s, r, trumpf);
        benchmark::DoNotOptimize(s.Punkte);
    }
    state.counters["rounds/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    const long long signatur = Signatur(r, trumpf);
    state.counters["signature"] = static_cast<double>(signatur);
    state.SetLabel("signature=" + std::to_string(signatur));
}

// The deal alone (shuffle, hands, trump, strengths, points, counts): its share of a round.
void NurGeben(benchmark::State& state) {
    TRegeln r;
    r.Modus = AlveraSchieber;
    TSpielSituation s{};
    ZufallsStartwertSetzen(7);
    for (auto _ : state) {
        RundeAufsetzen(s, r, ZufallsKarten(), Random(4) + 1, Herz);
        benchmark::DoNotOptimize(s.Hand);
    }
    state.counters["deals/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(NurGeben);
BENCHMARK_CAPTURE(RundeGebenUndSpielen, Schieber_Herz, AlveraSchieber, Herz);
BENCHMARK_CAPTURE(RundeGebenUndSpielen, Schieber_Obenabe, AlveraSchieber, obenabe);
BENCHMARK_CAPTURE(RundeGebenUndSpielen, Schieber_Slalom, AlveraSchieber, obeslalom);
BENCHMARK_CAPTURE(RundeGebenUndSpielen, Handjass, Handjass, Herz);
BENCHMARK_CAPTURE(RundeGebenUndSpielen, Molotow, Molotow, obenabe);
BENCHMARK_CAPTURE(RundeGebenUndSpielen, Schellenjass, Schellenjass, obenabe);
