#pragma once
// The round evaluation of Molotow and Misère Molotow (single seats or two teams).

#include <string>

#include "duzo/engine/matchresultat.h"

namespace duzo {

// The Molotow round marks of the round points: the seats with the fewest and the most points gain
// one, the seats between lose one; more than 99 points costs three (the others gain one) unless
// the seat took all 157 (it gains three, the others lose one). A pair at one end scores 0 and
// three or four equal seats leave every mark at 0.
TWerte MolotowRundeWerte(const TWerte& punkte);

// Scores a Molotow round (the marks as MolotowRundeWerte gives them) into the totals; the match
// ends after round 16, the highest total wins.
TRundenWertung MolotowRundeWerten(TWerte& summen, std::int32_t runde, const TNamen& namen,
                                  const TWerte& punkte, const TWerte& werte);

struct TMisereMolotowRunde {
    TWerte Punkte{}, WeisMinus{}, WeisPlus{}, StoeckMinus{}, StoeckPlus{};
};

struct TMisereMolotowRegeln {
    bool Team = false;         // "molotowtyp" 1
    bool MitHandweis = true;   // [Allgemein] MMoloMitHandweis
    std::int32_t Runden = 16;  // or the tournament server's round count
};

struct TMisereMolotowWertung : TRundenWertung {
    TWerte Raenge{};      // team play: the ranks of the team result
    std::string Meldung;  // team play: the final message
};

// Scores a round (the all-tricks rule and the Stöck already applied to `runde`). Single play
// keeps four totals; team play keeps team 1 in entries 1 and 3, team 2 in 2 and 4.
TMisereMolotowWertung MisereMolotowRundeWerten(TWerte& summen, std::int32_t rundenNummer, const TNamen& namen,
                                               TMisereMolotowRunde runde, const TMisereMolotowRegeln& regeln);

}  // namespace duzo
