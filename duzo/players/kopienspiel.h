#pragma once
// What the players of the individual penalty and point games share on their copies of the record:
// laying a card with the table's trump rule, completing a trick at random, and the guard around
// a search that always ends with a legal card.

#include <exception>
#include <string>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/engine/umgebung/computerspieler.h"
#include "duzo/players/endspiel.h"

namespace duzo::players {

// Lays the card of the seat to move as the live table does: in Molotow and Plusminus a card of
// another suit than the led one, in an open trick without trump yet, makes its suit the trump
// first (every card is valued anew).
bool KarteSpielenMitAbwurfTrumpf(TSpielSituation& situation, const TRegeln& regeln, int slot);
// Completes the open trick with random legal cards of the seats still to play.
void StichZufaelligVollenden(TSpielSituation& situation, const TRegeln& regeln);

// The card a search proposes (0: none) checked against the legal cards: a legal proposal passes
// and draws no random number, anything else (a failure is reported once) becomes a random legal
// card.
template <class Suche>
int GeschuetztWaehlen(const TKartenListe& legal, const TFehlerMelder& melder, const char* name,
                      Suche&& suche) {
    int ergebnis = 0;
    try {
        ergebnis = suche();
    } catch (const std::exception& e) {
        if (melder) melder(std::string(name) + ": " + e.what());
        ergebnis = 0;
    }
    return GueltigeKarteWaehlen(legal, ergebnis);
}

}  // namespace duzo::players
