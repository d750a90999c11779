#pragma once
// Weis, Stöck and match end: the bonus combinations of the trump games with the key that decides
// whose Weis counts, the Stöck (trump Dame and König in one hand), and after each round whether
// the match of a game kind is over.

#include <cstdint>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"

namespace duzo {

// What the table adds to a Weis search on its live record.
struct TWeisTisch {
    // Seats taking part in the round (all four at each deal).
    ProSitz<byte> SpieltMit{{1, 1, 1, 1}};
    // The table's display copy of the hands, with Offen marking the cards offered for the Weis.
    // The seats marked in NurAngeboten (seat 1, and at a networked table the seats of connected
    // remote players) count only those cards. Null: every seat counts its whole hand.
    const ProSitz<Feld<TKarte, 1, 9>>* AnzeigeHaende = nullptr;
    ProSitz<byte> NurAngeboten{{1, 0, 0, 0}};
    // Whether the first trick was played high, noted when the table was reset (slalom order).
    byte ErsterStichHoch = 1;
    // The human's announceable Weis values, distinct, largest first, 0 = free; filled for seat 1.
    std::int32_t* AnsagbareWeise = nullptr;  // 8 entries
};

inline constexpr int AnsagbareWeiseAnzahl = 8;

// Finds the Weis of all four seats: points (the sum of a seat's Weis) and ranking key (the highest
// key of its Weis; the seat with the highest key has the best Weis). Cards of a found Weis are
// marked Offen, and Gezeigt with `publish`. With `vierlingeExtra` four of a kind is counted apart
// from the sequences (a card may count in both); with `ganzeHaende` every seat counts its whole hand.
void WeiseErmitteln(TSpielSituation& situation, const TRegeln& regeln, bool publish, bool vierlingeExtra,
                    ProSitz<std::int32_t>& punkte, bool ganzeHaende, ProSitz<std::int32_t>& schluessel,
                    const TWeisTisch* tisch = nullptr);
// From the first completed trick on, marks the cards shown in a Weis (by card number) as shown in
// the record, once: `bekannt` is set afterwards.
void WeiskartenBekanntMachen(TSpielSituation& situation, const ProKarte<bool>& gezeigt, bool& bekannt);
// Enters a value into the list of announceable Weis values (distinct, largest first, 8 at most).
void AnsagbarenWeisEintragen(std::int32_t* liste, std::int32_t wert);

// The seat holding trump Dame and König, 0 if none (or Stöck not allowed, or no suit trump).
int WerHatStoeck(const TSpielSituation& situation, const TRegeln& regeln);
// 20 for the seat whose trump Dame and König are both played or shown, 0 for the others.
ProSitz<std::int32_t> StoeckPunkteErmitteln(const TSpielSituation& situation, const TRegeln& regeln);
// Credit the Stöck after `sitz` laid the card of `slot`: individual games note them in StoeckPunkte,
// Schieber and Sidi Barrani add 20 × the trump mode's multiplier to the team's Punkte.
void StoeckPruefenEinzel(TSpielSituation& situation, const TRegeln& regeln, int sitz, int slot);
void StoeckPruefenTeam(TSpielSituation& situation, const TRegeln& regeln, int sitz, int slot);
// Schieber, live game, right after the first trick: the Stöck alone may win the match. On a win
// the match totals and the round's points are set, the table stores the trick and ends the round,
// and the winner is announced. True when the Stöck ended the match.
bool StoeckSiegPruefen(TSpielSituation& spiel, const TRegeln& regeln, ProSitz<std::int32_t>& matchStand);

// Fewer points win in this game kind.
bool IstWenigerPunkteBesser(spielart art);
// Places with the given rank.
int AnzahlMitRang(int rang, const ProSitz<int>& raenge);
// After a round: the match of this game kind is over.
bool IstSpielZuEnde(spielart art, const ProSitz<std::int32_t>& summen, int runde, const TRegeln& regeln);

// Misère Molotow: a seat (or team) that took all nine tricks gets −157, every other seat 0.
void MisereMolotowMatschPruefen(TSpielSituation& situation, const TRegeln& regeln);

}  // namespace duzo
