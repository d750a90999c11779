// The Molotow, Plusminus, Schaufeldame, Guggitaler, Total-Guggitaler and Schiltenober players:
// speed of one decision and playing strength by duplicate matches. Strength: each seeded sequence
// of deals is played four times, the player rotated through the seats, against three seats of the
// least player's choices and against three seats of random legal cards; it prints the share of
// matches won with a 95 % interval (par is 25 %) and the kind's own measure per round (Molotow:
// marks; Plusminus: round wins; the penalty games: penalty points; Guggitaler: points).
// DUZO_STAERKE_FOLGEN sets the number of deal sequences (default 5). Speed: per decision at the
// default effort, p50, p95 and max over positions of every trick of fixed deals.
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
#include "duzo/engine/molotowwertung.h"
#include "duzo/engine/plusminuswertung.h"
#include "duzo/engine/weis.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/aufwand.h"
#include "duzo/players/guggitaler.h"
#include "duzo/players/molotow.h"
#include "duzo/players/schaufeldame.h"
#include "duzo/players/schiltenober.h"
#include "duzo/players/wenigermehr.h"
#include "tests/duzo/players/stellung.h"

namespace {

using namespace duzo;
using namespace duzo::players;

// The effort of an unnamed seat of a named player's match.
TAufwandFuer Aufwand(spielart modus) {
    return [modus](std::int32_t grund) {
        return RechenAufwandFuerName("", grund, modus, TStaerke{1, 3, 5, 5});
    };
}

enum class Gegner { Ersatz, Zufall };

bool MitAbwurfTrumpf(spielart modus) {
    return modus == Molotow || modus == WenigerMehr;
}

// The tested player's card with what its seat knows of the match.
int SpielerKarte(spielart modus, const TSpielSituation& s, const TRegeln& r, const TWerte& stand,
                 const TPlusminusStand& plusminus) {
    switch (modus) {
        case Molotow:
            return MolotowKarteWaehlen(s, r, {Aufwand(modus), {}, {}});
        case WenigerMehr:
            return WenigerMehrKarteWaehlen(s, r, {Aufwand(modus), {}, plusminus, {}});
        case Schaufeldame:
            return SchaufeldameKarteWaehlen(s, r, {Aufwand(modus), {}, stand, false});
        case Guggitaler:
            return GuggitalerKarteWaehlen(s, r, {Aufwand(modus), {}, stand});
        case GuggitalerTutti:
            return GuggitalerTuttiKarteWaehlen(s, r, {Aufwand(modus), {}, stand});
        default:
            return SchiltenoberKarteWaehlen(s, r, {Aufwand(modus), {}, stand, 0});
    }
}

struct TErgebnis {
    double Siege = 0;  // a shared first place counts its share
    int Matches = 0;
    double Mass = 0;
    long long MassAnzahl = 0;
    std::vector<double> Ms;
};

// One match of the kind to its end (at most 40 rounds).
void Match(spielart modus, std::uint32_t folge, int getestet, Gegner gegner, TErgebnis& e) {
    TRegeln r;
    r.Modus = modus;
    TErsatzSpieler ersatz;
    TWerte stand{};
    TPlusminusStand plusminus{};
    const TNamen namen{{"A", "B", "C", "D"}};
    for (int runde = 1; runde <= 40; ++runde) {
        r.Runde = runde;
        TSpielSituation s{};
        RundeAufsetzen(s, r, test::Verteilung(folge * 1000 + static_cast<std::uint32_t>(runde)),
                       (runde - 1) % 4 + 1);
        while (s.KartenGespielt < 36) {
            ZufallsStartwertSetzen(0);
            int karte;
            if (s.AmZug == getestet) {
                const auto start = std::chrono::steady_clock::now();
                karte = SpielerKarte(modus, s, r, stand, plusminus);
                e.Ms.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                        .count());
            } else if (gegner == Gegner::Ersatz) {
                karte = ersatz.ComputerKarteWaehlen(s, r);
            } else {
                const TKartenListe l = ErlaubteKarten(s, r);
                karte = l.Karten[Random(l.Anzahl)];
            }
            if (MitAbwurfTrumpf(modus))
                KarteSpielenMitAbwurfTrumpf(s, r, karte);
            else
                KarteSpielen(s, r, karte);
        }
        if (modus == Molotow) {
            const TWerte marken = MolotowRundeWerte(s.Punkte);
            for (int p = 1; p <= 4; ++p) stand[p] += marken[p];
            e.Mass += marken[getestet];
        } else if (modus == WenigerMehr) {
            const auto w = PlusminusRundeWerten(plusminus, runde, namen, s.Punkte, 7);
            stand = plusminus.Siege;
            e.Mass += (w.GewinnerBits >> (5 - getestet)) & 1;
        } else {
            for (int p = 1; p <= 4; ++p) stand[p] += s.Punkte[p];
            e.Mass += s.Punkte[getestet];
        }
        ++e.MassAnzahl;
        if (IstSpielZuEnde(modus, stand, runde, r)) break;
    }
    e.Siege += bench::Anteil(stand, getestet, IstWenigerPunkteBesser(modus));
    ++e.Matches;
}

const char* MassName(spielart modus) {
    switch (modus) {
        case Molotow:
            return "Marken_pro_Runde";
        case WenigerMehr:
            return "Rundensiege_pro_Runde";
        case Guggitaler:
        case GuggitalerTutti:
            return "Punkte_pro_Runde";
        default:
            return "Strafpunkte_pro_Runde";
    }
}

void Staerke(benchmark::State& state, spielart modus, Gegner gegner) {
    const int folgen = bench::Zahl("DUZO_STAERKE_FOLGEN", 5);
    TErgebnis e;
    for (auto _ : state) {
        e = TErgebnis{};
        bench::Duplikate(folgen, 4,
                         [&](std::uint32_t folge, int sitz) { Match(modus, folge, sitz, gegner, e); });
    }
    const bench::TIntervall w = bench::SiegeMelden(state, e.Siege, e.Matches);
    const double mass = e.Mass / static_cast<double>(std::max(1LL, e.MassAnzahl));
    state.counters[MassName(modus)] = mass;
    state.counters["p50_ms"] = bench::Perzentil(e.Ms, 0.5);
    state.counters["p95_ms"] = bench::Perzentil(e.Ms, 0.95);
    state.counters["max_ms"] = bench::Perzentil(e.Ms, 1.0);
    std::printf(
        "%s gegen %s: Siege %.1f %% [%.1f; %.1f] in %d Matches, %s %.3f, p50 %.1f ms, p95 %.1f ms, max %.1f "
        "ms\n",
        SpielName[modus], gegner == Gegner::Ersatz ? "Ersatzspieler" : "Zufall", 100 * w.Anteil,
        100 * w.Unten, 100 * w.Oben, e.Matches, MassName(modus), mass, bench::Perzentil(e.Ms, 0.5),
        bench::Perzentil(e.Ms, 0.95), bench::Perzentil(e.Ms, 1.0));
}

// Processor milliseconds of each decision over positions of every trick, dealt from fixed seeds and
// played on with the player's own cards for every seat; p50, p95, max and a signature of the cards chosen.
void Tempo(benchmark::State& state, spielart modus) {
    TRegeln r;
    r.Modus = modus;
    r.Runde = 3;
    bench::TZeiten zeiten;
    long long signatur = 0;
    for (auto _ : state) {
        zeiten.Leeren();
        signatur = 0;
        for (std::uint32_t d = 1; d <= 4; ++d) {
            TSpielSituation s{};
            RundeAufsetzen(s, r, test::Verteilung(d), 4);
            bench::RundeMessen(
                s, zeiten, signatur,
                [&](const TSpielSituation& x) {
                    ZufallsStartwertSetzen(0);
                    return SpielerKarte(modus, x, r, TWerte{{2, 1, 0, 3}}, TPlusminusStand{});
                },
                [&](TSpielSituation& x, int karte) {
                    if (MitAbwurfTrumpf(modus))
                        KarteSpielenMitAbwurfTrumpf(x, r, karte);
                    else
                        KarteSpielen(x, r, karte);
                });
            for (int p = 1; p <= 4; ++p) signatur += s.Punkte[p] * p;
        }
    }
    zeiten.Melden(state, false, true);
    state.counters["Signatur"] = static_cast<double>(signatur);
}

#define STRAFSPIEL_BENCH(Name, Art)                                                           \
    BENCHMARK_CAPTURE(Tempo, Name##Karte, Art)->Iterations(1)->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(Staerke, Name##GegenErsatz, Art, Gegner::Ersatz)                        \
        ->Iterations(1)                                                                       \
        ->Unit(benchmark::kSecond);                                                           \
    BENCHMARK_CAPTURE(Staerke, Name##GegenZufall, Art, Gegner::Zufall)                        \
        ->Iterations(1)                                                                       \
        ->Unit(benchmark::kSecond);

STRAFSPIEL_BENCH(Molotow, Molotow)
STRAFSPIEL_BENCH(Plusminus, WenigerMehr)
STRAFSPIEL_BENCH(Schaufeldame, Schaufeldame)
STRAFSPIEL_BENCH(Guggitaler, Guggitaler)
STRAFSPIEL_BENCH(TotalGuggitaler, GuggitalerTutti)
STRAFSPIEL_BENCH(Schiltenober, Schiltenober)

}  // namespace
