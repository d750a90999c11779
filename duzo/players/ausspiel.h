#pragma once
// What the Sticheln and Schellenjass players share: the trick lists a seat chooses from (cards
// that take or leave the trick, the top cards), the holder of a trick, the random member of a list
// and the play-out of a sampled round. All on the record's seat to move.

#include <functional>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/players/endspiel.h"

namespace duzo::players {

// Legal cards that do not take the trick. With one legal card or an empty trick, all legal cards;
// when every card takes it, the weakest winner; else per suit the strongest card that stays below.
TKartenListe KartenOhneStich(const TSpielSituation& situation, const TRegeln& regeln);
// Legal cards that take the trick; as the fourth card only the cheapest winner. With one legal
// card, an empty trick or no winner, all legal cards.
TKartenListe KartenMitStich(const TSpielSituation& situation, const TRegeln& regeln);
// The seat's cards that are the highest left in their suit (under a suit trump: the top trump
// alone, or every top card once no trump is left, else none).
TKartenListe MeisterKarten(const TSpielSituation& situation);
// The seat holding the trick and its strength; 0 (reported, never shown: it runs inside
// simulations) for a trick without a card.
int StichGewinner(const TStich& stich, int& staerke, const TFehlerMelder& melder = {});

// A member of the list drawn with one generator step; 0 for an empty list.
int ZufallsKarte(const TKartenListe& liste);
// The seat's strongest unplayed card for its own suit (first slot on ties).
int StaerksteKarte(const TSpielSituation& situation);
// Plays the round to its end (or until `fertig` says so), each card the one `wahl` gives for the
// seat to move; a choice outside the legal cards is replaced by the first legal card.
void RundeAusspielen(TSpielSituation& w, const TRegeln& regeln,
                     const std::function<int(const TSpielSituation&)>& wahl,
                     const std::function<bool(const TSpielSituation&)>& fertig = {});

}  // namespace duzo::players
