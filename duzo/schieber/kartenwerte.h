#pragma once
// Card values per trump mode: when a record's trump mode changes (a trial trump, a round start,
// a Coiffeur row), every card's strength and point value follow. And the Weis that counts and the
// marking of the cards shown in a Weis.

#include <cstdint>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/schieber/spielerregeln.h"

namespace duzo::schieber {

// The hand cards of seats 1..4: strength for the record's trump mode, value by the mode that
// values the round (in Coiffeur form 2 by the row: Tutti by the suit of the round's first card,
// 3x3 by its first third, Riesenslalom by its first direction). Recounts.
void HandKartenWerteSetzen(TSpielSituation& situation, const TRegeln& regeln,
                           const TCoiffeurZeilen& zeilen = {});
// Every card of the record (hands, completed tricks, current trick) by the two suit rows; the
// round points are recomputed from the completed tricks (no bonus, no factor). Recounts.
void AlleKartenWerteSetzen(TSpielSituation& situation);

// The Weis found for each seat: the best one as a ranking key and the total.
struct TWeisJeSitz {
    ProSitz<std::int32_t> Bester{};
    ProSitz<std::int32_t> Summe{};
};

// The Weis points of `sitz` that count: its total when it (or with the team rule its team) has
// the best Weis (the first seat wins a tie), else 0. `summe` gets the seat's total in any case.
std::int32_t WeisPunkteVonSpieler(const TSpielSituation& situation, const TRegeln& regeln,
                                  std::int32_t& summe, int sitz, bool teamRegel,
                                  TWeisJeSitz* speichern = nullptr);

}  // namespace duzo::schieber
