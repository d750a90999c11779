// The Coiffeurjass computer: speed of a row rating, of a whole trump choice and of a special-row
// card; strength of its team by duplicate matches against the least player's team (a push while
// it may, else the first open row; random legal cards) and against random play (random rows and
// cards). Each seeded sequence of deals is played twice, the teams swapped; it prints the share
// of rows won (the row's value against the other team's) and of matches won with 95 % intervals.
// In the strength matches the team plays every card with its frame (also the plain trumps) at a
// reduced effort: DUZO_COIFF_SPIELE play-outs per rating (default 60), DUZO_COIFF_PROBEN samples per
// card (default 6), DUZO_STAERKE_FOLGEN sequences (default 6).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "bench/duzo/players/staerkemass.h"
#include "duzo/engine/coiffeurjass.h"
#include "duzo/engine/geben.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/zufall.h"
#include "duzo/players/coiffeurkarten.h"
#include "duzo/players/coiffeurspiel.h"
#include "duzo/players/coiffeurtrumpf.h"
#include "tests/duzo/players/stellung.h"

namespace {

using namespace duzo;
using namespace duzo::players;
using namespace duzo::players::bench;

TRegeln Regeln(byte modus, std::int32_t runde) {
    TRegeln r;
    r.Modus = AlveraSchieber;
    r.CoiffeurArt = Coiff2;
    r.Runde = runde;
    r.CoiffeurRundenTrumpf[runde % 10] = modus;
    return r;
}

TTrumpfVielfach Vielfach() {
    return VielfachLaden(Coiff2, std::nullopt);
}

TCoiffeurTabelle Offen() {
    TCoiffeurTabelle t{};
    for (int team = 1; team <= 2; ++team)
        for (int z = 1; z <= 10; ++z) t[team][z] = -1;
    return t;
}

enum class Gegner { Ersatz, Zufall };

struct TErgebnis {
    double Zeilen = 0, Matches = 0;
    int ZeilenAnzahl = 0, MatchAnzahl = 0;
    // Every chosen row and card in order: a change that claims not to alter the play keeps it.
    long long Signatur = 0;
};

void Merken(TErgebnis& e, long long wert) {
    e.Signatur = (e.Signatur * 31 + wert) % 1'000'000'007;
}

// A random open row of the team with a mode of it.
bool ZufallsZeile(const TCoiffeurTabelle& t, const TTrumpfVielfach& v, int team, byte& modus, int& zeile) {
    std::vector<std::pair<byte, int>> wahl;
    for (int m = 0; m < FarbenAnzahl; ++m) {
        const int z = v[static_cast<std::size_t>(m)];
        if (z < 1 || z > 9) continue;
        if (t[team][z] < 0) wahl.emplace_back(static_cast<byte>(m), z);
        if (t[team][10] < 0) wahl.emplace_back(static_cast<byte>(m), 10);
    }
    if (wahl.empty()) return false;
    const auto& [m, z] = wahl[static_cast<std::size_t>(Random(static_cast<std::int32_t>(wahl.size())))];
    modus = m;
    zeile = z;
    return true;
}

// One Coiffeurjass match: the Coiffeur team sits at seats of team `wir`.
void Match(std::uint32_t folge, int wir, Gegner gegner, int spiele, int proben, TErgebnis& e) {
    const TTrumpfVielfach v = Vielfach();
    TCoiffeurTabelle t = Offen();
    TCoiffeurSiegChance chance;
    for (int runde = 1; runde <= 20; ++runde) {
        TSpielSituation s{};
        RundeAufsetzen(s, Regeln(Herz, runde),
                       test::Verteilung(folge * 1000 + static_cast<std::uint32_t>(runde)),
                       (runde - 1) % 4 + 1, Herz);
        int vorhand = NaechsterSpieler(s.Geber);
        if (CoiffeurjassOffeneZeilen(t, TeamVonSpieler(vorhand)) == 0) vorhand = NaechsterSpieler(vorhand);
        byte modus = leer;
        int zeile = 0, macher = 0;
        TCoiffeurModi modi;
        for (int schritt = 1; schritt <= 5 && !macher; ++schritt) {
            const int sitz = (vorhand - 1 + schritt - 1) % 4 + 1;
            const int team = TeamVonSpieler(sitz);
            if (CoiffeurjassOffeneZeilen(t, team) == 0) continue;
            const bool imFass = schritt >= 4 && sitz == vorhand;
            ZufallsStartwertSetzen(static_cast<std::int32_t>(folge * 77 + static_cast<std::uint32_t>(runde)));
            if (team == wir) {
                TCoiffeurTrumpfLage lage;
                lage.Tabelle = t;
                std::copy(v.begin(), v.end(), lage.Vielfach.begin());
                lage.Schritt = imFass ? 5 : schritt;
                lage.Spiele = spiele;
                const TCoiffeurTrumpfAntwort a = CoiffeurTrumpfWahl(s, Regeln(Herz, runde), sitz, lage);
                if (a.Trumpf != geschoben && CoiffeurjassWahlGueltig(t, v, team, a.Trumpf, a.Faktor)) {
                    modus = a.Trumpf;
                    zeile = a.Faktor;
                    modi = a.Modi;
                    macher = sitz;
                } else if (imFass) {
                    CoiffeurjassAutomatischWaehlen(t, v, team, modus, zeile);
                    macher = sitz;
                }
            } else if (gegner == Gegner::Ersatz) {
                if (imFass && CoiffeurjassAutomatischWaehlen(t, v, team, modus, zeile)) macher = sitz;
            } else if ((imFass || Random(2) == 0) && ZufallsZeile(t, v, team, modus, zeile)) {
                macher = sitz;
            }
        }
        if (!macher) continue;
        Merken(e, macher * 1000 + modus * 16 + zeile);
        // The least choices of the special rows for a team that did not choose them.
        if (modus == DreiMalDrei && modi.DreiMalDrei[0] == 9) modi.DreiMalDrei[0] = Herz;
        if (modus == Riesenslalom && modi.RiesenStart == 9) {
            modi.RiesenStart = obenabe;
            modi.RiesenWechsel = 5;
        }
        const TRegeln regeln = Regeln(modus, runde);
        TCoiffeurRunde rr = CoiffeurRundeFuer(regeln, modus, modi);
        s.TrumpfMacher = s.AmZug = s.AktStich.Ausspieler = macher;
        s.Trumpf = CoiffeurStartTrumpf(rr);
        CoiffeurWerteSetzen(s, rr.Regeln);
        TCoiffeurKartenLage lage;
        lage.Tabelle = t;
        lage.Zeile = zeile;
        lage.Stichproben = proben;
        lage.Chance = &chance;
        lage.Modi = modi;
        while (s.KartenGespielt < 36) {
            const int p = s.AmZug;
            ZufallsStartwertSetzen(0);
            if (modus == DreiMalDrei && (s.KartenGespielt == 12 || s.KartenGespielt == 24) &&
                lage.Modi.DreiMalDrei[s.KartenGespielt / 12] == 9) {
                const int drittel = s.KartenGespielt / 12;
                byte m = TeamVonSpieler(p) == wir ? DreiMalDreiTrumpfWaehlen(s, regeln, lage)
                                                  : static_cast<byte>(leer);
                if (m == leer) m = DreiMalDreiErsteFreie(lage.Modi.DreiMalDrei, drittel);
                lage.Modi.DreiMalDrei[drittel] = m;
                rr.Modi = lage.Modi;
                s.Trumpf = m;
                CoiffeurWerteSetzen(s, rr.Regeln);
            }
            int karte;
            if (TeamVonSpieler(p) == wir) {
                karte = CoiffeurKarteWaehlen(s, regeln, modus, lage);
            } else {
                const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
                karte = l.Karten[Random(l.Anzahl)];
            }
            Merken(e, karte);
            KarteImModusSpielen(s, rr, karte);
        }
        t[TeamVonSpieler(macher)][zeile] = std::min(s.Punkte[macher], 257);
    }
    for (int z = 1; z <= 10; ++z) {
        const std::int32_t a = t[wir][z] < 0 ? 0 : (t[wir][z] == 257 ? z * 157 + 100 : t[wir][z] * z);
        const std::int32_t b =
            t[3 - wir][z] < 0 ? 0 : (t[3 - wir][z] == 257 ? z * 157 + 100 : t[3 - wir][z] * z);
        e.Zeilen += a > b ? 1.0 : a == b ? 0.5 : 0.0;
        ++e.ZeilenAnzahl;
    }
    const auto summe = [&](int team) {
        std::int32_t n = 0;
        for (int z = 1; z <= 10; ++z)
            if (t[team][z] >= 0) n += t[team][z] == 257 ? z * 157 + 100 : t[team][z] * z;
        return n;
    };
    e.Matches += summe(wir) > summe(3 - wir) ? 1.0 : summe(wir) == summe(3 - wir) ? 0.5 : 0.0;
    ++e.MatchAnzahl;
}

void Staerke(benchmark::State& state, Gegner gegner) {
    const int folgen = Zahl("DUZO_STAERKE_FOLGEN", 6);
    const int spiele = Zahl("DUZO_COIFF_SPIELE", 60);
    const int proben = Zahl("DUZO_COIFF_PROBEN", 6);
    TErgebnis e;
    for (auto _ : state) {
        e = TErgebnis{};
        Duplikate(folgen, 2,
                  [&](std::uint32_t folge, int wir) { Match(folge, wir, gegner, spiele, proben, e); });
    }
    const TIntervall z = Wilson(e.Zeilen, e.ZeilenAnzahl), m = Wilson(e.Matches, e.MatchAnzahl);
    state.counters["Zeilen_%"] = 100 * z.Anteil;
    state.counters["Zeilen_unten_%"] = 100 * z.Unten;
    state.counters["Matches_%"] = 100 * m.Anteil;
    state.counters["Matches_unten_%"] = 100 * m.Unten;
    state.counters["signatur"] = static_cast<double>(e.Signatur);
    std::printf(
        "Coiffeurjass gegen %s: Zeilen %.1f %% [%.1f; %.1f] von %d, Matches %.1f %% [%.1f; %.1f] von %d\n",
        gegner == Gegner::Ersatz ? "Ersatzspieler" : "Zufall", 100 * z.Anteil, 100 * z.Unten, 100 * z.Oben,
        e.ZeilenAnzahl, 100 * m.Anteil, 100 * m.Unten, 100 * m.Oben, e.MatchAnzahl);
}

// The thread's CPU time in milliseconds: a busy machine does not count against the decision.
double Ms(double start) {
    return CpuMs() - start;
}

// One rating of 300 play-outs per mode, over fixed deals.
void TempoBewertung(benchmark::State& state) {
    std::vector<double> zeiten;
    for (auto _ : state) {
        zeiten.clear();
        for (std::uint32_t d = 1; d <= 4; ++d)
            for (byte m : {Herz, obenabe, undenufe, obeslalom, TMisere, Tutti, Riesenslalom, DreiMalDrei}) {
                TSpielSituation s{};
                RundeAufsetzen(s, Regeln(m, 1), test::Verteilung(d), 4, Herz);
                TPunkteVerteilung v{};
                ZufallsStartwertSetzen(0);
                const double start = CpuMs();
                benchmark::DoNotOptimize(RPuGen(s, Regeln(m, 1), m, 1, v, 300));
                zeiten.push_back(Ms(start));
            }
    }
    state.counters["p50_ms"] = Perzentil(zeiten, 0.5);
    state.counters["p95_ms"] = Perzentil(zeiten, 0.95);
    state.counters["max_ms"] = Perzentil(zeiten, 1.0);
}

// A whole trump choice at 300 play-outs, over fixed deals: every row open (every playable mode
// rated), and a later table with a few rows of each team filled. The signature sums the answers
// and the ratings' reasoning lines, so a change that claims not to alter the choice keeps it.
void TempoTrumpfwahl(benchmark::State& state) {
    TZeiten zeiten;
    long long signatur = 0;
    const TTrumpfVielfach v = Vielfach();
    for (auto _ : state) {
        zeiten.Leeren();
        signatur = 0;
        for (int tafel = 0; tafel < 2; ++tafel)
            for (std::uint32_t d = 1; d <= 8; ++d) {
                TSpielSituation s{};
                RundeAufsetzen(s, Regeln(Herz, 1), test::Verteilung(d), 4, Herz);
                TCoiffeurTrumpfLage lage;
                lage.Tabelle = Offen();
                if (tafel == 1)
                    for (int z : {1, 4, 6}) {
                        lage.Tabelle[1][z] = 40 + 10 * z;
                        lage.Tabelle[2][z + 1] = 60 + 5 * z;
                    }
                std::copy(v.begin(), v.end(), lage.Vielfach.begin());
                lage.Schritt = tafel == 0 ? 1 : 3;
                ZufallsStartwertSetzen(0);
                const double start = CpuMs();
                const TCoiffeurTrumpfAntwort a = CoiffeurTrumpfWahl(s, Regeln(Herz, 1), 1, lage);
                zeiten.Alle.push_back(Ms(start));
                long long text = 0;
                for (const char c : a.Denk) text = (text * 31 + static_cast<unsigned char>(c)) % 1'000'003;
                signatur += (a.Trumpf * 16LL + a.Faktor + text) * static_cast<long long>(d + 10 * tafel);
            }
    }
    zeiten.Melden(state, false, true);
    state.counters["signatur"] = static_cast<double>(signatur);
}

// The special rows' cards at the default effort (30 samples), every card of fixed deals. The
// signature sums the cards, so a change that claims not to alter the play keeps it.
void TempoKarte(benchmark::State& state) {
    TZeiten zeiten;
    long long signatur = 0;
    for (auto _ : state) {
        zeiten.Leeren();
        for (std::uint32_t d = 1; d <= 2; ++d)
            for (byte m : {TMisere, Tutti, Riesenslalom, DreiMalDrei}) {
                TCoiffeurModi modi;
                modi.DreiMalDrei[0] = Herz;
                modi.DreiMalDrei[1] = obenabe;
                modi.DreiMalDrei[2] = undenufe;
                modi.RiesenStart = obenabe;
                modi.RiesenWechsel = 5;
                const TRegeln regeln = Regeln(m, 1);
                const TCoiffeurRunde rr = CoiffeurRundeFuer(regeln, m, modi);
                TSpielSituation s{};
                RundeAufsetzen(s, regeln, test::Verteilung(d + 10), 4, Herz);
                s.TrumpfMacher = 1;
                s.Trumpf = CoiffeurStartTrumpf(rr);
                CoiffeurWerteSetzen(s, rr.Regeln);
                TCoiffeurKartenLage lage;
                lage.Tabelle = Offen();
                lage.Zeile = Vielfach()[m];
                lage.Modi = modi;
                lage.Stichproben = 30;
                RundeMessen(
                    s, zeiten, signatur,
                    [&](const TSpielSituation& x) {
                        ZufallsStartwertSetzen(0);
                        return CoiffeurKarteWaehlen(x, regeln, m, lage);
                    },
                    [&](TSpielSituation& x, int karte) { KarteImModusSpielen(x, rr, karte); });
            }
    }
    zeiten.Melden(state, false);
    state.counters["signatur"] = static_cast<double>(signatur);
}

BENCHMARK(TempoBewertung)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TempoTrumpfwahl)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(TempoKarte)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Staerke, CoiffeurGegenErsatz, Gegner::Ersatz)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Staerke, CoiffeurGegenZufall, Gegner::Zufall)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
