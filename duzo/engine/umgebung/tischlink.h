#pragma once
// The table link: the networked table of four programs. Every default is an offline table.

#include <cstdint>
#include <string>

#include "duzo/engine/spielsituation.h"

namespace duzo {

class TTisch;

class TTischLink {
  public:
    virtual ~TTischLink() = default;

    virtual bool IstNetzSpiel() { return false; }
    virtual bool IstServer() { return false; }
    virtual bool IstPositionVerbunden(int /*position*/) { return false; }
    virtual void SendeTrumpfAnsage(int /*position*/, int /*trumpf*/) {}
    // A remote seat's announcement for this round (9: nothing yet, 8: pushed).
    virtual int RundenMeldungVonSitz(int /*sitz*/) { return leer; }
    // A remote seat's card: hand slot 1..9 of the seat to move, 0 while it has not arrived.
    virtual int FremdeKarte(const TSpielSituation&) { return 0; }
    // The organiser asks again for the cards of a round; every connected seat has reported this
    // round; Sticheln: every connected seat reported the round (round mod 10) of this game; a
    // networked Coiffeur or Sidi Barrani game lost a seat (aborted).
    virtual void OnlineTimerPruefen(int /*runde*/) {}
    virtual bool AlleRundeGemeldet(TTisch&) { return true; }
    virtual bool AlleRundeGleich(TTisch&) { return true; }
    virtual bool AbbruchWennTischUnvollstaendig() { return false; }
    // Tournament result of a finished networked game.
    virtual void SchreibeTurnierResultat(const ProSitz<std::int32_t>&, const ProSitz<std::int32_t>&) {}
    // Handjass: a seat's decision for the round (plays along or not), stored, shown and sent to
    // the table; the decision phase moves on by one seat.
    virtual void SendeHandjassEntscheid(int /*runde*/, int /*sitz*/, bool /*spielt*/) {}
    // Express Weis: the cards seat 1 marked for his Weis, told to the other seats at every change
    // (the word "MWK" and one digit pair suit, rank per marked card in slot order).
    virtual void SendeWeisKartenWahl(const std::string& /*wort*/) {}
};

}  // namespace duzo
