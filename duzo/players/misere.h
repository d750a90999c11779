#pragma once
// The Misère Molotow computer player: fewer points are better, the first discard fixes the trump.
// Each for himself it samples the hidden hands, plays every candidate out for all seats (random
// cards narrowed by ducking, exact searches for the last tricks), projects the rest of the match
// with the stored rounds and ranks the candidates by a key text whose fields compare in order.
// In teams it ranks by the team lead over the other team. The same position gives the same card.

#include <cstdint>
#include <string>

#include "duzo/engine/matchresultat.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/players/endspiel.h"
#include "duzo/players/molostatistik.h"

namespace duzo::players {

struct TMisereLage {
    TWerte MatchStand{};  // match totals before this round (teams: the team's total in both seats)
    std::int32_t Runde = 1;
    const TMoloStatistik* Statistik = nullptr;  // stored rounds for the projection (may be empty)
    bool NetzSpiel = false;
    bool MitHandweis = true;  // [Allgemein] MMoloMitHandweis: Weis in hand count for the seat
    std::int32_t Stichproben = 100;
    TFehlerMelder Melder;
};

// The card of the seat to move, each for himself (a legal hand slot).
int MisereMolotowKarte(const TSpielSituation& situation, const TRegeln& regeln, const TMisereLage& lage);
// The card of the seat to move in teams (1 + 3 against 2 + 4); the round's first card as above.
int MisereMolotowTeamKarte(const TSpielSituation& situation, const TRegeln& regeln, const TMisereLage& lage);

// Before a simulated card: a card that does not follow the led suit while no trump exists makes
// its suit trump (strengths of every card anew, the seat void in the led suit).
void MolotowTrumpfRegel(TSpielSituation& situation, int slot);
// Each seat's round result as it counts: card points + Weis and Stöck taken − Weis and Stöck held.
TWerte MisereRundenWerte(const TSpielSituation& situation, const TRegeln& regeln, bool mitHandweis);
// Decimal text with leading "0" up to the width (a negative number keeps its sign in front).
std::string RangZahlFormatieren(std::int64_t zahl, int breite);

}  // namespace duzo::players
