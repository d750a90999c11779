// Whole matches per second of every game kind but the Schieber at a table without a window:
// every seat played by the fallback computer (a random legal card; seat 1's choosers answered
// simply), tricks taken in at once. The signature (the totals weighted by seat number and the rounds played)
// must not move unless play or scoring changes.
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

int MatchSpielen(TTisch& tisch, spielart art, std::int32_t samen) {
    tisch.SpielWaehlen(art);
    ZufallsStartwertSetzen(samen);
    tisch.HButton1Click();
    for (int ticks = 0; tisch.TischStatus != Spiel_beendet && ticks < 2000000; ++ticks) {
        tisch.BefehleAbarbeiten();
        const byte s = tisch.TischStatus;
        if (s == Im_Spiel && tisch.Spiel.AmZug == 1 && !tisch.Timer1.Enabled)
            tisch.MenschKarteWaehlen(
                tisch.Spieler().ComputerKarteWaehlen(tisch.Spiel, tisch.RegelnAktuell()));
        else if (s == statusNimmvomtisch || s == StatusNimmVomTisch_NachWeisen)
            tisch.StichReinKlick();
        else if (s == WarteAufGeben && tisch.WeiterAngefordert)
            tisch.NaechstesSpielAnstossen();
        else if (s == Warte_auf_Eingabe && tisch.Modus == Differenzler)
            tisch.SchaetzungEingeben(40);
        else if (s == bieten_1)
            tisch.MenschBietet(0);
        else if (s == trumpfe_1)
            tisch.SticheTrumpfWahl(Herz);
        else if (s == sage_1)
            tisch.MenschSagtAn(tisch.Sticheln().RestAnsage == 1 ? 2 : 1);
        if (!tisch.Timer1.Enabled && tisch.Warteschlange.empty()) break;
        tisch.Timer1Timer();
    }
    return tisch.Runde;
}

void VariantenMatches(benchmark::State& state) {
    const auto art = static_cast<spielart>(state.range(0));
    StilleUmgebung umg;
    TTisch tisch{umg};
    // Random cards rarely hit a Sticheln announcement: the target 20 keeps a match finite.
    tisch.Wertung.StichelnZiel = 20;
    std::int32_t samen = 0;
    std::int64_t runden = 0, punkte = 0, matches = 0;
    for (auto _ : state) {
        umg.Samen = ++samen;
        runden += MatchSpielen(tisch, art, samen);
        for (int s = 1; s <= 4; ++s) punkte += s * tisch.MatchStand[s];
        ++matches;
    }
    state.SetLabel(SpielName[art]);
    state.counters["matches/s"] =
        benchmark::Counter(static_cast<double>(matches), benchmark::Counter::kIsRate);
    state.counters["rounds/s"] = benchmark::Counter(static_cast<double>(runden), benchmark::Counter::kIsRate);
    state.counters["signature"] = static_cast<double>(punkte + runden);
}

}  // namespace

BENCHMARK(VariantenMatches)
    ->Arg(Differenzler)
    ->Arg(Sticheansagen)
    ->Arg(WenigerMehr)
    ->Arg(Guggitaler)
    ->Arg(GuggitalerTutti)
    ->Arg(Schiltenober)
    ->Arg(Schaufeldame)
    ->Arg(Molotow)
    ->Arg(Schellenjass)
    ->Arg(Handjass)
    ->Arg(MisereMolotow)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);
