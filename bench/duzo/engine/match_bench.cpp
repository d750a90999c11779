// Whole Schieber matches per second at a table without a window: every seat played by the
// fallback computer (a random legal card), tricks taken in at once, no pacing. The signature
// (the sum of the winners' totals and the rounds played) must not move unless play changes.
#include <benchmark/benchmark.h>

#include "duzo/engine/tisch.h"
#include "duzo/engine/zufall.h"

using namespace duzo;

namespace {

class StilleUmgebung : public TTischUmgebung {
  public:
    std::uint32_t Uhr = 0;
    std::int32_t Samen = 1;
    std::uint32_t TickZahl() override { return Uhr += 5; }
    void ZufallAusUhr() override { ZufallsStartwertSetzen(Samen++); }
    void SchieberErgebnisEintragen(bool, const ProSitz<std::int32_t>&) override {}
    void SchieberRundeGespeichert(const TSpielSituation&) override {}
    std::int32_t MinutenSeitJahresbeginn() override { return 1000; }
    void InfoMeldung(const std::string&) override {}
    void FehlerMeldung(const std::string&) override {}
    void FehlerLoggen(const std::string&) override {}
    bool FrageJaNein(const std::string&, const std::string&, bool standard) override { return standard; }
    void Stoppuhr(const std::string&) override {}
    std::string StoppuhrText() override { return ""; }
};

// Plays one match to its end; returns the rounds played. Seat 1's card and trump come from the
// same fallback computer, through the table's input routine and the menu's autoplay entry.
int MatchSpielen(TTisch& tisch, std::int32_t samen) {
    tisch.SpielWaehlen(AlveraSchieber);
    tisch.Autoplay1 = true;
    ZufallsStartwertSetzen(samen);
    tisch.HButton1Click();
    for (int ticks = 0; tisch.TischStatus != Spiel_beendet && ticks < 100000; ++ticks) {
        tisch.BefehleAbarbeiten();
        if (tisch.TischStatus == Im_Spiel && tisch.Spiel.AmZug == 1 && !tisch.Timer1.Enabled)
            tisch.MenschKarteWaehlen(
                tisch.Spieler().ComputerKarteWaehlen(tisch.Spiel, tisch.RegelnAktuell()));
        else if (tisch.TischStatus == statusNimmvomtisch)
            tisch.StichReinKlick();
        else if (tisch.TischStatus == WarteAufGeben && tisch.WeiterAngefordert)
            tisch.NaechstesSpielAnstossen();
        tisch.Timer1Timer();
    }
    return tisch.Runde;
}

void SchieberMatches(benchmark::State& state) {
    StilleUmgebung umg;
    TTisch tisch{umg};
    std::int32_t samen = 0;
    std::int64_t runden = 0, punkte = 0, matches = 0;
    for (auto _ : state) {
        umg.Samen = ++samen;
        runden += MatchSpielen(tisch, samen);
        punkte += tisch.Schieber().SchieberSieger ? tisch.MatchStand[tisch.Schieber().SchieberSieger] : 0;
        ++matches;
    }
    state.counters["matches/s"] =
        benchmark::Counter(static_cast<double>(matches), benchmark::Counter::kIsRate);
    state.counters["rounds/s"] = benchmark::Counter(static_cast<double>(runden), benchmark::Counter::kIsRate);
    state.counters["signature"] = static_cast<double>(punkte + runden);
}
BENCHMARK(SchieberMatches)->Iterations(200);

}  // namespace
