#pragma once
// The Differenzler computer player: every seat announces the card points it expects to take, and
// the smallest sum of misses over the match wins. The announcement comes from random play-outs of
// each seat's view; a card from play-outs that steer the seat towards its announcement (the
// Monte-Carlo choice), or in the open Differenzler from the match standing a card leads to (the
// tactics, see difftaktik.h). All of it works on copies of the record.

#include <cstdint>
#include <utility>
#include <vector>

#include "duzo/engine/matchresultat.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"

namespace duzo::players {

// What a Differenzler seat may know beyond the record.
struct TDiffLage {
    ProSitz<std::int32_t> Ansagen{};     // the announced points of the round
    ProSitz<std::int32_t> DiffSummen{};  // the match totals before this round (lower is better)
    bool Genau = false;                  // an exact hit with a trick counts -10
    bool Offen = false;                  // the open Differenzler: the tactics choose the card
    bool Netz = false;                   // a networked table
    std::int32_t Runde = 1;              // the round of the match, 1..RundenProSpiel
    std::int32_t RundenProSpiel = 8;
    byte Spielmodus = 2;  // 2 free play: the strength below shortens the searches
    std::int32_t Trainingsstaerke = 3;
    ProSitz<std::int32_t> Taktik{{1, 1, 1, 1}};      // per seat: 0 the older strategy, 1 and 2 tactics
    const std::vector<TWerte>* Statistik = nullptr;  // past round scores for the expected rank
    // Time limits of one card (ms): the Monte-Carlo choice from its searched deals on, the tactics
    // once `MindestDeals` deals are done. 0: none.
    std::int32_t MonteCarloZeitMs = 1000;
    std::int32_t TaktikZeitMs = 2000;
    std::int32_t MindestDeals = 21;
    // The table's bound on a card of the tactics (ms, checked after each deal; it ends the search
    // but never lowers the stored budget); 0: none.
    std::int32_t KartenZeitMs = 0;
    // A guard on a Monte-Carlo card that only a stuck machine reaches (ms); 0: none. The choice runs
    // its deals whatever the load, so the same position gives the same card.
    std::int32_t MonteCarloSchutzMs = 0;
    // Deals of the Monte-Carlo choice; 0: the standard count (1000, less in free play).
    std::int32_t MonteCarloDeals = 0;
};

// The table's bound on one card of the tactics (ms): a card stays near a fifth of a second on one core.
inline constexpr std::int32_t DiffTischKartenZeitMs = 150;
// The table's guard on a Monte-Carlo card (ms): far above what its deals take on a loaded machine.
inline constexpr std::int32_t DiffTischMonteCarloSchutzMs = 10000;

// What the tactics keep from one card to the next: the deal budgets (a call that ran out of
// time lowers them) and the runner-up deal of the plausible-deal sampler.
struct TDiffGedaechtnis {
    std::int32_t DiffDealZahl = 400;
    std::int32_t DiffDealZahlAlt = 100;
    TSpielSituation Reserve{};
    std::int32_t ReserveAbweichung = -1;  // -1: no reserve deal
};

// The round score of a seat: abs(points - announcement), or -10 for an exact hit with at least
// one trick when the bonus rule holds.
std::int32_t RundenWert(std::int32_t punkte, std::int32_t ansage, std::int32_t stiche, bool genau);

// The card of the seat to move: the tactics in the open Differenzler, else the Monte-Carlo choice;
// always a legal slot.
int DifferenzlerKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln, const TDiffLage& lage,
                             TDiffGedaechtnis& gedaechtnis);
// The deals of the Monte-Carlo choice: `MonteCarloDeals` when set, else 1000, in free play
// 750..1000 by the strength.
std::int32_t DiffMonteCarloDeals(const TDiffLage& lage);
// The cards a follower of the live trick chooses among in deal `deal` of `deals` of the
// Monte-Carlo choice: on even deals, while `eigen` holds the trick, those that stay below it; in
// the first third of the deals those below the trick worth the most points (within one).
TKartenListe MonteCarloFolger(const TSpielSituation& w, const TKartenListe& legal, int deal, int deals,
                              int eigen);
// The Monte-Carlo choice: every legal card played out over sampled deals, judged by the spread of
// the seat's miss and whether it stays first in the match.
int DifferenzlerKarteMonteCarlo(const TSpielSituation& situation, const TRegeln& regeln,
                                const TDiffLage& lage);

// Plays the round out from the situation with `sitz` steering towards its announcement; the four
// seats' points (the others' as they stood when the last-tricks search began).
ProSitz<std::int32_t> PunkteVerteilungSimulieren(const TSpielSituation& situation, const TRegeln& regeln,
                                                 int sitz, const TDiffLage& lage);
// The last tricks searched over the seat's own choices (the others at random): (miss, points).
std::pair<std::int32_t, std::int32_t> LetzteSticheSuchen(const TSpielSituation& situation,
                                                         const TRegeln& regeln, int sitz,
                                                         const TDiffLage& lage);
// Plays the rest of the round in place, the seat choosing exactly towards its announcement.
void AnsageEndspielSuchen(TSpielSituation& situation, const TRegeln& regeln, int sitz, const TDiffLage& lage);
// After a choice of the trump Bauer: the slot of the next trump when it does the job (the seat
// leads, or it beats the trick), else -1.
int BuurZurueckhalten(const TSpielSituation& situation);
// The highest strength for the led suit among the cards present in the trick; -1 when empty.
std::int32_t HoechsteStaerkeImStich(const TStich& stich, int farbe);

// The announcements of all four seats, each from its own view, and the hint of seat 1.
struct TDiffAnsagen {
    ProSitz<std::int32_t> Ansage{};
    std::int32_t SchaetzungVon = 0, SchaetzungBis = 157;
    std::int32_t WeitereTipps[3] = {-1, -1, -1};
};
// `aufwand`: the play-outs per seat (the effort of its name from a base of 1000).
TDiffAnsagen DifferenzlerAnsageBerechnen(const TSpielSituation& situation, const TRegeln& regeln,
                                         const ProSitz<std::int32_t>& aufwand);
// One seat's announcement from the histogram of its points over `aufwand` play-outs and their
// rounded mean.
std::int32_t AnsageAusVerteilung(const std::int32_t (&verteilung)[158], std::int32_t aufwand,
                                 std::int32_t mittel);

}  // namespace duzo::players
