// The link's share of a networked Schieber match: four game programs built as main() builds them
// play a match on loopback, every seat on autoplay, against the same match offline with the same
// deals; the process's CPU time per round of the table, and the messages per round the programs'
// links delivered. The clock is the tests' injected clock with the date and time of day standing
// still, so the figures do not depend on wall time and every match gets the same deals (the
// organiser's, seeded from that clock).
//
// Like with like: at the networked table each seat's card and trump are decided once, by the
// same computer player as offline (each program's automatic player for its own seat), and each of
// the four programs runs the game and draws it in its own window. Offline, one program decides all
// four seats and draws one window. So the offline side is measured twice, four programs each
// playing the whole match: with their windows shown as main() shows them (decisions and drawing)
// and hidden (decisions only, the table's drawing and animations skipped). The same match without
// the link is one program's decisions plus four windows' drawing:
//     ohne Link = verdeckt / 4 + (gezeigt - verdeckt)      (per round of the table)
// The decisions' share also holds each program's bookkeeping of the game, which the networked
// programs do four times, so the link's figure is an upper bound.
// NETZMATCH_NUR=offline or =netz runs one side only (for a profiler).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "tests/duzo/shell/ganzprogramm_netzspiel_testhilfe.h"

namespace {

double CpuSekunden() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

class TMatch : public duzo::shell::testhilfe::GanzprogrammNetzSpiel {
  public:
    void TestBody() override {}
    // The date stands still from the programs' start on (their first deal is drawn from the one
    // each prepares when it starts).
    // The main windows are shown as main() shows them after building the program (the networked
    // programs show theirs anyway when the link is up); a window never shown skips the table's
    // drawing and animations.
    void ProgrammeStarten(bool zeigen) {
        UhrzeitFest = true;
        SetUp();
        if (!zeigen) return;
        for (auto& s : Spieler) s.P->Fenster->show();
        Drehen();
    }
    void Abbauen() { TearDown(); }

    struct TErgebnis {
        double Cpu = 0;
        int Runden = 0;
        long Meldungen = 0;
        bool Fertig = false;
        // The cards of each round's deal at the first program (without its dealer), by round.
        std::map<int, std::string> Verteilungen;
    };

    TErgebnis Spielen(bool netz) {
        if (netz) Verbinden(false);
        for (int k = 0; k < 4; ++k) Spieler[k].P->TischFenster->MenuBefehl("Autoplay1");
        if (netz) {
            Spieler[0].P->TischFenster->MenuBefehl("ohneWeisen1");
            Bis([&] {
                for (int k = 0; k < 4; ++k)
                    if (!Netz(k).NetzSpiel().AlleGestartet) return false;
                return true;
            });
        } else {
            for (int k = 0; k < 4; ++k) Spieler[k].P->TischFenster->MenuBefehl("ohneWeisen1");
        }
        long vorher = 0;
        for (int k = 0; k < 4; ++k)
            for (int s = 0; s < 5; ++s) vorher += Link(k).ZugestellteMeldungen[s];
        TErgebnis e;
        // The organiser deals round 1 when it chooses the game, before Start; every deal is kept by
        // its round as it is drawn.
        const auto merken = [&] {
            const auto& erzeugt = Tisch(0).Geber.Verteilungen;
            if (erzeugt.LetzteErzeugtRunde >= 1 && erzeugt.LetzteErzeugtRunde < 99 &&
                !erzeugt.LetzteErzeugt.empty())
                e.Verteilungen.try_emplace(erzeugt.LetzteErzeugtRunde, Karten(erzeugt.LetzteErzeugt));
        };
        merken();
        const double start = CpuSekunden();
        for (int k = 0; k < 4; ++k) Spieler[k].P->Fenster->StartKnopfDruecken();
        for (long i = 0; i < 20'000'000 && !e.Fertig; ++i) {
            Schritt();
            e.Fertig = MatchZuEnde(0) && MatchZuEnde(1) && MatchZuEnde(2) && MatchZuEnde(3);
            merken();
        }
        e.Cpu = CpuSekunden() - start;
        for (int k = 0; k < 4; ++k) e.Runden += Tisch(k).Runde;
        for (int k = 0; k < 4; ++k)
            for (int s = 0; s < 5; ++s) e.Meldungen += Link(k).ZugestellteMeldungen[s];
        e.Meldungen -= vorher;
        return e;
    }
    // The 36 card numbers of a distribution text.
    static std::string Karten(const std::string& text) {
        std::size_t ende = std::string::npos;
        for (int i = 0; i < 36; ++i) {
            ende = text.find(' ', ende == std::string::npos ? 0 : ende + 1);
            if (ende == std::string::npos) return text;
        }
        return text.substr(0, ende);
    }
};

TMatch::TErgebnis MatchMessen(bool netz, bool zeigen = true) {
    TMatch m;
    m.ProgrammeStarten(zeigen);
    const TMatch::TErgebnis e = m.Spielen(netz);
    m.Abbauen();
    return e;
}

void BM_SchieberMatchNetzGegenOffline(benchmark::State& state) {
    const char* nurText = std::getenv("NETZMATCH_NUR");
    const std::string nur = nurText ? nurText : "";
    TMatch::TErgebnis gezeigt, verdeckt, netz;
    for (auto _ : state) {
        if (nur != "netz") {
            gezeigt = MatchMessen(false);
            verdeckt = MatchMessen(false, false);
        }
        if (nur != "offline") netz = MatchMessen(true);
    }
    // CPU time per round of the table: offline, the four programs each play every round.
    const auto proRunde = [](const TMatch::TErgebnis& e) { return e.Cpu / std::max(1, e.Runden / 4) * 1000; };
    std::fprintf(stderr,
                 "offline shown: ended %d, rounds %d; offline hidden: ended %d, rounds %d; networked: "
                 "ended %d, rounds %d\n",
                 gezeigt.Fertig, gezeigt.Runden, verdeckt.Fertig, verdeckt.Runden, netz.Fertig, netz.Runden);
    std::fprintf(stderr, "CPU ms per round of the table: offline shown %.1f, hidden %.1f, networked %.1f\n",
                 proRunde(gezeigt), proRunde(verdeckt), proRunde(netz));
    if (!nur.empty()) return;
    if (!gezeigt.Fertig || !verdeckt.Fertig || !netz.Fertig) state.SkipWithError("a match did not end");
    // Like for like: the rounds the matches played were dealt the same cards.
    int gemeinsam = 0;
    for (const TMatch::TErgebnis* offline : {&gezeigt, &verdeckt})
        for (const auto& [runde, karten] : offline->Verteilungen) {
            const auto n = netz.Verteilungen.find(runde);
            if (n == netz.Verteilungen.end()) continue;
            if (n->second != karten) {
                std::fprintf(stderr, "round %d offline: %s\nround %d networked: %s\n", runde, karten.c_str(),
                             runde, n->second.c_str());
                state.SkipWithError("the matches were not dealt the same cards");
                return;
            }
            ++gemeinsam;
        }
    if (gemeinsam == 0) state.SkipWithError("no round of the matches to compare");
    state.counters["gleiche_verteilungen"] = static_cast<double>(gemeinsam);
    const double entscheiden = proRunde(verdeckt) / 4;
    const double zeichnen = proRunde(gezeigt) - proRunde(verdeckt);
    const double ohneLink = entscheiden + zeichnen;
    state.counters["offline_cpu_ms_pro_runde"] = ohneLink;
    state.counters["offline_entscheiden_ms"] = entscheiden;
    state.counters["offline_zeichnen_ms"] = zeichnen;
    state.counters["netz_cpu_ms_pro_runde"] = proRunde(netz);
    state.counters["link_anteil_prozent"] = (proRunde(netz) / ohneLink - 1) * 100;
    std::fprintf(stderr, "the same match without the link: decisions %.1f + four windows %.1f = %.1f ms\n",
                 entscheiden, zeichnen, ohneLink);
    // Messages the four links delivered, per round of the table.
    state.counters["meldungen_pro_runde"] =
        static_cast<double>(netz.Meldungen) / std::max(1, netz.Runden / 4);
    state.counters["runden_netz"] = netz.Runden / 4.0;
    state.counters["runden_offline"] = gezeigt.Runden / 4.0;
}
BENCHMARK(BM_SchieberMatchNetzGegenOffline)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
