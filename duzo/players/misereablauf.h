#pragma once
// What the two Misère Molotow choosers share: a simulated card under the trump rule, the seats'
// projected totals, the cards that leave a trick to another seat, and the exact search of the
// round's end.

#include <array>
#include <cstdint>

#include "duzo/engine/wissen.h"
#include "duzo/players/misere.h"

namespace duzo::players::misere {

// Lays the card of the seat to move after the trump rule; at the 36th card the all-tricks rule.
bool Spielen(TSpielSituation& w, const TRegeln& r, int slot);
// Whether the card in `slot` of the seat to move would take the open trick (a discard that fixes
// the trump does).
bool NimmtStich(const TSpielSituation& w, int slot);
// The legal cards that leave the open trick to another seat (empty when none).
TKartenListe OhneStich(const TSpielSituation& w, const TKartenListe& legal);
// Weis and Stöck of each seat as they count now: taken − held (the Stöck held only at the end).
TWerte WeisSalden(const TSpielSituation& w, const TRegeln& r, bool mitHandweis);
// The Weis balances frozen at one point of a play-out: the Weis that random cards make later
// would only blur what the candidate changed.
struct TWeisSchnappschuss {
    std::int32_t Karten = 0;  // cards played when it was taken; 0 while not taken
    TWerte Saldo{};
};
void SchnappschussNehmen(TWeisSchnappschuss& schnapp, const TSpielSituation& w, const TRegeln& r,
                         bool mitHandweis);
// The balances a finished play-out counts: the snapshot when one was taken, else the final ones.
TWerte GezaehlteSalden(const TSpielSituation& w, const TRegeln& r, bool mitHandweis,
                       const TWeisSchnappschuss& schnapp);
// Match total + card points + counted balance of each seat (`teams`: both seats of a team hold the
// team's sum).
TWerte Projektion(const TSpielSituation& w, const TRegeln& r, const TMisereLage& lage, bool teams,
                  const TWeisSchnappschuss& schnapp = {});
// Exact search to `bis` cards (36: the round's end), leaving the record at the chosen continuation
// and returning its projected totals. The searching seat, and everybody in the last round, goes by
// rank, the distances to the others and the own total, then for the most points the others stand
// at after the continuation's last completed trick. The others go by own total and rank; on a coin
// then for the searching seat's highest total, those points of the others and the distances.
// Equal continuations are drawn at random.
TWerte EndspielSuchen(TSpielSituation& w, int bis, const TRegeln& r, const TMisereLage& lage, int sucher);
// Plays the round out with uniformly random legal cards.
void ZufallsAusspielen(TSpielSituation& w, const TRegeln& r);
// The seat that took trick `nummer` in the record (0 while it is not complete).
int StichSieger(const TSpielSituation& w, int nummer);
// The play-out `ende`, which started from `probe` with the mover's card in slot `karte`, played
// again from `probe` with the mover's cards in `karte` and `tausch` exchanged. False when a card
// is no longer legal or a trick goes to another seat; else `w` holds the finished round. A
// snapshot the play-out took (`schnapp.Karten`) is taken again at the same card of the replay.
bool TauschNachspielen(const TSpielSituation& probe, const TSpielSituation& ende, const TRegeln& r, int karte,
                       int tausch, TSpielSituation& w, TWeisSchnappschuss& schnapp, bool mitHandweis);
// The suits that would be bad trumps for the seat to move: while no trump exists, fewer than 24
// cards are played and the seat need not discard, `proben` random play-outs of sampled deals
// average the seat's match total + points − Stöck held per trump that arose; a suit at or above a
// quarter of the sum of those averages is bad (only the dearest one when the seat showed more than
// one card of it).
std::array<bool, 4> SchlechteTruempfe(const TSpielSituation& situation, const TRegeln& r,
                                      const TWerte& matchStand, TComputerWissen& wissen, int proben);
// A discard while no trump exists: the others keep the cards of the searching seat's bad suits,
// the searching seat the cards of the other suits (the candidates unchanged when none is left).
TKartenListe TrumpfFilter(const TSpielSituation& w, const TKartenListe& kandidaten, int sucher,
                          const std::array<bool, 4>& schlecht);

// The candidates that, each in one random continuation in which the other seats leave an open
// trick to its holder when they can, give the seat to move the fewest card points by the end.
TKartenListe WenigstePunkte(const TSpielSituation& w, const TRegeln& r, const TKartenListe& kandidaten);
// With a trump set and a trick open: the following seats each duck with a card worth 10 or more
// or their highest card of a suit that cannot take it. True when `sitz` then takes the trick (the
// record holds the completed trick); else the record is left as it was.
bool StichErzwingen(TSpielSituation& w, const TRegeln& r, int sitz);
// The lead cards after which `ziel` takes the trick when the others duck (each its first card
// that cannot take it, else its lowest of the led suit); all candidates when there is none.
TKartenListe StichZuweisen(const TSpielSituation& w, const TRegeln& r, int ziel,
                           const TKartenListe& kandidaten);
// Teams, a discard that fixes the trump: the candidates that, over 20 random play-outs each, leave
// the next seat's team the most card points over the own team (the candidates as given otherwise).
TKartenListe TeamTrumpfWahl(const TSpielSituation& w, const TRegeln& r, const TKartenListe& kandidaten);
// Teams, the trick's last card: when that seat has a choice and its card cannot fix the trump,
// the card that leaves its team fewest points against the other team after the trick is played.
void TeamStichSchliessen(TSpielSituation& w, const TRegeln& r);
// Teams, the last tie-break among `kandidaten`: 20 sampled deals played out at random for each,
// the Weis balances frozen right after the card; the card whose team most often ends below the
// next seat's team, then by the widest margin. A random candidate when the count fails.
int TeamZufallsAuswahl(const TSpielSituation& situation, const TRegeln& r, const TMisereLage& lage,
                       const TKartenListe& kandidaten);

}  // namespace duzo::players::misere
