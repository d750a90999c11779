#pragma once
// What the table shows: names, the status box and line, trump sign, cards on the table, the
// trick-history list and the Weis display.

#include <string>

#include "duzo/engine/spielsituation.h"
#include "duzo/engine/umgebung/grunddienste.h"

namespace duzo {

class TTisch;

// The seats' names of a table with no names of its own: "Sie", "Paula", "Hans", "Vreni".
std::string StandardSitzName(int sitz);
// How a trick is taken in with the mouse (the status box hint).
inline constexpr const char* StichReinnehmenMausText = "Den Stich nehmen Sie mit einem Mausclick rein.";

class TTischAnzeige : public TTischBild {
  public:
    virtual ~TTischAnzeige() = default;

    // The computer seats got their display names (from the generator's current seed): the name
    // signs follow.
    virtual void SitzNamenZuweisen(TTisch&) = 0;
    // A new game cleared the four seats' display names.
    virtual void SpielerNamenLoeschen() = 0;
    virtual void StatusBoxGeaendert(const std::string&) = 0;
    virtual void StatusZeileZeichnen() = 0;
    // The status strip painted over with the table's background.
    virtual void StatusZeileLoeschen() = 0;
    // The choice area of the table (where bids and trump choices were shown) painted over with the
    // clean background; throws when the picture cannot be made.
    virtual void WahlbereichWiederherstellen() = 0;
    virtual void TrumpfZeigen(int trumpf) = 0;
    virtual void KarteAufTischZeigen(int sitz, const TKarte&) = 0;
    // A card taken back from a seat's trick place into its hand (seat 5: seat 1's card from the
    // far side).
    virtual void KarteVomTischNehmen(int sitz, const TKarte&) = 0;
    virtual void StichEinsammeln(const TSpielSituation&) = 0;
    // Seat 1's cards fly from the dealer to their slots; the sorted hand is drawn.
    virtual void KartenAusteilenAnimieren(const TSpielSituation&) = 0;
    // The deal is shown to a player, so the table leaves him time to see it before it sorts.
    virtual bool AusteilenZeigen() = 0;
    virtual void HandNeuZeichnen() = 0;
    // Seat 1's hand goes from the dealt order to the sorted one before his eyes.
    virtual void HandOrdnenAnimieren(const Feld<TKarte, 1, 9>& vorher, const Feld<TKarte, 1, 9>& nachher) = 0;
    // The table background set back to the default.
    virtual void HintergrundZuruecksetzen() = 0;
    // How a trick is taken in (the status box hint).
    virtual std::string StichReinnehmenText() = 0;
    // The Weis display after the first trick: true when the window shows them (it moves the
    // table on itself); false: the table credits the Weis at once.
    virtual bool WeisAnzeigeZeigen(TTisch&) = 0;
    // The trick-history list: shown, its top line (0 when empty), closing it.
    virtual bool VerlaufSichtbar() = 0;
    virtual int VerlaufObersteZeile() = 0;
    virtual void VerlaufSchliessen() = 0;
    // "Ab hier!": the list refilled with the first lines of the round, scrolled to a row; the
    // final standings redrawn.
    virtual void VerlaufFuellen(int zeilen) = 0;
    virtual void VerlaufScrollen(int zeile) = 0;
    virtual void SchlussstandZeichnen() = 0;
    // Sidi Barrani: the marks beside the seats are cleared after the third trick.
    virtual void SidiMarkenLoeschen() = 0;
    // Sticheln: a seat's bid on its disc (1..9, or 99 when it passed).
    virtual void GebotZeigen(int code, int sitz) = 0;
    // Sticheln, nobody bid: every disc is cleared and the bid areas beside the trick places are
    // painted over with the table.
    virtual void GeboteLoeschen() = 0;
    // A round finished early: the hand strip is cleared and the trick-history list keeps only as
    // many empty lines as tricks were taken.
    virtual void HandBereichLeeren(int stiche) = 0;
};

}  // namespace duzo
