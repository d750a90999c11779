// Playing strength of the Schieber player by duplicate self-play: each seeded sequence of deals is
// played twice, the teams' seats swapped, so both sides get the same cards. The budget is fixed in
// samples (the clock never runs out), so the figures replay alike. Each pairing prints the first
// side's match win rate with a 95 % interval. DUZO_STAERKE_PAARE sets the number of duplicate
// pairs (default 10), DUZO_STAERKE_ZIEL the match target (default 1000), DUZO_STAERKE_START the
// first deal sequence (default 1), so a long run can be split over several processes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "duzo/engine/geben.h"
#include "duzo/engine/kartenverteilung.h"
#include "duzo/engine/kartespielen.h"
#include "duzo/engine/zufall.h"
#include "duzo/schieber/ausspielen.h"
#include "duzo/schieber/kartenwerte.h"
#include "duzo/schieber/ohnetrumpfsuche.h"
#include "duzo/schieber/slalomregeln.h"
#include "duzo/schieber/trumpfspielsuche.h"
#include "duzo/schieber/trumpfwahl.h"
#include "tests/duzo/schieber/testspielerdienste.h"
#include "tests/duzo/schieber/trumpfwahlumgebung_hilfe.h"

namespace {

using namespace duzo;
using namespace duzo::schieber;

int Zahl(const char* name, int vorgabe) {
    const char* wert = std::getenv(name);
    return wert ? std::max(1, std::atoi(wert)) : vorgabe;
}

// A clock that never runs out: the samples alone bound a decision.
struct StehendeUhr : TSuchUhr {
    std::uint32_t Millisekunden() override { return 1000; }
};

// One side of a pairing.
class Spieler {
  public:
    virtual ~Spieler() = default;
    virtual int Karte(const TSpielSituation& s, const ProSitz<std::int32_t>& stand, int runde) = 0;
    // The mode the seat makes; leer pushes (never after a push).
    virtual byte Trumpf(const TSpielSituation& s, int sitz, bool geschoben,
                        const ProSitz<std::int32_t>& stand, int runde) = 0;
};

// Random legal cards, a random mode.
class ZufallsSpieler : public Spieler {
  public:
    int Karte(const TSpielSituation& s, const ProSitz<std::int32_t>&, int) override {
        const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
        return l.Karten[Random(l.Anzahl)];
    }
    byte Trumpf(const TSpielSituation&, int, bool, const ProSitz<std::int32_t>&, int) override {
        return static_cast<byte>(Random(8));
    }
};

// The play-out policy of the searches as a player: the simple rules of each seat's place, then a
// random card among what they leave; the longest suit as trump.
class PolitikSpieler : public Spieler {
  public:
    explicit PolitikSpieler(const TRegeln& r) : r_(r) {}
    int Karte(const TSpielSituation& s, const ProSitz<std::int32_t>&, int) override {
        TKartenListe l = ErlaubteKartenTrumpfspiel(s);
        if (l.Anzahl > 1) {
            if (IstFarbe(s.Trumpf)) {
                l = AusspielFilterKette(s, l);
                if (l.Anzahl > 1) l = ZufallsSpielFilter(s, l, r_);
            } else if (s.Trumpf == obeslalom || s.Trumpf == undeslalom) {
                l = SlalomSpielZug(false, s, l, s.AmZug, s.AmZug, r_, arbeit_);
            } else {
                l = OhneTrumpfSpielZug(s, l, r_, arbeit_);
            }
        }
        return l.Karten[Random(l.Anzahl)];
    }
    byte Trumpf(const TSpielSituation& s, int sitz, bool, const ProSitz<std::int32_t>&, int) override {
        int beste = 0, anzahl = -1;
        for (int f = 0; f < 4; ++f) {
            int n = 0;
            for (const TKarte& k : s.Hand[sitz]) n += !k.Gespielt && k.Farbe == f;
            if (n > anzahl) beste = f, anzahl = n;
        }
        return static_cast<byte>(beste);
    }

  private:
    const TRegeln& r_;
    TSpielSituation arbeit_{};
};

// The Schieber player: the searches with `proben` samples per card, the trump choice with a fifth
// of them per mode (at least 6).
class SuchSpieler : public Spieler {
  public:
    SuchSpieler(const TRegeln& r, int proben) : r_(r), proben_(proben) {
        suche_ = std::make_unique<TTrumpfspielSuche>(dienste_, uhr_, r_, wissen_);
        ohne_ = std::make_unique<TOhneTrumpfSuche>(dienste_, uhr_, r_, wissen_);
        suche_->Ziel.Zielpunkte = ohne_->Ziel.Zielpunkte = r.Zielpunkte;
    }
    int Karte(const TSpielSituation& s, const ProSitz<std::int32_t>& stand, int runde) override {
        if (ErlaubteKartenTrumpfspiel(s).Anzahl == 1) return ErlaubteKartenTrumpfspiel(s).Karten[0];
        TTrumpfspielAuftrag a;
        a.Runde = runde;
        a.Situation = s;
        a.MaxStichproben = proben_;
        a.Zeitbudget = 1000000;
        a.Spielstand = stand;
        TTrumpfspielErgebnis e;
        const ZufallsStartwertMerken merken;
        ZufallsStartwertSetzen(0);
        return IstFarbe(s.Trumpf) ? suche_->SchieberTrumpfKarteWaehlen(a, *bloecke_, e)
                                  : ohne_->KarteWaehlen(a, *bloecke_, e);
    }
    byte Trumpf(const TSpielSituation& s, int sitz, bool geschoben, const ProSitz<std::int32_t>& stand,
                int runde) override {
        TTestTrumpfWahlUmgebung umg;
        TTrumpfWahl wahl(dienste_, uhr_, r_, umg);
        TTrumpfWahlAuftrag a;
        a.Runde = runde;
        a.MatchStand = stand;
        a.Geschoben = geschoben;
        a.Situation = s;
        a.Sitz = sitz;
        a.Stichproben = std::max(6, proben_ / 5);
        a.MaxZeit = 20;
        TTrumpfWahlErgebnis e;
        const ZufallsStartwertMerken merken;
        ZufallsStartwertSetzen(0);
        wahl.Waehlen(a, e);
        return e.Trumpf;
    }

  private:
    const TRegeln& r_;
    int proben_;
    TTestSpielerDienste dienste_;
    StehendeUhr uhr_;
    TComputerWissen wissen_;
    std::unique_ptr<TErgebnisBloecke> bloecke_ = std::make_unique<TErgebnisBloecke>();
    std::unique_ptr<TTrumpfspielSuche> suche_;
    std::unique_ptr<TOhneTrumpfSuche> ohne_;
};

// One match from the deal sequence `folge`: `a` holds seats 1 and 3, `b` seats 2 and 4. True when
// a's team wins.
bool Match(int folge, Spieler& a, Spieler& b, const TRegeln& r, long long& karten) {
    ProSitz<std::int32_t> stand{};
    int geber = 4;
    auto spieler = [&](int sitz) -> Spieler& { return sitz % 2 ? a : b; };
    for (int runde = 1; runde <= 60; ++runde) {
        ZufallsStartwertSetzen(folge * 7919 + runde);
        const Feld<byte, 0, 35> karten36 = ZufallsKarten();
        TSpielSituation s{};
        RundeAufsetzen(s, r, karten36, geber, Herz);
        const int vorhand = NaechsterSpieler(geber);
        const int partner = NaechsterSpieler(NaechsterSpieler(vorhand));
        const std::int32_t zufall = ZufallsStartwert();
        byte trumpf = spieler(vorhand).Trumpf(s, vorhand, false, stand, runde);
        bool geschoben = trumpf >= 8;
        if (geschoben) trumpf = spieler(partner).Trumpf(s, partner, true, stand, runde);
        if (trumpf >= 8) trumpf = Herz;
        ZufallsStartwertSetzen(zufall);
        RundeAufsetzen(s, r, karten36, geber, trumpf);
        s.TrumpfMacher = geschoben ? partner : vorhand;
        s.Vorhand = geschoben ? 0 : 1;
        while (s.KartenGespielt < 36) {
            const int slot = spieler(s.AmZug).Karte(s, stand, runde);
            if (!KarteSpielenTrumpfspiel(s, r, slot)) {
                const TKartenListe l = ErlaubteKartenTrumpfspiel(s);
                KarteSpielenTrumpfspiel(s, r, l.Karten[0]);
            }
            ++karten;
        }
        const int f = r.Bewertung(trumpf);
        for (int sitz = 1; sitz <= 4; ++sitz) stand[sitz] += s.Punkte[sitz <= 2 ? sitz : sitz - 2] * f;
        // The team that made trump counts first when both reach the target in the same round.
        const bool aFertig = stand[1] >= r.Zielpunkte, bFertig = stand[2] >= r.Zielpunkte;
        if (aFertig && bFertig) return TeamVonSpieler(s.TrumpfMacher) == 1;
        if (aFertig || bFertig) return aFertig;
        geber = NaechsterSpieler(geber);
    }
    return stand[1] >= stand[2];
}

template <class A, class B>
void Paarung(benchmark::State& state, const char* name, A machA, B machB) {
    const int paare = Zahl("DUZO_STAERKE_PAARE", 10);
    const int start = Zahl("DUZO_STAERKE_START", 1);
    TRegeln r;
    r.Modus = AlveraSchieber;
    r.WeisenErlaubt = 0;
    r.Zielpunkte = Zahl("DUZO_STAERKE_ZIEL", 1000);
    long long karten = 0;
    int siege = 0, spiele = 0;
    for (auto _ : state) {
        auto a = machA(r);
        auto b = machB(r);
        for (int folge = start; folge < start + paare; ++folge) {
            siege += Match(folge, *a, *b, r, karten);
            siege += !Match(folge, *b, *a, r, karten);
            spiele += 2;
        }
    }
    const double p = spiele ? static_cast<double>(siege) / spiele : 0;
    const double halb = spiele ? 1.96 * std::sqrt(p * (1 - p) / spiele) : 0;
    state.counters["Siegrate"] = p;
    state.counters["CI95"] = halb;
    state.counters["Matches"] = spiele;
    state.counters["Karten"] = static_cast<double>(karten);
    std::printf("%s: %d of %d matches won, rate %.3f +- %.3f (95%%)\n", name, siege, spiele, p, halb);
}

auto Such(int n) {
    return [n](const TRegeln& r) { return std::make_unique<SuchSpieler>(r, n); };
}
auto Zufall() {
    return [](const TRegeln&) { return std::make_unique<ZufallsSpieler>(); };
}
auto Politik() {
    return [](const TRegeln& r) { return std::make_unique<PolitikSpieler>(r); };
}

void BM_Staerke_100GegenZufall(benchmark::State& st) {
    Paarung(st, "100 samples vs random", Such(100), Zufall());
}
void BM_Staerke_100GegenAusspielPolitik(benchmark::State& st) {
    Paarung(st, "100 samples vs play-out policy", Such(100), Politik());
}
void BM_Staerke_100Gegen30(benchmark::State& st) {
    Paarung(st, "100 samples vs 30 samples", Such(100), Such(30));
}
void BM_Staerke_500Gegen100(benchmark::State& st) {
    Paarung(st, "500 samples vs 100 samples", Such(500), Such(100));
}

// One trump choice of the first hand at the default settings (30 samples per mode, all eight
// modes in play) on seeded deals; the signature is the sum of the chosen modes.
void BM_TrumpfWahlStandard(benchmark::State& state) {
    TRegeln r;
    r.Modus = AlveraSchieber;
    TTestSpielerDienste dienste;
    StehendeUhr uhr;
    TTestTrumpfWahlUmgebung umg;
    int folge = 0;
    long long signatur = 0;
    for (auto _ : state) {
        ZufallsStartwertSetzen(1000 + folge++ % 8);
        TSpielSituation s{};
        RundeAufsetzen(s, r, ZufallsKarten(), 4, Herz);
        TTrumpfWahl wahl(dienste, uhr, r, umg);
        TTrumpfWahlAuftrag a;
        a.Situation = s;
        a.Sitz = 1;
        TTrumpfWahlErgebnis e;
        ZufallsStartwertSetzen(0);
        wahl.Waehlen(a, e);
        signatur += e.Trumpf;
    }
    state.counters["Signatur"] = static_cast<double>(signatur);
}
BENCHMARK(BM_TrumpfWahlStandard)->Iterations(8)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Staerke_100GegenZufall)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Staerke_100GegenAusspielPolitik)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Staerke_100Gegen30)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Staerke_500Gegen100)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
