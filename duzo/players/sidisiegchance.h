#pragma once
// Sidi Barrani's win chance: the game is won at 1500 points (the tournament kind: the leader at a
// round divisible by three once a team has 1000), so a round's value is the team's chance to win
// the game after it. It continues the game 1000 times with rounds drawn from the statistics of
// earlier rounds (sidistat.dat), in mirrored pairs, with a generator of its own, and keeps the
// answers per score and contract because the card searches ask the same question again and again.

#include <cstdint>
#include <vector>

#include "duzo/engine/sidibarrani.h"
#include "duzo/engine/sididateien.h"

namespace duzo::players {

// The game's rules, its round and the statistics the continuations draw from.
struct TSidiSiegLage {
    TSidiRegeln Regeln;
    std::int32_t Runde = 1;
    const std::vector<TSidiStatistikSatz>* Statistik = nullptr;
};

// Per-mille chances of team 1 and team 2; they add up to 1000.
struct TSidiChance {
    std::int32_t Team1 = 500, Team2 = 500;
};

// The most rounds one tournament continuation draws: its end needs a team at 1000 or more, which
// records that add nothing would never bring.
inline constexpr int SidiTurnierRundenGrenze = 300;

// The chances after a round that left the totals s1, s2 under the last contract (points c, the
// declarer's team e, the winner w, doubled).
TSidiChance SidiSiegChance(std::int32_t s1, std::int32_t s2, std::int32_t c, int e, int w, bool doppelt,
                           const TSidiSiegLage& lage);

// The chances of a finished round under its contract, undoubled and doubled, kept per score and
// contract. One cache per thread (each thread builds its own).
class TSidiSiegChanceCache {
  public:
    TSidiSiegChanceCache() { Leeren(); }
    void Leeren();
    struct TChancen {
        TSidiChance Einfach, Doppelt;
    };
    // `runde1`, `runde2`: the teams' round points; `stand1`, `stand2`: the totals before the round.
    TChancen Chancen(const TSidiGebot& kontrakt, std::int32_t runde1, std::int32_t runde2,
                     std::int32_t stand1, std::int32_t stand2, const TSidiSiegLage& lage);
    // The slot of team 1's round points: 0..157 at +1, a match of team 1 159, of team 2 0; -1 for
    // anything else (answered without the cache).
    static int Slot(std::int32_t runde1, std::int32_t runde2);
    std::int64_t Berechnet = 0;  // computations made (not answered from the cache)

  private:
    std::int64_t schluessel_ = 0;
    std::int32_t cache_[2][160];
};

}  // namespace duzo::players
