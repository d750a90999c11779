// The computer's Sidi Barrani. Strength: seeded deals played twice, the computer team at seats 1
// and 3, then at 2 and 4, against a team that makes the least bids (the first to bid names his
// longest suit at 50, then passes) and plays the least player's cards, and against a team that
// bids and plays at random. It prints the contracts the computer team made of those it played and
// the doubles it won of those it made, each with a 95 % interval, and the opponents' contracts made.
// DUZO_STAERKE_FOLGEN sets the number of deal sequences (default 10, 8 rounds each). Speed: one bid
// on the bidding thread, from the poll that starts it to the poll that collects it, p50 and p95
// over fixed positions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "bench/duzo/players/staerkemass.h"
#include "duzo/engine/ersatzspieler.h"
#include "duzo/engine/geben.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/sidibarrani.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/aufwand.h"
#include "duzo/players/sidibietthread.h"
#include "duzo/players/sidispieler.h"
#include "tests/duzo/players/stellung.h"

namespace {

using namespace duzo;
using namespace duzo::players;
using namespace duzo::players::bench;

enum class Gegner { Ersatz, Zufall };

TRegeln Regeln() {
    TRegeln r;
    r.Modus = SidiBarrani;
    r.MatchBonus = 100;
    return r;
}

std::int32_t Proben() {
    return RechenAufwandFuerName("", 60, SidiBarrani, TStaerke{1, 3, 5, 5});
}

struct TZaehler {
    int Kontrakte = 0, Gemacht = 0, Doppel = 0, DoppelGewonnen = 0, GegnerKontrakte = 0, GegnerGemacht = 0;
    // The computer team's Misère and Slalom contracts, and the points of all its contracts.
    int Misere = 0, MisereGemacht = 0, Slalom = 0, SlalomGemacht = 0;
    std::int64_t KontraktPunkte = 0;
};

TSidiGebot Pass() {
    TSidiGebot g;
    g.Trumpf = SidiSchieben;
    g.Punkte = 0;
    return g;
}

// The opponents' bid: the least one, or a random one (a pass, or the least points over the
// highest in a random trump mode).
TSidiGebot GegnerGebot(const TSpielSituation& s, int sitz, const TSidiAuktion& a, std::int32_t runde,
                       Gegner g) {
    const TSidiGebot h = a.Hoechstgebot(runde);
    if (g == Gegner::Ersatz) {
        if (IstSitz(h.Sitz)) return Pass();
        int anzahl[4] = {};
        for (int i = 1; i <= 9; ++i) ++anzahl[s.Hand[sitz][i].Farbe % 4];
        TSidiGebot b;
        b.Trumpf = static_cast<byte>(std::max_element(anzahl, anzahl + 4) - anzahl);
        b.Punkte = 50;
        return b;
    }
    if (Random(2) == 0 || h.Punkte >= 150) return Pass();
    TSidiGebot b;
    b.Trumpf = static_cast<byte>(Random(6));
    b.Punkte = IstSitz(h.Sitz) ? h.Punkte + 10 : 50;
    return b;
}

void Runde(std::uint32_t folge, int runde, int team, Gegner gegner, TZaehler& z,
           ProSitz<std::int32_t>& stand) {
    const TRegeln r = Regeln();
    TSpielSituation s{};
    const int geber = (runde + 2) % 4 + 1;
    RundeAufsetzen(s, r, test::Verteilung(folge * 1000 + static_cast<std::uint32_t>(runde)), geber, leer);
    TSidiAuktion a;
    a.AllesLeeren();
    TSidiSiegChanceCache cache;
    TErsatzSpieler ersatz;
    const auto lageFuer = [&](const TSidiGebot& kontrakt) {
        TSidiLage l;
        l.Sieg.Regeln = {2, false, true};
        l.Sieg.Runde = runde;
        l.Kontrakt = kontrakt;
        l.Stand1 = stand[1];
        l.Stand2 = stand[2];
        l.Stichproben = Proben();
        l.Gebote = a.Der(runde).Liste;
        return l;
    };
    TSidiAuswertung ende = TSidiAuswertung::Weiter;
    bool computerDoppelt = false;
    byte richtung = obeslalom;
    for (int schritt = 0; schritt < 60 && ende == TSidiAuswertung::Weiter; ++schritt) {
        const int sitz = a.SitzAmGebot(geber);
        TSidiGebot g;
        if (SidiTeam(sitz) == team) {
            TSpielSituation x = s;
            x.AmZug = sitz;
            byte r6 = obeslalom;
            g = SidiBieten(x, r, lageFuer({}), cache, &r6);
            if (g.Trumpf == duzo::Slalom) richtung = r6;
            if (g.Gedoppelt) {
                g.Trumpf = SidiDoppeln;
                g.Gedoppelt = 0;
            }
        } else {
            g = GegnerGebot(s, sitz, a, runde, gegner);
        }
        TSidiAuswertung e = a.Auswerten(runde, geber, sitz, g);
        if (e == TSidiAuswertung::Abgelehnt) e = a.Auswerten(runde, geber, sitz, Pass());
        if (e == TSidiAuswertung::Kontrakt && g.Trumpf == SidiDoppeln) computerDoppelt = true;
        if (e != TSidiAuswertung::Weiter) ende = e;
    }
    if (ende != TSidiAuswertung::Kontrakt) return;
    TSidiGebot k = a.Der(runde).Kontrakt;
    const bool slalom = k.Trumpf == duzo::Slalom;
    // A Slalom of the computer team starts as its bid chose, the opponents' from above.
    if (slalom) k.Trumpf = SidiTeam(k.Sitz) == team ? richtung : static_cast<byte>(obeslalom);
    s.Trumpf = k.Trumpf;
    s.SidiUnterModus = k.Misere;
    s.TrumpfMacher = k.Sitz;
    s.AmZug = k.Sitz;
    s.AktStich.Ausspieler = k.Sitz;
    StaerkenUndPunkteSetzen(s, SidiBarrani);
    KartenZaehlen(s);
    while (s.KartenGespielt < 36) {
        const int m = s.AmZug;
        int karte = 0;
        if (SidiTeam(m) == team) {
            const TSidiKartenWahl w = SidiKarteWaehlen(s, r, lageFuer(k), cache);
            karte = w.Karte;
            if (w.Doppeln && !k.Gedoppelt) {
                k.Gedoppelt = 1;
                computerDoppelt = true;
            }
        } else if (gegner == Gegner::Ersatz) {
            karte = ersatz.ComputerKarteWaehlen(s, r);
        } else {
            const TKartenListe l = ErlaubteKartenStandard(s, r);
            karte = l.Karten[Random(l.Anzahl)];
        }
        if (!KarteSpielen(s, r, karte)) break;
    }
    const bool gemacht = s.Punkte[k.Sitz] >= k.Punkte;
    if (SidiTeam(k.Sitz) == team) {
        ++z.Kontrakte;
        z.Gemacht += gemacht ? 1 : 0;
        z.KontraktPunkte += k.Punkte;
        if (k.Misere) {
            ++z.Misere;
            z.MisereGemacht += gemacht ? 1 : 0;
        }
        if (slalom) {
            ++z.Slalom;
            z.SlalomGemacht += gemacht ? 1 : 0;
        }
    } else {
        ++z.GegnerKontrakte;
        z.GegnerGemacht += gemacht ? 1 : 0;
    }
    if (computerDoppelt) {
        ++z.Doppel;
        z.DoppelGewonnen += gemacht ? 0 : 1;
    }
    const TSidiGewinn g = SidiPunkteNachKontrakt(k, SidiTeam(k.Sitz), s.Punkte[1], s.Punkte[2], stand[1],
                                                 stand[2], {2, false, true});
    stand[1] += g.Team1;
    stand[3] = stand[1];
    stand[2] += g.Team2;
    stand[4] = stand[2];
}

// The share of `k` in `n` with Wilson's interval, in per cent.
TIntervall Prozent(int k, int n) {
    const TIntervall w = Wilson(k, n);
    return {100 * w.Anteil, 100 * w.Unten, 100 * w.Oben};
}

void Staerke(benchmark::State& state, Gegner gegner) {
    const int folgen = Zahl("DUZO_STAERKE_FOLGEN", 10);
    TZaehler z;
    for (auto _ : state) {
        z = TZaehler{};
        Duplikate(folgen, 2, [&](std::uint32_t folge, int team) {
            ProSitz<std::int32_t> stand{};
            for (int runde = 1; runde <= 8; ++runde) {
                ZufallsStartwertSetzen(static_cast<std::int32_t>(folge) * 100 + runde);
                Runde(folge, runde, team, gegner, z, stand);
            }
        });
    }
    const TIntervall k = Prozent(z.Gemacht, z.Kontrakte), d = Prozent(z.DoppelGewonnen, z.Doppel),
                     g = Prozent(z.GegnerGemacht, z.GegnerKontrakte);
    state.counters["Kontrakte"] = z.Kontrakte;
    state.counters["gemacht_%"] = k.Anteil;
    state.counters["Doppel"] = z.Doppel;
    state.counters["Doppel_gewonnen_%"] = d.Anteil;
    std::printf(
        "Sidi gegen %s: Kontrakte gemacht %.1f %% [%.1f; %.1f] von %d; Doppel gewonnen %.1f %% [%.1f; %.1f] "
        "von %d\n",
        gegner == Gegner::Ersatz ? "Ersatzteam" : "Zufall", k.Anteil, k.Unten, k.Oben, z.Kontrakte, d.Anteil,
        d.Unten, d.Oben, z.Doppel);
    std::printf("  die Gegner: Kontrakte gemacht %.1f %% [%.1f; %.1f] von %d\n", g.Anteil, g.Unten, g.Oben,
                z.GegnerKontrakte);
    const TIntervall m = Prozent(z.MisereGemacht, z.Misere), sl = Prozent(z.SlalomGemacht, z.Slalom);
    std::printf(
        "  Kontraktpunkte im Mittel %.1f; Misère gemacht %.1f %% [%.1f; %.1f] von %d; Slalom gemacht "
        "%.1f %% [%.1f; %.1f] von %d\n",
        z.Kontrakte ? static_cast<double>(z.KontraktPunkte) / z.Kontrakte : 0.0, m.Anteil, m.Unten, m.Oben,
        z.Misere, sl.Anteil, sl.Unten, sl.Oben, z.Slalom);
    state.counters["Misere"] = z.Misere;
    state.counters["Slalom"] = z.Slalom;
}

// One bid on the thread: the poll that starts the job, polls until it is collected.
void BietTempo(benchmark::State& state) {
    const TRegeln r = Regeln();
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        TSidiBietThread thread(
            [](const TSidiBietAuftrag& a) {
                TSidiSiegChanceCache cache;
                return SidiBieten(a.Situation, a.Regeln, a.Lage, cache);
            },
            {});
        // A full statistics file (the win chance draws on it) and, at every second position, an
        // opponent's bid to weigh: the dearest bids.
        std::vector<TSidiStatistikSatz> stat;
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
        for (std::int32_t d = 1; d <= 12; ++d) {
            TSidiBietAuftrag auftrag;
            RundeAufsetzen(auftrag.Situation, r, test::Verteilung(static_cast<std::uint32_t>(d)), 4, leer);
            auftrag.Situation.AmZug = 1 + d % 4;
            auftrag.Regeln = r;
            auftrag.Lage.Stichproben = Proben();
            auftrag.Lage.Sieg.Regeln = {2, false, true};
            auftrag.Lage.Stand1 = 600;
            auftrag.Lage.Stand2 = 700;
            auftrag.Statistik = stat;
            if (d % 2 == 0) {
                const int gegner = auftrag.Situation.AmZug % 4 + 1;
                auftrag.Lage.Gebote.push_back({gegner, TSidiGebot{gegner, 60, Herz, 0, 0, 0}});
            }
            const auto start = std::chrono::steady_clock::now();
            while (!thread.Schritt(d, [&] { return auftrag; })) std::this_thread::yield();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    std::printf("Sidi Gebot auf dem Bietthread: p50 %.0f ms, p95 %.0f ms, max %.0f ms\n", ms[ms.size() / 2],
                ms[std::min(ms.size() - 1, ms.size() * 95 / 100)], ms.back());
}

}  // namespace

BENCHMARK(BietTempo)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Staerke, SidiGegenErsatz, Gegner::Ersatz)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Staerke, SidiGegenZufall, Gegner::Zufall)->Iterations(1)->Unit(benchmark::kSecond);
