#pragma once
// What the table needs of the program around it: the error log, the command message, settings,
// the game-code log and the clocks (the roles of grunddienste.h), the files it writes and the
// bookkeeping after a round.

#include <cstdint>
#include <optional>
#include <string>

#include "duzo/engine/spielsituation.h"
#include "duzo/engine/umgebung/grunddienste.h"

namespace duzo {

class TTisch;

class TProgrammDienste : public TFehlerLogDienst,
                         public TBefehlsPost,
                         public TEinstellungsDienst,
                         public TAblaufcodeDienst,
                         public TZufallsUhr,
                         public TTickUhr,
                         public TInfoPuffer,
                         public TDeinstallListe {
  public:
    virtual ~TProgrammDienste() = default;

    // A whole settings section goes.
    virtual void EinstellungAbschnittLoeschen(const std::string& abschnitt) = 0;
    // A new game: the game-code list emptied, the game's code forgotten, the remembered report of
    // a tournament game to the result server cleared.
    virtual void AblaufcodeLoeschen() = 0;
    virtual void SpielCodeLoeschen() = 0;
    virtual void TurnierMeldungZuruecksetzen() = 0;
    // Each deal starts the expert log afresh; an entry goes into it (both only when it is on).
    virtual void ExpertenLogLoeschen() = 0;
    virtual void ExpertenLogSchreiben(const std::string& sektion, const std::string& schluessel,
                                      const std::string& wert) = 0;
    // The match is over: the game's saved files go.
    virtual void TurnierspielDateienLoeschen() = 0;
    // The game-code replay checks whether a stored card of seat 1 is due.
    virtual void AblaufcodeStichPruefen(TTisch&) = 0;
    // The contact address and product name of the edition (kinds 5 and 1).
    virtual std::string EditionsText(int art) = 0;
    // Writes an error report of the tick to errors.txt.
    virtual void FehlerberichtSchreiben(const std::string&) = 0;
    // The step trace of the tick goes out line by line while this is true (the online client's
    // trace); while it is off the tick builds no text for it.
    virtual bool ProtokollAktiv() = 0;
    virtual void ProtokollSenden(const std::string&) = 0;
    // Writes the card record of the finished round (and the Coiffeur reasoning).
    virtual void KartenSpeichern(const TSpielSituation&) = 0;
    // Appends a report (the explanation of a refused card) with the situation's card record to
    // the month's message log.
    virtual void MeldungSpeichern(const TSpielSituation&, const std::string& text) = 0;
    // The human's thinking stopwatch: "START", "STOP", "RESET"; the stopwatch text of a game.
    virtual void Stoppuhr(const std::string& befehl) = 0;
    virtual std::string StoppuhrText() = 0;
    // Bookkeeping after a Schieber match or round: the named player's results file with the
    // match's totals, and the course of the game of a finished round.
    virtual void SchieberErgebnisEintragen(bool coiffeur, const ProSitz<std::int32_t>& summen) = 0;
    virtual void SchieberRundeGespeichert(const TSpielSituation& s) = 0;
    // Counts the played trump mode (and whether it was pushed) in vfach_gesp.txt.
    virtual void TrumpfartGespieltZaehlen(int trumpf, bool geschoben) = 0;
    // A computer player's think time of one card in ms (the program keeps the longest).
    virtual void DenkzeitMerken(int ms) = 0;
};

}  // namespace duzo
