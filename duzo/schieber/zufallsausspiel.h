#pragma once
// Random play-outs of candidate cards: breaks ties the guided simulation could not tell apart by
// playing every candidate in 100 freshly shuffled deals with purely random legal cards, and keeps
// the candidates that most often gave the deciding seat its best score.

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/engine/wissen.h"

namespace duzo::schieber {

// The seat to move decides; an empty candidate list stands for its legal cards. Uses the knowledge
// object's third record and the thread's generator (not reseeded here).
TKartenListe SchieberRandomPlay(const TSpielSituation& s, const TKartenListe& kandidaten,
                                const TRegeln& regeln, TComputerWissen& wissen,
                                const TWissenKontext& kontext);

}  // namespace duzo::schieber
