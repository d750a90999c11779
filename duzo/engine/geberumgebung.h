#pragma once
// What dealing, the card distributions and the computer's knowledge need of the table around them:
// settings, the game-code log, the table link, the clock, the display and the Schieber player's
// inference steps. The table object plugs its own in; every default does the least (nothing,
// the default value, the real clock), so the rules run in tests and on worker threads.

#include <cstdint>
#include <optional>
#include <string>

#include "duzo/engine/regelumgebung.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/engine/umgebung/grunddienste.h"

namespace duzo {

struct TRegeln;

class TGeberUmgebung : public TRegelUmgebung,
                       public TEinstellungsDienst,
                       public TAblaufcodeDienst,
                       public TZufallsUhr,
                       public TInfoPuffer,
                       public TTischStatusDienst {
  public:
    // [Einstellungen] "Rgroup": 0 random deal, 1 the last one again, 2 the deal chosen by hand.
    virtual int KartenverteilungsArt() { return 0; }

    // --- Game-code log of a networked or resumed game.
    // Seat numbering of the log: table seat → logged seat and back.
    virtual int SitzFuerLog(int sitz) { return sitz; }
    virtual int SitzAusLog(int sitz) { return sitz; }

    // --- Table link.
    virtual void SendeVerteilung(const std::string&, int /*runde*/) {}
    virtual void SendeZufallsStart(int /*farbe*/) {}
    virtual void SendeSpielUndRunde() {}
    virtual void SendeVerteilInfo(int /*runde*/, int /*wert*/) {}

    // --- The table around a deal.
    // Clears the round's display, bid and statistics state, the expert log and the thinking-time
    // estimate, and lets every seat take part again (the table's part of a new deal).
    virtual void RundeVorbereiten() {}
    // Clears the table's display copy, shown cards and Weis displays and evaluates every seat's
    // Weis on the live record (the table's part of the table reset).
    virtual void TischAnzeigeZuruecksetzen(const TSpielSituation&) {}
    // After the deal: rule texts, standings, caches of the players, the autoplay command, caption.
    virtual void GebenAbgeschlossen(const TSpielSituation&) {}
    // The estimated winning chance (0..1000) of the team of a seat in the Schieber; none when the
    // estimate is not available.
    virtual std::optional<int> Siegchance(const TSpielSituation&, int /*sitz*/) { return std::nullopt; }
    // The table goes to Fertig (a networked round without a deal) or to Im_Spiel (test position).
    virtual void TischFertig() {}
    virtual void TischImSpiel() {}
    // Plays a card at the table for the seat to move (the table's card play of the individual
    // games). Default: the record operation on the record given.
    virtual void KarteLegenEinzelspiel(TSpielSituation& spiel, const TRegeln& regeln, int slot);
    // Schellenjass match totals (the test position sets them).
    virtual void SpielstandSetzen(int, int, int, int) {}

    // --- The computer's knowledge.
    // The seat's play strength base: RechenAufwandFuerName(name, 1000).
    virtual std::int32_t RechenAufwandFuerName(const std::string&, std::int32_t grund) { return grund; }
    // The seat takes part in this round / this program plays it.
    virtual bool SpieltMit(int) { return true; }
    virtual bool ProgrammSpieltSitz(int) { return true; }
    // Inference steps of the Schieber and Sidi Barrani players, in the refinement's order; each
    // changes the sample in place. Defaults change nothing.
    virtual void SchieberStatistikNachKarte(TSpielSituation&, int /*sitz*/) {}
    virtual void BuurZumTrumpfmacher(TSpielSituation&) {}
    virtual void FarbWunschAnwenden(TSpielSituation&) {}
    virtual void WeisLueckenAnwenden(TSpielSituation&, int /*sitz*/) {}
    virtual void TruempfeZumTrumpfmacher(TSpielSituation&) {}
    virtual void AnspielAuswerten(TSpielSituation&) {}
    virtual void VerlaufCheck(TSpielSituation&) {}
    virtual void SidiBietCheck(TSpielSituation&, int /*sitz*/) {}
};

// The default environment: nothing stored, nothing sent, messages to standard error.
TGeberUmgebung& StandardGeberUmgebung();

}  // namespace duzo
