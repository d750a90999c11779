// Legal cards and card play: the inner loop of every computer player. Reports nanoseconds per
// legal-card call and whole rounds per second played with random legal cards, with a signature
// (the sum of the seats' round points over the fixed deals) that changes only when play changes.
#include <benchmark/benchmark.h>

#include <vector>

#include "duzo/engine/kartespielen.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/zufall.h"

using namespace duzo;

namespace {

// Times the rules engine on seeded deals: legal-card lookups on positions at varying depths of a
// round, and whole rounds played with random legal cards. Geben builds the starting record,
// Stellungen plays copies forward to a chosen depth, and Ausspielen runs a record to its end.
// Dealing and play draw from the same random generator, so each reproducible sequence starts by
// seeding it. Deals and positions are prepared before the timed loops.
int Punktwert(const TKarte& k, byte trumpf) {
    // A trump value below 4 is a suit, so a card's points depend on whether it belongs to that
    // suit.
    if (trumpf < 4) return k.Farbe == trumpf ? PunkteTrumpf[k.Wert] : PunkteNormal[k.Wert];
    if (trumpf == obenabe) return PunkteObenabe[k.Wert];
    if (trumpf == undenufe) return PunkteUndenufe[k.Wert];
    return PunkteNormal[k.Wert];
}

// A dealt round from the seed: shuffled pack, strengths, points and counts, seat 1 to lead.
TSpielSituation Geben(std::int32_t startwert, byte trumpf) {
    ZufallsStartwertSetzen(startwert);
    int pack[36];
    for (int i = 0; i < 36; ++i) pack[i] = i;
    // Shuffles from the top down: position i swaps with a random position from 0 to i, so pack
    // keeps all 36 numbers exactly once.
    for (int i = 35; i > 0; --i) std::swap(pack[i], pack[Random(i + 1)]);
    TSpielSituation s{};
    s.Trumpf = trumpf;
    s.StichNr = 1;
    s.AmZug = 1;
    s.Geber = 4;
    s.AktStich.Ausspieler = 1;
    for (int sitz = 1; sitz <= 4; ++sitz) {
        s.AnzugFarbe[sitz] = 9;
        s.Verworfen1[sitz] = s.Verworfen2[sitz] = s.SlalomAusFarbe[sitz] = 8;
        for (int slot = 1; slot <= 9; ++slot) {
            TKarte& k = s.Hand[sitz][slot];
            // Each seat takes nine consecutive entries: seat 2, slot 1 reads pack[9], and seat 4,
            // slot 9 reads pack[35].
            const int i = pack[(sitz - 1) * 9 + slot - 1];
            k.Farbe = static_cast<byte>(FarbeVonIndex(i));
            k.Wert = static_cast<byte>(WertVonIndex(i));
            KartenStaerkeSetzen(k, trumpf);
            k.Punktwert = Punktwert(k, trumpf);
            if (trumpf < 4 && k.Farbe == trumpf) ++s.TruempfeDraussen;
            // The trump Buur is flagged in HatBuur instead of counted in KartenProFarbe, though
            // TruempfeDraussen includes it. A seat holding three trumps with the Buur therefore
            // has a suit count of 2.
            if (trumpf < 4 && k.Farbe == trumpf && k.Wert == Buur)
                s.HatBuur[sitz] = 1;
            else
                ++s.KartenProFarbe[sitz][k.Farbe];
        }
    }
    KartenIndexAufbauen(s);
    return s;
}

TRegeln Regeln(spielart modus) {
    TRegeln r;
    r.Modus = modus;
    return r;
}

// Selects the play routine: these modes go through KarteSpielenTrumpfspiel, all others through
// KarteSpielen, whatever trump value was dealt.
bool Trumpfspiel(spielart modus) {
    return modus == AlveraSchieber || modus == Handjass || modus == SidiBarrani;
}

// Plays the round out with random legal cards.
void Ausspielen(TSpielSituation& s, const TRegeln& r) {
    const bool trumpfspiel = Trumpfspiel(r.Modus);
    while (s.KartenGespielt < 36) {
        const TKartenListe l = ErlaubteKarten(s, r);
        // An empty list ends the round early, before a slot is drawn from it.
        if (l.Anzahl == 0) return;
        const int slot = l.Karten[Random(l.Anzahl)];
        if (trumpfspiel)
            KarteSpielenTrumpfspiel(s, r, slot);
        else
            KarteSpielen(s, r, slot);
    }
}

constexpr int AnzahlDeals = 64;

struct Stellungen {
    std::vector<TSpielSituation> liste;
    Stellungen(spielart modus, byte trumpf) {
        const TRegeln r = Regeln(modus);
        for (int d = 0; d < AnzahlDeals; ++d) {
            TSpielSituation s = Geben(1000 + d, trumpf);
            // Reseeding makes the moves depend on d alone, not on how many numbers the shuffle
            // used.
            ZufallsStartwertSetzen(d);
            // Deals 0 to 35 stop after 0 to 35 cards, and deals 36 to 63 repeat depths 0 to 27;
            // deal 40 stops after 4.
            const int bis = d % 36;  // every point of a round, leads and follows alike
            while (s.KartenGespielt < bis) {
                const TKartenListe l = ErlaubteKarten(s, r);
                const int slot = l.Karten[Random(l.Anzahl)];
                Trumpfspiel(modus) ? KarteSpielenTrumpfspiel(s, r, slot) : KarteSpielen(s, r, slot);
            }
            liste.push_back(s);
        }
    }
};

void LegalCards(benchmark::State& state, spielart modus, byte trumpf) {
    const Stellungen st(modus, trumpf);
    const TRegeln r = Regeln(modus);
    std::size_t i = 0;
    for (auto _ : state) {
        const TKartenListe l = ErlaubteKarten(st.liste[i], r);
        benchmark::DoNotOptimize(l);
        i = (i + 1) % st.liste.size();
    }
    state.counters["calls/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void RoundsPlayed(benchmark::State& state, spielart modus, byte trumpf) {
    std::vector<TSpielSituation> deals;
    for (int d = 0; d < AnzahlDeals; ++d) deals.push_back(Geben(1000 + d, trumpf));
    const TRegeln r = Regeln(modus);
    std::size_t i = 0;
    ZufallsStartwertSetzen(7);
    for (auto _ : state) {
        // Ausspielen changes its record, so each iteration plays a copy, and that copy is part of
        // the measured time.
        TSpielSituation s = deals[i];
        Ausspielen(s, r);
        benchmark::DoNotOptimize(s.Punkte);
        i = (i + 1) % deals.size();
    }
    // Signature: the fixed deals played once from a fixed seed.
    ZufallsStartwertSetzen(7);
    // The timed loop leaves the generator in a state that depends on the iteration count, hence
    // the fresh seed before this pass.
    std::int64_t signatur = 0;
    for (int d = 0; d < AnzahlDeals; ++d) {
        TSpielSituation s = deals[d];
        Ausspielen(s, r);
        // Unequal weights make points moving between seats 1 and 2 visible: 100 and 57 give 357,
        // swapped they give 271, before the last trick's winner is added.
        signatur += s.Punkte[1] * 3 + s.Punkte[2] + s.Stiche[9].Gewinner;
    }
    state.counters["rounds/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["signature"] = static_cast<double>(signatur);
}

}  // namespace

BENCHMARK_CAPTURE(LegalCards, Schieber_Herz, AlveraSchieber, Herz);
BENCHMARK_CAPTURE(LegalCards, Schieber_obenabe, AlveraSchieber, obenabe);
BENCHMARK_CAPTURE(LegalCards, Differenzler_Kreuz, Differenzler, Kreuz);
BENCHMARK_CAPTURE(RoundsPlayed, Schieber_Herz, AlveraSchieber, Herz);
BENCHMARK_CAPTURE(RoundsPlayed, Differenzler_Kreuz, Differenzler, Kreuz);
BENCHMARK_CAPTURE(RoundsPlayed, Molotow_obenabe, Molotow, obenabe);
