#pragma once
// The Handjass computer player: each for himself with a trump suit, the seats that play need the
// match's target (21 or 26) in card points, Weis and Stöck. After the deal it decides whether the
// seat plays (random play-outs of deals that fit the answers so far); in play it ranks its cards
// by sampled play-outs with a one-trick look-ahead for every seat, and from the 22nd card on by
// an exact search of sampled deals. The same position gives the same answer.

#include <cstdint>
#include <functional>

#include "duzo/engine/matchresultat.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/players/endspiel.h"

namespace duzo::players {

// What a seat may know of the Handjass round and match.
struct THandjassLage {
    ProSitz<bool> Spielt{{true, true, true, true}};  // who plays the round (all until all answered)
    ProSitz<int> Entscheid{{-1, -1, -1, -1}};        // this round's answers: 1 plays, 0 out, -1 none yet
    std::int32_t Ziel = 21;                          // 21 or 26
    bool MussStich = false;                          // [Allgemein] Handjassmussstich
    TWerte MatchPunkte{};                            // match scores (won above 6)
    TWerte WeisPunkte{};                             // each seat's Weis of the round
    int Gewonnen = 1;                                // [HandDuzo] Gewonnen: the last match's winner
    // Samples from a base count for the seat (empty: the base).
    std::function<std::int32_t(std::int32_t)> Aufwand;
    // The end search stops after this many ms once 10 samples are done (no clock: never).
    std::uint32_t Zeitgrenze = 3000;
    std::function<std::uint32_t()> Uhr;
    // Counts every random play-out of a whole round (the decision's budget), when set.
    std::int64_t* Ausspiele = nullptr;
    TFehlerMelder Melder;
};

// Whether the seat plays the round just dealt.
bool HandjassMitspielen(const TSpielSituation& situation, const TRegeln& regeln, const THandjassLage& lage,
                        int sitz);
// The card of the seat to move (a legal hand slot); from the 22nd card on the end search decides.
int HandjassKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln, const THandjassLage& lage);
// The end search's card: every continuation of up to 60 sampled deals searched exactly.
int HandjassKarteSimulieren(const TSpielSituation& situation, const TRegeln& regeln,
                            const THandjassLage& lage);

// The discard filter: when no candidate can take the open trick, per suit the cheapest cards
// (within a random tolerance of 0..2 points) and the lowest; else the candidates unchanged.
TKartenListe HandjassKartenFiltern(const TSpielSituation& situation, const TKartenListe& kandidaten);
// Each seat's Weis points when its Weis is the strongest of the four (ties keep all), else 0.
TWerte WeisSiegerPunkte(const TWerte& weisPunkte, const TWerte& weisStaerke);
// The seats sure to finish among the round's top two, whatever the rest of the cards brings.
ProSitz<bool> HandjassSiegerSchaetzen(const TWerte& punkte, const TWerte& weis, const TWerte& stoeck,
                                      std::int32_t ziel);
// Blanks the seats marked out: their cards follow suit but take no trick and count nothing.
void HandjassAussteigerLeeren(TSpielSituation& situation, const ProSitz<bool>& aussen);

}  // namespace duzo::players
