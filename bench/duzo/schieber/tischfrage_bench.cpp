// What the user waits for at a Schieber table: the computer seats' cards and trump choices as the
// table asks them, with the player's own services on a data folder whose round statistics a
// warm-up match filled. Every ask is timed in CPU time: of the process (the window's thread and the
// thinking ahead it waits for; the table here asks at once, with none of the pauses a real table
// makes, so this is the most a user can wait; run it on one core) and of the asking thread alone.
// The card and the trump benches stand the searches' clock (their warm-up matches included), so
// their play replays alike. Each figure is per decision: p50, p95 and max over all asks and per
// trick. The signature (the slots chosen and the match score; the trump choices with their reasons)
// tells whether two runs played alike.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/duzo/players/staerkemass.h"
#include "common/inidatei.h"
#include "duzo/engine/ersatzspieler.h"
#include "duzo/engine/geben.h"
#include "duzo/engine/kartenverteilung.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/tisch.h"
#include "duzo/engine/zufall.h"
#include "duzo/schieber/dateidienst.h"
#include "duzo/schieber/schieberdaten.h"
#include "duzo/schieber/schieberdienste.h"
#include "duzo/schieber/schieberspieler.h"
#include "tests/duzo/engine/rollen/linkattrappe.h"
#include "tests/duzo/engine/rollen/stilleumgebung.h"

namespace {

using duzo::players::bench::Perzentil;

using namespace duzo;
using namespace duzo::schieber;

double CpuMs(clockid_t uhr = CLOCK_THREAD_CPUTIME_ID) {
    timespec t{};
    clock_gettime(uhr, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The search's clock: the CPU time of the thread that reads it; standing, the samples alone bound a
// search (none of the card searches here comes near its time), so the play replays alike.
struct CpuUhr : TSuchUhr {
    bool steht = false;
    std::uint32_t Millisekunden() override { return steht ? 1000 : static_cast<std::uint32_t>(CpuMs()); }
};

// A table without a window whose clock moves only when read; the deals follow the seed.
struct TischUmgebung : rollen::TStilleUmgebung {
    std::uint32_t uhr = 1000;
    std::int32_t samen = 1;
    std::uint32_t TickZahl() override { return uhr += 7; }
    void ZufallAusUhr() override { ZufallsStartwertSetzen(samen++); }
    // The minutes that mix the deals; below 0 the clock's.
    std::int32_t minuten = -1;
    std::int32_t MinutenSeitJahresbeginn() override {
        return minuten >= 0 ? minuten : rollen::TStilleUmgebung::MinutenSeitJahresbeginn();
    }
};

struct SchieberUmgebung : TSchieberUmgebung {
    struct TLink : rollen::TTestLink<>, rollen::TTestOnline<> {
    } link;
    struct TNamen : TSitzNamen {
        std::string SitzName(int sitz) override { return "Sitz" + std::to_string(sitz); }
    } namen;
    void FehlerLoggen(const std::string&) override {}
    TTischLink& Link() override { return link; }
    TOnlineLink& Online() override { return link; }
    TSitzNamen& Anzeige() override { return namen; }
    common::TDatumTeile UtcJetzt() override { return {2026, 3, 7, 10, 0, 0, 0}; }
    std::string LokaleUhrzeit() override { return "11:22:33"; }
    common::TDateTime Jetzt() override {
        common::TDateTime t = 0;
        common::TryEncodeDateTime(UtcJetzt(), t);
        return t;
    }
};

struct Ordner {
    Ordner() {
        std::random_device zufall;
        Pfad = (std::filesystem::temp_directory_path() / ("tischfrage_" + std::to_string(zufall()))).string();
        std::filesystem::create_directories(Pfad);
    }
    ~Ordner() {
        std::error_code f;
        std::filesystem::remove_all(Pfad, f);
    }
    std::string Pfad;
};

// The asks of the table, timed.
struct Messung {
    std::vector<double> Karte[10];  // process CPU per trick 1..9, [0] all
    std::vector<double> Fenster;    // the asking thread's own CPU
    std::vector<double> Trumpf[2];  // first hand, after the push
    std::uint64_t Signatur = 0;
    std::uint64_t TrumpfSignatur = 0;  // the trump choices with their reasons
};

struct GemessenerSpieler : TSchieberSpieler {
    using TSchieberSpieler::TSchieberSpieler;
    Messung* messung = nullptr;
    int ComputerKarteWaehlen(const TSpielSituation& s, const TRegeln& r) override {
        const double start = CpuMs(CLOCK_PROCESS_CPUTIME_ID), eigen = CpuMs();
        const int k = TSchieberSpieler::ComputerKarteWaehlen(s, r);
        if (messung) {
            const double ms = CpuMs(CLOCK_PROCESS_CPUTIME_ID) - start;
            messung->Karte[0].push_back(ms);
            messung->Karte[std::clamp(s.KartenGespielt / 4 + 1, 1, 9)].push_back(ms);
            messung->Fenster.push_back(CpuMs() - eigen);
            messung->Signatur = messung->Signatur * 31 + static_cast<std::uint64_t>(k + s.KartenGespielt);
        }
        return k;
    }
    bool SchieberTrumpfWaehlen(const TSpielSituation& s, int sitz, bool geschoben,
                               const ProSitz<std::int32_t>& stand, byte& trumpf) override {
        TrumpfDenkLog.clear();
        const double start = CpuMs();
        const bool b = TSchieberSpieler::SchieberTrumpfWaehlen(s, sitz, geschoben, stand, trumpf);
        if (messung) {
            messung->Trumpf[geschoben].push_back(CpuMs() - start);
            // The choice and its reasons (each mode's chance and points).
            std::uint64_t& sig = messung->TrumpfSignatur;
            sig = sig * 31 + static_cast<std::uint64_t>(trumpf * 2 + b);
            for (const std::string& zeile : TrumpfDenkLog)
                for (const char c : zeile) sig = sig * 31 + static_cast<unsigned char>(c);
        }
        return b;
    }
};

// The player at a table with its data folder.
struct Tisch {
    Ordner ordner;
    TOrdnerDateien dateien{ordner.Pfad};
    common::TIniDatei optionen{dateien.Pfad("optionen.txt")};
    SchieberUmgebung schieberUmg;
    TischUmgebung umg;
    TTisch tisch{umg};
    TErsatzSpieler ersatz;
    CpuUhr uhr;
    TSchieberDienste dienste{tisch};
    TSchieberTischDaten daten{dateien, optionen, schieberUmg};
    GemessenerSpieler spieler{tisch, ersatz, &uhr, &dienste, &umg};

    Tisch() {
        dienste.DatenSetzen(&daten);
        spieler.TischDatenSetzen(&daten);
        tisch.ComputerSpielerSetzen(spieler);
        tisch.Wertung.DatenOrdner = ordner.Pfad;
    }

    // Plays from the start of a match until `runden` rounds are over (0: the whole match).
    void Spielen(std::int32_t samen, int runden) {
        umg.samen = samen;
        tisch.SpielWaehlen(AlveraSchieber);
        ZufallsStartwertSetzen(samen);
        tisch.HButton1Click();
        for (int tick = 0; tick < 400000 && tisch.TischStatus != Spiel_beendet; ++tick) {
            if (runden > 0 && tisch.Runde > runden) break;
            tisch.BefehleAbarbeiten();
            const byte status = tisch.TischStatus;
            // Seat 1 is played by the same player, through the human's input routine.
            if (status == Im_Spiel && tisch.Spiel.AmZug == 1 && !tisch.Timer1.Enabled)
                tisch.MenschKarteWaehlen(spieler.ComputerKarteWaehlen(tisch.Spiel, tisch.RegelnAktuell()));
            else if (status == statusNimmvomtisch || status == StatusNimmVomTisch_NachWeisen)
                tisch.StichReinKlick();
            else if (status == WarteAufGeben && tisch.WeiterAngefordert)
                tisch.NaechstesSpielAnstossen();
            tisch.Timer1Timer();
        }
    }
};

std::string Zeile(const char* name, const std::vector<double>& v) {
    char puffer[160];
    std::snprintf(puffer, sizeof puffer, "%-14s n=%4zu  p50 %7.1f  p95 %7.1f  max %7.1f ms", name, v.size(),
                  Perzentil(v, 0.5), Perzentil(v, 0.95),
                  v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()));
    return puffer;
}

void Berichten(benchmark::State& state, const char* was, const std::vector<double>& v) {
    state.counters[std::string(was) + "_p50"] = Perzentil(v, 0.5);
    state.counters[std::string(was) + "_p95"] = Perzentil(v, 0.95);
    state.counters[std::string(was) + "_max"] = v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
}

// The card as the table asks it: rounds of a match at the sample count of the argument, after a
// warm-up match at 4 samples that filled the round statistics. Prints one line per trick.
void TischKarte(benchmark::State& state) {
    const int proben = static_cast<int>(state.range(0));
    const bool voraus = state.range(1) != 0;
    const int runden = proben >= 500 ? 2 : 5;
    Messung m;
    for (auto _ : state) {
        Tisch t;
        // Fixed minutes for the deals and a standing search clock: every run plays the same match.
        t.uhr.steht = true;
        t.umg.minuten = 1234;
        t.spieler.Einstellungen.PCSpielLevel = 4;
        t.Spielen(101, 0);
        t.spieler.Einstellungen.PCSpielLevel = proben;
        t.spieler.KartenVoraus = voraus;
        t.spieler.messung = &m;
        t.Spielen(202, runden);
        t.spieler.messung = nullptr;
        m.Signatur =
            m.Signatur * 31 + static_cast<std::uint64_t>(t.tisch.MatchStand[1] * 7 + t.tisch.MatchStand[2]);
    }
    std::printf("Karte bei %d Stichproben, %s (Prozess-CPU-Zeit je Frage), Signatur %llu:\n%s\n%s\n", proben,
                voraus ? "vorausgedacht" : "ohne Vorausdenken",
                static_cast<unsigned long long>(m.Signatur % 1000000007), Zeile("alle", m.Karte[0]).c_str(),
                Zeile("Fensterthread", m.Fenster).c_str());
    for (int stich = 1; stich <= 9; ++stich)
        std::printf("%s\n", Zeile(("Stich " + std::to_string(stich)).c_str(), m.Karte[stich]).c_str());
    Berichten(state, "card", m.Karte[0]);
}

// The trump choice of the first hand and of his partner after the push, asked on the window's
// thread, over 24 seeded deals at a table whose statistics a warm-up match filled. The signature
// covers the choices and their reasons.
void TischTrumpf(benchmark::State& state) {
    Messung m;
    for (auto _ : state) {
        Tisch t;
        // A standing search clock, no trump thread and fixed minutes for the deals: the warm-up's
        // play and the choices replay alike (no choice comes near its time bound, so each does the
        // same work as on a running clock), and every choice asked is computed when asked.
        t.uhr.steht = true;
        t.spieler.Einstellungen.TrumpfenThread = false;
        t.umg.minuten = 1234;
        t.spieler.Einstellungen.PCSpielLevel = 4;
        t.Spielen(101, 0);
        t.spieler.messung = &m;
        t.tisch.SpielWaehlen(AlveraSchieber);
        t.tisch.MatchStand = ProSitz<std::int32_t>{};
        for (int deal = 1; deal <= 24; ++deal) {
            ZufallsStartwertSetzen(900 + deal);
            TSpielSituation s{};
            RundeAufsetzen(s, t.tisch.RegelnAktuell(), ZufallsKarten(), 1 + deal % 4, leer);
            t.tisch.Spiel = s;
            t.tisch.MatchStand[1] = t.tisch.MatchStand[3] = 50 * (deal % 7);
            t.tisch.MatchStand[2] = t.tisch.MatchStand[4] = 40 * (deal % 5);
            const int vorhand = NaechsterSpieler(s.Geber);
            byte trumpf = leer;
            t.spieler.SchieberTrumpfWaehlen(t.tisch.Spiel, vorhand, false, t.tisch.MatchStand, trumpf);
            t.spieler.SchieberTrumpfWaehlen(t.tisch.Spiel, PartnerSitz(vorhand), true, t.tisch.MatchStand,
                                            trumpf);
        }
        t.spieler.messung = nullptr;
    }
    std::printf("Trumpfwahl (CPU-Zeit je Frage), Signatur %llu:\n%s\n%s\n",
                static_cast<unsigned long long>(m.TrumpfSignatur % 1000000007),
                Zeile("Vorhand", m.Trumpf[0]).c_str(), Zeile("geschoben", m.Trumpf[1]).c_str());
    Berichten(state, "first", m.Trumpf[0]);
    Berichten(state, "pushed", m.Trumpf[1]);
}

// Fixed positions at a table with the player's services and a data folder, without a warm-up (the
// time-bound trump choices of a warm-up match make its play differ from run to run): 64 deals, each
// trump mode, 0 to 28 cards played at random before the computer seat moves. The signature of the
// cards chosen tells whether a change of the search changed a decision; the CPU time per trick is
// the same work before and after such a change.
void TischStellungen(benchmark::State& state) {
    const int proben = static_cast<int>(state.range(0));
    Messung m;
    std::vector<double> proModus[8];  // by trump mode: the four suits, obenabe, undenufe, the slaloms
    std::uint64_t signatur = 0;
    for (auto _ : state) {
        Tisch t;
        t.uhr.steht = true;
        t.spieler.Einstellungen.PCSpielLevel = proben;
        t.spieler.KartenVoraus = false;
        t.tisch.SpielWaehlen(AlveraSchieber);
        const TRegeln regeln = t.tisch.RegelnAktuell();
        for (int deal = 1; deal <= 64; ++deal) {
            ZufallsStartwertSetzen(7000 + deal);
            TSpielSituation s{};
            RundeAufsetzen(s, regeln, ZufallsKarten(), Random(4) + 1, static_cast<byte>(deal % 8));
            s.TrumpfMacher = s.AmZug;
            s.Vorhand = 1;
            while (s.KartenGespielt < 4 * ((deal / 8) % 8)) {
                const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
                KarteSpielenTrumpfspiel(s, regeln, l.Karten[Random(l.Anzahl)]);
            }
            t.spieler.KartenPipelineLeeren();
            const double start = CpuMs();
            const int k = t.spieler.SchieberKarteWaehlen(1, s, regeln);
            const double ms = CpuMs() - start;
            m.Karte[0].push_back(ms);
            m.Karte[std::clamp(s.KartenGespielt / 4 + 1, 1, 9)].push_back(ms);
            proModus[deal % 8].push_back(ms);
            signatur = signatur * 31 + static_cast<std::uint64_t>(k * 64 + deal);
        }
    }
    std::printf("Feste Stellungen bei %d Stichproben (CPU-Zeit je Frage), Signatur %llu:\n%s\n", proben,
                static_cast<unsigned long long>(signatur % 1000000007), Zeile("alle", m.Karte[0]).c_str());
    for (int stich = 1; stich <= 8; ++stich)
        std::printf("%s\n", Zeile(("Stich " + std::to_string(stich)).c_str(), m.Karte[stich]).c_str());
    for (int modus = 0; modus < 8; ++modus)
        std::printf("%s\n", Zeile(FarbName[modus], proModus[modus]).c_str());
    Berichten(state, "card", m.Karte[0]);
}

}  // namespace

BENCHMARK(TischStellungen)->Arg(100)->Arg(500)->Iterations(1)->Unit(benchmark::kSecond);
// The second argument: the player thinks ahead (1) or searches each card when asked (0); the play
// is the same.
BENCHMARK(TischKarte)
    ->Args({100, 1})
    ->Args({100, 0})
    ->Args({500, 1})
    ->Args({500, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(TischTrumpf)->Iterations(1)->Unit(benchmark::kSecond);
