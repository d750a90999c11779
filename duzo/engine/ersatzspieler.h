#pragma once
// The least computer player: a random legal card, the longest suit as trump (a push with fewer
// than four cards of it), the first open Coiffeur row, Aces and Kings as Sticheln bids. It plays
// every kind no stronger player answers yet, and keeps nothing between rounds.

#include "duzo/engine/umgebung/computerspieler.h"

namespace duzo {

class TErsatzSpieler : public TComputerSpieler {
  public:
    int ComputerKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln) override;
    bool SchieberTrumpfWaehlen(const TSpielSituation& situation, int sitz, bool nachSchieben,
                               const ProSitz<std::int32_t>& matchStand, byte& trumpf) override;
    bool CoiffeurTrumpfWaehlen(const TSpielSituation& situation, const TRegeln& regeln, int sitz, bool imFass,
                               int erster, const TCoiffeurPunkte& zeilen,
                               const ProSitz<std::int32_t>& matchStand, byte& trumpf, int& zeile) override;
    byte DreiMalDreiDrittelWaehlen(const TSpielSituation&, const TRegeln&, int) override { return leer; }
    // Its choices are quick: nothing is computed ahead.
    void NaechstesSpielBerechnen(TTisch&) override {}
    void NaechstesSpielBerechnenGeschoben(TTisch&) override {}
    void TrumpfThreadHaltAbwarten(int) override {}
    void TrumpfThreadBeenden(int) override {}
    bool TrumpfWirdBerechnet(TTisch&, bool, int) override { return false; }
    bool AutoplayTrumpfAbholen(TTisch&, byte&, bool& wartet) override {
        wartet = false;
        return false;
    }
    // It gives no hint and keeps no cards ready.
    std::string KartenTipp(TTisch&) override { return {}; }
    void KartenPipelineLeeren() override {}
    // The fallback keeps nothing per round.
    void RundeZurueckgesetzt(TTisch&) override {}
    // Differenzler: no announcements of its own; the first hand makes trump, its longest suit.
    void DifferenzlerAnsagenSetzen(TTisch&) override {}
    byte DifferenzlerTrumpfWaehlen(const TSpielSituation& situation, int sitz) override;
    // Sticheln: Aces and Kings bid, the longest suit preferred; Aces announced, never the
    // forbidden number.
    void GeboteSchaetzen(TTisch& tisch) override;
    int SticheGebotBerechnen(const TSpielSituation& situation, int sitz, byte& trumpf) override;
    void GegnerGeboteSchaetzen(TTisch& tisch) override { GeboteSchaetzen(tisch); }
    int SticheAnsageBerechnen(const TSpielSituation& situation, int sitz, int restAnsage) override;
    // Handjass: every seat plays.
    bool HandjassMitspielen(TTisch&, int) override { return true; }
    // It learns nothing from the play.
    void RundeGegeben(TTisch&) override {}
    void WeisGezeigt(TTisch&) override {}
    void SchieberRundeGewertet(TTisch&, const TSpielSituation&, bool) override {}
    void CoiffeurMatchBeendet(TTisch&, const TCoiffeurPunkte&) override {}
    bool CoiffeurQuoteSchaetzen(TTisch&, const TCoiffeurPunkte&, TCoiffeurQuote&) override { return false; }
    void DiffStatistikSchreiben(const ProSitz<std::int32_t>&, bool, bool) override {}
    void DiffTaktikLernen(const ProSitz<std::int32_t>&) override {}
    int SiegchanceBerechnen(int, std::int32_t, std::int32_t, int) override { return -1; }
};

}  // namespace duzo
