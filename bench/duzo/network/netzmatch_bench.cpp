// The link's share of a networked Schieber match: four game programs built as main() builds them
// play a match on loopback, every seat on autoplay, against the same four programs each playing
// the match offline; the process's CPU time per round of both, and the messages per round the
// programs' links delivered. The clock is the tests' injected clock with the date and time of day
// standing still, so the figures do not depend on wall time and both matches get the same deals
// (the organiser's, seeded from that clock).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <map>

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
    void Aufbauen() {
        UhrzeitFest = true;
        SetUp();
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

TMatch::TErgebnis Match(bool netz) {
    TMatch m;
    m.Aufbauen();
    const TMatch::TErgebnis e = m.Spielen(netz);
    m.Abbauen();
    return e;
}

void BM_SchieberMatchNetzGegenOffline(benchmark::State& state) {
    TMatch::TErgebnis offline, netz;
    for (auto _ : state) {
        offline = Match(false);
        netz = Match(true);
    }
    std::fprintf(
        stderr,
        "offline: ended %d, rounds %d, deals seen %zu; networked: ended %d, rounds %d, deals seen %zu\n",
        offline.Fertig, offline.Runden, offline.Verteilungen.size(), netz.Fertig, netz.Runden,
        netz.Verteilungen.size());
    if (!offline.Fertig || !netz.Fertig) state.SkipWithError("a match did not end");
    // Like for like: the rounds both matches played were dealt the same cards.
    int gemeinsam = 0;
    for (const auto& [runde, karten] : offline.Verteilungen) {
        const auto n = netz.Verteilungen.find(runde);
        if (n == netz.Verteilungen.end()) continue;
        if (n->second != karten) {
            std::fprintf(stderr, "round %d offline: %s\nround %d networked: %s\n", runde, karten.c_str(),
                         runde, n->second.c_str());
            state.SkipWithError("the two matches were not dealt the same cards");
            break;
        }
        ++gemeinsam;
    }
    if (gemeinsam == 0) state.SkipWithError("no round of the two matches to compare");
    state.counters["gleiche_verteilungen"] = static_cast<double>(gemeinsam);
    // Offline, each of the four programs plays a whole match with four computer seats: the CPU
    // time per round of one match is the total over the rounds of all four. Networked, the four
    // programs play one match together: its CPU time per round is the total over the table's rounds.
    const double offlineProRunde = offline.Cpu / std::max(1, offline.Runden);
    const double netzProRunde = netz.Cpu / std::max(1, netz.Runden / 4);
    state.counters["offline_cpu_ms_pro_runde"] = offlineProRunde * 1000;
    state.counters["netz_cpu_ms_pro_runde"] = netzProRunde * 1000;
    state.counters["link_anteil_prozent"] = (netzProRunde / offlineProRunde - 1) * 100;
    std::fprintf(stderr, "CPU ms per round: offline %.1f, networked %.1f\n", offlineProRunde * 1000,
                 netzProRunde * 1000);
    // Messages the four links delivered, per round of the table.
    state.counters["meldungen_pro_runde"] =
        static_cast<double>(netz.Meldungen) / std::max(1, netz.Runden / 4);
    state.counters["runden_netz"] = netz.Runden / 4.0;
    state.counters["runden_offline"] = offline.Runden / 4.0;
}
BENCHMARK(BM_SchieberMatchNetzGegenOffline)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
