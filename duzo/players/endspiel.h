#pragma once
// End-game solvers: does the seat to move take every remaining trick of the round however the
// others play? Then the card to play, else -1. One pass over the card tables, no simulation, so
// every player asks them before an expensive search. Each seat but the one to move counts as an
// opponent, the partner included.

#include <functional>
#include <string>

#include "duzo/engine/spielsituation.h"

namespace duzo::players {

// Where a solver reports a broken record before it answers -1 (default: standard error).
using TFehlerMelder = std::function<void(const std::string&)>;

// Obenabe: Ass highest; the highest-ranked legal card when decided.
int ObeRest(const TSpielSituation& situation, const TFehlerMelder& melder = {});
// Undenufe: 6 highest; the lowest-ranked legal card when decided.
int UntenRest(const TSpielSituation& situation, const TFehlerMelder& melder = {});
// Obenabe in Schellenjass: a fully held suit 0 is played out first, top down.
int ObeRestSchellenjass(const TSpielSituation& situation, const TFehlerMelder& melder = {});
// A suit is trump: the top trump while the opponents still hold trumps, else the highest-ranked
// legal card. The top trump of a follower is not checked against the legal cards.
int TrumpfRest(const TSpielSituation& situation, const TFehlerMelder& melder = {});

// Whether the seat `sitz` keeps every trick of `farbe` from the top (obenabe order, else
// undenufe): each card it leads draws one opponent card, the opponents keep their best.
bool FarbeBeherrscht(const TSpielSituation& situation, int sitz, int farbe, bool obenabe);

}  // namespace duzo::players
