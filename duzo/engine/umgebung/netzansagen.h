#pragma once
// The table link's part in the other game kinds: the decisions of this program's seats go to the
// other tables, and the choices the other tables made are read here (or stored into the table as
// they arrive). The cards and the Handjass answers have their own functions in the table link.

namespace duzo {

class TNetzAnsagen {
  public:
    virtual ~TNetzAnsagen() = default;
    // Differenzler: the estimate of a position this program plays goes to the organiser, who
    // publishes all four once every seat has announced (the table waits in WartenBisAlleAngesagt).
    virtual void SendeDiffAnsage(int position, int ansage) = 0;
    // Coiffeur: a position of this program chose a mode and the row it fills, or pushed
    // (geschoben, row 0). The other tables read it as that seat's trump announcement of the round.
    virtual void SendeCoiffeurTrumpf(int position, int trumpf, int zeile) = 0;
    // Coiffeurjass: the mode of a third (1..3) of a 3x3 row, chosen by the seat that leads it,
    // and the mode another table's leader chose (9 while none came from his line).
    virtual void SendeDreiMalDrei(int runde, int drittel, int trumpf) = 0;
    virtual int DreiMalDreiVon(int runde, int drittel, int position) = 0;
    // Coiffeurjass: the Riesenslalom's start mode and change trick, chosen by the seat that leads,
    // and the one another table's leader chose (false while none came from his line).
    virtual void SendeRiesenslalom(int runde, int start, int wechsel) = 0;
    virtual bool RiesenslalomVon(int runde, int position, int& start, int& wechsel) = 0;
    // Sticheln: a position of this program bid (16 passes), announced its tricks, made trump as
    // the highest bidder; this program reached the bidding of the round (the bidding waits until
    // every connected seat has, AlleRundeGleich).
    virtual void SendeGebot(int position, int gebot, int runde) = 0;
    virtual void SendeSticheAnsage(int position, int ansage) = 0;
    virtual void SendeSticheTrumpf(int position, int trumpf) = 0;
    virtual void SendeRundenStand(int runde) = 0;
};

}  // namespace duzo
