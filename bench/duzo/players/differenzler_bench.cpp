// The Differenzler player: speed of one decision and playing strength by duplicate matches.
// Strength: each seeded sequence of eight deals is played four times, the tested player rotated
// through the seats, against three seats of the least player (random legal cards, an even share
// of 39 points announced) and against three seats of random play (random cards, a random
// announcement); it prints the mean absolute miss per round of the tested seat and of the others,
// and the share of matches won with a 95 % interval (par is 25 %). The older strategy is measured
// the same way against three seats of the tactic strategy in the open Differenzler.
// DUZO_DIFF_FOLGEN sets the number of deal sequences (default 6). Speed: per decision at the
// table's settings, p50, p95 and max over positions of every trick. Figures (Release, one core of a
// loaded machine, processor time): the Monte-Carlo card at its full deal count with the guard off,
// p50 4.6 ms, p95 47.9 ms, max 88.4 ms (the slowest in tricks 2 and 3).
#include <benchmark/benchmark.h>

#include <algorithm>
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
    // The Monte-Carlo choice runs all its deals: its guard is off.
    l.MonteCarloSchutzMs = 0;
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
    e.Siege += Anteil(summen, getestet, true);
    ++e.Matches;
}

void Staerke(benchmark::State& state, Gegner gegner) {
    const int folgen = Zahl("DUZO_DIFF_FOLGEN", 6);
    TErgebnis e;
    for (auto _ : state) {
        e = TErgebnis{};
        Duplikate(folgen, 4, [&](std::uint32_t folge, int sitz) { Match(folge, sitz, gegner, e); });
    }
    const TIntervall w = SiegeMelden(state, e.Siege, e.Matches);
    const double fehler = static_cast<double>(e.FehlerGetestet) / static_cast<double>(e.RundenGetestet);
    const double andere = static_cast<double>(e.FehlerAndere) / static_cast<double>(e.RundenAndere);
    state.counters["Fehler_pro_Runde"] = fehler;
    state.counters["Fehler_Gegner"] = andere;
    const char* name = gegner == Gegner::Ersatz   ? "Monte-Carlo gegen Ersatzspieler"
                       : gegner == Gegner::Zufall ? "Monte-Carlo gegen Zufall"
                                                  : "Alte Strategie gegen Taktik 1";
    std::printf("%s: Siege %.1f %% [%.1f; %.1f] in %d Matches; Fehler pro Runde %.1f (Gegner %.1f)\n", name,
                100 * w.Anteil, 100 * w.Unten, 100 * w.Oben, e.Matches, fehler, andere);
}

enum class Entscheid { MonteCarlo, Taktik1, Taktik2, Alt, Ansage };

// Processor milliseconds of each decision over positions of every trick, dealt from fixed seeds and
// played on with the chosen cards; p50, p95 and max over all, and the p95 of each trick.
void Tempo(benchmark::State& state, Entscheid art) {
    const TRegeln r = test::RegelnFuer(Differenzler);
    TZeiten zeiten;
    long long signatur = 0;
    for (auto _ : state) {
        zeiten.Leeren();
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
            RundeMessen(
                s, zeiten, signatur,
                [&](const TSpielSituation& x) {
                    ZufallsStartwertSetzen(0);
                    if (art != Entscheid::Ansage) return DifferenzlerKarteWaehlen(x, r, lage, g);
                    const ProSitz<std::int32_t> aufwand{{Aufwand(), Aufwand(), Aufwand(), Aufwand()}};
                    signatur += DifferenzlerAnsageBerechnen(x, r, aufwand).Ansage[1];
                    return 0;
                },
                [&](TSpielSituation& x, int karte) { KarteSpielen(x, r, karte); });
        }
    }
    zeiten.Melden(state, true, true);
    state.counters["Signatur"] = static_cast<double>(signatur);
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
