/*
 * Turns match standings into win chances in per mille by random play-outs. The Schieber chance
 * hands the standing to a caller's simulation and scales the win counts it gets back. The Coiffeur
 * chance fills the open rows of the table 1000 times, compares the totals from CoiffeurSumme and
 * keeps each answer per point value until another seat or row is asked for.
 */
#include "duzo/players/siegchance.h"

#include <algorithm>

#include "duzo/engine/zufall.h"

namespace duzo::players {

std::int32_t SiegchanceBerechnen(int runde, std::int32_t punkteTeam13, std::int32_t punkteTeam24, int sitz,
                                 const TSchieberMatchSimulation& simulation) {
    TSpielSituation w{};
    w.TrumpfMacher = sitz == 1 ? 4 : sitz - 1;
    int siege13 = 0, siege24 = 0;
    simulation(sitz, runde, 10000, w, punkteTeam13, punkteTeam24, siege13, siege24);
    const int summe = siege13 + siege24;
    if (summe <= 0) return 50;
    const int eigene = TeamVonSpieler(sitz) == 1 ? siege13 : siege24;
    // Adding half the divisor rounds to the nearest per mille: 2 wins of 3 give 2001 / 3 = 667.
    return static_cast<std::int32_t>((static_cast<std::int64_t>(eigene) * 1000 + summe / 2) / summe);
}

std::int32_t CoiffeurSumme(const TCoiffeurTabelle& t, int team) {
    std::int32_t summe = 0;
    for (int r = 1; r <= 10; ++r) {
        // Open rows (-1) add nothing, so an unfinished table can be summed too.
        const std::int32_t p = t[team][r];
        if (p == 257)
            summe += r * 157 + 100;
        else if (p > 0)
            summe += p * r;
    }
    return summe;
}

std::pair<std::int32_t, std::int32_t> TCoiffeurSiegChance::Chance(const TCoiffeurTabelle& tabelle, int sitz,
                                                                  int zeile, std::int32_t punkte,
                                                                  std::int32_t tag) {
    const int index = punkte == 257 ? 158 : std::clamp(punkte, 0, 157);
    const int team = sitz % 2 == 1 ? 1 : 2;
    // Held through the whole simulation, so a second thread asking for the same value waits and
    // then finds it in the cache.
    std::lock_guard<std::mutex> lock(sperre_);
    // The members start at 0, so the first real seat always gets here and sets the cache to -1,
    // the mark for not yet computed.
    if (sitz != sitz_ || zeile != zeile_) {
        sitz_ = sitz;
        zeile_ = zeile;
        std::fill(std::begin(cache_), std::end(cache_), -1);
    }
    if (cache_[index] != -1) return {cache_[index], 1000 - cache_[index]};

    ZufallsStartwertMerken merken;
    ZufallsStartwertSetzen(tag);
    TCoiffeurTabelle basis = tabelle;
    if (zeile >= 1 && zeile <= 10) basis[team][zeile] = punkte;
    std::int32_t wertung = 0;
    for (int lauf = 0; lauf < 1000; ++lauf) {
        TCoiffeurTabelle t = basis;
        int offen[3] = {0, 0, 0};
        for (int m = 1; m <= 2; ++m)
            for (int r = 1; r <= 10; ++r) offen[m] += t[m][r] == -1;
        while (offen[1] > 0 || offen[2] > 0) {
            for (int m = 1; m <= 2; ++m) {
                if (offen[m] == 0) continue;
                int besteZeile = 0, besterWert = 0;
                long long besteWertung = -1'000'000;
                for (int r = 1; r <= 10; ++r) {
                    if (t[m][r] != -1) continue;
                    int wert = Random(158);
                    // Row 10 takes the best of nine draws.
                    if (r == 10)
                        for (int i = 1; i < 9; ++i) wert = std::max(wert, static_cast<int>(Random(158)));
                    // Values above 130 favour high rows, lower ones low rows: 150 weighs 40 in row
                    // 2 and 160 in row 8, 100 weighs -60 and -240.
                    const long long w = static_cast<long long>(wert - 130) * r;
                    if (w > besteWertung) {
                        besteWertung = w;
                        besteZeile = r;
                        besterWert = wert;
                    }
                }
                t[m][besteZeile] = besterWert == 157 ? 257 : besterWert;
                --offen[m];
            }
        }
        const std::int32_t a = CoiffeurSumme(t, 1), b = CoiffeurSumme(t, 2);
        // A win counts 2 and a tie 1, so halving the sum of 1000 runs gives per mille: 600 wins
        // and 101 ties make 1301 / 2 = 650 for team 1.
        wertung += a > b ? 2 : a == b ? 1 : 0;
    }
    cache_[index] = wertung / 2;
    return {cache_[index], 1000 - cache_[index]};
}

}  // namespace duzo::players
