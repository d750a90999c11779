// The Schieber player's hot paths over fixed seeded corpora: one refined sample in the middle of a
// round (every inference step of the knowledge refinement) and the match simulation of 1000 runs.
// Each prints a signature that changes only when the sampling or the simulation does, and the
// refined-sample bench counts the allocations of its timed loop (there should be none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "bench/duzo/schieber/allokationen.h"
#include "duzo/engine/geben.h"
#include "duzo/engine/kartenverteilung.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/schieberhaende.h"
#include "duzo/engine/zufall.h"
#include "duzo/schieber/matchsimulation.h"
#include "duzo/schieber/wissensschritte.h"

using namespace duzo;
using namespace duzo::schieber;

namespace {

// 48 is a multiple of both 8 trump modes and 12 card counts, so each mode comes up six times and
// each count four times.
constexpr int AnzahlStellungen = 48;

// Positions of a Schieber round 12 to 23 cards in, under every suit and no-trump mode.
std::vector<TSpielSituation> Stellungen(const TRegeln& r) {
    static const byte trumpfe[] = {Herz, Ecken, Kreuz, Schaufel, obenabe, undenufe, obeslalom, undeslalom};
    std::vector<TSpielSituation> liste;
    for (int d = 0; d < AnzahlStellungen; ++d) {
        // Seeding per position makes each one depend on its own number only; the deal, the dealer
        // and the random cards then all draw from this one sequence.
        ZufallsStartwertSetzen(700 + d);
        TSpielSituation s{};
        RundeAufsetzen(s, r, ZufallsKarten(), Random(4) + 1, trumpfe[d % 8]);
        s.TrumpfMacher = NaechsterSpieler(s.Geber);
        s.Vorhand = static_cast<byte>(d % 2);
        // 12 to 23 cards leave every seat at least three in hand, so there is a legal card to
        // draw. Position 13 gets trumpfe[5], Vorhand 1 and 13 cards: three full tricks and one
        // card of the fourth.
        const int karten = 12 + d % 12;
        for (int i = 0; i < karten; ++i) {
            const TKartenListe l = ErlaubteKarten(s, r);
            KarteSpielenTrumpfspiel(s, r, l.Karten[Random(l.Anzahl)]);
        }
        liste.push_back(s);
    }
    return liste;
}

TSchieberWissensDaten Daten(const TRegeln& r) {
    TSchieberWissensDaten d;
    d.Regeln = r;
    // Exactly one entry of the last index is set for each combination, the one after `weg`,
    // wrapping round: weg 3 sets index 0.
    for (int sitz = 1; sitz <= 4; ++sitz)
        for (int t = 0; t < 4; ++t)
            for (int aus = 0; aus < 4; ++aus)
                for (int weg = 0; weg < 4; ++weg)
                    d.Konventionen.Tabelle[sitz][t][aus][weg][(weg + 1) % 4] = true;
    for (int sitz = 1; sitz <= 4; ++sitz)
        for (int m = 4; m < 8; ++m)
            for (int weg = 0; weg < 4; ++weg)
                for (int aus = 0; aus < 4; ++aus) {
                    // A zero-terminated text of two characters that does not depend on `aus`: weg
                    // 3 gives '1', followed by U for undenufe and O for the other modes.
                    char* c = d.Konventionen.OusTabelle[sitz][m][weg][aus];
                    c[0] = static_cast<char>('0' + (weg + 2) % 4);
                    c[1] = m == undenufe ? 'U' : 'O';
                    c[2] = 0;
                }
    d.FarbWunsch = TFarbWunsch{{9, 2, 9, 1}};
    return d;
}

void RefinedSample(benchmark::State& state) {
    TRegeln r;
    r.Modus = AlveraSchieber;
    const std::vector<TSpielSituation> liste = Stellungen(r);
    const std::string ordner = (std::filesystem::temp_directory_path() / "schieber_bench").string();
    TOrdnerDateien dateien(ordner);
    ZufallsStartwertSetzen(3);
    // Writes 800 hands, the first nine cards of a fresh shuffle each: per `t`, 100 under each of
    // the two endings.
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 200; ++i) {
            const Feld<byte, 0, 35> k = ZufallsKarten();
            THandSatz satz;
            for (int j = 0; j < 9; ++j) satz[j] = k[j];
            HandSatzSchreiben(dateien,
                              GemeinsameHandDateiName(r.SchieberBewertungsText(), t, i % 2 ? ".TSV" : ".TSG"),
                              satz);
        }
    TFreieGeberUmgebung tisch;
    TTrumpfmacherStatistik statistik(dateien);
    const TSchieberWissensDaten daten = Daten(r);
    std::vector<std::unique_ptr<TSchieberSuche>> suchen;
    TWissenKontext kontext;
    // The knowledge of each position is built once, before the loop, from the view of the seat to
    // play; the loop then times the refinement alone. All searches share `tisch`, `daten`,
    // `statistik` and `kontext`, which are declared earlier and so outlive them.
    for (const TSpielSituation& s : liste) {
        suchen.push_back(std::make_unique<TSchieberSuche>(tisch, daten, &statistik));
        suchen.back()->Kontext.Wissen.WissenErstellen(s, s.AmZug, 0, r, kontext);
    }
    TSpielSituation probe;
    long long signatur = 0, n = 0;
    std::size_t i = 0;
    const long long vorher = Allokationen.load();
    for (auto _ : state) {
        suchen[i]->Kontext.Wissen.WissenVerfeinern(probe, 0, r, kontext);
        benchmark::DoNotOptimize(probe.Hand);
        // Only the first 10000 samples count, so further iterations leave the signature alone. The
        // seat weights a card: indices 10 at seat 1 and 20 at seat 3 give 70, swapped 50, while
        // the order within a hand does not matter.
        if (n < 10000)
            for (int x = 1; x <= 4; ++x)
                for (int slot = 1; slot <= 9; ++slot) signatur += x * KartenIndex(probe.Hand[x][slot]);
        ++n;
        i = (i + 1) % suchen.size();
    }
    // Read before the clean-up and the counters' strings, whose own allocations would otherwise be
    // counted.
    const long long allokationen = Allokationen.load() - vorher;
    std::filesystem::remove_all(ordner);
    state.counters["samples/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs"] = static_cast<double>(allokationen);
    state.counters["signature"] = static_cast<double>(signatur);
    state.SetLabel("signature=" + std::to_string(signatur) + " allocations=" + std::to_string(allokationen));
}

void MatchSimulation1000(benchmark::State& state) {
    // Round records of 2000 seeded random Schieber rounds: the trump maker's team first.
    TRegeln r;
    r.Modus = AlveraSchieber;
    TRundenStatistik stat;
    for (int samen = 1; samen <= 2000; ++samen) {
        ZufallsStartwertSetzen(samen);
        TSpielSituation s{};
        RundeAufsetzen(s, r, ZufallsKarten(), Random(4) + 1, Random(6));
        s.TrumpfMacher = NaechsterSpieler(s.Geber);
        while (s.KartenGespielt < 36) {
            const TKartenListe l = ErlaubteKarten(s, r);
            KarteSpielenTrumpfspiel(s, r, l.Karten[Random(l.Anzahl)]);
        }
        // Column 0 is the trump maker's team; tricks 1 to 9 move to rows 0 to 8. Every fourth
        // round goes to Geschoben by its number alone, giving 500 there and 1500 in Alle.
        TStatRundenSatz satz{};
        const int t1 = TeamVonSpieler(s.TrumpfMacher), t2 = 3 - t1;
        for (int k = 1; k <= 9; ++k) {
            satz.Punkte[k - 1][0] = s.Stiche[k].PunkteDanach[t1];
            satz.Punkte[k - 1][1] = s.Stiche[k].PunkteDanach[t2];
        }
        (samen % 4 ? stat.Alle : stat.Geschoben).push_back(satz);
    }
    TMatchRegeln regeln;
    regeln.ZielPunkte = 2500;
    long long signatur = 0, n = 0;
    int stand = 0;
    for (auto _ : state) {
        // `stand` alone sets the start: 5 gives trump maker 2, round points 45 and 112 (the sum is
        // always 157) and match scores 485 and 465. The scores stay below the target of 2500 for
        // all 200 values.
        TSpielSituation s{};
        s.TrumpfMacher = 1 + stand % 4;
        s.Punkte[1] = 40 + stand % 100;
        s.Punkte[2] = 117 - stand % 100;
        int s1 = 0, s2 = 0;
        bool soll = stand % 3 == 0;
        MatchSimulieren(1, 5, 1000, true, 300 + 37 * stand % 2000, 200 + 53 * stand % 2000, s, s2, s1, stat,
                        regeln, soll, 46000.0);
        benchmark::DoNotOptimize(s1);
        // The first 200 runs take each start exactly once, so a longer run does not change the
        // signature.
        if (n < 200) signatur += s1 * (stand % 7 + 1) + s2;
        ++n;
        stand = (stand + 1) % 200;
    }
    state.counters["simulations/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["signature"] = static_cast<double>(signatur);
    state.SetLabel("signature=" + std::to_string(signatur));
}

}  // namespace

// The library picks the iteration count and may call the function several times to find it,
// repeating the setup each time.
BENCHMARK(RefinedSample);
BENCHMARK(MatchSimulation1000)->Unit(benchmark::kMicrosecond);
