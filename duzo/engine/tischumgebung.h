#pragma once
// What the table needs of the world around it: the program shell (error log, command message,
// settings, game-code log, clock), the table window (drawing, dialogs, status box), the computer
// players and the table link. The shell plugs its own in; every default here does the least a
// table without a window, a link or a strong computer player can do, so a whole match runs in a
// test by calling the tick: computer seats lay a random legal card, the trump choice is a simple
// count of the hand, message boxes go to standard error and take their default answer, and the
// human's dialogs are answered by the computer through the table's own input routines.

#include <cstdint>
#include <optional>
#include <string>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"

namespace duzo {

class TTisch;

class TTischUmgebung {
  public:
    virtual ~TTischUmgebung() = default;

    // --- Program shell.
    // One entry in the error log.
    virtual void FehlerLoggen(const std::string& text);
    // Posts the command message to the main window. False: nobody runs the message loop here,
    // the table keeps the command in its own queue (TTisch::BefehleAbarbeiten runs it).
    virtual bool BefehlPosten(int /*befehl*/, int /*parameter*/) { return false; }
    // A setting as stored; none when missing.
    virtual std::optional<std::string> EinstellungLesen(const std::string& /*abschnitt*/,
                                                        const std::string& /*schluessel*/) {
        return std::nullopt;
    }
    virtual void EinstellungSchreiben(const std::string&, const std::string&, const std::string&) {}
    // Game-code log: the value of an item, none when absent; recording a line "key=value".
    virtual std::optional<std::string> AblaufcodeWert(const std::string&) { return std::nullopt; }
    virtual void AblaufcodeZeileMerken(const std::string&) {}
    // The info channel to the online client and the rolling info buffer.
    virtual void InfoKanalSenden(const std::string&, int /*quelle*/) {}
    // Milliseconds since start. Default: the steady clock.
    virtual std::uint32_t TickZahl();
    // The main thread waits (the pause before seat 2 moves). Default: no wait, so tests run at
    // full speed; the window's environment really sleeps.
    virtual void Schlafen(std::uint32_t /*ms*/) {}
    // The contact address and product name of the edition (kinds 5 and 1).
    virtual std::string EditionsText(int art);
    // Writes an error report of the tick to errors.txt.
    virtual void FehlerberichtSchreiben(const std::string&) {}
    // The trace line to the online client (while the trace is on).
    virtual void ProtokollSenden(const std::string&) {}
    // Writes the card record of the finished round (and the Coiffeur reasoning).
    virtual void KartenSpeichern(const TSpielSituation&) {}
    // The human's thinking stopwatch: "START", "STOP", "RESET".
    virtual void Stoppuhr(const std::string&) {}

    // --- Message boxes. Default: standard error and the default answer.
    virtual void InfoMeldung(const std::string& text);
    virtual void FehlerMeldung(const std::string& text);
    virtual bool FrageJaNein(const std::string& text, const std::string& titel, bool standard);

    // --- Table window: drawing and the status box. Defaults draw nothing.
    virtual std::string SpielerName(int sitz);
    // The computer seats get their display names from the generator's current seed.
    virtual void SitzNamenZuweisen(TTisch&) {}
    virtual void StatusBoxGeaendert(const std::string&) {}
    virtual void TrumpfZeigen(int /*trumpf*/) {}
    virtual void KarteAufTischZeigen(int /*sitz*/, const TKarte&) {}
    virtual void StichEinsammeln(const TSpielSituation&) {}
    virtual void TischNeuZeichnen() {}
    virtual void StatusZeileZeichnen() {}
    // Checks the human's chosen Weis cards before his card is played.
    virtual void WeisKartenPruefen() {}
    // The Schieber trump dialog of the human. It answers through TTisch::SchieberTrumpfDialogWahl
    // (a trump or 8 for a push) and returns its modal result (999: it already moved the table on).
    // Default: the computer chooses for seat 1.
    virtual int SchieberTrumpfMachenZeigen(TTisch& tisch);
    // The dialog "Slalom o oder u ?": leaves 6 or 7 in SlalomRichtung. Default: 6.
    virtual void SlalomObeOderUndeZeigen(TTisch& tisch);

    // The Weis display after the first trick: true when the window shows them (it moves the
    // table on itself). Default: false, the table credits the Weis at once.
    virtual bool WeisAnzeigeZeigen(TTisch&) { return false; }
    // The human's Weis choice: WeisWahlStarten true when it started now (the tick ends);
    // WeisWahlAbschliessen completes it at once (express Weis).
    virtual bool WeisWahlStarten(TTisch&) { return false; }
    virtual void WeisWahlAbschliessen(TTisch&) {}
    // "Ab hier!": the top line of the trick-history list (0 when empty), closing the list, and
    // clearing the computer players' memos and the results window before the game goes back.
    virtual int VerlaufObersteZeile() { return 0; }
    virtual void VerlaufSchliessen() {}
    virtual void AbHierVorbereiten(TTisch&) {}
    // The table plays against the tournament server (its Weis choice completes at once).
    virtual bool TurnierServerModus() { return false; }
    // Memory ran short while a table picture was made: the message and the close command.
    virtual void ZuwenigSpeicherMelden() {}
    // The game-code replay checks whether a stored card of seat 1 is due.
    virtual void AblaufcodeStichPruefen(TTisch&) {}
    // Guggitaler: the rest of the round cannot change its result (the round ends early).
    virtual bool GuggiExpressPruefen(const TSpielSituation&) { return false; }
    // Starts the background precomputation of the next game's trump (offline Schieber).
    virtual void NaechstesSpielBerechnen(TTisch&) {}
    // The trick-history list is shown; the next game of the offline tournament.
    virtual bool VerlaufSichtbar() { return false; }
    virtual void NaechstesTurnierSpiel(TTisch&) {}
    // Coiffeur and Sidi Barrani steps of the tick (their dialogs set the next state).
    virtual void CoiffeurTrumpfWahl(TTisch&) {}
    virtual void CoiffeurEntscheidungZeigen(TTisch&) {}
    virtual void CoiffeurjassResultatAuswerten(TTisch&) {}
    // Default: no auction, TTisch::SidiStandardKontrakt.
    virtual void SidiBietenAblauf(TTisch& tisch);
    // Handjass: one step of the decision who plays along, and the table kept going while seat 1
    // sits out.
    virtual void HandjassEntscheidungsSchritt(TTisch&) {}
    virtual void HandjassOhneSpieler1Weiter(TTisch&) {}
    // The round evaluation of a game kind the table does not score itself (all but the Schieber).
    virtual void RundeAuswerten(TTisch&) {}
    // Bookkeeping after a Schieber match or round: the named player's results file, the round
    // statistics and the course of the game.
    virtual void SchieberErgebnisEintragen(bool /*coiffeur*/, const ProSitz<std::int32_t>&) {}
    virtual void SchieberRundeGespeichert(const TSpielSituation&) {}
    // Counts the played trump mode (and whether it was pushed) in vfach_gesp.txt.
    virtual void TrumpfartGespieltZaehlen(int /*trumpf*/, bool /*geschoben*/) {}
    // Stores seat 1's hand after he pushed and seat 3 made the trump.
    virtual void GeschobenSpeichern(const TSpielSituation&) {}
    // Schieber competition: the stopwatch text of the game, the report of its result, and the
    // table background set back to the default.
    virtual std::string StoppuhrText() { return ""; }
    virtual void WettbewerbsResultatMelden(std::int32_t /*sekunden*/, std::int32_t /*punkte*/,
                                           const std::string& /*rundenLog*/) {}
    virtual void HintergrundZuruecksetzen() {}

    // The new game closes the game's open dialogs (mode 1 keeps the Schieber rating window) and
    // shows the name entry of the start panel.
    virtual void OffeneFormulareSchliessen(int /*modus*/) {}
    virtual void NamenEingabeZeigen() {}

    // --- Computer players.
    // The background trump precomputation: stop it and wait (kept for later), or end it.
    virtual void TrumpfThreadHaltAbwarten(int /*aufrufer*/) {}
    virtual void TrumpfThreadBeenden(int /*aufrufer*/) {}
    // The card of a computer seat (the seat to move of the record): hand slot 1..9, 0 for none.
    // Default: a random legal card (GueltigeKarteWaehlen).
    virtual int ComputerKarteWaehlen(const TSpielSituation& situation, const TRegeln& regeln);
    // The Schieber trump choice of a seat: true with a trump named, false for a push. A seat
    // that was pushed to must name one. Default: the longest suit (the most points on a tie);
    // the first hand pushes when that suit has fewer than four cards.
    virtual bool SchieberTrumpfWaehlen(const TSpielSituation& situation, int sitz, bool nachSchieben,
                                       const ProSitz<std::int32_t>& matchStand, byte& trumpf);

    // Differenzler: the computer seats' announcements; the seat that makes trump this round
    // (default the first hand); the computer's trump; the human's trump dialog (answers through
    // TTisch::DiffTrumpfGewaehlt; default the computer chooses); the estimate box.
    virtual void DifferenzlerAnsagenSetzen(TTisch&) {}
    virtual int TrumpfMacherSitz(const TSpielSituation& situation) {
        return NaechsterSpieler(situation.Geber);
    }
    virtual byte DifferenzlerTrumpfWaehlen(const TSpielSituation& situation, int sitz);
    virtual void DiffTrumpfenZeigen(TTisch& tisch);
    virtual void SchaetzungsBoxZeigen(TTisch&) {}
    virtual std::string SchaetzungsBoxText() { return ""; }
    virtual void SchaetzungsBoxSetzen(const std::string&) {}
    virtual void SchaetzungsBoxVerbergen() {}
    // Sticheln: the computer seats' bids and preferred trumps (Gebote, BevorzugterTrumpf of the
    // table; default: the seat's Aces and Kings, its longest suit), after the human bid, and a
    // seat's trick announcement (default: its Aces, never the forbidden number).
    virtual void GeboteSchaetzen(TTisch& tisch);
    virtual void GegnerGeboteSchaetzen(TTisch& tisch) { GeboteSchaetzen(tisch); }
    virtual int SticheAnsageBerechnen(const TSpielSituation& situation, int sitz, int restAnsage);
    // How a trick is taken in (the status box hint).
    virtual std::string StichReinnehmenText() { return "Den Stich nehmen Sie mit einem Mausclick rein."; }
    // The clock behind a deal's seeds: the generator from the clock, the minutes of the year.
    virtual void ZufallAusUhr();
    virtual std::int32_t MinutenSeitJahresbeginn();

    // --- Table link and online client. Defaults: an offline table.
    virtual bool IstNetzSpiel() { return false; }
    virtual bool IstServer() { return false; }
    virtual bool IstPositionVerbunden(int /*position*/) { return false; }
    virtual bool IstOnlineVerbunden() { return false; }
    virtual bool SendeAnOnlineClient(int /*befehl*/, const std::string&, bool /*erzwungen*/) { return false; }
    virtual void SendeTrumpfAnsage(int /*position*/, int /*trumpf*/) {}
    // A remote seat's announcement for this round (9: nothing yet, 8: pushed).
    virtual int RundenMeldungVonSitz(int /*sitz*/) { return leer; }
    // A remote seat's card: hand slot 1..9 of the seat to move, 0 while it has not arrived.
    virtual int FremdeKarte(const TSpielSituation&) { return 0; }
    // Networked table: the organiser asks again for the cards of a round; every connected seat
    // has reported this round; a networked Coiffeur or Sidi Barrani game lost a seat (aborted).
    virtual void OnlineTimerPruefen(int /*runde*/) {}
    virtual bool AlleRundeGemeldet(TTisch&) { return true; }
    // Sticheln: every connected seat reported the round (round mod 10) of this game.
    virtual bool AlleRundeGleich(TTisch&) { return true; }
    virtual bool AbbruchWennTischUnvollstaendig() { return false; }
    // Tournament result of a finished networked game.
    virtual void SchreibeTurnierResultat(const ProSitz<std::int32_t>&, const ProSitz<std::int32_t>&) {}
};

// The environment with every default.
TTischUmgebung& StandardTischUmgebung();

// The proposed slot when it is among the list's entries, else a random entry (one generator
// step). The list must not be empty.
int GueltigeKarteWaehlen(const TKartenListe& liste, int vorschlag);

}  // namespace duzo
