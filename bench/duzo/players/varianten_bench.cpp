// The Misère Molotow player: speed of one decision and playing strength by duplicate matches.
// Each seeded sequence of deals is played four times, the player rotated through the seats (in
// teams: it and its partner), against seats of the least player's choices and against seats of
// random legal cards. It prints the share of matches won with a 95 % Wilson interval (par: 25 %,
// teams 50 %) and the kind's measure (the player's points per round). DUZO_VARIANTEN_FOLGEN sets
// the number of deal sequences (default 3). Speed: p50, p95 and max per decision at the default effort
// over dealt rounds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/duzo/players/staerkemass.h"
#include "duzo/engine/ersatzspieler.h"
#include "duzo/engine/geben.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/weis.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/aufwand.h"
#include "duzo/players/misere.h"
#include "tests/duzo/players/stellung.h"

namespace {

using namespace duzo;
using namespace duzo::players;
using namespace duzo::players::bench;

std::int32_t Proben(std::int32_t grund, spielart modus) {
    return RechenAufwandFuerName("", grund, modus, TStaerke{1, 3, 5, 5});
}

enum class Gegner { Ersatz, Zufall };
enum class Art { Misere, MisereTeam };

TRegeln Regeln(spielart modus, bool team = false) {
    TRegeln r;
    r.Modus = modus;
    r.TeamSpiel = team ? 1 : 0;
    return r;
}

struct TErgebnis {
    double Siege = 0;
    int Matches = 0;
    long long Mass = 0, MassAnzahl = 0;
};

int GegnerKarte(const TSpielSituation& s, const TRegeln& r, Gegner g, TErsatzSpieler& ersatz) {
    if (g == Gegner::Ersatz) return ersatz.ComputerKarteWaehlen(s, r);
    const TKartenListe l = ErlaubteKartenStandard(s, r);
    return l.Karten[Random(l.Anzahl)];
}

// Sixteen rounds of Misère Molotow; the stored rounds grow as the match goes.
void MisereMatch(std::uint32_t folge, int getestet, Gegner gegner, bool team, TErgebnis& e) {
    const TRegeln r = Regeln(MisereMolotow, team);
    TErsatzSpieler ersatz;
    TWerte stand{};
    TMoloStatistik statistik;
    for (int runde = 1; runde <= 16; ++runde) {
        TSpielSituation s{};
        RundeAufsetzen(s, r, test::Verteilung(folge * 1000 + static_cast<std::uint32_t>(runde)),
                       (runde - 1) % 4 + 1);
        TMisereLage lage;
        lage.MatchStand = stand;
        lage.Runde = runde;
        lage.Statistik = &statistik;
        lage.Stichproben = Proben(100, MisereMolotow);
        while (s.KartenGespielt < 36) {
            ZufallsStartwertSetzen(0);
            const int p = s.AmZug;
            const bool ich = p == getestet || (team && p == (getestet + 1) % 4 + 1);
            const int karte = !ich   ? GegnerKarte(s, r, gegner, ersatz)
                              : team ? MisereMolotowTeamKarte(s, r, lage)
                                     : MisereMolotowKarte(s, r, lage);
            MolotowTrumpfRegel(s, karte);
            KarteSpielen(s, r, karte);
        }
        MisereMolotowMatschPruefen(s, r);
        const TWerte werte = MisereRundenWerte(s, r, true);
        if (!team) statistik.push_back(werte);
        if (team) {
            const std::int32_t a = werte[1] + werte[3], b = werte[2] + werte[4];
            stand[1] += a;
            stand[3] += a;
            stand[2] += b;
            stand[4] += b;
        } else {
            for (int p = 1; p <= 4; ++p) stand[p] += werte[p];
        }
        e.Mass += werte[getestet];
        ++e.MassAnzahl;
    }
    double anteil = Anteil(stand, getestet, true);
    if (team)
        anteil = stand[getestet] < stand[getestet % 4 + 1]    ? 1.0
                 : stand[getestet] == stand[getestet % 4 + 1] ? 0.5
                                                              : 0.0;
    e.Siege += anteil;
    ++e.Matches;
}

void Staerke(benchmark::State& state, Art art, Gegner gegner) {
    const int folgen = Zahl("DUZO_VARIANTEN_FOLGEN", 3);
    TErgebnis e;
    for (auto _ : state) {
        e = TErgebnis{};
        Duplikate(folgen, 4, [&](std::uint32_t folge, int sitz) {
            MisereMatch(folge, sitz, gegner, art == Art::MisereTeam, e);
        });
    }
    const TIntervall w = SiegeMelden(state, e.Siege, e.Matches);
    const double mass = static_cast<double>(e.Mass) / static_cast<double>(std::max(1LL, e.MassAnzahl));
    state.counters["Punkte_pro_Runde"] = mass;
    const char* name = art == Art::Misere ? "Misere Molotow" : "Misere Molotow Team";
    std::printf("%s gegen %s: Siege %.1f %% [%.1f; %.1f] in %d Matches, Mass %.2f pro Runde, Summe %lld\n",
                name, gegner == Gegner::Ersatz ? "Ersatzspieler" : "Zufall", 100 * w.Anteil, 100 * w.Unten,
                100 * w.Oben, e.Matches, mass, e.Mass);
}

enum class Entscheid { Misere, MisereTeam };

// Processor milliseconds of each decision over positions of every trick of dealt rounds played on
// with the chosen cards; p50, p95 and max over all, and the p95 of each trick.
void Tempo(benchmark::State& state, Entscheid was) {
    const TRegeln r = Regeln(MisereMolotow, was == Entscheid::MisereTeam);
    const TMoloStatistik statistik(200, TWerte{{40, 30, 50, 37}});
    TZeiten zeiten;
    long long signatur = 0;
    for (auto _ : state) {
        zeiten.Leeren();
        for (std::uint32_t d = 1; d <= 4; ++d) {
            TSpielSituation s{};
            RundeAufsetzen(s, r, test::Verteilung(d), 4, -1);
            TMisereLage ml;
            ml.Runde = 5;
            ml.Statistik = &statistik;
            ml.Stichproben = Proben(100, MisereMolotow);
            RundeMessen(
                s, zeiten, signatur,
                [&](const TSpielSituation& x) {
                    ZufallsStartwertSetzen(0);
                    return was == Entscheid::Misere ? MisereMolotowKarte(x, r, ml)
                                                    : MisereMolotowTeamKarte(x, r, ml);
                },
                [&](TSpielSituation& x, int karte) {
                    MolotowTrumpfRegel(x, karte);
                    KarteSpielen(x, r, karte);
                });
        }
    }
    zeiten.Melden(state, true, true);
    state.counters["Signatur"] = static_cast<double>(signatur);
}

BENCHMARK_CAPTURE(Tempo, MisereKarte, Entscheid::Misere)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tempo, MisereTeamKarte, Entscheid::MisereTeam)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Staerke, MisereGegenErsatz, Art::Misere, Gegner::Ersatz)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Staerke, MisereGegenZufall, Art::Misere, Gegner::Zufall)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Staerke, MisereTeamGegenErsatz, Art::MisereTeam, Gegner::Ersatz)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Staerke, MisereTeamGegenZufall, Art::MisereTeam, Gegner::Zufall)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
