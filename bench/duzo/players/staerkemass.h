// What the players' strength benches share: the number of deal sequences from the environment, the
// processor time of a decision, a seat's share of a match win, Wilson's 95 % interval of the win
// share, the percentiles of the decision times, the duplicate matches' rotation of the tested
// player and the timed play of a dealt round.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "duzo/engine/feld.h"
#include "duzo/engine/spielsituation.h"

namespace duzo::players::bench {

inline int Zahl(const char* name, int vorgabe) {
    const char* wert = std::getenv(name);
    return wert ? std::max(1, std::atoi(wert)) : vorgabe;
}

// The calling thread's processor time in milliseconds: the benches measure decisions on a shared
// machine, where the wall clock counts the neighbours' work.
inline double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The tested seat's share of the first place: a shared first place counts its share.
inline double Anteil(const ProSitz<std::int32_t>& stand, int sitz, bool wenigerBesser) {
    int bester = stand[1];
    for (int p = 2; p <= 4; ++p)
        bester = wenigerBesser ? std::min(bester, stand[p]) : std::max(bester, stand[p]);
    int n = 0;
    for (int p = 1; p <= 4; ++p) n += stand[p] == bester;
    return stand[sitz] == bester ? 1.0 / n : 0.0;
}

// Wilson's interval: it stays honest when nearly every match is won.
struct TIntervall {
    double Anteil, Unten, Oben;
};
inline TIntervall Wilson(double siege, int matches) {
    if (matches <= 0) return {0, 0, 0};
    const double n = matches, p = siege / n, z = 1.96;
    const double mitte = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double halb = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    return {p, mitte - halb, mitte + halb};
}

inline double Perzentil(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

// Duplicate matches: each deal sequence 1..folgen is played once with the tested player at each of
// `plaetze` places (the four seats, or the two teams), so that every place meets the same deals.
template <class F>
void Duplikate(int folgen, int plaetze, F spielen) {
    for (int f = 1; f <= folgen; ++f)
        for (int platz = 1; platz <= plaetze; ++platz) spielen(static_cast<std::uint32_t>(f), platz);
}

// The share of matches won, its interval in per cent and the number of matches as counters.
inline TIntervall SiegeMelden(benchmark::State& state, double siege, int matches) {
    const TIntervall w = Wilson(siege, matches);
    state.counters["Siege_%"] = 100 * w.Anteil;
    state.counters["unten_%"] = 100 * w.Unten;
    state.counters["oben_%"] = 100 * w.Oben;
    state.counters["Matches"] = matches;
    return w;
}

// The decision times of a speed bench: all of them and those of each trick 1..9.
struct TZeiten {
    std::vector<double> Alle;
    std::vector<std::vector<double>> ProStich = std::vector<std::vector<double>>(10);

    void Leeren() {
        Alle.clear();
        for (auto& v : ProStich) v.clear();
    }
    // p50, p95 and the maximum over all; with `proStich` the p95 of each trick, with `maxima` each
    // trick's p50 and maximum too.
    void Melden(benchmark::State& state, bool proStich, bool maxima = false) const {
        state.counters["p50_ms"] = Perzentil(Alle, 0.5);
        state.counters["p95_ms"] = Perzentil(Alle, 0.95);
        state.counters["max_ms"] = Perzentil(Alle, 1.0);
        if (!proStich) return;
        for (int stich = 1; stich <= 9; ++stich) {
            const std::vector<double>& v = ProStich[static_cast<std::size_t>(stich)];
            if (v.empty()) continue;
            state.counters["p95_Stich" + std::to_string(stich)] = Perzentil(v, 0.95);
            if (!maxima) continue;
            state.counters["p50_Stich" + std::to_string(stich)] = Perzentil(v, 0.5);
            state.counters["max_Stich" + std::to_string(stich)] = Perzentil(v, 1.0);
        }
    }
};

// The decisions of a dealt round, each timed on the thread's processor clock and played on:
// `entscheiden(s)` gives the card, or 0 for a decision that is no card (the round ends there);
// `spielen(s, karte)` plays it. Each card adds card × cards played to the signature.
template <class E, class S>
void RundeMessen(TSpielSituation& s, TZeiten& zeiten, long long& signatur, E entscheiden, S spielen) {
    while (s.KartenGespielt < 36) {
        const double start = CpuMs();
        const int karte = entscheiden(s);
        const double ms = CpuMs() - start;
        zeiten.Alle.push_back(ms);
        zeiten.ProStich[static_cast<std::size_t>(s.StichNr)].push_back(ms);
        if (karte <= 0) return;
        signatur += static_cast<long long>(karte) * s.KartenGespielt;
        spielen(s, karte);
    }
}

}  // namespace duzo::players::bench
