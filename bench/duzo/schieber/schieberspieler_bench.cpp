// The Schieber player as the table asks it: one card choice of a computer seat at the default 100
// samples on the real clock, and a whole match of four computer seats run by ticks without a window.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/duzo/schieber/stellungen.h"
#include "duzo/engine/geben.h"
#include "duzo/engine/kartenverteilung.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/tisch.h"
#include "duzo/engine/zufall.h"
#include "duzo/schieber/schieberspieler.h"
#include "tests/duzo/engine/rollen/stilleumgebung.h"
#include "tests/duzo/schieber/testspielerdienste.h"

namespace {

using namespace duzo;
using namespace duzo::schieber;

// A table without a window whose clock moves only when read; the deals follow the seed.
struct Umgebung : rollen::TStilleUmgebung {
    std::uint32_t uhr = 1000;
    std::int32_t samen = 1;
    std::uint32_t TickZahl() override { return uhr += 7; }
    void ZufallAusUhr() override { ZufallsStartwertSetzen(samen++); }
};

void ComputerKarte100(benchmark::State& state) {
    Umgebung umg;
    TTisch tisch{umg};
    TTestSpielerDienste dienste;
    TSchieberSpieler spieler(tisch, umg, nullptr, &dienste);
    TRegeln r;
    r.Modus = AlveraSchieber;
    const auto korpus = schieberbench::MittelStellungen(r, 0, [](int n) { return n % 4; });
    std::size_t i = 0;
    long long proben = 0;
    std::string verlauf;
    for (const TSpielSituation& s : korpus) {
        const int slot = spieler.ComputerKarteWaehlen(s, r);
        verlauf += std::to_string(s.KartenGespielt) + ":" + std::to_string(spieler.Stichproben) + "=" +
                   std::to_string(slot) + " ";
    }
    state.SetLabel(verlauf);
    for (auto _ : state) {
        benchmark::DoNotOptimize(spieler.ComputerKarteWaehlen(korpus[i++ % korpus.size()], r));
        proben += spieler.Stichproben;
    }
    state.counters["samples"] = static_cast<double>(proben) / static_cast<double>(state.iterations());
}

void ComputerMatch100(benchmark::State& state) {
    long long runden = 0;
    std::int32_t samen = 1;
    for (auto _ : state) {
        Umgebung umg;
        umg.samen = samen++;
        TTisch tisch{umg};
        TTestSpielerDienste dienste;
        TSchieberSpieler spieler(tisch, umg, nullptr, &dienste);
        tisch.ComputerSpielerSetzen(spieler);
        tisch.SpielWaehlen(AlveraSchieber);
        tisch.HButton1Click();
        for (int tick = 0; tick < 200000 && tisch.TischStatus != Spiel_beendet; ++tick) {
            tisch.BefehleAbarbeiten();
            // Seat 1 is played by the same computer player, through the human's input routine.
            if (tisch.TischStatus == Im_Spiel && tisch.Spiel.AmZug == 1 && !tisch.Timer1.Enabled)
                tisch.MenschKarteWaehlen(spieler.ComputerKarteWaehlen(tisch.Spiel, tisch.RegelnAktuell()));
            else if (tisch.TischStatus == statusNimmvomtisch ||
                     tisch.TischStatus == StatusNimmVomTisch_NachWeisen)
                tisch.StichReinKlick();
            else if (tisch.TischStatus == WarteAufGeben && tisch.WeiterAngefordert)
                tisch.NaechstesSpielAnstossen();
            tisch.Timer1Timer();
        }
        runden += tisch.Runde;
        state.SetLabel(std::string(StatusName(tisch.TischStatus)) + " " +
                       std::to_string(tisch.MatchStand[1]) + ":" + std::to_string(tisch.MatchStand[2]));
    }
    state.counters["rounds"] = static_cast<double>(runden) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(ComputerKarte100)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ComputerMatch100)->Unit(benchmark::kMillisecond)->Iterations(3);
