#pragma once
// The 3x3 row inside the computer's play-outs: the fast choice of a later block's mode in a
// simulated line, the filters that steer the trumps and the leads of each block, and the play of
// a card that keeps the line's block modes right.

#include <cstdint>

#include "duzo/engine/spielsituation.h"
#include "duzo/players/coiffeurspiel.h"

namespace duzo::players {

struct TCoiffeurKartenLage;

// The sure tricks of the seat to move under obenabe (undenufe): per suit, while the top (bottom)
// unplayed card is its own, it counts one and every other seat holding the suit gives up its
// lowest (highest) card.
int ObeBoecke(const TSpielSituation& situation);
int UndeBoecke(const TSpielSituation& situation);
// The suit in which the seat to move has the most sure trump tricks (the first on ties), and
// their number.
int BesteTrumpfFarbe(const TSpielSituation& situation, int& anzahl);
// The suit that does best for the team of the seat to move as the trump of the last block: one
// its team holds more than two cards of and the opponents none, else the best balance of tricks
// when each suit is played out as trump.
byte DreiMalDreiFarbeWaehlen(const TSpielSituation& situation);
// A play-out's mode of the block that starts now (after the 12th or the 24th card): `kategorie`
// the first block's mode, `vorher` the second's. leer at any other card count or after an error.
byte DreiMalDreiSimTrumpf(const TSpielSituation& situation, byte kategorie, byte vorher,
                          const TFehlerMelder& melder = {});
// Plays the card like KarteImModusSpielen; after the 12th and the 24th card a block mode the team
// has not chosen yet is chosen for the line by DreiMalDreiSimTrumpf and written to `runde`.
bool DreiMalDreiKarteSpielen(TSpielSituation& situation, TCoiffeurRunde& runde, int slot,
                             const TFehlerMelder& melder = {});

// The card chooser at a block's first card (the 1st, 13th, 25th): a block the team has not set
// yet takes the announced first block (DreiMalDreiTrumpfWaehlen for the later ones) in `lage`,
// and the situation is played under the block's mode.
void DreiMalDreiBlockSetzen(TSpielSituation& situation, const TRegeln& regeln, TCoiffeurKartenLage& lage);

// The trump maker holding the top trump: the run of top trumps it holds (another seat's trump
// ends it unless the run already outnumbers the other seats' trumps) is played when two or more
// are candidates, a single one is kept back.
TKartenListe DreiMalDreiHoheTruempfe(const TSpielSituation& situation, const TKartenListe& kandidaten);
// The trumps that take the trick: as fourth player every trump that beats it, else the run of top
// trumps the mover holds (that beat the trick, unless it leads). `eng` tells whether it narrowed.
TKartenListe DreiMalDreiStechTruempfe(const TSpielSituation& situation, const TKartenListe& kandidaten,
                                      bool& eng);
// Leading in an obenabe or undenufe block: the suits both opponents are known void in; the suit
// of the round's suit block only when its Under is gone or the mover's. The input when none.
TKartenListe DreiMalDreiBlankFarben(const TSpielSituation& situation, const TCoiffeurModi& modi,
                                    const TKartenListe& kandidaten);
// The candidates of the seat to move in the card chooser's play-outs: its legal cards narrowed by
// the block's trump and lead filters, and the follow filter after the first block.
TKartenListe DreiMalDreiSpielKandidaten(const TSpielSituation& situation, const TCoiffeurRunde& runde,
                                        const TKartenListe& legal);
// A follower after the 12th card of a round whose first block was a suit: it follows by the
// Riesenslalom's follow filter.
bool DreiMalDreiFolgtFrei(const TSpielSituation& situation, const TCoiffeurRunde& runde);

}  // namespace duzo::players
