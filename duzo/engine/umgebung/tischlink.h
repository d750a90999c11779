#pragma once
// The table link: the networked table of four programs.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "duzo/engine/sidibarrani.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/engine/umgebung/netzansagen.h"

namespace duzo {

class TTisch;

// Whether a networked table is up and whether this program organises it: all that many parts
// of the program ask of the link.
class TNetzLage {
  public:
    virtual ~TNetzLage() = default;
    virtual bool IstNetzSpiel() = 0;
    virtual bool IstServer() = 0;
};

class TTischLink : public TNetzLage, public TNetzAnsagen {
  public:
    virtual bool IstPositionVerbunden(int position) = 0;
    virtual void SendeTrumpfAnsage(int position, int trumpf) = 0;
    // A remote seat's announcement for this round (9: nothing yet, 8: pushed).
    virtual int RundenMeldungVonSitz(int sitz) = 0;
    // A remote seat's card: hand slot 1..9 of the seat to move, 0 while it has not arrived.
    virtual int FremdeKarte(const TSpielSituation&) = 0;
    // The organiser asks again for the cards of a round; every connected seat has reported this
    // round; Sticheln: every connected seat reported the round (round mod 10) of this game; a
    // networked Coiffeur or Sidi Barrani game lost a seat (aborted).
    virtual void OnlineTimerPruefen(int runde) = 0;
    virtual bool AlleRundeGemeldet(TTisch&) = 0;
    virtual bool AlleRundeGleich(TTisch&) = 0;
    virtual bool AbbruchWennTischUnvollstaendig() = 0;
    // Tournament result of a finished networked game.
    virtual void SchreibeTurnierResultat(const ProSitz<std::int32_t>&, const ProSitz<std::int32_t>&) = 0;
    // Card play of an online tournament game: seat 1 plays a card of round 1's first trick (the
    // game is announced to the web servers), and every card after it was laid (the provisional
    // rank 4 at the eighth card of round 1).
    virtual void MeldeSpielBeimServerAn() = 0;
    virtual void TurnierRang4Merken(int runde, int kartenGespielt) = 0;
    // Handjass: a seat's decision for the round (plays along or not), sent to the other tables
    // (the table stores and shows it and moves the decision phase on).
    virtual void SendeHandjassEntscheid(int runde, int sitz, bool spielt) = 0;
    // The decision another table sent for a position and round: 1 plays, 0 sits out, -1 none yet.
    virtual int HandjassEntscheidVon(int runde, int position) = 0;
    // The link seat at a table position and back (the game-code log names link seats).
    virtual int LinkSitzVonPosition(int position) = 0;
    virtual int PositionVonLinkSitz(int sitz) = 0;
    // Express Weis: the cards seat 1 marked for his Weis, told to the other seats at every change
    // (the word "MWK" and one digit pair suit, rank per marked card in slot order).
    virtual void SendeWeisKartenWahl(const std::string& wort) = 0;
    // The Weis points a seat of this program shows in the round ("WMA").
    virtual void SendeWeisMacht(int runde, int sitz, int punkte) = 0;
    // The card a seat of this program lays from the slot goes to the other tables (before it is
    // played: the slot still holds it).
    virtual void SendeKarte(const TSpielSituation& spiel, int runde, int slot) = 0;
    // The organiser's deal of a round goes to the clients; a client reads the one it received.
    virtual void SendeVerteilung(const std::string& text, int runde) = 0;
    virtual std::string EmpfangeneVerteilung(int runde) = 0;
    // Sidi Barrani with the organiser as referee: the bid of a seat this program decides, for the
    // round's bid number, goes out (a client's to the organiser, the organiser's evaluated one to
    // all; a Slalom bid with its first direction); the bid that answers the bid number for a seat,
    // once it came (on the organiser the seat's own, on a client the organiser's verdict).
    struct TSidiNetzGebot {
        TSidiGebot Gebot;
        byte Richtung = 0;
    };
    virtual void SendeSidiGebot(int runde, int nr, int sitz, const TSidiNetzGebot& gebot) = 0;
    virtual std::optional<TSidiNetzGebot> SidiGebotVon(int runde, int nr, int sitz) = 0;
    // A seat of this program doubles the contract in the first trick (before its card goes).
    virtual void SendeSidiDoppeln(int runde, int sitz) = 0;
    // The bidding of a round opens once every program has its bidding open: this program's is,
    // and true once the organiser has seen all four.
    virtual void SendeSidiBietenOffen(int runde) = 0;
    virtual bool SidiBietenOffen(int runde) = 0;
    // The bids of the round every program has taken: the next bid may be made (-1 while the
    // bidding of the round is not open).
    virtual int SidiGebotNrBestaetigt(int runde) = 0;
    // The contract of a round as the organiser fixes it: the contract (its bid's trump, doubled),
    // the trump of the round (a Slalom's first direction) and the seat that doubled it (0 none).
    struct TSidiNetzKontrakt {
        TSidiGebot Kontrakt;
        byte RundenTrumpf = leer;
        int Doppler = 0;
    };
    // Organiser: the contract stands and goes to all; a client: the contract once it came.
    virtual void SendeSidiKontrakt(int runde, const TSidiNetzKontrakt& kontrakt) = 0;
    virtual std::optional<TSidiNetzKontrakt> SidiKontraktVon(int runde) = 0;
    // Organiser: nobody bid; the redeal is shown once every program is ready for it, which
    // SidiNeuGeben tells every program (once).
    virtual void SidiNeuGebenStarten(int runde) = 0;
    virtual bool SidiNeuGeben(int runde) = 0;
    // Differenzler with a random trump: the organiser's suit 0..3 for the deal it is about to
    // send, and on a client the suit that came with the round's deal (-1 when none came).
    virtual void SendeZufallsStart(int farbe) = 0;
    virtual int ZufallsTrumpfVon(int runde) = 0;
    // Differenzler with a seat making trump: the trump a seat of this program chose, and the one
    // a remote seat chose for the round (leer while it has not come).
    virtual void SendeDiffTrumpf(int sitz, int trumpf) = 0;
    virtual int DiffTrumpfVon(int runde, int sitz) = 0;
    // The program dealt the round of the game: the others learn it (the first card of a match
    // waits for every seat, AlleRundeGemeldet).
    virtual void SendeSpielUndRunde(int spielNummer, int runde) = 0;
    // The cards a remote seat marked for its Weis in the round (suit * 10 + rank); false when it
    // marked none for that round (its whole hand counts).
    virtual bool FremdeWeisMarken(int runde, int sitz, std::vector<int>& karten) = 0;
    // A client's own card as its game-code line goes to the organiser's list.
    virtual void SendeKartenKontrolle(const std::string& zeile) = 0;
};

}  // namespace duzo
