// The Handjass player: speed of one decision and playing strength by duplicate matches. Strength:
// each seeded sequence of deals is played four times, the player rotated through the seats, against
// three seats of the least player's choices (they always play, their cards are random legal ones)
// and against three seats of random play (random legal cards, playing the round or not at random).
// The opponents' random draws come from the position (sequence, round, cards played), so the four
// plays of a sequence meet the same opponents. It prints the share of matches won with Wilson's
// 95 % interval (par 25 %) and the kind's measures: the player's round result per round, the share
// of rounds it won (result above 0), and its card points per round played against the opponents'.
// DUZO_HANDJASS_FOLGEN sets the number of deal sequences (default 25). Speed: per decision at the
// default effort over dealt rounds (processor time of the thread), p50 and p95 and the p50, p95
// and maximum of each trick.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "bench/duzo/players/staerkemass.h"
#include "duzo/engine/ersatzspieler.h"
#include "duzo/engine/geben.h"
#include "duzo/engine/handjasswertung.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/weis.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/aufwand.h"
#include "duzo/players/handjass.h"
#include "tests/duzo/players/stellung.h"

namespace {

using namespace duzo;
using namespace duzo::players;
using namespace duzo::players::bench;

// The effort of an unnamed seat of a named player's match.
std::int32_t Proben(std::int32_t grund) {
    return RechenAufwandFuerName("", grund, Handjass, TStaerke{1, 3, 5, 5});
}

TRegeln Regeln() {
    TRegeln r;
    r.Modus = Handjass;
    return r;
}

std::uint32_t Uhr() {
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

enum class Gegner { Ersatz, Zufall };

// The opponents' generator starts from the position alone, not from the seat the player holds.
void GegnerZufall(std::uint32_t folge, int runde, int wann) {
    ZufallsStartwertSetzen(static_cast<std::int32_t>(folge * 2654435761u +
                                                     static_cast<std::uint32_t>(runde) * 40503u +
                                                     static_cast<std::uint32_t>(wann) * 977u));
}

struct TErgebnis {
    double Siege = 0;
    int Matches = 0;
    long long Runden = 0, Resultat = 0, Gewonnen = 0;
    long long EigenePunkte = 0, EigeneRunden = 0, GegnerPunkte = 0, GegnerRunden = 0;
};

// A Handjass match to 7 (21 points, sitting out allowed), played as the table does: each seat in
// turn from the seat to move says whether it plays; one player alone takes the round without a
// card; the seats that sit out are blanked and the first to move is a playing seat.
void HandjassMatch(std::uint32_t folge, int getestet, Gegner gegner, TErgebnis& e) {
    const TRegeln r = Regeln();
    TErsatzSpieler ersatz;
    TWerte stand{};
    for (int runde = 1; runde <= 60; ++runde) {
        TSpielSituation s{};
        RundeAufsetzen(s, r, test::Verteilung(folge * 1000 + static_cast<std::uint32_t>(runde)),
                       (runde - 1) % 4 + 1,
                       static_cast<int>((folge + static_cast<std::uint32_t>(runde)) % 4));
        THandjassLage lage;
        lage.MatchPunkte = stand;
        lage.Aufwand = Proben;
        lage.Uhr = Uhr;
        for (int i = 0; i < 4; ++i) {
            const int p = (s.AmZug + i - 1) % 4 + 1;
            bool ja = true;
            if (p == getestet) {
                ja = HandjassMitspielen(s, r, lage, p);
            } else if (gegner == Gegner::Zufall) {
                GegnerZufall(folge, runde, 100 + i);
                ja = Random(2) == 0;
            }
            lage.Entscheid[p] = ja ? 1 : 0;
        }
        int spieler = 0, allein = 0;
        for (int p = 1; p <= 4; ++p) {
            lage.Spielt[p] = lage.Entscheid[p] == 1;
            if (lage.Spielt[p]) {
                ++spieler;
                allein = p;
            }
        }
        TWerte ergebnis{};
        if (spieler <= 1) {
            if (spieler == 0) allein = s.AmZug == 1 ? 4 : s.AmZug - 1;
            ergebnis[allein] = 2;
        } else {
            ProSitz<bool> aussen{};
            for (int p = 1; p <= 4; ++p) aussen[p] = !lage.Spielt[p];
            HandjassAussteigerLeeren(s, aussen);
            while (!lage.Spielt[s.AmZug]) s.AmZug = NaechsterSpieler(s.AmZug);
            s.AktStich.Ausspieler = s.AmZug;
            TSpielSituation weis = s;
            TWerte punkte{}, staerke{};
            WeiseErmitteln(weis, r, false, false, punkte, true, staerke);
            for (int p = 1; p <= 4; ++p)
                if (!lage.Spielt[p]) punkte[p] = staerke[p] = 0;
            lage.WeisPunkte = WeisSiegerPunkte(punkte, staerke);
            while (s.KartenGespielt < 36) {
                int karte;
                if (s.AmZug == getestet) {
                    karte = HandjassKarteWaehlen(s, r, lage);
                } else {
                    GegnerZufall(folge, runde, s.KartenGespielt);
                    karte = ersatz.ComputerKarteWaehlen(s, r);
                }
                KarteSpielenTrumpfspiel(s, r, karte);
            }
            const TWerte stoeck = StoeckPunkteErmitteln(s, r);
            TWerte total{};
            for (int p = 1; p <= 4; ++p) total[p] = s.Punkte[p] + lage.WeisPunkte[p] + stoeck[p];
            THandjassRegeln hr;
            ergebnis = HandjassRundeWerten(total, lage.Spielt, s.StichZahl, s.Stiche[1].Ausspieler, hr);
            for (int p = 1; p <= 4; ++p) {
                if (!lage.Spielt[p]) continue;
                if (p == getestet) {
                    e.EigenePunkte += s.Punkte[p];
                    ++e.EigeneRunden;
                } else {
                    e.GegnerPunkte += s.Punkte[p];
                    ++e.GegnerRunden;
                }
            }
        }
        for (int p = 1; p <= 4; ++p) stand[p] += ergebnis[p];
        e.Resultat += ergebnis[getestet];
        e.Gewonnen += ergebnis[getestet] > 0;
        ++e.Runden;
        const std::int32_t hoechst = *std::max_element(stand.begin(), stand.end());
        if (hoechst > 6 && std::count(stand.begin(), stand.end(), hoechst) == 1) break;
    }
    e.Siege += Anteil(stand, getestet, false);
    ++e.Matches;
}

void Staerke(benchmark::State& state, Gegner gegner) {
    const int folgen = Zahl("DUZO_HANDJASS_FOLGEN", 25);
    TErgebnis e;
    for (auto _ : state) {
        e = TErgebnis{};
        Duplikate(folgen, 4, [&](std::uint32_t folge, int sitz) { HandjassMatch(folge, sitz, gegner, e); });
    }
    const TIntervall w = SiegeMelden(state, e.Siege, e.Matches);
    const double runden = static_cast<double>(std::max(1LL, e.Runden));
    const double eigene =
        static_cast<double>(e.EigenePunkte) / static_cast<double>(std::max(1LL, e.EigeneRunden));
    const double andere =
        static_cast<double>(e.GegnerPunkte) / static_cast<double>(std::max(1LL, e.GegnerRunden));
    state.counters["Resultat_pro_Runde"] = static_cast<double>(e.Resultat) / runden;
    state.counters["Runden_gewonnen_%"] = 100 * static_cast<double>(e.Gewonnen) / runden;
    state.counters["Kartenpunkte"] = eigene;
    state.counters["Kartenpunkte_Gegner"] = andere;
    state.counters["Runden_gespielt_%"] = 100 * static_cast<double>(e.EigeneRunden) / runden;
    std::printf(
        "Handjass gegen %s: Siege %.1f %% [%.1f; %.1f] in %d Matches (%lld Runden), Resultat %.2f pro "
        "Runde, Runden gewonnen %.1f %%, gespielt %.1f %%, Kartenpunkte %.1f (Gegner %.1f)\n",
        gegner == Gegner::Ersatz ? "Ersatzspieler" : "Zufall", 100 * w.Anteil, 100 * w.Unten, 100 * w.Oben,
        e.Matches, e.Runden, static_cast<double>(e.Resultat) / runden,
        100 * static_cast<double>(e.Gewonnen) / runden, 100 * static_cast<double>(e.EigeneRunden) / runden,
        eigene, andere);
}

enum class Entscheid { Karte, Mitspielen };

// The thread's processor time in ms: one core's work, whatever else runs on the machine.
// Milliseconds of each decision over positions of every trick of dealt rounds, the player at every
// seat: p50, p95 and max over all, and the p50, p95 and maximum of each trick.
void Tempo(benchmark::State& state, Entscheid was) {
    const TRegeln r = Regeln();
    const int runden = Zahl("DUZO_HANDJASS_TEMPO_RUNDEN", 12);
    TZeiten zeiten;
    long long signatur = 0;
    for (auto _ : state) {
        zeiten.Leeren();
        for (int d = 1; d <= runden; ++d) {
            TSpielSituation s{};
            RundeAufsetzen(s, r, test::Verteilung(static_cast<std::uint32_t>(d)), (d - 1) % 4 + 1, d % 4);
            THandjassLage lage;
            lage.Aufwand = Proben;
            lage.Uhr = Uhr;
            RundeMessen(
                s, zeiten, signatur,
                [&](const TSpielSituation& x) {
                    if (was == Entscheid::Karte) return HandjassKarteWaehlen(x, r, lage);
                    signatur += HandjassMitspielen(x, r, lage, (d - 1) % 4 + 1);
                    return 0;
                },
                [&](TSpielSituation& x, int karte) { KarteSpielenTrumpfspiel(x, r, karte); });
        }
    }
    zeiten.Melden(state, true, true);
    state.counters["Signatur"] = static_cast<double>(signatur);
}

BENCHMARK_CAPTURE(Tempo, HandjassKarte, Entscheid::Karte)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tempo, HandjassMitspielen, Entscheid::Mitspielen)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Staerke, HandjassGegenErsatz, Gegner::Ersatz)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Staerke, HandjassGegenZufall, Gegner::Zufall)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
