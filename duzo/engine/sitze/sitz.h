#pragma once
// The seats at the table. The table asks the seat that decides for a position for its card, its
// trump choice or push, its bids and announcements and its Differenzler trump; it never asks who
// sits there. A seat answers now, or later through the table's input routines (the human's
// clicks and dialogs, a card that arrives over the table link). A method that returns false has
// no answer, and the next source is asked (TSitze keeps the order).

#include <memory>

#include "duzo/engine/spielsituation.h"

namespace duzo {

class TTisch;
class TComputerSpieler;

class TSitz {
  public:
    virtual ~TSitz() = default;

    // The card of the seat to move: hand slot 1..9; 0 when this seat has none now.
    virtual int Karte(TTisch&) { return 0; }
    // The tick lays this seat's card itself (false: the seat answers through an input routine).
    virtual bool LegtImTick(TTisch&) { return true; }
    // The table waits for this seat's click: the tick stops the timer.
    virtual bool WartetAufKlick(TTisch&) { return false; }

    // Schieber, first hand: the seat makes the trump (the table goes to Im_Spiel), pushes
    // (geschobentrumpf) or leaves the state while its answer is pending.
    virtual bool VorhandTrumpf(TTisch&, int /*sitz*/) { return false; }
    // Schieber, the partner after a push: the trump in `wahl` (leer while pending).
    virtual bool GeschobenTrumpf(TTisch&, int /*sitz*/, int& /*wahl*/) { return false; }
    // Schieber: the direction of a pushed slalom into the record's trump.
    virtual bool SlalomRichtung(TTisch&, int /*sitz*/) { return false; }

    // Differenzler under trump rules 2 and 3: the seat that makes the trump. False: the tick
    // goes no further this time.
    virtual bool DiffTrumpf(TTisch&, int /*sitz*/) { return true; }
    // Sticheln: the trick announcement (`rest` is the number the last seat must not announce,
    // −1 for the others), the bid of a seat in the auction (false while it is pending: the
    // auction stays with this seat), and the trump of the highest bidder (false while pending).
    virtual void SticheAnsage(TTisch&, int /*sitz*/, int /*rest*/) {}
    virtual bool Bieten(TTisch&, int /*sitz*/) { return true; }
    virtual bool SticheTrumpf(TTisch&, int /*sitz*/, int& /*trumpf*/) { return false; }
    // Coiffeur-Schieber: the seat's mode with its row in `zeile`, `geschoben` for a push, `leer`
    // while its answer is pending (the table asks again at the next tick).
    virtual byte CoiffeurTrumpf(TTisch&, int /*sitz*/, bool /*imFass*/, int& /*zeile*/) { return leer; }
};

// A computer seat: today's least choices, or the player plugged in (SpielerSetzen).
class TComputerSitz : public TSitz {
  public:
    explicit TComputerSitz(TComputerSpieler* spieler = nullptr) : spieler_(spieler) {}
    // Plugs a computer player into this seat; nullptr gives the table's player back.
    void SpielerSetzen(TComputerSpieler* spieler) { spieler_ = spieler; }
    TComputerSpieler& Spieler(TTisch& tisch) const;

    int Karte(TTisch& tisch) override;
    bool VorhandTrumpf(TTisch& tisch, int sitz) override;
    bool GeschobenTrumpf(TTisch& tisch, int sitz, int& wahl) override;
    bool SlalomRichtung(TTisch& tisch, int sitz) override;
    bool DiffTrumpf(TTisch& tisch, int sitz) override;
    void SticheAnsage(TTisch& tisch, int sitz, int rest) override;
    bool Bieten(TTisch& tisch, int sitz) override;
    bool SticheTrumpf(TTisch& tisch, int sitz, int& trumpf) override;
    byte CoiffeurTrumpf(TTisch& tisch, int sitz, bool imFass, int& zeile) override;

  private:
    TComputerSpieler* spieler_;
};

// The human at seat 1: he answers through the input routines that clicks and dialogs call
// (MenschKarteWaehlen, SchieberTrumpfDialogWahl, MenschBietet, MenschSagtAn, SticheTrumpfWahl,
// SchaetzungEingeben, DiffTrumpfGewaehlt). The computer answers for him under autoplay.
class TMenschSitz : public TSitz {
  public:
    explicit TMenschSitz(TComputerSitz& autoplay) : autoplay_(autoplay) {}
    int Karte(TTisch& tisch) override;
    bool LegtImTick(TTisch& tisch) override;
    bool WartetAufKlick(TTisch& tisch) override;
    bool VorhandTrumpf(TTisch& tisch, int sitz) override;
    bool GeschobenTrumpf(TTisch& tisch, int sitz, int& wahl) override;
    bool SlalomRichtung(TTisch& tisch, int sitz) override;
    bool DiffTrumpf(TTisch& tisch, int sitz) override;
    void SticheAnsage(TTisch& tisch, int sitz, int rest) override;
    bool Bieten(TTisch& tisch, int sitz) override;
    bool SticheTrumpf(TTisch& tisch, int sitz, int& trumpf) override;
    // Under autoplay the computer chooses; else the trump window answers (pending meanwhile).
    byte CoiffeurTrumpf(TTisch& tisch, int sitz, bool imFass, int& zeile) override;

  private:
    TComputerSitz& autoplay_;
};

// A seat played at another table of the network: its card and announcements arrive over the
// table link.
class TFernerSitz : public TSitz {
  public:
    // The position is played at another table.
    static bool Aktiv(TTisch& tisch, int sitz);
    // At a networked table the seat's decision is made on this program and goes to the others:
    // seat 1 always (this program's own; outside the Schieber kinds the check above counts every
    // seat of a client as played elsewhere, its own too), another seat when no other program plays it.
    static bool HierEntschieden(TTisch& tisch, int sitz);
    int Karte(TTisch& tisch) override;
    bool VorhandTrumpf(TTisch& tisch, int sitz) override;
    bool GeschobenTrumpf(TTisch& tisch, int sitz, int& wahl) override;
    bool SlalomRichtung(TTisch& tisch, int sitz) override;
    // The Differenzler trump the seat chose, once it came (false while pending).
    bool DiffTrumpf(TTisch& tisch, int sitz) override;
    void SticheAnsage(TTisch& tisch, int sitz, int rest) override;
    bool Bieten(TTisch& tisch, int sitz) override;
    bool SticheTrumpf(TTisch& tisch, int sitz, int& trumpf) override;
    // The seat's Coiffeur announcement of this round (mode and row, or a push); pending while none
    // came, and while a seat that must choose (im Fass) still stands at its push.
    byte CoiffeurTrumpf(TTisch& tisch, int sitz, bool imFass, int& zeile) override;
};

// The game-code log replayed: a card or trump recorded for this round, answered in place of the
// seat. Without an entry it has no answer.
class TAblaufSitz : public TSitz {
  public:
    // Reads the recorded card of the seat to move (TTisch::AblaufKarte); true when there is one.
    bool KarteAufgezeichnet(TTisch& tisch);
    int Karte(TTisch& tisch) override;
    bool VorhandTrumpf(TTisch& tisch, int sitz) override;
    bool GeschobenTrumpf(TTisch& tisch, int sitz, int& wahl) override;
    bool SlalomRichtung(TTisch& tisch, int sitz) override;
};

// A card chosen ahead for the current trick (TTisch::VorgemerkteKarten); used once.
class TVorgemerkterSitz : public TSitz {
  public:
    static bool Gueltig(const TTisch& tisch, int sitz);
    int Karte(TTisch& tisch) override;
};

// The seats of one table and the order in which they are asked.
class TSitze {
  public:
    TSitze();
    // The seat that decides for the position: the human at 1, another table's seat, a computer.
    TSitz& Am(TTisch& tisch, int sitz);
    // The computer seat at the position (1: the one that plays for the human under autoplay).
    TComputerSitz& Computer(int sitz);

    // The card of the seat to move: a card chosen ahead, the program's own card for a seat that
    // sits out, the recorded card or the remote one, else the seat's own. 0 when none is due.
    int Karte(TTisch& tisch);
    bool LegtImTick(TTisch& tisch, int sitz) { return Am(tisch, sitz).LegtImTick(tisch); }
    bool WartetAufKlick(TTisch& tisch, int sitz) { return Am(tisch, sitz).WartetAufKlick(tisch); }
    // The Schieber trump steps: the recorded answer, else the seat's own.
    void VorhandTrumpf(TTisch& tisch, int sitz);
    int GeschobenTrumpf(TTisch& tisch, int sitz);
    void SlalomRichtung(TTisch& tisch, int sitz);

  private:
    TComputerSitz computer_[5];
    TMenschSitz mensch_;
    TFernerSitz fern_;
    TAblaufSitz ablauf_;
    TVorgemerkterSitz vorgemerkt_;
};

}  // namespace duzo
