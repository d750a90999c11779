// The computer's Sidi Barrani with the Schieber card search as the program gives it (on the
// Schieber player's services as a thread takes them). Speed, in processor time of one core: a card
// of every trick of seeded deals under ordinary and Misère contracts at the default budgets
// (PCSpielLevel 100 samples), and a bid on the bidding thread (PCTrumpfenLevel 30 samples a
// search, TrumpfMaxZeit / 8), each with p50, p95 and max. Play: seeded sequences of 8 rounds, the
// player in every seat; the contracts made, the points per round and a signature that stays as long
// as the player bids and plays alike. DUZO_STAERKE_FOLGEN sets the number of sequences (default 6).
// Figures (Release, one core of a loaded machine, processor time): a card under an ordinary
// contract p50 8.5 ms, p95 88.9 ms, max 211.3 ms (216 cards); under Misère p50 4.9 ms, p95
// 26.1 ms, max 65.3 ms; a bid on the bidding thread p50 170.7 ms, p95 304.3 ms, max 304.3 ms
// (12 bids; wall clock to the bid p50 609 ms, max 1290 ms). Self-play: 24 of 48 contracts made
// (12 Misère), 167.0 points a round and team, signature 494720919. Against the former player (its
// own play-outs with a "duck where you can" policy, the copy kept until the Schieber search took
// over; 6 sequences played twice with the seats turned) the player's team ended ahead in 83.3 %
// [55.2; 95.3] of the sequences, with 191.9 points a round against 133.8 and 38 of 58 contracts
// made against 20 of 38.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "bench/duzo/players/staerkemass.h"
#include "duzo/engine/geben.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/sidibarrani.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/sidibietthread.h"
#include "duzo/players/sidispieler.h"
#include "duzo/schieber/schieberdienste.h"
#include "duzo/schieber/sidisuche.h"
#include "tests/duzo/players/stellung.h"

namespace {

using namespace duzo;
using namespace duzo::players;
using namespace duzo::players::bench;

TRegeln Regeln() {
    TRegeln r;
    r.Modus = SidiBarrani;
    r.MatchBonus = 100;
    return r;
}

// A statistics file as a played game leaves it: the win chance draws its continuations from it.
std::vector<TSidiStatistikSatz> Statistik() {
    std::vector<TSidiStatistikSatz> stat;
    const ZufallsStartwertMerken gesichert;
    ZufallsStartwertSetzen(7);
    for (std::size_t i = 0; i < SidiStatistikMax; ++i) {
        const std::int32_t punkte = 50 + 10 * Random(11), declarer = 1 + Random(2);
        const bool gemacht = Random(10) < 7;
        const std::int32_t eigen = 40 + Random(117);
        TSidiStatistikSatz satz{0, 0, punkte, declarer, gemacht ? declarer : 3 - declarer, 0};
        (declarer == 1 ? satz.Gewinn1 : satz.Gewinn2) = eigen + (gemacht ? punkte : 0);
        (declarer == 1 ? satz.Gewinn2 : satz.Gewinn1) = 157 - eigen + (gemacht ? 0 : punkte);
        stat.push_back(satz);
    }
    return stat;
}

// The program's search on the Schieber services a thread takes, with the Schieber player's
// inference data bound as the program binds them: the samples run its inference steps.
struct TSuche {
    TSuche() { Dienste.WissensDaten = std::make_shared<schieber::TSchieberWissensDaten>(); }
    schieber::TSchieberDiensteKopie Dienste;
    schieber::TSystemSuchUhr Uhr;
    schieber::TSidiSchieberSuche Suche{Dienste, Uhr};
};

TSidiLage NeueLage(TSuche& s, const std::vector<TSidiStatistikSatz>& stat, std::int32_t runde) {
    TSidiLage l;
    l.Sieg.Regeln = {2, false, true};
    l.Sieg.Runde = runde;
    l.Sieg.Statistik = &stat;
    l.Stichproben = 100;
    l.ZeitMs = 2000;
    l.BietStichproben = 30;
    l.BietZeitMs = 1000;
    l.Suche = &s.Suche;
    return l;
}

void Melden(benchmark::State& state, const char* was, const std::vector<double>& ms) {
    const double p50 = Perzentil(ms, 0.5), p95 = Perzentil(ms, 0.95), max = Perzentil(ms, 1.0);
    state.counters["p50_ms"] = p50;
    state.counters["p95_ms"] = p95;
    state.counters["max_ms"] = max;
    std::printf("%s: p50 %.1f ms, p95 %.1f ms, max %.1f ms (%zu Entscheide, Prozessorzeit)\n", was, p50, p95,
                max, ms.size());
}

// A card of every seat and trick of seeded deals: the declarer plays 60..100 in a suit, obenabe,
// undenufe or Slalom, or a Misère; every card is timed, the round goes on with it.
void KartenTempo(benchmark::State& state, bool misere) {
    const TRegeln r = Regeln();
    const std::vector<TSidiStatistikSatz> stat = Statistik();
    std::vector<double> ms;
    std::int64_t signatur = 0;
    for (auto _ : state) {
        ms.clear();
        for (std::uint32_t d = 1; d <= 6; ++d) {
            TSuche suche;
            TSpielSituation s{};
            RundeAufsetzen(s, r, test::Verteilung(100 + d), 4, leer);
            const byte trumpf = static_cast<byte>(d <= 4   ? static_cast<int>(d) - 1
                                                  : d == 5 ? static_cast<int>(obenabe)
                                                           : static_cast<int>(undeslalom));
            const int declarer = 1 + static_cast<int>(d % 4);
            s.Trumpf = trumpf;
            s.SidiUnterModus = misere ? 1 : 0;
            s.TrumpfMacher = declarer;
            s.AmZug = declarer;
            s.AktStich.Ausspieler = declarer;
            StaerkenUndPunkteSetzen(s, SidiBarrani);
            KartenZaehlen(s);
            TSidiLage lage = NeueLage(suche, stat, static_cast<std::int32_t>(d));
            lage.Kontrakt = TSidiGebot{declarer, 60 + 10 * static_cast<std::int32_t>(d % 5), trumpf,
                                       0,        static_cast<byte>(misere ? 1 : 0),          0};
            lage.Stand1 = 600;
            lage.Stand2 = 700;
            TSidiSiegChanceCache cache;
            TSidiKartenCache karten;
            while (s.KartenGespielt < 36) {
                const double start = CpuMs();
                const TSidiKartenWahl w = SidiKarteWaehlen(s, r, lage, cache, karten);
                ms.push_back(CpuMs() - start);
                signatur += w.Karte;
                if (!KarteSpielen(s, r, w.Karte)) break;
            }
            signatur += s.Punkte[1];
        }
    }
    state.counters["Signatur"] = static_cast<double>(signatur);
    Melden(state, misere ? "Sidi Karte (Misère)" : "Sidi Karte", ms);
}

// One bid on the bidding thread: the poll that starts the job, polls until it is collected; the
// thread's processor time is what the bid costs one core.
void BietTempo(benchmark::State& state) {
    const TRegeln r = Regeln();
    const std::vector<TSidiStatistikSatz> stat = Statistik();
    std::vector<double> ms, wand;
    for (auto _ : state) {
        ms.clear();
        wand.clear();
        double cpu = 0;
        TSidiBietThread thread(
            [&cpu](const TSidiBietAuftrag& a) {
                const double start = CpuMs();
                TSidiSiegChanceCache cache;
                const TSidiGebot g = SidiBieten(a.Situation, a.Regeln, a.Lage, cache);
                cpu = CpuMs() - start;
                return g;
            },
            {});
        TSuche suche;
        for (std::int32_t d = 1; d <= 12; ++d) {
            TSidiBietAuftrag auftrag;
            RundeAufsetzen(auftrag.Situation, r, test::Verteilung(static_cast<std::uint32_t>(d)), 4, leer);
            auftrag.Situation.AmZug = 1 + d % 4;
            auftrag.Regeln = r;
            auftrag.Lage = NeueLage(suche, stat, d);
            auftrag.Lage.Stand1 = 600;
            auftrag.Lage.Stand2 = 700;
            auftrag.Statistik = stat;
            auftrag.Suche = suche.Suche.FuerThread();
            // At every second position an opponent's bid to weigh: the dearest bids.
            if (d % 2 == 0) {
                const int gegner = auftrag.Situation.AmZug % 4 + 1;
                auftrag.Lage.Gebote.push_back({gegner, TSidiGebot{gegner, 60, Herz, 0, 0, 0}});
            }
            const auto start = std::chrono::steady_clock::now();
            while (!thread.Schritt(d, [&] { return auftrag; })) std::this_thread::yield();
            wand.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            ms.push_back(cpu);
        }
    }
    Melden(state, "Sidi Gebot auf dem Bietthread", ms);
    std::printf("  Wanduhr bis zum Gebot: p50 %.0f ms, max %.0f ms\n", Perzentil(wand, 0.5),
                Perzentil(wand, 1.0));
}

TSidiGebot Pass() {
    TSidiGebot g;
    g.Trumpf = SidiSchieben;
    g.Punkte = 0;
    return g;
}

struct TZaehler {
    int Folgen = 0, Kontrakte = 0, Gemacht = 0, Misere = 0;
    std::int64_t Punkte = 0, Runden = 0;
    std::uint64_t Signatur = 0;
};

// One round of the sequence `folge`.
void Runde(std::uint32_t folge, int runde, TZaehler& z, ProSitz<std::int32_t>& stand,
           const std::vector<TSidiStatistikSatz>& stat) {
    const TRegeln r = Regeln();
    TSpielSituation s{};
    const int geber = (runde + 2) % 4 + 1;
    RundeAufsetzen(s, r, test::Verteilung(folge * 1000 + static_cast<std::uint32_t>(runde)), geber, leer);
    TSidiAuktion a;
    a.AllesLeeren();
    TSidiSiegChanceCache cache;
    TSuche suche;
    TSidiKartenCache karten;
    const auto lageFuer = [&](const TSidiGebot& kontrakt) {
        TSidiLage l = NeueLage(suche, stat, runde);
        l.Kontrakt = kontrakt;
        l.Stand1 = stand[1];
        l.Stand2 = stand[2];
        l.Gebote = a.Der(runde).Liste;
        l.Stichproben = 60;  // the former player's samples, so both think alike long
        return l;
    };
    TSidiAuswertung ende = TSidiAuswertung::Weiter;
    ProSitz<byte> richtung{{obeslalom, obeslalom, obeslalom, obeslalom}};
    for (int schritt = 0; schritt < 60 && ende == TSidiAuswertung::Weiter; ++schritt) {
        const int sitz = a.SitzAmGebot(geber);
        TSpielSituation x = s;
        x.AmZug = sitz;
        byte r6 = obeslalom;
        TSidiGebot g = SidiBieten(x, r, lageFuer({}), cache, &r6);
        if (g.Trumpf == duzo::Slalom) richtung[sitz] = r6;
        if (g.Gedoppelt) {
            g.Trumpf = SidiDoppeln;
            g.Gedoppelt = 0;
            g.Punkte = 0;
        }
        TSidiAuswertung e = a.Auswerten(runde, geber, sitz, g);
        if (e == TSidiAuswertung::Abgelehnt) e = a.Auswerten(runde, geber, sitz, Pass());
        if (e != TSidiAuswertung::Weiter) ende = e;
    }
    if (ende != TSidiAuswertung::Kontrakt) return;
    TSidiGebot k = a.Der(runde).Kontrakt;
    if (k.Trumpf == duzo::Slalom) k.Trumpf = richtung[k.Sitz];
    s.Trumpf = k.Trumpf;
    s.SidiUnterModus = k.Misere;
    s.TrumpfMacher = k.Sitz;
    s.AmZug = k.Sitz;
    s.AktStich.Ausspieler = k.Sitz;
    StaerkenUndPunkteSetzen(s, SidiBarrani);
    KartenZaehlen(s);
    while (s.KartenGespielt < 36) {
        const int m = s.AmZug;
        const TSidiKartenWahl w = SidiKarteWaehlen(s, r, lageFuer(k), cache, karten);
        if (w.Doppeln && !k.Gedoppelt && SidiTeam(m) != SidiTeam(k.Sitz)) k.Gedoppelt = 1;
        z.Signatur = z.Signatur * 31 + static_cast<std::uint64_t>(w.Karte);
        if (!KarteSpielen(s, r, w.Karte)) break;
    }
    ++z.Kontrakte;
    z.Gemacht += s.Punkte[k.Sitz] >= k.Punkte ? 1 : 0;
    z.Misere += k.Misere ? 1 : 0;
    const TSidiGewinn g = SidiPunkteNachKontrakt(k, SidiTeam(k.Sitz), s.Punkte[1], s.Punkte[2], stand[1],
                                                 stand[2], {2, false, true});
    stand[1] += g.Team1;
    stand[3] = stand[1];
    stand[2] += g.Team2;
    stand[4] = stand[2];
}

void Staerke(benchmark::State& state) {
    const int folgen = Zahl("DUZO_STAERKE_FOLGEN", 6);
    const std::vector<TSidiStatistikSatz> stat = Statistik();
    TZaehler z;
    for (auto _ : state) {
        z = TZaehler{};
        for (int f = 1; f <= folgen; ++f) {
            ProSitz<std::int32_t> stand{};
            for (int runde = 1; runde <= 8; ++runde) {
                ZufallsStartwertSetzen(f * 100 + runde);
                Runde(static_cast<std::uint32_t>(f), runde, z, stand, stat);
            }
            ++z.Folgen;
            z.Punkte += stand[1] + stand[2];
            z.Runden += 8;
            z.Signatur = z.Signatur * 31 + static_cast<std::uint64_t>(stand[1] * 7 + stand[2]);
        }
    }
    state.counters["Gemacht_%"] = z.Kontrakte ? 100.0 * z.Gemacht / z.Kontrakte : 0.0;
    std::printf(
        "Sidi im Selbstspiel: %d Folgen zu 8 Runden; Kontrakte gemacht %d von %d (%d Misère); Punkte "
        "pro Runde und Team %.1f; Signatur %llu\n",
        z.Folgen, z.Gemacht, z.Kontrakte, z.Misere,
        z.Runden ? static_cast<double>(z.Punkte) / static_cast<double>(2 * z.Runden) : 0.0,
        static_cast<unsigned long long>(z.Signatur % 1000000007));
}

}  // namespace

BENCHMARK_CAPTURE(KartenTempo, Kontrakt, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KartenTempo, Misere, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BietTempo)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Staerke)->Iterations(1)->Unit(benchmark::kSecond);
