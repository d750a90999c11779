// The Differenzler player: speed of one decision and playing strength by duplicate matches.
// Strength: each seeded sequence of eight deals is played four times, the tested player rotated
// through the seats, against three seats of the least player (random legal cards, an even share
// of 39 points announced) and against three seats of random play (random cards, a random
// announcement); it prints the mean absolute miss per round of the tested seat and of the others,
// and the share of matches won with a 95 % interval (par is 25 %). The older strategy is measured
// the same way against three seats of the tactic strategy in the open Differenzler.
// DUZO_DIFF_FOLGEN sets the number of deal sequences (default 6). Speed: per decision at the
// table's settings, p50 and p95 over positions of every trick.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/duzo/players/staerkemass.h"
#include "duzo/engine/ersatzspieler.h"
#include "duzo/engine/geben.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/aufwand.h"
#include "duzo/players/differenzler.h"
#include "duzo/players/diffstand.h"
#include "duzo/players/difftaktik.h"
#include "tests/duzo/players/stellung.h"

namespace {

using namespace duzo;
using namespace duzo::players;
using namespace duzo::players::bench;

// The effort of an unnamed seat of a named player's match.
std::int32_t Aufwand() {
    return RechenAufwandFuerName("", 1000, Differenzler, TStaerke{1, 3, 5, 5});
}

// The table's settings of a named player's match (no free-play shortening).
TDiffLage TischLage() {
    TDiffLage l;
    l.Spielmodus = 1;
    l.KartenZeitMs = DiffTischKartenZeitMs;
    return l;
}

enum class Gegner { Ersatz, Zufall, Taktik };

struct TErgebnis {
    double Siege = 0;  // a shared first place counts its share
    int Matches = 0;
    long long FehlerGetestet = 0, RundenGetestet = 0, FehlerAndere = 0, RundenAndere = 0;
};

// One match of eight rounds; `getestet` plays the tested strategy (the Monte-Carlo choice, or in
// the open Differenzler the older strategy).
void Match(std::uint32_t folge, int getestet, Gegner gegner, TErgebnis& e) {
    TRegeln r = test::RegelnFuer(Differenzler);
    TErsatzSpieler ersatz;
    TDiffLage lage = TischLage();
    lage.Offen = gegner == Gegner::Taktik;
    lage.Taktik = {{1, 1, 1, 1}};
    if (lage.Offen) lage.Taktik[getestet] = 0;
    TDiffGedaechtnis gedaechtnis;
    ProSitz<std::int32_t> summen{};
    int geber = 4;
    for (int runde = 1; runde <= 8; ++runde) {
        TSpielSituation s{};
        RundeAufsetzen(s, r, test::Verteilung(folge * 1000 + static_cast<std::uint32_t>(runde)), geber);
        const ProSitz<std::int32_t> aufwand{{Aufwand(), Aufwand(), Aufwand(), Aufwand()}};
        const TDiffAnsagen a = DifferenzlerAnsageBerechnen(s, r, aufwand);
        ZufallsStartwertSetzen(static_cast<std::int32_t>(folge * 7919 + runde));
        for (int p = 1; p <= 4; ++p) {
            if (p == getestet || gegner == Gegner::Taktik)
                lage.Ansagen[p] = a.Ansage[p];
            else
                lage.Ansagen[p] = gegner == Gegner::Ersatz ? 39 : Random(158);
        }
        lage.DiffSummen = summen;
        lage.Runde = runde;
        while (s.KartenGespielt < 36) {
            const int p = s.AmZug;
            int k;
            if (p == getestet || gegner == Gegner::Taktik)
                k = DifferenzlerKarteWaehlen(s, r, lage, gedaechtnis);
            else
                k = ersatz.ComputerKarteWaehlen(s, r);
            KarteSpielen(s, r, k);
        }
        for (int p = 1; p <= 4; ++p) {
            const std::int32_t fehler = std::abs(s.Punkte[p] - lage.Ansagen[p]);
            summen[p] += RundenWert(s.Punkte[p], lage.Ansagen[p], s.StichZahl[p], lage.Genau);
            if (p == getestet) {
                e.FehlerGetestet += fehler;
                ++e.RundenGetestet;
            } else {
                e.FehlerAndere += fehler;
                ++e.RundenAndere;
            }
        }
        geber = geber % 4 + 1;
    }
    const int beste = std::min({summen[1], summen[2], summen[3], summen[4]});
    int n = 0;
    for (int p = 1; p <= 4; ++p) n += summen[p] == beste;
    if (summen[getestet] == beste) e.Siege += 1.0 / n;
    ++e.Matches;
}

void Staerke(benchmark::State& state, Gegner gegner) {
    const int folgen = Zahl("DUZO_DIFF_FOLGEN", 6);
    TErgebnis e;
    for (auto _ : state) {
        e = TErgebnis{};
        for (int f = 1; f <= folgen; ++f)
            for (int sitz = 1; sitz <= 4; ++sitz) Match(static_cast<std::uint32_t>(f), sitz, gegner, e);
    }
    // Wilson's interval: it stays honest when nearly every match is won.
    const double n = e.Matches, p = e.Siege / n, z = 1.96;
    const double mitte = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double halb = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    const double fehler = static_cast<double>(e.FehlerGetestet) / static_cast<double>(e.RundenGetestet);
    const double andere = static_cast<double>(e.FehlerAndere) / static_cast<double>(e.RundenAndere);
    state.counters["Siege_%"] = 100 * p;
    state.counters["unten_%"] = 100 * (mitte - halb);
    state.counters["oben_%"] = 100 * (mitte + halb);
    state.counters["Matches"] = e.Matches;
    state.counters["Fehler_pro_Runde"] = fehler;
    state.counters["Fehler_Gegner"] = andere;
    const char* name = gegner == Gegner::Ersatz   ? "Monte-Carlo gegen Ersatzspieler"
                       : gegner == Gegner::Zufall ? "Monte-Carlo gegen Zufall"
                                                  : "Alte Strategie gegen Taktik 1";
    std::printf("%s: Siege %.1f %% [%.1f; %.1f] in %d Matches; Fehler pro Runde %.1f (Gegner %.1f)\n", name,
                100 * p, 100 * (mitte - halb), 100 * (mitte + halb), e.Matches, fehler, andere);
}

enum class Entscheid { MonteCarlo, Taktik1, Taktik2, Alt, Ansage };

// Milliseconds of each decision over positions of every trick, dealt from fixed seeds and played
// on with the chosen cards; p50 and p95 over all, and the p95 of each trick.
void Tempo(benchmark::State& state, Entscheid art) {
    const TRegeln r = test::RegelnFuer(Differenzler);
    std::vector<double> alle;
    std::vector<std::vector<double>> proStich(10);
    long long signatur = 0;
    for (auto _ : state) {
        alle.clear();
        for (auto& v : proStich) v.clear();
        signatur = 0;
        for (std::uint32_t d = 1; d <= 4; ++d) {
            TSpielSituation s{};
            RundeAufsetzen(s, r, test::Verteilung(d), 4);
            TDiffLage lage = TischLage();
            lage.Ansagen = {{40, 30, 50, 37}};
            lage.DiffSummen = {{12, 30, 8, 20}};
            lage.Offen = art != Entscheid::MonteCarlo;
            const int taktik = art == Entscheid::Taktik2 ? 2 : art == Entscheid::Alt ? 0 : 1;
            lage.Taktik = {{taktik, taktik, taktik, taktik}};
            TDiffGedaechtnis g;
            while (s.KartenGespielt < 36) {
                const auto start = std::chrono::steady_clock::now();
                ZufallsStartwertSetzen(0);
                int karte = 0;
                if (art == Entscheid::Ansage) {
                    const ProSitz<std::int32_t> aufwand{{Aufwand(), Aufwand(), Aufwand(), Aufwand()}};
                    signatur += DifferenzlerAnsageBerechnen(s, r, aufwand).Ansage[1];
                } else {
                    karte = DifferenzlerKarteWaehlen(s, r, lage, g);
                }
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                        .count();
                alle.push_back(ms);
                proStich[static_cast<std::size_t>(s.StichNr)].push_back(ms);
                if (art == Entscheid::Ansage) break;
                signatur += karte * s.KartenGespielt;
                KarteSpielen(s, r, karte);
            }
        }
    }
    const auto perzentil = [](std::vector<double> v, double q) {
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
    };
    state.counters["p50_ms"] = perzentil(alle, 0.5);
    state.counters["p95_ms"] = perzentil(alle, 0.95);
    state.counters["Signatur"] = static_cast<double>(signatur);
    for (int stich = 1; stich <= 9; ++stich)
        if (!proStich[static_cast<std::size_t>(stich)].empty())
            state.counters["p95_Stich" + std::to_string(stich)] =
                perzentil(proStich[static_cast<std::size_t>(stich)], 0.95);
}

BENCHMARK_CAPTURE(Tempo, DiffAnsage, Entscheid::Ansage)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tempo, DiffKarteMonteCarlo, Entscheid::MonteCarlo)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tempo, DiffKarteTaktik1, Entscheid::Taktik1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tempo, DiffKarteTaktik2, Entscheid::Taktik2)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tempo, DiffKarteAlt, Entscheid::Alt)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Staerke, DiffGegenErsatz, Gegner::Ersatz)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Staerke, DiffGegenZufall, Gegner::Zufall)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Staerke, DiffAltGegenTaktik, Gegner::Taktik)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
