// What the players' strength benches share: the number of deal sequences from the environment, the
// processor time of a decision, a seat's share of a match win, Wilson's 95 % interval of the win
// share and the percentiles of the decision times.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "duzo/engine/feld.h"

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

}  // namespace duzo::players::bench
