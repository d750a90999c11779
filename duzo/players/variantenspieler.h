#pragma once
// The computer player of the game kinds other than the Schieber as the table asks it: it answers
// Sticheln (bids, announcements, cards) and Schellenjass (cards) from what each seat may know,
// and hands every other question to the player it was built on (the least player, for the kinds
// that have no player of their own yet).

#include <cstdint>
#include <memory>
#include <string>

#include "duzo/engine/umgebung/computerspieler.h"
#include "duzo/players/aufwand.h"
#include "duzo/players/schellenjass.h"
#include "duzo/players/sticheln.h"

namespace duzo::players {

class TSidiSpieler;

class TVariantenSpieler : public TComputerSpieler {
  public:
    // Plugs its Sidi Barrani bidder into the table's kind while it lives.
    TVariantenSpieler(TTisch& tisch, TComputerSpieler& ersatz);
    ~TVariantenSpieler() override;
    TSidiSpieler& Sidi() { return *sidi_; }

    // The strength settings and the seat names as the table holds them now.
    TStaerke Staerke() const;
    std::int32_t Aufwand(int sitz, std::int32_t grund) const;
    // What a seat may know of the running Sticheln or Schellenjass round.
    TStichelnLage StichelnLage(int sitz, std::int32_t grund) const;
    TSchellenLage SchellenLage(int sitz) const;

    int ComputerKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln) override;
    // Sticheln: every seat's bid estimate with its trump after the deal; the second look
    // (estimates only rise) after the human bid; one seat's estimate; a seat's announcement.
    void GeboteSchaetzen(TTisch& tisch) override;
    void GegnerGeboteSchaetzen(TTisch& tisch) override;
    int SticheGebotBerechnen(const TSpielSituation& situation, int sitz, byte& trumpf) override;
    int SticheAnsageBerechnen(const TSpielSituation& situation, int sitz, int restAnsage) override;

    // Decisions this player made itself (the program's whole-program tests read it).
    std::int64_t Entscheidungen = 0;

    // Everything else is the earlier player's.
    bool SchieberTrumpfWaehlen(const TSpielSituation& situation, int sitz, bool nachSchieben,
                               const ProSitz<std::int32_t>& matchStand, byte& trumpf) override {
        return ersatz_.SchieberTrumpfWaehlen(situation, sitz, nachSchieben, matchStand, trumpf);
    }
    bool CoiffeurTrumpfWaehlen(const TSpielSituation& situation, const TRegeln& regeln, int sitz, bool imFass,
                               int erster, const TCoiffeurPunkte& zeilen,
                               const ProSitz<std::int32_t>& matchStand, byte& trumpf, int& zeile) override {
        return ersatz_.CoiffeurTrumpfWaehlen(situation, regeln, sitz, imFass, erster, zeilen, matchStand,
                                             trumpf, zeile);
    }
    void NaechstesSpielBerechnen(TTisch& tisch) override { ersatz_.NaechstesSpielBerechnen(tisch); }
    void NaechstesSpielBerechnenGeschoben(TTisch& tisch) override {
        ersatz_.NaechstesSpielBerechnenGeschoben(tisch);
    }
    void TrumpfThreadHaltAbwarten(int aufrufer) override { ersatz_.TrumpfThreadHaltAbwarten(aufrufer); }
    void TrumpfThreadBeenden(int aufrufer) override { ersatz_.TrumpfThreadBeenden(aufrufer); }
    bool TrumpfWirdBerechnet(TTisch& tisch, bool nachSchieben, int sitz) override {
        return ersatz_.TrumpfWirdBerechnet(tisch, nachSchieben, sitz);
    }
    std::string KartenTipp(TTisch& tisch) override { return ersatz_.KartenTipp(tisch); }
    void KartenPipelineLeeren() override { ersatz_.KartenPipelineLeeren(); }
    void RundeZurueckgesetzt(TTisch& tisch) override { ersatz_.RundeZurueckgesetzt(tisch); }
    void DifferenzlerAnsagenSetzen(TTisch& tisch) override { ersatz_.DifferenzlerAnsagenSetzen(tisch); }
    int TrumpfMacherSitz(const TSpielSituation& situation) override {
        return ersatz_.TrumpfMacherSitz(situation);
    }
    byte DifferenzlerTrumpfWaehlen(const TSpielSituation& situation, int sitz) override {
        return ersatz_.DifferenzlerTrumpfWaehlen(situation, sitz);
    }
    void RundeGegeben(TTisch& tisch) override { ersatz_.RundeGegeben(tisch); }
    void WeisGezeigt(TTisch& tisch) override { ersatz_.WeisGezeigt(tisch); }
    void SchieberRundeGewertet(TTisch& tisch, const TSpielSituation& situation, bool matchBeendet) override {
        ersatz_.SchieberRundeGewertet(tisch, situation, matchBeendet);
    }
    void CoiffeurMatchBeendet(TTisch& tisch, const TCoiffeurPunkte& zeilen) override {
        ersatz_.CoiffeurMatchBeendet(tisch, zeilen);
    }
    void DiffStatistikSchreiben(const ProSitz<std::int32_t>& ergebnisse, bool offen,
                                bool bonusregel) override {
        ersatz_.DiffStatistikSchreiben(ergebnisse, offen, bonusregel);
    }
    void DiffTaktikLernen(const ProSitz<std::int32_t>& raenge) override { ersatz_.DiffTaktikLernen(raenge); }

  private:
    void Melden(const std::string& text) const;

    TTisch& tisch_;
    TComputerSpieler& ersatz_;
    std::unique_ptr<TSidiSpieler> sidi_;
};

}  // namespace duzo::players
