#pragma once
// What the program object needs of services that are built elsewhere or later: the table
// window and its dialogs, the table link with the online client, the computer players' threads
// and the update road. Each is one class of
// virtual hooks; the defaults do the least that a program without that service can do, so a
// test runs the whole start and shutdown with none of them. The real services override them.

#include <cstdint>
#include <string>
#include <vector>

#include "duzo/engine/umgebung/computerspieler.h"
#include "duzo/engine/umgebung/onlinelink.h"
#include "duzo/engine/umgebung/tischanzeige.h"
#include "duzo/engine/umgebung/tischdialoge.h"
#include "duzo/engine/umgebung/tischlink.h"
#include "duzo/shell/datendienste.h"
#include "duzo/shell/shelldienste.h"

namespace duzo::shell {

class TMenuEintrag;
class TEditionsBilder;

// The table window and its dialogs: the table's display and dialog roles, and what the program
// object needs of the window around them.
class TTischFensterDienste : public duzo::TTischAnzeige, public duzo::TTischDialoge {
  public:
    virtual ~TTischFensterDienste() = default;
    // Display mode at start; switching modes has no equivalent on this system.
    virtual void MomentaneAufloesungMerken() {}
    virtual void KartenBitmapErzeugen() {}
    virtual void AnzeigeEinstellungenLaden() {}
    virtual void MenuShortcutsLaden() {}
    virtual void CoiffeurBankLaden() {}
    // The trump sign in one of its places (art 1: the table).
    virtual void TrumpfZeichenZeigen(int /*trumpf*/, int /*art*/) {}
    virtual void VersionsAnzeigeSetzen(const std::string& /*text*/) {}
    // The main menu and the pictures an edition may replace; none without a table window.
    virtual TMenuEintrag* Hauptmenu() { return nullptr; }
    virtual TEditionsBilder* EditionsBilder() { return nullptr; }
    // The screen the main window is on.
    virtual int BildschirmBreite() { return 1024; }
    virtual int BildschirmHoehe() { return 768; }
    // The main window itself.
    virtual bool Sichtbar() { return false; }
    virtual void HauptfensterZeigen() {}
    virtual void Verstecken() {}
    virtual void Schliessen() {}  // asks the window to close (the close query follows)
    virtual void NeuZeichnen() {}
    virtual void FokusSetzen() {}
    virtual int Links() { return 0; }
    virtual int Oben() { return 0; }
    virtual void Platzieren(int /*x*/, int /*y*/) {}
    virtual void ImmerObenSetzen(bool /*oben*/) {}
    virtual void Minimieren() {}
    // Opens a file or an address with the desktop's handler; false when none could.
    virtual bool DokumentOeffnen(const std::string& /*pfad*/) { return false; }
    // The window as a JPEG picture with the lines written on it; empty when hidden or minimised.
    virtual std::vector<unsigned char> FensterBildJpeg(const std::vector<std::string>& /*zeilen*/) {
        return {};
    }
    // Shows and restores the window and brings it to the front.
    virtual void DuzoFensterWiederherstellen() { HauptfensterZeigen(); }
    // Started by the online client: the window goes directly behind the client's window.
    virtual void DuzoFensterHinterOnlineClient() {}
    // The window's native id, which the online client needs to stack its window in front; 0 none.
    virtual std::int64_t FensterKennung() { return 0; }
    virtual void BringeAlleModalenFensterInFront() {}
    virtual void MessageFormsSchliessen() {}
    virtual void ChatFensterNachVorn() {}
    // The trick history list ("&Verlauf"; shown: VerlaufSichtbar).
    virtual void Verlauf1Click() {}
    virtual bool IstFensterOffen(const std::string& /*name*/) { return false; }
    virtual void FensterZeigen(const std::string& /*name*/) {}
    // Start and OK buttons of the table (Button4Click, Button8Click) when visible and enabled.
    virtual void StartKnopfDruecken() {}
    virtual void WeisOkDruecken() {}
    virtual void HintergrundFreigeben() {}
    virtual void ResultatFormSchliessen() {}
    virtual void SchaetzungEingeben(int /*wert*/) {}
    virtual std::string NamensFeldText() { return "Ihr Name"; }
    virtual void NamensFeldSetzen(const std::string& /*text*/) {}
};

// The table link and the link to the online client: the table's two link roles, and what the
// program object needs of them besides.
class TTischNetzDienste : public duzo::TTischLink, public duzo::TOnlineLink {
  public:
    // State value of the online client (command 237); -1 unknown.
    virtual int OnlineClientStatus() { return -1; }
    virtual void InfoAnAlle(const std::string& /*text*/) {}
    virtual void OnlineSocketVerbinden() {}
    virtual void OnlineSocketSchliessen() {}
    virtual void OnlineFensterSuchen() {}
    virtual void OnlineClientStarten() {}
    virtual void InternetAbbruch(int /*grund*/) {}
    virtual void StarteTurnierSpiel() {}
    virtual void VerbindungZuruecksetzen(const std::string& /*grund*/) {}
    virtual void JetztVerbindungResetten() {}
    virtual void SendeNachforderung(std::int64_t /*gepackt*/) {}
    virtual void SendeQuittung(int /*leitung*/, std::int64_t /*nummer*/, bool /*erzwungen*/) {}
    virtual void PaketEmpfangen(int /*leitung*/, int /*quelle*/) {}
    virtual void WettbewerbRundeStarten(int /*runde*/) {}
    virtual void TechInfosSenden(int /*weg*/, const std::string& /*wort*/) {}
    virtual void BModeEreignisseAbarbeiten() {}
    virtual void JetztVerbinden(int /*schritt*/, int /*a*/, int /*b*/) {}
    virtual void AlleVerbundenPruefen(bool /*uebernehmen*/) {}
    virtual void OnlineServerMeldung(std::uint64_t /*art*/) {}
    virtual void VerbindungsAssistentFreigeben() {}
    // The name at a link seat 1..4, as the table link reported it.
    virtual std::string LinkSitzName(int /*sitz*/) { return {}; }
    // Leaving the tournament server (TurnierServerModus: the table plays against it).
    virtual void TurnierAbbrechen(const std::string& /*grund*/) {}
    // An online tournament game runs (its start posted, its result not yet).
    virtual bool OnlineTurnierSpielLaeuft() { return false; }
    // The online client asked that the game close with it.
    virtual bool OnlineSchliesstDuzo() { return false; }
    // A networked game started with the Start button runs.
    virtual bool NetzSpielGestartet() { return false; }
};

// The computer players: the table's role, and their threads as the program object drives them.
class TSpielerDienste : public duzo::TComputerSpieler {
  public:
    virtual void StarteAutoplayThread() {}
    virtual void SidiBietSchritt(int /*sitz*/) {}
    virtual void LadeSchieberEinstellungen() {}
};

// The update road: installing a waiting package, handing one over, the download window and the
// file association.
class TUpdateDienste {
  public:
    virtual ~TUpdateDienste() = default;
    virtual void UpdateProgrammFestlegen() {}
    virtual void UpdateVorStartInstallieren() {}
    virtual void EventuellesUpdateInstallieren(bool /*jetzt*/) {}
    virtual void WendeUpdateDateiAn(const std::string& /*datei*/) {}
    // Opens the update download; true when its window is open afterwards.
    virtual bool UpdateHerunterladen() { return false; }
    virtual bool DateiTypVerbinden(const std::string& /*endung*/) { return false; }
    virtual bool InstallerGestartet() { return false; }
};

}  // namespace duzo::shell
