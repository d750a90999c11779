#pragma once
// The Schellenjass computer player: obenabe without trump, every Schelle (suit 0) taken is a
// penalty point and all nine count -9. It first looks for a sure sweep of all nine, then samples
// the hidden hands, plays each candidate card out with every seat dodging or dumping Schellen by
// rule (the last tricks searched exhaustively), and keeps the card with the best expected final
// rank in the match. Two tactics differ in their rules. The same position gives the same answer.

#include <cstdint>
#include <map>
#include <memory>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/players/endspiel.h"
#include "duzo/players/stichelnsuche.h"

namespace duzo::players {

struct TSchellenLage {
    ProSitz<std::int32_t> MatchStand{};  // penalty totals before this round
    std::int32_t Stichproben = 200;      // samples of a decision (the effort)
    TFehlerMelder Melder;
    int Taktik = 1;                                      // the seat's tactic: 1, else the older one
    std::shared_ptr<const TRundenErgebnisse> Statistik;  // earlier rounds' Schellen, none: rank once
    std::int32_t Runde = 1;                              // the round of the match (12 in all)
    bool NetzSpiel = false;                              // a networked table is up
};

// A seat's Schellen of a round as it counts: all nine are -9.
constexpr std::int32_t SchellenWertung(std::int32_t schellen) {
    return schellen == 9 ? -9 : schellen;
}

// Expected final ranks for one round outcome: per seat the sum of its ranks (fewest points
// first, ties sharing the better rank) over the runs of the rest of the match, each run adding
// one random earlier round per remaining round up to round 12, run i seeded with i. Without
// records or after round 11 the totals are ranked once. Outcomes are kept, so a repeated one is
// free; the caller's generator is left as it was.
class TSchellenRangVerteilung {
  public:
    TSchellenRangVerteilung(const TSchellenLage& lage, int laeufe = 200) : lage_(lage), laeufe_(laeufe) {}
    // `schellen`: each seat's Schellen this round (0..9, raw).
    const ProSitz<std::int32_t>& RangSummen(const ProSitz<std::int32_t>& schellen, std::int32_t& laeufe);

  private:
    const TSchellenLage& lage_;
    int laeufe_;
    std::map<std::int32_t, std::pair<ProSitz<std::int32_t>, std::int32_t>> cache_;
};

// The card of the seat to move (a legal hand slot).
int SchellenjassKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln,
                             const TSchellenLage& lage);

}  // namespace duzo::players
