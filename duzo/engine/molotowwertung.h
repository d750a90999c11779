#pragma once
// The round evaluation of Molotow and Misère Molotow (single seats or two teams).

#include <string>

#include "duzo/engine/matchresultat.h"

namespace duzo {

// The Molotow round values of the round points; a positive value marks a seat that scored.
// The computer players' own rule replaces this; here each seat keeps its points.
TWerte MolotowRundeWerte(const TWerte& punkte);

// Scores a Molotow round (the values as MolotowRundeWerte gives them) into the totals; the match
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
