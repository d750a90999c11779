#pragma once
// Sidi Barrani's own play-outs: a Misère contract played out card by card on sampled deals (the
// followers duck under the trick's highest card, the leader looks for a lead that leaves the trick
// to the other team), and the end of a round searched exactly with each seat taking the card that
// gives its team the most round points.

#include <array>
#include <cstdint>
#include <vector>

#include "duzo/engine/regeln.h"
#include "duzo/engine/sidibarrani.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/players/sidisiegchance.h"
#include "duzo/players/sidiwissen.h"

namespace duzo::players {

// The round points of each seat once the round is finished from `situation`: every seat to move
// tries each legal card and takes the one that leaves its team the most round points (the first of
// equal ones; the points are the same whichever it takes).
ProSitz<std::int32_t> SidiFertigSpielen(const TSpielSituation& situation, const TRegeln& regeln);

// The follow rule of a Misère play-out (the seat to move does not lead): the cards it keeps of
// `legal`, or `legal` when the rule keeps none.
TKartenListe SidiMisereFolgen(const TSpielSituation& situation, const TRegeln& regeln,
                              const TKartenListe& legal);
// The lead rule: the legal cards after which the trick goes to the other team when every follower
// ducks under the trick's highest card where it can; `legal` when there is none.
TKartenListe SidiMisereAnspielen(const TSpielSituation& situation, const TRegeln& regeln,
                                 const TKartenListe& legal);

// What a Misère play-out needs besides the record: the contract (declarer = the record's
// TrumpfMacher), the totals before the round, the win chance and the auction's limits.
struct TSidiMisereLage {
    TSidiGebot Kontrakt;
    std::int32_t Stand1 = 0, Stand2 = 0;
    TSidiSiegLage Sieg;
    TSidiWissen Wissen;
    // Whose knowledge the deals follow (0: the seat to move).
    int Wissenssitz = 0;
    std::int32_t Deals = 300;
};

// The outcome per candidate hand slot 1..9 (slots not legal stay empty).
struct TSidiMisereErgebnis {
    int Karte = 0;
    // Deals in which the seat to move's team won the contract (S: the most over the cards), and
    // those it won with the declaring team at least 10 points short of it (R).
    std::int32_t S = 0, R = 0, Deals = 0;
    std::array<std::int32_t, 10> Gewonnen{}, Sicher{}, Beste{};
    std::array<std::int64_t, 10> Summe{};
    // Team 1's chance per mille with the contract undoubled and doubled, per deal.
    std::array<std::vector<std::int32_t>, 10> Chance1, Chance1Doppelt;
};

// The card of the seat to move of the record under the Misère contract: every legal card is
// played out on the same deals, the seat's team's gain under the contract rated per deal; a card
// best in every deal is played, else the one with the highest sum.
TSidiMisereErgebnis SidiMisereSpielen(const TSpielSituation& situation, const TRegeln& regeln,
                                      const TSidiMisereLage& lage, TSidiSiegChanceCache& cache);

}  // namespace duzo::players
