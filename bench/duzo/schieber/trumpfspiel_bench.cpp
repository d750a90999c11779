// The suit-trump card choice of the Schieber player on fixed seeded positions: the exact end search
// (positions per second from 28 cards played, nodes per second from 24 and 25), and whole decisions
// of 100 and 500 samples in the middle of a round. Each prints a signature that changes only when play
// does, and the decision bench the heap allocations of its sample loop.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/duzo/schieber/allokationen.h"
#include "duzo/engine/geben.h"
#include "duzo/engine/kartenverteilung.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/zufall.h"
#include "duzo/schieber/endsuche.h"
#include "duzo/schieber/trumpfspielsuche.h"
#include "tests/duzo/schieber/testspielerdienste.h"

std::atomic<long long> Allokationen{0};

// Counts every heap allocation of the program; the deletes pair with these news.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    ++Allokationen;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace duzo;
using namespace duzo::schieber;

TRegeln SchieberRegeln() {
    TRegeln r;
    r.Modus = AlveraSchieber;
    return r;
}

// Seed n: a deal under suit n mod 4, played with random legal cards to `gespielt` cards.
TSpielSituation Stellung(int samen, int gespielt, const TRegeln& r) {
    ZufallsStartwertSetzen(samen);
    TSpielSituation s{};
    RundeAufsetzen(s, r, ZufallsKarten(), Random(4) + 1, samen % 4);
    s.TrumpfMacher = s.AmZug;
    s.Vorhand = 1;
    while (s.KartenGespielt < gespielt) {
        const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
        KarteSpielenTrumpfspiel(s, r, l.Karten[Random(l.Anzahl)]);
    }
    return s;
}

std::vector<TSpielSituation> Korpus(int gespielt, int anzahl, const TRegeln& r) {
    std::vector<TSpielSituation> v;
    for (int i = 1; i <= anzahl; ++i) v.push_back(Stellung(1000 + i, gespielt, r));
    return v;
}

void EndsucheLoesen(benchmark::State& state) {
    const int gespielt = static_cast<int>(state.range(0));
    const TRegeln r = SchieberRegeln();
    const auto korpus = Korpus(gespielt, 256, r);
    TEndsuche& suche = EndsucheDesThreads();
    long long signatur = 0;
    for (const TSpielSituation& p : korpus) {
        TSpielSituation s = p;
        ProSitz<std::int32_t> punkte;
        SchieberFertigSpielen(s, r, punkte);
        signatur += punkte[1] * 3 + punkte[2];
    }
    std::size_t i = 0;
    const std::uint64_t knotenVorher = suche.Knoten;
    for (auto _ : state) {
        TSpielSituation s = korpus[i++ % korpus.size()];
        ProSitz<std::int32_t> punkte;
        SchieberFertigSpielen(s, r, punkte);
        benchmark::DoNotOptimize(punkte);
    }
    state.counters["positions/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["nodes/s"] =
        benchmark::Counter(static_cast<double>(suche.Knoten - knotenVorher), benchmark::Counter::kIsRate);
    state.SetLabel("signature=" + std::to_string(signatur));
}

// The clock stands still: every decision runs its full sample count.
struct StehendeUhr : TSuchUhr {
    std::uint32_t Millisekunden() override { return 0; }
};

struct Entscheider {
    TRegeln regeln = SchieberRegeln();
    TTestSpielerDienste dienste;
    StehendeUhr uhr;
    TComputerWissen wissen;
    TTrumpfspielSuche suche{dienste, uhr, regeln, wissen};
    std::unique_ptr<TErgebnisBloecke> bloecke = std::make_unique<TErgebnisBloecke>();
    TTrumpfspielErgebnis ergebnis;

    int Waehlen(const TSpielSituation& s, int stichproben) {
        TTrumpfspielAuftrag a;
        a.Situation = s;
        a.MaxStichproben = stichproben;
        a.Zeitbudget = 1000000;
        ZufallsStartwertSetzen(0);
        return suche.SchieberTrumpfKarteWaehlen(a, *bloecke, ergebnis);
    }
};

// Mid-round positions (8 to 20 cards played) whose seat to move has at least three legal cards.
std::vector<TSpielSituation> Entscheidungen(const TRegeln& r) {
    std::vector<TSpielSituation> v;
    for (int samen = 1; v.size() < 8; ++samen) {
        TSpielSituation s = Stellung(samen, 8 + (samen % 4) * 4, r);
        if (ErlaubteKartenTrumpfspiel(s).Anzahl >= 3) v.push_back(s);
    }
    return v;
}

// The search alone (no thinking ahead), at the sample count of the argument.
void KarteWaehlen(benchmark::State& state) {
    const int stichproben = static_cast<int>(state.range(0));
    Entscheider e;
    const auto korpus = Entscheidungen(e.regeln);
    long long signatur = 0, proben = 0;
    for (const TSpielSituation& s : korpus) {
        signatur += e.Waehlen(s, stichproben) * 1000 + e.suche.Werte[e.ergebnis.Slot].EigenePunkte;
        proben += e.ergebnis.StichprobenZahl;
    }
    // Allocations of the sample loop: the same decisions with 500 and with 30 samples.
    long long mit500 = 0, mit30 = 0;
    for (const TSpielSituation& s : korpus) {
        long long vorher = Allokationen;
        e.Waehlen(s, 500);
        mit500 += Allokationen - vorher;
        vorher = Allokationen;
        e.Waehlen(s, 30);
        mit30 += Allokationen - vorher;
    }
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(e.Waehlen(korpus[i++ % korpus.size()], stichproben));
    state.counters["decisions/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["samples"] = static_cast<double>(proben) / static_cast<double>(korpus.size());
    state.counters["loop_allocs"] = static_cast<double>(mit500 - mit30);
    state.SetLabel("signature=" + std::to_string(signatur) +
                   " allocations_500_minus_30=" + std::to_string(mit500 - mit30));
}

}  // namespace

BENCHMARK(EndsucheLoesen)->Arg(28)->Arg(25)->Arg(24)->Unit(benchmark::kMicrosecond);
BENCHMARK(KarteWaehlen)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->MinTime(2.0);
