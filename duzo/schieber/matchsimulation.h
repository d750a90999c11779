#pragma once
// A score turned into a chance to win the match: the rest of the match is played many times by
// drawing whole rounds from the statistics of earlier rounds with the same trump factors and
// target, counting which team reaches the target first.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "common/datumzeit.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/schieber/schiebstatistik.h"

namespace duzo::schieber {

struct TMatchRegeln {
    std::int32_t ZielPunkte = 1000;
    bool ZielrundenAktiv = false;  // the match ends after a number of rounds
    std::int32_t Zielrunden = 0;
};

// Plays the rest of the match `laeufe` times from the round in `situation` (only its trump maker
// and the round points of seats 1 and 2 are read) and returns each team's wins, scaled to add up
// to at most `laeufe`. The first round of a run may come from the pushed rounds when the push is
// allowed and `sollSiegP` is set (it is cleared after its use). The generator's seed is kept;
// runs are seeded with the day number of `jetzt` plus the run number.
void MatchSimulieren(int sitz, int runde, int laeufe, bool geschobenErlaubt, std::int32_t team2Stand,
                     std::int32_t team1Stand, const TSpielSituation& situation, int& siege2, int& siege1,
                     const TRundenStatistik& statistik, const TMatchRegeln& regeln, bool& sollSiegP,
                     common::TDateTime jetzt);

// The match simulation of a player's decisions: a play-out's chance depends only on the points the
// round ends with once the score, the statistics, the rules and the day are fixed, so each distinct
// question is simulated once (the same `MatchSimulieren`, the same runs) and then read from the
// table. Another statistics table, other rules or another day start the table afresh. One table
// per thread: it is no shared object.
class TMatchChancen {
  public:
    void Simulieren(int sitz, int runde, int laeufe, bool geschobenErlaubt, std::int32_t team2Stand,
                    std::int32_t team1Stand, const TSpielSituation& situation, int& siege2, int& siege1,
                    const std::shared_ptr<const TRundenStatistik>& statistik, const TMatchRegeln& regeln,
                    bool sollSiegP, common::TDateTime jetzt);
    // Questions simulated and questions answered from the table.
    std::int64_t Simuliert = 0, Gelesen = 0;

  private:
    // Each run draws its rounds from its own seed alone, whatever the score: per run the points
    // its rounds add, summed round by round, serve every question of the same table.
    struct TLaeufe {
        struct TStand {
            std::int32_t X, Y;  // the team that opens the first round takes X, the other Y
        };
        int Anzahl = 0;                  // runs
        std::vector<TStand> Summen;      // per run 51 sums side by side, read together by each question
        std::vector<std::int32_t> Satz;  // per run and round 1..50 the round drawn (index 0 unused)
        std::vector<TStand> Hoechst;     // per round the highest sum of any run
    };
    bool AusLaeufen(int sitz, int laeufe, std::int32_t team2Stand, std::int32_t team1Stand,
                    const TSpielSituation& s, int& siege2, int& siege1, const TRundenStatistik& statistik,
                    const TMatchRegeln& regeln);
    TLaeufe laeufe_;
    std::shared_ptr<const TRundenStatistik> statistik_;
    TMatchRegeln regeln_{};
    std::int32_t tag_ = -1;
    using TFrage = std::array<std::int64_t, 7>;
    std::map<TFrage, std::pair<int, int>> tabelle_;
};

}  // namespace duzo::schieber
