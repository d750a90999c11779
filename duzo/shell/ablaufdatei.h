#pragma once
// The course-of-game files of the Schieber: every finished round of a game, kept for later study
// in one ini file per trump mode and multiplier class ("schieber/ablauf/abl...dat").

#include <string>

#include "common/inidatei.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"

namespace duzo::shell {

// The file's name: "abl" + "Onl" at a networked table, else "Offl", + the trump mode's number + its
// multiplier class + ".dat".
std::string AblaufDateiName(const TSpielSituation& s, const TRegeln& regeln, bool netz);

// The round as the next game of the file: [Spiel] Nr counts up, section "S" + Nr holds it. `ziel`
// is "1" + the rounds of a match played to rounds, else "0" + the target points. `schritte`
// collects the steps reached, for the log of a failure.
void AblaufEintragen(common::TIniDatei& datei, const TSpielSituation& s, const TRegeln& regeln,
                     const std::string& ziel, std::string& schritte);

}  // namespace duzo::shell
