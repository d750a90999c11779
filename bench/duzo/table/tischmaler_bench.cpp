// The table's drawing in the middle of a Schieber round: a full repaint of the 794 × 530 table,
// one card laid on a trick place, and the generation of both card sets at start.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <memory>

#include "duzo/engine/tisch.h"
#include "duzo/engine/zufall.h"
#include "duzo/table/bilder.h"
#include "duzo/table/tischmaler.h"
#include "tests/duzo/engine/rollen/stilleumgebung.h"
#include "tests/duzo/table/rollen_testhilfe.h"

namespace {

using namespace duzo;
using namespace duzo::table;

// The function-local statics make the first call build the application and later calls reuse it.
// argc and argv are static as well because QGuiApplication keeps referring to them for as long as
// it lives.
void Anwendung() {
    static int argc = 1;
    static char name[] = "table_bench";
    static char* argv[] = {name, nullptr};
    static auto app = std::make_unique<QGuiApplication>(argc, argv);
}

class StilleUmgebung : public rollen::TStilleUmgebung {
  public:
    // The clock moves by 5 on each reading (5, 10, 15) and never by itself, so what the table sees
    // of time depends on its calls, not on the machine's speed.
    std::uint32_t Uhr = 0;
    std::uint32_t TickZahl() override { return Uhr += 5; }
    void ZufallAusUhr() override { ZufallsStartwertSetzen(7); }
};

// A table after six cards of the first round: seat 1 holds eight cards, two lie on the table.
struct MitteDerRunde {
    // Order matters: the table is built on umg and the painter on the table, and destruction runs
    // the other way round, painter first.
    StilleUmgebung umg;
    TTisch tisch{umg};
    tischrollen::TMalerDouble malUmg;
    std::unique_ptr<TTischMaler> maler;
    MitteDerRunde() {
        Anwendung();
        maler = std::make_unique<TTischMaler>(tisch, malUmg);
        maler->HintergrundAufbauen(4, false, true);
        maler->VorErstemZeigen = false;
        tisch.SpielWaehlen(AlveraSchieber);
        ZufallsStartwertSetzen(21);
        tisch.HButton1Click();
        // Six cards are one full trick of four plus two of the next, which leaves seat 1 with
        // eight of its nine. The cap of 20000 turns ends the loop even if the round stalls.
        for (int ticks = 0; ticks < 20000 && tisch.Spiel.KartenGespielt < 6; ++ticks) {
            tisch.BefehleAbarbeiten();
            // Nobody sits at seat 1, so the computer's choice is played for it, and only while
            // Timer1 is stopped. A finished trick likewise needs its click before play goes on.
            if (tisch.TischStatus == Im_Spiel && tisch.Spiel.AmZug == 1 && !tisch.Timer1.Enabled)
                tisch.MenschKarteWaehlen(
                    tisch.Spieler().ComputerKarteWaehlen(tisch.Spiel, tisch.RegelnAktuell()));
            else if (tisch.TischStatus == statusNimmvomtisch)
                tisch.StichReinKlick();
            tisch.Timer1Timer();
        }
        tisch.StatusBox = "Sie+Hans(v) - Paula+Vreni : 87 - 0 (87 - 0), x1, 1000";
    }
};

void VolleNeuzeichnung(benchmark::State& state) {
    MitteDerRunde t;
    for (auto _ : state) {
        t.maler->FormPaint();
        benchmark::DoNotOptimize(t.maler->Fenster.constBits());
    }
    state.counters["paints/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void GelegteKarte(benchmark::State& state) {
    MitteDerRunde t;
    // One full paint first, so that the loop lays its cards on a finished table.
    t.maler->FormPaint();
    int wert = 0;
    for (auto _ : state) {
        t.maler->KarteAufTischZeigen(2, Kreuz, wert);
        // Runs through 0 to 8 and back to 0, so successive iterations draw different cards.
        wert = (wert + 1) % 9;
        benchmark::DoNotOptimize(t.maler->Fenster.constBits());
    }
    state.counters["cards/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void KartensaetzeErzeugen(benchmark::State& state) {
    Anwendung();
    for (auto _ : state) {
        QImage frz = KartensatzBild(FranzoesischerSatz), dt = KartensatzBild(DeutscherSatz);
        benchmark::DoNotOptimize(frz.constBits());
        benchmark::DoNotOptimize(dt.constBits());
    }
}

}  // namespace

BENCHMARK(VolleNeuzeichnung)->Unit(benchmark::kMillisecond);
BENCHMARK(GelegteKarte)->Unit(benchmark::kMicrosecond);
BENCHMARK(KartensaetzeErzeugen)->Unit(benchmark::kMillisecond);
