#pragma once
// What the table needs of the program around it: the error log, the command message, settings,
// the game-code log, the clock, the files it writes and the bookkeeping after a round. Every
// default does the least a program without those services can do.

#include <cstdint>
#include <optional>
#include <string>

#include "duzo/engine/spielsituation.h"

namespace duzo {

class TTisch;

class TProgrammDienste {
  public:
    virtual ~TProgrammDienste() = default;

    // One entry in the error log. Default: standard error.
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
    virtual void EinstellungAbschnittLoeschen(const std::string& /*abschnitt*/) {}
    // Game-code log: the value of an item, none when absent; recording a line "key=value".
    virtual std::optional<std::string> AblaufcodeWert(const std::string&) { return std::nullopt; }
    virtual void AblaufcodeZeileMerken(const std::string&) {}
    // A new game: the game-code list emptied, the game's code forgotten, the remembered report of
    // a tournament game to the result server cleared.
    virtual void AblaufcodeLoeschen() {}
    virtual void SpielCodeLoeschen() {}
    virtual void TurnierMeldungZuruecksetzen() {}
    // The match is over: the game's saved files go.
    virtual void TurnierspielDateienLoeschen() {}
    // The game-code replay checks whether a stored card of seat 1 is due.
    virtual void AblaufcodeStichPruefen(TTisch&) {}
    // Milliseconds since start. Default: the steady clock.
    virtual std::uint32_t TickZahl();
    // The main thread waits (the pause before seat 2 moves). Default: no wait, so tests run at
    // full speed; the window's environment really sleeps.
    virtual void Schlafen(std::uint32_t /*ms*/) {}
    // The clock behind a deal's seeds: the generator from the clock, the minutes of the year.
    virtual void ZufallAusUhr();
    virtual std::int32_t MinutenSeitJahresbeginn();
    // The contact address and product name of the edition (kinds 5 and 1).
    virtual std::string EditionsText(int art);
    // Writes an error report of the tick to errors.txt.
    virtual void FehlerberichtSchreiben(const std::string&) {}
    // The step trace of the tick goes out line by line while this is true (the online client's
    // trace); off by default, so the tick builds no text for it.
    virtual bool ProtokollAktiv() { return false; }
    virtual void ProtokollSenden(const std::string&) {}
    // Writes the card record of the finished round (and the Coiffeur reasoning).
    virtual void KartenSpeichern(const TSpielSituation&) {}
    // The human's thinking stopwatch: "START", "STOP", "RESET"; the stopwatch text of a game.
    virtual void Stoppuhr(const std::string&) {}
    virtual std::string StoppuhrText() { return ""; }
    // Bookkeeping after a Schieber match or round: the named player's results file, the round
    // statistics and the course of the game.
    virtual void SchieberErgebnisEintragen(bool /*coiffeur*/, const ProSitz<std::int32_t>&) {}
    virtual void SchieberRundeGespeichert(const TSpielSituation&) {}
    // Counts the played trump mode (and whether it was pushed) in vfach_gesp.txt.
    virtual void TrumpfartGespieltZaehlen(int /*trumpf*/, bool /*geschoben*/) {}
    // Stores seat 1's hand after he pushed and seat 3 made the trump.
    virtual void GeschobenSpeichern(const TSpielSituation&) {}
};

}  // namespace duzo
