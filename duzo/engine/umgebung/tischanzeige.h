#pragma once
// What the table shows: names, the status box and line, trump sign, cards on the table, the
// trick-history list and the Weis display. Every default draws nothing.

#include <string>

#include "duzo/engine/spielsituation.h"
#include "duzo/engine/umgebung/grunddienste.h"

namespace duzo {

class TTisch;

class TTischAnzeige : public TSitzNamen {
  public:
    virtual ~TTischAnzeige() = default;

    // Default: "Sie", "Paula", "Hans", "Vreni".
    std::string SitzName(int sitz) override;
    // The computer seats get their display names from the generator's current seed.
    virtual void SitzNamenZuweisen(TTisch&) {}
    // A new game clears the four seats' display names.
    virtual void SpielerNamenLoeschen() {}
    virtual void StatusBoxGeaendert(const std::string&) {}
    virtual void StatusZeileZeichnen() {}
    // The status strip painted over with the table's background.
    virtual void StatusZeileLoeschen() {}
    // The choice area of the table (where bids and trump choices were shown) painted over with the
    // clean background; throws when the picture cannot be made.
    virtual void WahlbereichWiederherstellen() {}
    virtual void TrumpfZeigen(int /*trumpf*/) {}
    virtual void KarteAufTischZeigen(int /*sitz*/, const TKarte&) {}
    // A card taken back from a seat's trick place into its hand (seat 5: seat 1's card from the
    // far side).
    virtual void KarteVomTischNehmen(int /*sitz*/, const TKarte&) {}
    virtual void StichEinsammeln(const TSpielSituation&) {}
    virtual void TischNeuZeichnen() {}
    // Seat 1's cards fly from the dealer to their slots; the sorted hand is drawn.
    virtual void KartenAusteilenAnimieren(const TSpielSituation&) {}
    // The deal is shown to a player, so the table leaves him time to see it before it sorts.
    virtual bool AusteilenZeigen() { return false; }
    virtual void HandNeuZeichnen() {}
    // Seat 1's hand goes from the dealt order to the sorted one before his eyes.
    virtual void HandOrdnenAnimieren(const Feld<TKarte, 1, 9>& /*vorher*/,
                                     const Feld<TKarte, 1, 9>& /*nachher*/) {}
    // The table background set back to the default.
    virtual void HintergrundZuruecksetzen() {}
    // How a trick is taken in (the status box hint).
    virtual std::string StichReinnehmenText() { return "Den Stich nehmen Sie mit einem Mausclick rein."; }
    // The Weis display after the first trick: true when the window shows them (it moves the
    // table on itself). Default: false, the table credits the Weis at once.
    virtual bool WeisAnzeigeZeigen(TTisch&) { return false; }
    // The trick-history list: shown, its top line (0 when empty), closing it.
    virtual bool VerlaufSichtbar() { return false; }
    virtual int VerlaufObersteZeile() { return 0; }
    virtual void VerlaufSchliessen() {}
    // "Ab hier!": the list refilled with the first lines of the round, scrolled to a row; the
    // final standings redrawn.
    virtual void VerlaufFuellen(int /*zeilen*/) {}
    virtual void VerlaufScrollen(int /*zeile*/) {}
    virtual void SchlussstandZeichnen() {}
    // Sidi Barrani: the marks beside the seats are cleared after the third trick.
    virtual void SidiMarkenLoeschen() {}
    // Sticheln: a seat's bid on its disc (1..9, or 99 when it passed).
    virtual void GebotZeigen(int /*code*/, int /*sitz*/) {}
    // Sticheln, nobody bid: every disc is cleared and the bid areas beside the trick places are
    // painted over with the table.
    virtual void GeboteLoeschen() {}
    // A round finished early: the hand strip is cleared and the trick-history list keeps only as
    // many empty lines as tricks were taken.
    virtual void HandBereichLeeren(int /*stiche*/) {}
};

}  // namespace duzo
