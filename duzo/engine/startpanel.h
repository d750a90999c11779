#pragma once
// The start panel before a game: the name box, the password box and the Start button. What a
// press of Start (or Enter in the password box) checks and decides, and what the name entry
// shows; the window draws from it and forwards the presses.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "duzo/engine/feld.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/engine/umgebung/grunddienste.h"
#include "duzo/engine/umgebung/onlinelink.h"

namespace duzo {

// What the start panel needs of the world around it: the online client, the message boxes and
// the settings in their roles, and the panel's own dialogs.
class TStartPanelUmgebung : public TOnlineLink, public TMeldungsBoxen, public TEinstellungsDienst {
  public:
    virtual ~TStartPanelUmgebung() = default;
    // "SpielerIn hinzufügen" with the typed name and password (in memory); its modal result.
    virtual int SpielerHinzufuegenDialog(const std::string& name, const std::string& passwort) = 0;
    // Offline, Start reads the express-Weis setting afresh into the table's options.
    virtual void ExpressWeisAuffrischen() = 0;
    // The Schieber discard conventions of the player named in seat 1.
    virtual void VerwerfenEinstellungenLaden(const std::string& name) = 0;
    // A name change of the own seat at the table link.
    virtual void SendeSpielerName(int sitz, const std::string& name) = 0;
    // The start of the game (HButton1Click).
    virtual void SpielStarten() = 0;
};

// The values the panel reads at a press of Start.
struct TStartLage {
    spielart Modus = KeinSpiel;
    bool NetzTisch = false;               // a networked table
    bool OnlineVerbunden = false;         // the local link to the online client is up
    std::string OnlineName;               // the online client's user name
    int EigenerSitz = 1;                  // own link seat 1..4
    bool VirtuellerServer = false;        // virtual-server mode of the table link
    ProSitz<std::string> SitzNamen{};     // the names at the table link (up to 14 characters)
    ProSitz<std::string> LinkNamen{};     // the names the link reported
    std::string VorherigerTischName;      // the name last used at this networked table
    std::vector<std::string> NamenListe;  // the name box's list
    std::filesystem::path PwRes;          // the local players' file
};

class TStartPanel {
  public:
    explicit TStartPanel(TStartPanelUmgebung& umgebung) : umg_(umgebung) {}

    // The boxes as the user typed them.
    std::string NamenText;
    std::string PasswortText;
    // Play mode: 0 offline tournament, 1 named player with password, 2 free play, 3 networked.
    std::uint8_t Spielmodus = 2;
    ProSitz<std::string> SpielerNamen{};
    bool StartGedrueckt = false;

    // The Start button.
    void StartKlick(TStartLage& lage);
    // A key in the password box: Enter (13) acts as the Start button.
    void PasswortTaste(int taste, TStartLage& lage);
    // The checks; true when the game was started.
    bool NeuButton4(TStartLage& lage);

  private:
    TStartPanelUmgebung& umg_;
};

// What the name entry shows (the name box, the password box, the Start button).
struct TNamenEingabeLage {
    bool Brettspiel = false;
    bool OnlineVerbunden = false;
    std::uint8_t Spielmodus = 2;
    bool TurnierServer = false;     // the table plays against the tournament server
    std::string TurnierServerName;  // the name entered in the tournament-server window
    bool NetzTisch = false;
    bool TurnierSpielStart = false;  // a tournament game of the table link is being started
};

struct TNamenEingabeAnzeige {
    bool Unveraendert = false;  // a board game: nothing changes
    bool NameSichtbar = false, PasswortSichtbar = false, StartSichtbar = false;
    bool LetztenNamenSpeichern = false;  // [Allgemein] LastName := the name box
    bool NameAlsSitz1 = false;           // the name box's text is seat 1's name for the game
    bool FensterNachVorn = false;        // modal windows to the front and the main window restored
    bool MeldungSchliessen = false;      // the close-message-boxes message with step 3
    bool Fokus = false;
    std::string NamenText;  // the name box's text afterwards
    std::string Info;
};

TNamenEingabeAnzeige ZeigeNamenEingabe(int grund, bool zeigen, const TNamenEingabeLage& lage,
                                       const std::string& namenText);

}  // namespace duzo
