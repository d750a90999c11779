#pragma once
// Match win chances in per mille: how likely a team wins the Coiffeur match when it scores these
// points in this row, by completing the rest of the Coiffeur table at random 1000 times. The
// answers for one seat and row are kept, so the choosers rate a point value only once; the kept
// answers are locked, so searches on several threads may ask.

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>

#include "duzo/engine/feld.h"
#include "duzo/engine/spielsituation.h"

namespace duzo::players {

// Per team 1..2 and row 1..10: -1 open, 0..157 points, 257 a match.
using TCoiffeurTabelle = Feld<Feld<std::int32_t, 1, 10>, 1, 2>;

class TCoiffeurSiegChance {
  public:
    // Team 1's and team 2's chance (summing to 1000) when the team of `sitz` (1 for odd seats)
    // scores `punkte` (0..157, 257 a match) in row `zeile`. `tag` (whole days since 30 December
    // 1899, UTC) seeds the completions, so every call of a day draws alike; the caller's generator
    // is left as it was.
    std::pair<std::int32_t, std::int32_t> Chance(const TCoiffeurTabelle& tabelle, int sitz, int zeile,
                                                 std::int32_t punkte, std::int32_t tag);

  private:
    std::mutex sperre_;
    int sitz_ = 0, zeile_ = 0;
    std::int32_t cache_[159] = {};
};

// The Schieber match simulation as the chance at the deal asks it: the wins of the team of seats
// 1 and 3 and of the team of seats 2 and 4 over `laeufe` runs of the rest of the match after the
// round `w` (only its trump maker and points are read), from the two teams' totals.
using TSchieberMatchSimulation =
    std::function<void(int sitz, int runde, int laeufe, const TSpielSituation& w, std::int32_t stand13,
                       std::int32_t stand24, int& siege13, int& siege24)>;

// Per mille, the chance of the team of `sitz` to win the Schieber match from the totals, by 10000
// runs of the simulation (the seat before `sitz` counted as trump maker of an empty round); 50
// when no run was won by either team.
std::int32_t SiegchanceBerechnen(int runde, std::int32_t punkteTeam13, std::int32_t punkteTeam24, int sitz,
                                 const TSchieberMatchSimulation& simulation);

// A team's total of a completed table: points × row, a match counting row × 157 + 100.
std::int32_t CoiffeurSumme(const TCoiffeurTabelle& tabelle, int team);

}  // namespace duzo::players
