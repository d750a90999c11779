#pragma once
// The card filters of the Coiffeurjass's special rows that the play-outs and the card choosers
// share: which cards a seat keeps when it follows or leads in Misère and Tutti, the Tutti sure
// tricks, the Riesenslalom's sure rest, what the sampled deals tell about a suit, and the narrowing
// of a candidate list by random play.

#include <cstdint>

#include "duzo/players/coiffeurspiel.h"
#include "duzo/players/haeufigkeit.h"

namespace duzo::players {

// The seat that holds the card (index 0..35) unplayed; 0 when it is gone.
int Halter(const TSpielSituation& situation, int index);
// Whether the list holds the slot.
bool IstIn(const TKartenListe& liste, int slot);

// Misère, a trick in progress: from each run of the mover's cards of a suit (a run ends at an
// unplayed card of another seat) the one card the situation asks for; the input when none.
TKartenListe MisereFolgeKarten(const TSpielSituation& situation, const TKartenListe& kandidaten);
// Misère, the mover cannot follow: its top run of every other suit; the input when none.
TKartenListe MisereAbwurfKarten(const TSpielSituation& situation, const TKartenListe& kandidaten);

// Riesenslalom, a trick in progress: as in Misère with the lowest and highest points exchanged, the
// holder card safe when nothing beyond it in the direction of play is left; when that keeps some
// but not all, a candidate Ass with the König (or, that gone, the Ober) behind it, and a 6 with the
// 7 (or the 8) behind it, are kept too in the tricks where they may still win.
TKartenListe RiesenslalomFolgeKarten(const TSpielSituation& situation, const TKartenListe& kandidaten);

// Tutti, a trick in progress whose holder card no unplayed card beats: the mover's most valuable
// card of each run when its team holds the trick, else the least valuable; else the input.
TKartenListe TuttiFolgeKarten(const TSpielSituation& situation, const TKartenListe& kandidaten);
// Tutti, leading: the cards of suits both opponents are void in, whose Under is gone or the
// mover's, and that the partner still holds; the input when none.
TKartenListe TuttiPartnerAnspiel(const TSpielSituation& situation, const TKartenListe& kandidaten);
// Leading: the cards of suits both opponents are known void in; the input when none.
TKartenListe GegnerBlankKarten(const TSpielSituation& situation, const TKartenListe& kandidaten);
// Tutti: the sure tricks of the seat to move.
int AnzahlBoeckeTutti(const TSpielSituation& situation);

// Riesenslalom after the turn, the seat leading: when every trick left is sure, its top card (its
// bottom card under undenufe) of every suit it holds; else an empty list.
TKartenListe RiesenslalomRest(const TSpielSituation& situation, std::int32_t wechsel);

// No other seat than `sitz` held a card of the suit in any sampled deal.
bool FarbeFrei(const TKartenHaeufigkeitTabelle& haeufigkeit, int farbe, int sitz);
// The seat held a card of the suit in at least one sampled deal.
bool FarbeGehalten(const TKartenHaeufigkeitTabelle& haeufigkeit, int sitz, int farbe);

// Narrows the candidates of the seat to move by 100 random play-outs on deals it may believe:
// those with the most play-outs won, together with those of the highest points sum.
TKartenListe CoiffRandomPlay(const TCoiffeurRunde& runde, const TSpielSituation& situation,
                             const TKartenListe& kandidaten, const TFehlerMelder& melder = {});

// The candidates of the seat to move in the card choosers' play-outs: the mode's follow and lead
// filters applied to its legal cards.
TKartenListe SpielKandidaten(const TSpielSituation& situation, const TCoiffeurRunde& runde,
                             const TKartenListe& legal);
// Misère: completes the trick in progress as the card choosers' look-ahead does: every follower
// keeps one card of each run, and a seat of the team not holding the trick ducks where it can.
void MisereStichFertig(TSpielSituation& situation, const TCoiffeurRunde& runde);

}  // namespace duzo::players
