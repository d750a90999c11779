#pragma once
// The computer players as the table asks them. The least player (TErsatzSpieler) answers every
// kind with a random legal card, the longest suit as trump and Aces and Kings as bids; a stronger
// player answers the kinds it knows and is plugged in with TTisch::ComputerSpielerSetzen.

#include <cstdint>
#include <string>

#include "duzo/engine/coiffeurzeilen.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"

namespace duzo {

class TTisch;

// The hint's answers outside a training game and when it has nothing to say.
inline constexpr const char* TippNurTraining = "Tips erhalten Sie nur im Trainingsmodus.";
inline constexpr const char* KeinTipp = "Momentan habe ich Ihnen keinen Tip zu diesem Spiel.";
// The hint when the seat may play one card only: no search is needed.
std::string EinzigeKarteTipp(const TKarte& karte);

// Coiffeur-Schieber: both teams' chances to win the running match, per mille, and their expected
// final totals ([1] team 1, [2] team 2), with the number of finished rows' records they rest on.
struct TCoiffeurQuote {
    std::int32_t Chance[3] = {0, 0, 0};
    std::int32_t Erwartet[3] = {0, 0, 0};
    int BankSaetze = 0;
};

class TComputerSpieler {
  public:
    virtual ~TComputerSpieler() = default;

    // The card of the seat to move of the record: hand slot 1..9, 0 for none.
    virtual int ComputerKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln) = 0;
    // The Schieber trump choice of a seat: true with a trump named, false for a push. A seat
    // that was pushed to must name one.
    virtual bool SchieberTrumpfWaehlen(const TSpielSituation& situation, int sitz, bool nachSchieben,
                                       const ProSitz<std::int32_t>& matchStand, byte& trumpf) = 0;
    // The Coiffeur-Schieber: the mode and row (1..8) a seat chooses, or false to push it on; a seat
    // `imFass` must choose. `erster` is the seat asked first this round.
    virtual bool CoiffeurTrumpfWaehlen(const TSpielSituation& situation, const TRegeln& regeln, int sitz,
                                       bool imFass, int erster, const TCoiffeurPunkte& zeilen,
                                       const ProSitz<std::int32_t>& matchStand, byte& trumpf, int& zeile) = 0;
    // The Coiffeurjass's 3x3 row: the mode of the third (1 or 2) that the seat to move opens now;
    // leer leaves the table's least choice.
    virtual byte DreiMalDreiDrittelWaehlen(const TSpielSituation& situation, const TRegeln& regeln,
                                           int drittel) = 0;
    // The background trump precomputation: start it for the next game, stop it and wait (kept
    // for later), or end it.
    virtual void NaechstesSpielBerechnen(TTisch& tisch) = 0;
    // The first hand's choice computed ahead pushes: its partner's choice is computed ahead too.
    virtual void NaechstesSpielBerechnenGeschoben(TTisch& tisch) = 0;
    virtual void TrumpfThreadHaltAbwarten(int aufrufer) = 0;
    virtual void TrumpfThreadBeenden(int aufrufer) = 0;
    // The seat's trump is still being computed in the background: the table waits until the
    // command 37 says it is ready, then asks again.
    virtual bool TrumpfWirdBerechnet(TTisch& tisch, bool nachSchieben, int sitz) = 0;
    // The administrator's autoplay at a networked table: seat 1's answer to its partner's push,
    // computed on a thread since the deal. True with it; false without, and then `wartet` says
    // whether the table waits for the thread's wake-up (command 41) instead of choosing itself.
    virtual bool AutoplayTrumpfAbholen(TTisch& tisch, byte& trumpf, bool& wartet) = 0;

    // The hint's card for seat 1, to move in the live round: the card the computer would play there,
    // with its reasons. Empty when this player gives none.
    virtual std::string KartenTipp(TTisch& tisch) = 0;
    // Drops the cards this player has kept ready for the coming moves (the hint and the human's
    // confirmed Weis change what the round looks like from seat 1).
    virtual void KartenPipelineLeeren() = 0;
    // The round is played again from the start of a chosen trick ("Ab hier!"): what the player
    // found out about the rest of the round no longer holds.
    virtual void RundeZurueckgesetzt(TTisch& tisch) = 0;

    // Differenzler: the computer seats' announcements; the computer's trump for the seat that
    // makes it.
    virtual void DifferenzlerAnsagenSetzen(TTisch& tisch) = 0;
    virtual byte DifferenzlerTrumpfWaehlen(const TSpielSituation& situation, int sitz) = 0;
    // Sticheln: the computer seats' bids and preferred trumps (Gebote, BevorzugterTrumpf of the
    // Sticheln object), after the human bid, and a seat's trick announcement.
    virtual void GeboteSchaetzen(TTisch& tisch) = 0;
    // Sticheln: one seat's bid estimate with the trump it would make (the hint asks it for seat 1).
    virtual int SticheGebotBerechnen(const TSpielSituation& situation, int sitz, byte& trumpf) = 0;
    virtual void GegnerGeboteSchaetzen(TTisch& tisch) = 0;
    virtual int SticheAnsageBerechnen(const TSpielSituation& situation, int sitz, int restAnsage) = 0;
    // Handjass: whether the seat plays the round just dealt (the decisions made so far stand in
    // the table's Handjass object).
    virtual bool HandjassMitspielen(TTisch& tisch, int sitz) = 0;

    // The table's steps a player keeps its own data by (its files, what it infers from the play):
    // a round was dealt, a Weis was shown, a Schieber round was scored (`matchBeendet` when the
    // match ended with it).
    virtual void RundeGegeben(TTisch& tisch) = 0;
    virtual void WeisGezeigt(TTisch& tisch) = 0;
    virtual void SchieberRundeGewertet(TTisch& tisch, const TSpielSituation& situation,
                                       bool matchBeendet) = 0;
    // The last round of a Coiffeur-Schieber match was scored: every row of both teams (raw points).
    virtual void CoiffeurMatchBeendet(TTisch& tisch, const TCoiffeurPunkte& zeilen) = 0;
    // The Coiffeur-Schieber's estimate after a scored round from the rows so far (raw points);
    // false when the player keeps no bank of finished matches.
    virtual bool CoiffeurQuoteSchaetzen(TTisch& tisch, const TCoiffeurPunkte& zeilen,
                                        TCoiffeurQuote& quote) = 0;

    // Differenzler learning of the variant players: a round's results into the statistics file
    // of the open and bonus flags, and the tactics after a match from its ranks.
    virtual void DiffStatistikSchreiben(const ProSitz<std::int32_t>& ergebnisse, bool offen,
                                        bool bonusregel) = 0;
    virtual void DiffTaktikLernen(const ProSitz<std::int32_t>& raenge) = 0;

    // Schieber: per mille, the chance of the team of `sitz` to win the match from the teams'
    // totals at the deal of round `runde`; -1 when the player has no match simulation.
    virtual int SiegchanceBerechnen(int runde, std::int32_t punkteTeam13, std::int32_t punkteTeam24,
                                    int sitz) = 0;
};

// The proposed slot when it is among the list's entries, else a random entry (one generator
// step). The list must not be empty.
int GueltigeKarteWaehlen(const TKartenListe& liste, int vorschlag);

}  // namespace duzo
