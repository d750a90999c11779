#pragma once
// The random-play filter's play-outs on a lean copy of the round: per seat the unplayed slots as a
// bit mask, the cards' owners and the trick, with no copy of the whole record per candidate and no
// allocation. It follows the engine's card play, legal cards and the lead and last-seat rules
// draw by draw, so a play-out ends with the same points and leaves the generator where the full
// record's play-out leaves it.

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"

namespace duzo::schieber {

// ZufallsSpielFilter's result for a Schieber or Coiffeur-Schieber round under a suit trump. False, without a
// draw, for a record it does not model (another mode or game kind, or a record whose hands, owners or trick
// disagree); the caller then plays out on the full record.
bool SchlankerZufallsSpielFilter(const TSpielSituation& s, const TKartenListe& l, const TRegeln& regeln,
                                 TKartenListe& ergebnis);

// OhneTrumpfVorausspielen for a Schieber or Coiffeur-Schieber round under obenabe or undenufe: the
// same candidates kept and the same draws made. False, without a draw, for a record it does not
// model; the caller then plays out on the full record.
bool SchlankesOhneTrumpfVorausspielen(const TSpielSituation& s, const TKartenListe& l, const TRegeln& regeln,
                                      TKartenListe& ergebnis);

// SlalomVorausspielen for a Schieber or Coiffeur-Schieber slalom round, alike: false, without a
// draw, for a record it does not model.
bool SchlankesSlalomVorausspielen(bool bewertung, const TSpielSituation& s, const TKartenListe& l,
                                  const TRegeln& regeln, TKartenListe& ergebnis);

}  // namespace duzo::schieber
