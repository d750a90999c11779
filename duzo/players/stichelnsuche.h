#pragma once
// The deeper parts of the Sticheln card choice: the rest of the match played from earlier rounds'
// results, and the exhaustive searches of the last tricks. Both rate a round by each seat's
// prospective value (its total after the round is scored).

#include <array>
#include <cstdint>
#include <vector>

#include "duzo/engine/matchresultat.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"

namespace duzo::players {

// Round scores of earlier rounds (StichelnStat.res, SchellenStat.res): four values per record.
using TRundenErgebnisse = std::vector<TWerte>;

// The final rank of `sitz` (1..4, counted) over `laeufe` runs of the rest of the match from the
// values `wert`: each run adds random records (negative totals become 0) until one seat alone
// holds the highest value at or above `ziel`, at most 20 rounds, run i seeded with `samen` - i.
// Without records the values are ranked once. The caller's generator is left as it was.
struct TRangZaehlung {
    std::int32_t Rang[5] = {};  // runs that ended with `sitz` at rank 1..4
    std::int32_t Laeufe = 0;
};
TRangZaehlung StichMatchSimulieren(const TWerte& wert, int sitz, std::int32_t ziel,
                                   const TRundenErgebnisse& statistik, std::int32_t samen, int laeufe = 500);

// What the searches know of the round: the announcements, the totals before it and the target.
struct TStichelnWertung {
    TWerte Ansagen{};
    TWerte Stand{};
    std::int32_t Ziel = 50;
    int Beobachtet = 0;  // the watched seat, 0 none
};

// Each seat's tricks and prospective value at the end of a searched line.
struct TSuchErgebnis {
    TWerte Stiche{};
    TWerte Wert{};
    std::array<int, 10> Gewinner{};  // the seat that took each trick 1..9
};

// Exhaustive search of the rest of the round for the choosing seat `s` (the seat to move plays
// first). `paranoid`: the other seats play against `s` (`nurRang`: only its rank counts for them);
// otherwise every seat plays for itself, `rivale` (0 none) the seat whose value everyone keeps down.
TSuchErgebnis SucheParanoid(const TSpielSituation& w, const TRegeln& regeln, const TStichelnWertung& wertung,
                            int s, bool nurRang);
TSuchErgebnis SucheMaxN(const TSpielSituation& w, const TRegeln& regeln, const TStichelnWertung& wertung,
                        int rivale);

// The legal cards of the seat to move without the cards equivalent to one already kept: the same
// suit, and between them only played cards or the seat's own.
TKartenListe GleicheKartenFiltern(const TSpielSituation& w, const TKartenListe& legal);
// Whether two cards of the seat to move are equivalent in that sense.
bool GleicheKarten(const TSpielSituation& w, int slotA, int slotB);

}  // namespace duzo::players
