#pragma once
// What dealing, the card distributions and the computer's knowledge need of the table around them:
// settings, the game-code log, the table link, the clock, the display and the Schieber player's
// inference steps. The table object plugs its own in (TTisch::GeberUmgebung); a deal or a search
// away from the live table takes TFreieGeberUmgebung.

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
    using TRegelUmgebung::TRegelUmgebung;
    // [Einstellungen] "Rgroup": 0 random deal, 1 the last one again, 2 the deal chosen by hand.
    virtual int KartenverteilungsArt() = 0;

    // --- Game-code log of a networked or resumed game.
    // Seat numbering of the log: table seat → logged seat and back.
    virtual int SitzFuerLog(int sitz) = 0;
    virtual int SitzAusLog(int sitz) = 0;

    // --- Table link.
    virtual void SendeVerteilung(const std::string& text, int runde) = 0;
    virtual void SendeZufallsStart(int farbe) = 0;
    // The deal of the round at a networked table: the program's game and round to the others.
    virtual void SendeSpielUndRunde(int runde) = 0;
    virtual void SendeVerteilInfo(int runde, int wert) = 0;
    // The deal text a networked client received for the round; empty: none.
    virtual std::string EmpfangeneVerteilung(int runde) = 0;

    // --- The table around a deal.
    // Clears the round's display, bid and statistics state, the expert log and the thinking-time
    // estimate, and lets every seat take part again (the table's part of a new deal).
    virtual void RundeVorbereiten() = 0;
    // Clears the table's display copy, shown cards and Weis displays and evaluates every seat's
    // Weis on the live record (the table's part of the table reset).
    virtual void TischAnzeigeZuruecksetzen(const TSpielSituation& spiel) = 0;
    // After the deal: rule texts, standings, caches of the players, the autoplay command, caption.
    virtual void GebenAbgeschlossen(const TSpielSituation& spiel) = 0;
    // The estimated winning chance (0..1000) of the team of a seat in the Schieber; none when the
    // estimate is not available.
    virtual std::optional<int> Siegchance(const TSpielSituation& spiel, int sitz) = 0;
    // The table goes to Fertig (a networked round without a deal) or to Im_Spiel (test position).
    virtual void TischFertig() = 0;
    virtual void TischImSpiel() = 0;
    // Plays a card at the table for the seat to move (the table's card play of the individual
    // games); a record that is not the table's takes the record operation (KarteSpielen).
    virtual void KarteLegenEinzelspiel(TSpielSituation& spiel, const TRegeln& regeln, int slot) = 0;
    // Schellenjass match totals of seats 1..4 (the test position sets them).
    virtual void SpielstandSetzen(int sitz1, int sitz2, int sitz3, int sitz4) = 0;

    // --- The computer's knowledge.
    // The seat's play strength base: RechenAufwandFuerName(name, 1000).
    virtual std::int32_t RechenAufwandFuerName(const std::string& name, std::int32_t grund) = 0;
    // The seat takes part in this round / this program plays it.
    virtual bool SpieltMit(int sitz) = 0;
    virtual bool ProgrammSpieltSitz(int sitz) = 0;
    // Inference steps of the Schieber and Sidi Barrani players, in the refinement's order; each
    // changes the sample in place.
    virtual void SchieberStatistikNachKarte(TSpielSituation& probe, int sitz) = 0;
    virtual void BuurZumTrumpfmacher(TSpielSituation& probe) = 0;
    virtual void FarbWunschAnwenden(TSpielSituation& probe) = 0;
    virtual void WeisLueckenAnwenden(TSpielSituation& probe, int sitz) = 0;
    virtual void TruempfeZumTrumpfmacher(TSpielSituation& probe) = 0;
    virtual void AnspielAuswerten(TSpielSituation& probe) = 0;
    virtual void VerlaufCheck(TSpielSituation& probe) = 0;
    virtual void SidiBietCheck(TSpielSituation& probe, int sitz) = 0;
};

// The environments whose knowledge runs none of the Schieber player's inference steps (the table's
// own fallback knowledge, a deal or search away from the table): the steps leave the sample as it
// is. The Schieber player's own environment (TSchieberGeberUmgebung) runs them.
class TOhneSchieberSchritte : public TGeberUmgebung {
  public:
    using TGeberUmgebung::TGeberUmgebung;
    void SchieberStatistikNachKarte(TSpielSituation&, int) override {}
    void BuurZumTrumpfmacher(TSpielSituation&) override {}
    void FarbWunschAnwenden(TSpielSituation&) override {}
    void WeisLueckenAnwenden(TSpielSituation&, int) override {}
    void TruempfeZumTrumpfmacher(TSpielSituation&) override {}
    void AnspielAuswerten(TSpielSituation&) override {}
    void VerlaufCheck(TSpielSituation&) override {}
};

// A deal or a search away from the live table (a look-ahead, a worker thread's knowledge, a
// benchmark): nothing stored, nothing sent, the real clock, messages to standard error, every seat
// played by this program, no inference step.
class TFreieGeberUmgebung : public TOhneSchieberSchritte {
  public:
    // `zeigt` false: messages are only logged, from any thread (the rules' shared environment).
    explicit TFreieGeberUmgebung(bool zeigt = true) : TOhneSchieberSchritte(zeigt) {}
    std::string SitzName(int sitz) override;
    void FehlerLoggen(const std::string& text) override;
    void MeldungZeigen(const std::string& text) override;
    bool AutoplayLaeuft() override { return false; }
    bool ReplayLaeuft() override { return false; }
    void StoeckWeisStichSpeichern() override {}
    void PunktenachtragSetzen() override {}
    std::optional<std::string> EinstellungLesen(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    bool EinstellungSchreiben(const std::string&, const std::string&, const std::string&) override {
        return true;
    }
    std::optional<std::string> AblaufcodeWert(const std::string&) override { return std::nullopt; }
    void AblaufcodeZeileMerken(const std::string&) override {}
    void ZufallAusUhr() override;
    std::int32_t MinutenSeitJahresbeginn() override;
    void InfoPufferAnfuegen(const std::string&) override {}
    bool TischImSpielStatus() override { return true; }

    int KartenverteilungsArt() override { return 0; }
    int SitzFuerLog(int sitz) override { return sitz; }
    int SitzAusLog(int sitz) override { return sitz; }
    void SendeVerteilung(const std::string&, int) override {}
    void SendeZufallsStart(int) override {}
    void SendeSpielUndRunde(int) override {}
    void SendeVerteilInfo(int, int) override {}
    std::string EmpfangeneVerteilung(int) override { return {}; }
    void RundeVorbereiten() override {}
    void TischAnzeigeZuruecksetzen(const TSpielSituation&) override {}
    void GebenAbgeschlossen(const TSpielSituation&) override {}
    std::optional<int> Siegchance(const TSpielSituation&, int) override { return std::nullopt; }
    void TischFertig() override {}
    void TischImSpiel() override {}
    void KarteLegenEinzelspiel(TSpielSituation& spiel, const TRegeln& regeln, int slot) override;
    void SpielstandSetzen(int, int, int, int) override {}
    std::int32_t RechenAufwandFuerName(const std::string&, std::int32_t grund) override { return grund; }
    bool SpieltMit(int) override { return true; }
    bool ProgrammSpieltSitz(int) override { return true; }
    void SidiBietCheck(TSpielSituation&, int) override {}
};

// The shared environment away from the table (one per program, for the knowledge and dealers made
// without one).
TGeberUmgebung& StandardGeberUmgebung();

}  // namespace duzo
