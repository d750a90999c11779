// The Sticheln and Schellenjass players: speed of one decision and playing strength by duplicate
// matches. Strength: each seeded sequence of deals is played four times, the player rotated
// through the seats, against three seats of the least player's choices and against three seats of
// random legal cards; it prints the share of matches won with a 95 % interval (par is 25 %) and the
// kind's own measure (Sticheln: announcements met; Schellenjass: penalty points per round).
// DUZO_STAERKE_FOLGEN sets the number of deal sequences (default 10). Speed: per decision at the
// default effort, p50, p95 and max over fixed positions, per trick of the round. Figures (Release, one
// core of a loaded machine, processor time): the Sticheln announcement at 300 samples, p50 91.3 ms,
// p95 98.6 ms, max 98.6 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench/duzo/players/staerkemass.h"
#include "duzo/engine/ersatzspieler.h"
#include "duzo/engine/geben.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/aufwand.h"
#include "duzo/players/schellenjass.h"
#include "duzo/players/sticheln.h"
#include "tests/duzo/players/stellung.h"

namespace {

using namespace duzo;
using namespace duzo::players;
using namespace duzo::players::bench;

// The effort of an unnamed seat of a named player's match.
std::int32_t Proben(std::int32_t grund, spielart modus) {
    return RechenAufwandFuerName("", grund, modus, TStaerke{1, 3, 5, 5});
}

enum class Gegner { Ersatz, Zufall };

TRegeln Regeln(spielart modus) {
    TRegeln r;
    r.Modus = modus;
    return r;
}

int ZufallsKarte(const TSpielSituation& s, const TRegeln& r) {
    const TKartenListe l = ErlaubteKartenStandard(s, r);
    return l.Karten[Random(l.Anzahl)];
}

struct TErgebnis {
    double Siege = 0;  // a shared first place counts its share
    int Matches = 0;
    long long Mass = 0, MassAnzahl = 0;
};

// The round records the program keeps (StichelnStat.res, SchellenStat.res): every round of the
// bench's earlier matches, at most `grenze`, a full store overwriting a random record.
void Merken(std::vector<TWerte>& stat, const TWerte& werte, std::size_t grenze) {
    if (stat.size() < grenze)
        stat.push_back(werte);
    else
        stat[static_cast<std::size_t>(Random(static_cast<std::int32_t>(grenze)))] = werte;
}

std::shared_ptr<TRundenErgebnisse> StichelnStat = std::make_shared<TRundenErgebnisse>();
std::shared_ptr<TRundenErgebnisse> SchellenStat = std::make_shared<TRundenErgebnisse>();

// One Sticheln match to 50: bids by estimate (the opener first), the winner makes its trump and
// leads, the others announce in turn (the last may not make nine), the round is played and scored.
void StichelnMatch(std::uint32_t folge, int getestet, Gegner gegner, TErgebnis& e) {
    const TRegeln r = Regeln(Sticheansagen);
    TErsatzSpieler ersatz;
    ProSitz<std::int32_t> stand{};
    int geber = 4;
    for (int runde = 1; runde <= 40; ++runde) {
        TSpielSituation s{};
        RundeAufsetzen(s, r, test::Verteilung(folge * 1000 + runde), geber, obenabe);
        s.Trumpf = leer;
        int bieter = 0, gebot = -1;
        byte trumpf = obenabe;
        for (int i = 1; i <= 4; ++i) {
            const int p = (geber + i - 1) % 4 + 1;
            byte t = obenabe;
            int g;
            ZufallsStartwertSetzen(0);
            if (p == getestet) {
                const TGebotsSchaetzung x = GebotSchaetzen(s, r, p);
                g = x.Gebot;
                t = x.Trumpf;
            } else if (gegner == Gegner::Ersatz) {
                g = ersatz.SticheGebotBerechnen(s, p, t);
            } else {
                g = Random(4);
                t = static_cast<byte>(Random(6));
            }
            if (g > gebot) {
                gebot = g;
                bieter = p;
                trumpf = t;
            }
        }
        gebot = std::max(gebot, 0);
        s.Trumpf = trumpf;
        StaerkenUndPunkteSetzen(s, Sticheansagen);
        s.AmZug = bieter;
        s.AktStich.Ausspieler = bieter;
        KartenZaehlen(s);
        TStichelnLage lage;
        lage.Statistik = StichelnStat;
        lage.Hoechstbieter = bieter;
        lage.Ansagen[bieter] = gebot;
        lage.MatchStand = stand;
        int summe = gebot;
        for (int i = 1; i <= 3; ++i) {
            const int p = (bieter + i - 1) % 4 + 1;
            const int verboten = i == 3 ? 9 - summe : -1;
            int a;
            ZufallsStartwertSetzen(0);
            if (p == getestet) {
                lage.Stichproben = Proben(300, Sticheansagen);
                a = SticheAnsage(s, r, p, lage, verboten);
            } else if (gegner == Gegner::Ersatz) {
                a = ersatz.SticheAnsageBerechnen(s, p, verboten);
            } else {
                do a = Random(4);
                while (a == verboten);
            }
            lage.Ansagen[p] = a;
            summe += a;
        }
        while (s.KartenGespielt < 36) {
            ZufallsStartwertSetzen(0);
            int karte;
            if (s.AmZug == getestet) {
                lage.Stichproben = Proben(200, Sticheansagen);
                karte = StichelnKarteWaehlen(s, r, lage);
            } else {
                karte = ZufallsKarte(s, r);
            }
            KarteSpielen(s, r, karte);
        }
        TWerte werte{};
        for (int p = 1; p <= 4; ++p) {
            const int miss = lage.Ansagen[p] - s.Punkte[p];
            werte[p] = miss == 0 ? lage.Ansagen[p] + 5 : -miss * miss;
            stand[p] = std::max(0, stand[p] + werte[p]);
        }
        Merken(*StichelnStat, werte, 1000);
        e.Mass += s.Punkte[getestet] == lage.Ansagen[getestet];
        ++e.MassAnzahl;
        geber = bieter;
        if (*std::max_element(stand.begin(), stand.end()) >= 50) break;
    }
    e.Siege += bench::Anteil(stand, getestet, false);
    ++e.Matches;
}

// One Schellenjass match of twelve rounds.
void SchellenMatch(std::uint32_t folge, int getestet, Gegner, TErgebnis& e) {
    const TRegeln r = Regeln(Schellenjass);
    TErsatzSpieler ersatz;
    ProSitz<std::int32_t> stand{};
    for (int runde = 1; runde <= 12; ++runde) {
        TSpielSituation s{};
        RundeAufsetzen(s, r, test::Verteilung(folge * 1000 + runde), (runde - 1) % 4 + 1);
        TSchellenLage lage;
        lage.MatchStand = stand;
        lage.Stichproben = Proben(200, Schellenjass);
        lage.Statistik = SchellenStat;
        lage.Runde = runde;
        while (s.KartenGespielt < 36) {
            ZufallsStartwertSetzen(0);
            // The least player's card is a random legal one too.
            const int karte = s.AmZug == getestet ? SchellenjassKarteWaehlen(s, r, lage)
                                                  : ersatz.ComputerKarteWaehlen(s, r);
            KarteSpielen(s, r, karte);
        }
        TWerte werte{};
        for (int p = 1; p <= 4; ++p) {
            werte[p] = SchellenWertung(s.Punkte[p]);
            stand[p] += werte[p];
        }
        Merken(*SchellenStat, werte, 100);
        e.Mass += SchellenWertung(s.Punkte[getestet]);
        ++e.MassAnzahl;
    }
    e.Siege += bench::Anteil(stand, getestet, true);
    ++e.Matches;
}

void Staerke(benchmark::State& state, spielart modus, Gegner gegner) {
    const int folgen = bench::Zahl("DUZO_STAERKE_FOLGEN", 10);
    TErgebnis e;
    for (auto _ : state) {
        e = TErgebnis{};
        bench::Duplikate(folgen, 4, [&](std::uint32_t folge, int sitz) {
            if (modus == Sticheansagen)
                StichelnMatch(folge, sitz, gegner, e);
            else
                SchellenMatch(folge, sitz, gegner, e);
        });
    }
    const bench::TIntervall w = bench::SiegeMelden(state, e.Siege, e.Matches);
    state.counters[modus == Sticheansagen ? "Ansage_getroffen_%" : "Schellen_pro_Runde"] =
        modus == Sticheansagen ? 100.0 * e.Mass / e.MassAnzahl : static_cast<double>(e.Mass) / e.MassAnzahl;
    std::printf("%s gegen %s: Siege %.1f %% [%.1f; %.1f] in %d Matches\n", SpielName[modus],
                gegner == Gegner::Ersatz ? "Ersatzspieler" : "Zufall", 100 * w.Anteil, 100 * w.Unten,
                100 * w.Oben, e.Matches);
}

// A full store of Sticheln round records for the speed positions: announcements 0..4, tricks
// around them.
std::shared_ptr<const TRundenErgebnisse> VolleStichelnStat() {
    ZufallsStartwertMerken gemerkt;
    ZufallsStartwertSetzen(77);
    auto stat = std::make_shared<TRundenErgebnisse>();
    for (int i = 0; i < 1000; ++i) {
        TWerte w{};
        for (int p = 1; p <= 4; ++p) {
            const int a = Random(5), miss = Random(3) - 1;
            w[p] = miss == 0 ? a + 5 : -miss * miss;
        }
        stat->push_back(w);
    }
    return stat;
}

// Processor milliseconds of each decision over positions of every trick, dealt from fixed seeds and
// played on with the chosen cards; p50, p95 and max over all, and the p95 of each trick.
void Tempo(benchmark::State& state, spielart modus, bool ansage) {
    const TRegeln r = Regeln(modus);
    bench::TZeiten zeiten;
    long long signatur = 0;
    for (auto _ : state) {
        zeiten.Leeren();
        signatur = 0;
        for (std::uint32_t d = 1; d <= 6; ++d) {
            TSpielSituation s{};
            RundeAufsetzen(s, r, test::Verteilung(d), 4,
                           modus == Sticheansagen ? static_cast<int>(d % 6) : -1);
            TStichelnLage lage;
            lage.Ansagen = {{2, 2, 3, 1}};
            lage.Hoechstbieter = 1;
            lage.Statistik = VolleStichelnStat();
            lage.MatchStand = {{30, 38, 25, 41}};
            bench::RundeMessen(
                s, zeiten, signatur,
                [&](const TSpielSituation& x) {
                    ZufallsStartwertSetzen(0);
                    if (ansage) {
                        lage.Stichproben = Proben(300, modus);
                        signatur += SticheAnsage(x, r, 2, lage, -1);
                        return 0;
                    }
                    if (modus == Sticheansagen) {
                        lage.Stichproben = Proben(200, modus);
                        return StichelnKarteWaehlen(x, r, lage);
                    }
                    return SchellenjassKarteWaehlen(
                        x, r, TSchellenLage{{}, Proben(200, modus), {}, 1, {}, 1, false});
                },
                [&](TSpielSituation& x, int karte) { KarteSpielen(x, r, karte); });
        }
    }
    zeiten.Melden(state, true, true);
    state.counters["Signatur"] = static_cast<double>(signatur);
}

BENCHMARK_CAPTURE(Tempo, StichelnKarte, Sticheansagen, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tempo, StichelnAnsage, Sticheansagen, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Tempo, SchellenjassKarte, Schellenjass, false)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Staerke, StichelnGegenErsatz, Sticheansagen, Gegner::Ersatz)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Staerke, StichelnGegenZufall, Sticheansagen, Gegner::Zufall)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Staerke, SchellenjassGegenErsatz, Schellenjass, Gegner::Ersatz)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
