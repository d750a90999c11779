#pragma once
// The computer player of the game kinds other than the Schieber as the table asks it: it answers
// Sticheln (bids, announcements, cards) and the cards of Schellenjass, Molotow, Plusminus,
// Schaufeldame, Guggitaler, Total Guggitaler and Schiltenober from what each seat may know,
// and hands every other question to the player it was built on (the least player, for the kinds
// that have no player of their own yet).

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "duzo/engine/umgebung/computerspieler.h"
#include "duzo/players/aufwand.h"
#include "duzo/players/coiffeurkarten.h"
#include "duzo/players/coiffeurtrumpf.h"
#include "duzo/players/differenzler.h"
#include "duzo/players/guggitaler.h"
#include "duzo/players/handjass.h"
#include "duzo/players/misere.h"
#include "duzo/players/molotow.h"
#include "duzo/players/schaufeldame.h"
#include "duzo/players/schellenjass.h"
#include "duzo/players/schiltenober.h"
#include "duzo/players/sticheln.h"
#include "duzo/players/wenigermehr.h"

namespace duzo::players {

class TSidiSpieler;
class TSidiKartenSuche;

class TVariantenSpieler : public TComputerSpieler {
  public:
    // Plugs its Sidi Barrani bidder into the table's kind while it lives; `sidiSuche` is the
    // Schieber card search its Sidi Barrani player uses.
    TVariantenSpieler(TTisch& tisch, TComputerSpieler& ersatz, TSidiKartenSuche& sidiSuche);
    ~TVariantenSpieler() override;
    TSidiSpieler& Sidi() { return *sidi_; }

    // The strength settings and the seat names as the table holds them now.
    TStaerke Staerke() const;
    std::int32_t Aufwand(int sitz, std::int32_t grund) const;
    // What a seat may know of the running Sticheln or Schellenjass round.
    TStichelnLage StichelnLage(int sitz, std::int32_t grund) const;
    TSchellenLage SchellenLage(int sitz) const;
    // The seat's Sticheln tactic ([Taktik] "Sticheln" + seat, 1 by default).
    int StichelnTaktik(int sitz) const;
    // The seat's Schellenjass tactic ([Taktik] "Schellen" + seat, 1 by default).
    int SchellenTaktik(int sitz) const;
    // What a Differenzler seat may know: the announcements, the match totals, the rules of the
    // match, the tactics and the statistics.
    TDiffLage DiffLage();
    TMisereLage MisereLage(int sitz);
    THandjassLage HandjassLage(int sitz) const;

    int ComputerKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln) override;
    // Sticheln: every seat's bid estimate with its trump after the deal; the second look
    // (estimates only rise) after the human bid; one seat's estimate; a seat's announcement.
    void GeboteSchaetzen(TTisch& tisch) override;
    void GegnerGeboteSchaetzen(TTisch& tisch) override;
    int SticheGebotBerechnen(const TSpielSituation& situation, int sitz, byte& trumpf) override;
    int SticheAnsageBerechnen(const TSpielSituation& situation, int sitz, int restAnsage) override;
    // Handjass: whether a seat plays the round (the table asks it within one tick).
    bool HandjassMitspielen(TTisch& tisch, int sitz) override;

    // Decisions this player made itself (the program's whole-program tests read it).
    std::int64_t Entscheidungen = 0;
    // What the Differenzler tactics keep between cards (their deal budgets).
    const TDiffGedaechtnis& DiffGedaechtnis() const { return diffGedaechtnis_; }

    // Everything else is the earlier player's.
    bool SchieberTrumpfWaehlen(const TSpielSituation& situation, int sitz, bool nachSchieben,
                               const ProSitz<std::int32_t>& matchStand, byte& trumpf) override {
        return ersatz_.SchieberTrumpfWaehlen(situation, sitz, nachSchieben, matchStand, trumpf);
    }
    // The Coiffeurjass's rows and special rows are this player's; the Coiffeur-Schieber's are not.
    bool CoiffeurTrumpfWaehlen(const TSpielSituation& situation, const TRegeln& regeln, int sitz, bool imFass,
                               int erster, const TCoiffeurPunkte& zeilen,
                               const ProSitz<std::int32_t>& matchStand, byte& trumpf, int& zeile) override;
    // The Coiffeurjass's reasoning of the computer seats' trump choices of the current round (the
    // reasoning log takes it from here).
    std::string CoiffeurDenkPuffer;
    byte DreiMalDreiDrittelWaehlen(const TSpielSituation& situation, const TRegeln& regeln,
                                   int drittel) override;
    void NaechstesSpielBerechnen(TTisch& tisch) override { ersatz_.NaechstesSpielBerechnen(tisch); }
    void NaechstesSpielBerechnenGeschoben(TTisch& tisch) override {
        ersatz_.NaechstesSpielBerechnenGeschoben(tisch);
    }
    void TrumpfThreadHaltAbwarten(int aufrufer) override { ersatz_.TrumpfThreadHaltAbwarten(aufrufer); }
    void TrumpfThreadBeenden(int aufrufer) override { ersatz_.TrumpfThreadBeenden(aufrufer); }
    bool TrumpfWirdBerechnet(TTisch& tisch, bool nachSchieben, int sitz) override {
        return ersatz_.TrumpfWirdBerechnet(tisch, nachSchieben, sitz);
    }
    bool AutoplayTrumpfAbholen(TTisch& tisch, byte& trumpf, bool& wartet) override {
        return ersatz_.AutoplayTrumpfAbholen(tisch, trumpf, wartet);
    }
    std::string KartenTipp(TTisch& tisch) override { return ersatz_.KartenTipp(tisch); }
    void KartenPipelineLeeren() override { ersatz_.KartenPipelineLeeren(); }
    void RundeZurueckgesetzt(TTisch& tisch) override { ersatz_.RundeZurueckgesetzt(tisch); }
    // Differenzler: every seat's announcement (seat 1's as the hint with its range and tips), the
    // trump maker's trump, the round scores into the statistics file, the tactics after a match.
    void DifferenzlerAnsagenSetzen(TTisch& tisch) override;
    byte DifferenzlerTrumpfWaehlen(const TSpielSituation& situation, int sitz) override;
    // A Sticheln or Schellenjass match loads its earlier rounds' records at its first deal.
    void RundeGegeben(TTisch& tisch) override;
    void WeisGezeigt(TTisch& tisch) override { ersatz_.WeisGezeigt(tisch); }
    void SchieberRundeGewertet(TTisch& tisch, const TSpielSituation& situation, bool matchBeendet) override {
        ersatz_.SchieberRundeGewertet(tisch, situation, matchBeendet);
    }
    void CoiffeurMatchBeendet(TTisch& tisch, const TCoiffeurPunkte& zeilen) override {
        ersatz_.CoiffeurMatchBeendet(tisch, zeilen);
    }
    bool CoiffeurQuoteSchaetzen(TTisch& tisch, const TCoiffeurPunkte& zeilen,
                                TCoiffeurQuote& quote) override {
        return ersatz_.CoiffeurQuoteSchaetzen(tisch, zeilen, quote);
    }
    void DiffStatistikSchreiben(const ProSitz<std::int32_t>& ergebnisse, bool offen,
                                bool bonusregel) override;
    void DiffTaktikLernen(const ProSitz<std::int32_t>& raenge) override;
    int SiegchanceBerechnen(int runde, std::int32_t team13, std::int32_t team24, int sitz) override {
        return ersatz_.SiegchanceBerechnen(runde, team13, team24, sitz);
    }

  private:
    void Melden(const std::string& text) const;
    int DifferenzlerKarte(const TSpielSituation& situation, const TRegeln& regeln);
    // The seats' tactics, read from the settings at the first use.
    ProSitz<std::int32_t>& DiffTaktik();
    TCoiffeurKartenLage CoiffeurLage(int sitz);

    TCoiffeurSiegChance coiffeurChance_;
    // The round in which each seat last wrote its ratings to the statistics files.
    ProSitz<std::int32_t> coiffeurStatistikRunde_{};
    std::int32_t coiffeurDenkRunde_ = 0;
    // The seats' ratings of the round: a seat asked again im Fass does not play them out again.
    TCoiffeurBewertungen coiffeurBewertungen_;
    std::int32_t coiffeurBewertungenRunde_ = -1;
    TFehlerMelder Melder() const;
    TAufwandFuer AufwandFuer(int sitz) const;
    // The play mode and free-play strength that set the deals of a steered Differenzler card.
    TZielTakt ZielTakt() const;
    // The error log's mark of the kinds whose cards this player chooses itself; null for the others.
    static const char* EigeneKarte(spielart modus);
    // Whether a card of the kind is timed for the program's longest think time.
    static bool MisstDenkzeit(spielart modus, int legale);

    TTisch& tisch_;
    TComputerSpieler& ersatz_;
    std::shared_ptr<const TRundenErgebnisse> stichelnStat_, schellenStat_;
    // The Differenzler's memory between cards (deal budgets, reserve deal) and per match (the
    // statistics loaded at the start of an open Differenzler), shared by the table and its threads.
    std::mutex diffMutex_;
    TDiffGedaechtnis diffGedaechtnis_;
    std::vector<TWerte> diffStatistik_;
    ProSitz<std::int32_t> diffTaktik_{};
    bool diffTaktikGeladen_ = false;
    // Misère Molotow: the stored rounds, read again when a new match starts.
    TMoloStatistik moloStatistik_;
    std::int32_t moloRunde_ = -1;
    std::unique_ptr<TSidiSpieler> sidi_;
};

}  // namespace duzo::players
