#pragma once
// What the program object needs of its main window: the window itself (shown, placed, closed),
// the table window inside it (its buttons, its history list, its trump sign), the other windows
// of the program and the screen it is on.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "duzo/network/verbindungsbild.h"

namespace duzo::shell {

class TMenuEintrag;
class TEditionsBilder;

// What the table window alone holds and the status sheet prints.
struct TFensterStatuswerte {
    int GibClickRunde = 0;  // the round of the last click that dealt the next cards
    // The express Weis rules of the running game: deselect from the preselection, select freely.
    bool KartenAbwahl = false, KartenAuswahl = false;
};

class TTischFensterDienste {
  public:
    virtual ~TTischFensterDienste() = default;
    // The display mode at start (the resolution switcher puts it back at the end).
    virtual void MomentaneAufloesungMerken() = 0;
    virtual void KartenBitmapErzeugen() = 0;
    virtual void AnzeigeEinstellungenLaden() = 0;
    virtual void MenuShortcutsLaden() = 0;
    virtual void CoiffeurBankLaden() = 0;
    // The trump sign in one of its places (art 1: the table).
    virtual void TrumpfZeichenZeigen(int trumpf, int art) = 0;
    virtual void VersionsAnzeigeSetzen(const std::string& text) = 0;
    // The main menu and the pictures an edition may replace; null: none to adjust.
    virtual TMenuEintrag* Hauptmenu() = 0;
    virtual TEditionsBilder* EditionsBilder() = 0;
    // The names of the three personal Schieber in the menu and the start panel's game list.
    virtual void PersSchieberNamenSetzen(const std::array<std::string, 3>& namen) = 0;
    // The screen the main window is on.
    virtual int BildschirmBreite() = 0;
    virtual int BildschirmHoehe() = 0;
    // The main window itself.
    virtual bool Sichtbar() = 0;
    virtual void HauptfensterZeigen() = 0;
    virtual void Verstecken() = 0;
    virtual void Schliessen() = 0;  // asks the window to close (the close query follows)
    virtual void NeuZeichnen() = 0;
    virtual void FokusSetzen() = 0;
    virtual int Links() = 0;
    virtual int Oben() = 0;
    virtual void Platzieren(int x, int y) = 0;
    virtual void ImmerObenSetzen(bool oben) = 0;
    virtual void Minimieren() = 0;
    // The online client's state: a game runs (the screen takes the game's resolution) or it
    // waits (the resolution goes back).
    virtual void AufloesungFuerOnlineStatus(bool spielLaeuft) = 0;
    // The online client's automatic play (B mode): the autoplay and the caption follow it.
    virtual void BModeSetzen(bool an) = 0;
    // Opens a file or an address with the desktop's handler; false when none could.
    virtual bool DokumentOeffnen(const std::string& pfad) = 0;
    // The window as a JPEG picture with the lines written on it; empty when hidden or minimised.
    virtual std::vector<unsigned char> FensterBildJpeg(const std::vector<std::string>& zeilen) = 0;
    // Shows and restores the window and brings it to the front.
    virtual void DuzoFensterWiederherstellen() = 0;
    // Started by the online client: the window goes directly behind the client's window.
    virtual void DuzoFensterHinterOnlineClient() = 0;
    // The window's native id, which the online client needs to stack its window in front; 0 none.
    virtual std::int64_t FensterKennung() = 0;
    virtual void BringeAlleModalenFensterInFront() = 0;
    virtual void MessageFormsSchliessen() = 0;
    virtual void ChatFensterNachVorn() = 0;
    // The trick history list ("&Verlauf"): shown, and its menu item.
    virtual bool VerlaufSichtbar() = 0;
    virtual void Verlauf1Click() = 0;
    // A new game closes the game's open windows (mode 1 keeps the Schieber rating window).
    virtual void OffeneFormulareSchliessen(int modus) = 0;
    virtual bool IstFensterOffen(const std::string& name) = 0;
    virtual void FensterZeigen(const std::string& name) = 0;
    // Start and OK buttons of the table (Button4Click, Button8Click) when visible and enabled.
    virtual void StartKnopfDruecken() = 0;
    // At a networked table: the variant the organiser chose starts through its menu handler.
    virtual void NetzVarianteStarten(int nummer) = 0;
    virtual void WeisOkDruecken() = 0;
    // The offline tournament: the Duzo menu entry of a game kind (0 Differenzler .. 9 Handjass),
    // false without a table window; and the tournament window, modal.
    virtual bool SpielartMenuWaehlen(int art) = 0;
    virtual void TurnierFensterZeigen() = 0;
    // A picture file becomes the table's background; the background picture is given up at the end.
    virtual void HintergrundBildLaden(const std::string& pfad) = 0;
    virtual void HintergrundFreigeben() = 0;
    virtual void ResultatFormSchliessen() = 0;
    // The Differenzler estimate field's Enter (-1: the number typed in the field).
    virtual void SchaetzungEingeben(int wert) = 0;
    // The Differenzler estimate the automatic play prepared for seat 1 goes in as if typed.
    virtual void ZaehlerAnzeigen() = 0;
    // The name box of the start: its text ("Ihr Name" while nobody entered one), and set.
    virtual std::string NamensFeldText() = 0;
    virtual void NamensFeldSetzen(const std::string& text) = 0;
    virtual TFensterStatuswerte StatusblattWerte() = 0;
    // The table link's picture at the table's lower right.
    virtual void VerbindungsBildZeichnen(const network::TVerbindungsBild& bild) = 0;
};

}  // namespace duzo::shell
