#pragma once
// The Sticheln computer player: the bid a seat can make with its best trump mode, its trick
// announcement, and its card. Each decision samples the hands the seat cannot see, plays the
// round out with the other seats steering toward their own announcements, and rates the outcome
// by what it does to the seat's standing in the match. The same position gives the same answer.

#include <cstdint>
#include <memory>
#include <string>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/players/endspiel.h"
#include "duzo/players/stichelnsuche.h"

namespace duzo::players {

// What a Sticheln seat may know beyond the record.
struct TStichelnLage {
    ProSitz<std::int32_t> Ansagen{{-1, -1, -1, -1}};     // announced tricks, -1 not yet
    int Hoechstbieter = 0;                               // the seat that made trump and led first
    ProSitz<std::int32_t> MatchStand{};                  // the match totals before this round
    std::int32_t Ziel = 50;                              // the match target
    std::int32_t Stichproben = 200;                      // samples of a card decision (the effort)
    TFehlerMelder Melder;                                // where broken records are reported
    int Taktik = 1;                                      // the seat's tactic: 1, else the shorter one
    std::shared_ptr<const TRundenErgebnisse> Statistik;  // earlier rounds' scores, none: rank once
    int BeobachteterSitz = 0;                            // the seat everyone keeps an eye on, 0 none
    bool NetzSpiel = false;                              // a networked table is up
    int WettbewerbsRaenge = 0;                           // a competition game: its counted ranks
};

// A seat's value after a round: the total + announcement + 5 when it met its announcement, else
// the total less the square of its miss, never below 0.
std::int32_t AussichtsWert(std::int32_t stand, std::int32_t ansage, std::int32_t stiche);

// The bid estimate of seat `sitz` right after the deal: over 50 simulated rounds per trump mode
// (undenufe, obenabe, then the suits from Schaufel to Herz), the mode with the best mean trick
// count (the smaller spread on ties); -1 when every mode left the seat without a trick once.
// Draws from the generator as seeded by the caller.
struct TGebotsSchaetzung {
    std::int32_t Gebot = -1;
    byte Trumpf = obenabe;
};
TGebotsSchaetzung GebotSchaetzen(const TSpielSituation& situation, const TRegeln& regeln, int sitz);
// One given mode only (the second look after the human bid): -1 when the mode is dropped.
std::int32_t GebotMitTrumpf(const TSpielSituation& situation, const TRegeln& regeln, int sitz, byte trumpf);

// The card of a seat that has its tricks in the announcement's play-outs: leading, the weakest
// card for its own suit; following, the strongest card that stays below the trick, or the weakest
// winner when every card wins (the first on ties).
int StichMeidenKarte(const TSpielSituation& situation, const TRegeln& regeln);

// The trick announcement of seat `sitz`, never `verboten` (-1: none forbidden). `stichproben`
// samples of the whole round.
std::int32_t SticheAnsage(const TSpielSituation& situation, const TRegeln& regeln, int sitz,
                          const TStichelnLage& lage, std::int32_t verboten);

// The card of the seat to move (a legal hand slot).
int StichelnKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln, const TStichelnLage& lage);

}  // namespace duzo::players
