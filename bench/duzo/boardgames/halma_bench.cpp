// The Chinese checkers computer: time per move (p50, p95, max on the thread's processor clock) and
// search nodes per second at each level, over seeded games against the one-ply greedy mover; and
// its strength: games against a random mover and against the greedy mover, the computer playing
// player 1 and player 2 alike, with the share won and its 95 % interval. A game is won by the
// first to fill his target; after 300 moves the one with the smaller distance sum wins.
// DUZO_HALMA_SPIELE sets the number of games per opponent (default 10; the goal is stated for 100).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/duzo/players/staerkemass.h"
#include "duzo/boardgames/halmacomputer.h"
#include "duzo/engine/zufall.h"

namespace {

using namespace duzo;
using namespace duzo::boardgames;
using duzo::players::bench::CpuMs;
using duzo::players::bench::Perzentil;
using duzo::players::bench::SiegeMelden;
using duzo::players::bench::Zahl;

enum class Gegner { Zufall, Gierig };

// Every legal move of player p: steps and every chain's end, as paths.
std::vector<std::vector<TFeld>> Zuege(const THalmaSpiel& s, int p) {
    std::vector<std::vector<TFeld>> z;
    TKettenZiele k;
    for (int x = 0; x < HalmaGroesse; ++x)
        for (int y = 0; y < HalmaGroesse; ++y) {
            if (s.Brett[x][y] != p) continue;
            const bool imZiel = s.Ziele.IstZiel(p, x, y);
            for (const TFeld& r : Richtungen) {
                const int nx = x + r.X, ny = y + r.Y;
                if (ImGitter(nx, ny) && s.Brett[nx][ny] == 0 && (!imZiel || s.Ziele.IstZiel(p, nx, ny)))
                    z.push_back({{x, y}, {nx, ny}});
            }
            KettenSuchen(s.Brett, s.Ziele, p, {x, y}, imZiel, k);
            for (const TFeld& e : k.Erreicht) {
                std::vector<TFeld> pfad{{x, y}};
                for (const TFeld& f : k.KetteZu(e)) pfad.push_back(f);
                z.push_back(std::move(pfad));
            }
        }
    return z;
}

void Spielen(THalmaSpiel& s, const std::vector<TFeld>& pfad) {
    std::vector<TFeld> kette;
    for (const TFeld& f : pfad) s.FeldKlick(false, f.X, f.Y, kette);
    s.ZugBeenden(pfad.back().X, pfad.back().Y);
}

std::vector<TFeld> GegnerZug(const THalmaSpiel& s, const THalmaComputer& c, int p, Gegner g) {
    const auto z = Zuege(s, p);
    if (z.empty()) return {};
    if (g == Gegner::Zufall) return z[static_cast<std::size_t>(Random(static_cast<std::int32_t>(z.size())))];
    std::vector<std::size_t> beste;
    std::int32_t bester = 2147483647;
    for (std::size_t i = 0; i < z.size(); ++i) {
        const std::int32_t g1 = c.Abstand(p, z[i].back()) - c.Abstand(p, z[i].front());
        if (g1 < bester) {
            bester = g1;
            beste.assign(1, i);
        } else if (g1 == bester) {
            beste.push_back(i);
        }
    }
    return z[beste[static_cast<std::size_t>(Random(static_cast<std::int32_t>(beste.size())))]];
}

struct TErgebnis {
    bool Gewonnen = false;
    std::vector<double> Ms;
    std::uint64_t Knoten = 0;
    double KnotenMs = 0;
};

// One seeded game: the computer plays `cp` at `stufe`.
TErgebnis Partie(std::uint32_t samen, int cp, int stufe, Gegner g) {
    THalmaSpiel s;
    s.Starten(2);
    THalmaComputer c;
    c.ZielTabellen(s.Ziele);
    ZufallsStartwertSetzen(static_cast<std::int32_t>(samen));
    TErgebnis e;
    for (int zug = 0; zug < 300 && s.FertigeSpieler().empty(); ++zug) {
        std::vector<TFeld> pfad;
        if (s.AmZug == cp) {
            const double t0 = CpuMs();
            const THalmaWahl w = c.Waehlen(s.Brett, cp, stufe, s.Zugzahl());
            const double ms = CpuMs() - t0;
            e.Ms.push_back(ms);
            e.Knoten += w.Knoten;
            e.KnotenMs += ms;
            pfad = w.Pfad;
            if (!THalmaComputer::ZugfolgePruefen(cp, s.Brett, pfad)) {
                TFeld von, nach;
                c.BesterSchritt(false, cp, s.Brett, true, von, nach);
                pfad = nach.Gesetzt() ? std::vector<TFeld>{von, nach} : std::vector<TFeld>{};
            }
        } else {
            pfad = GegnerZug(s, c, s.AmZug, g);
        }
        if (pfad.empty())
            s.NaechsterSpieler();
        else
            Spielen(s, pfad);
    }
    const std::string fertig = s.FertigeSpieler();
    if (!fertig.empty()) {
        e.Gewonnen = fertig.find(static_cast<char>('0' + cp)) != std::string::npos;
    } else {
        std::int64_t summe[3] = {0, 0, 0};
        for (int x = 0; x < HalmaGroesse; ++x)
            for (int y = 0; y < HalmaGroesse; ++y)
                if (s.Brett[x][y] == 1 || s.Brett[x][y] == 2)
                    summe[s.Brett[x][y]] += c.Abstand(s.Brett[x][y], {x, y});
        e.Gewonnen = summe[cp] < summe[3 - cp];
    }
    return e;
}

void HalmaZugZeit(benchmark::State& state) {
    const int stufe = static_cast<int>(state.range(0));
    std::vector<double> ms;
    std::uint64_t knoten = 0;
    double knotenMs = 0;
    for (auto _ : state) {
        for (std::uint32_t samen = 1; samen <= 2; ++samen) {
            const TErgebnis e = Partie(samen, static_cast<int>(samen), stufe, Gegner::Gierig);
            ms.insert(ms.end(), e.Ms.begin(), e.Ms.end());
            knoten += e.Knoten;
            knotenMs += e.KnotenMs;
        }
    }
    state.counters["p50_ms"] = Perzentil(ms, 0.5);
    state.counters["p95_ms"] = Perzentil(ms, 0.95);
    state.counters["max_ms"] = Perzentil(ms, 1.0);
    state.counters["Knoten_pro_s"] = knotenMs > 0 ? static_cast<double>(knoten) / knotenMs * 1000.0 : 0;
    state.counters["Zuege"] = static_cast<double>(ms.size());
}
BENCHMARK(HalmaZugZeit)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

void HalmaStaerke(benchmark::State& state) {
    const Gegner g = state.range(0) == 0 ? Gegner::Zufall : Gegner::Gierig;
    const int spiele = Zahl("DUZO_HALMA_SPIELE", 10);
    double siege = 0;
    for (auto _ : state)
        for (int i = 1; i <= spiele; ++i)
            siege += Partie(static_cast<std::uint32_t>(100 + i), 1 + i % 2, 2, g).Gewonnen;
    SiegeMelden(state, siege, spiele);
}
BENCHMARK(HalmaStaerke)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
