#pragma once
// The human's clicks on the table: which card, chooser cell or switch lies under the mouse, and
// what a click does to the table. It never plays a card itself: it hands the choice to the
// table's input routines and switches the main timer on; the next tick acts.

#include <functional>

#include "duzo/engine/spielsituation.h"
#include "duzo/table/geometrie.h"

namespace duzo {
class TTisch;
}

namespace duzo::table {

// The topmost unplayed hand card of seat 1 under the point (a higher slot lies over a lower one;
// a card's left edge belongs to the card below it); 0 when none.
int KarteBeiMaus(TPunkt p, const Feld<TKarte, 1, 9>& hand);
// The cell 0..9 of the bid and announcement chooser under the point; −1 when none.
int WahlZelleBeiMaus(TPunkt p);
// The card-set switch above seat 1's trick place.
bool KartensatzSchalterGetroffen(TPunkt p, const TTischGeometrie& g);

enum class TMausTaste { Links, Rechts, Mitte };

// [Anzeige] "kartelinks", "karterechts", "stichlinks", "stichrechts", "direktesSpiel"; at least
// one of each pair is on.
struct TMausEinstellungen {
    bool KarteLinks = true, KarteRechts = false, StichLinks = true, StichRechts = true, DirektesSpiel = false;
};

// Marker values of y for the keyboard and command paths of the handler.
inline constexpr int MausZahl = -1, MausPassen = 999, MausKleinsteAnsage = 998;

class TMausEingabe {
  public:
    TMausEingabe(TTisch& tisch, TTischGeometrie geometrie = TTischGeometrie{})
        : Tisch(tisch), Geometrie(geometrie) {}

    void FormMouseDown(TMausTaste taste, int x, int y);
    // The card choice of seat 1 in state 10; an illegal card is explained.
    bool MenschKarteWaehlen(int x, int y);

    TTisch& Tisch;
    TTischGeometrie Geometrie;
    TMausEinstellungen Einstellungen;
    bool FranzoesischeKarten = true;
    bool VerlaufSichtbar = false;
    int GibClickRunde = 0;
    // What the window does: switch the card set, explain a refused card, Weis card marks and the
    // right-bottom "Ab hier!".
    std::function<void(bool deutsch)> KartensatzWechseln;
    std::function<void(int slot)> RegelErklaeren;
    std::function<void(int x, int y)> WeisKarteUmschalten;
    std::function<bool()> WeisKartenWahlAn;
    int FensterBreite = TischBreite, FensterHoehe = TischHoehe;

  private:
    bool HandKarte(int x, int y, int& slot) const;
};

}  // namespace duzo::table
