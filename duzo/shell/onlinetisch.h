#pragma once
// The game program at an online table, as the online client drives it: the commands and text
// words of the local link that the table link's set-up does not take, the online table's state
// they write, the tournament games (provisional rank 4, results, the web server's announcement
// and report), the abort of a networked game and the menu "Internet-Duzo".
//
// Commands that change files, start downloads, repair the setup or send reports are obeyed only
// when they came over the authenticated local link, never when relayed by another program.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/datumzeit.h"
#include "duzo/network/bmodechat.h"
#include "duzo/network/spielabbruch.h"
#include "duzo/network/spielausschluss.h"
#include "duzo/network/tischchat.h"
#include "duzo/network/turnierspiel.h"
#include "duzo/table/tischdienste.h"

namespace duzo::table {
class TMenuZustand;
}

namespace duzo::shell {

class TTavolinaForm;
class Tabbruchform;
class TSpielAusschluss;
class TkvChatForm;

// The organiser separates a seat from the table (ARG: the link seat).
inline constexpr int MeldungAusschluss = 132;

// Where a command of the online client came from.
enum class TBefehlsWeg {
    LokalerLink,     // the authenticated local link to our own online client
    Weitergeleitet,  // relayed through another program (the table link's side channel)
};

class TOnlineTisch {
  public:
    explicit TOnlineTisch(TTavolinaForm& form);
    ~TOnlineTisch();
    TOnlineTisch(const TOnlineTisch&) = delete;
    TOnlineTisch& operator=(const TOnlineTisch&) = delete;

    // 200 and 202: what the table link's set-up does not keep of them.
    void RolleMerken(int befehl, const std::vector<std::string>& felder);
    // Runs a command (200..249, the text words of 249); true when it was one of this unit.
    bool Befehl(int befehl, const std::vector<std::string>& felder, const std::string& text, TBefehlsWeg weg);

    // ------------------------------------------------------------ state the commands write
    std::string OnlineEigeneAdresse, OnlineSpielKennung;
    bool OnlineOrganisatorRolle = false;
    int AnzahlMitspieler = 0;
    int OnlineClientZustand = -1;
    bool MitOnlineClientSchliessen = false;
    int Beendigungsquote = 1000;
    std::string ResultatZugangscode;
    bool ChatStumm = false;
    bool AutoSpiel = false;
    bool JassProblemRestart = false;
    std::uint32_t SchliessenOhneFrageTick = 0;
    bool BModeAktiv = false;
    bool DebugProtokoll = false;
    bool UpdateVonOnlineVerlangt = false;
    std::string WirDuerfenRaus;
    std::uint32_t UpdateBuild = 0;
    common::TDateTime InternetZeit = 0;  // when the internet went away or came back
    // The online client's values about the seats: completion rates, who wants to leave, the seats
    // of a virtual-server table.
    table::TOnlineSitze Sitze;
    // The game a virtual-server table plays (the online client names it).
    std::string VServerSpielName;
    // The table chat's lines of this session (name: text).
    std::vector<std::string> ChatZeilen;

    // ------------------------------------------------------------ tournament games
    network::TOnlineTurnier& Turnier() { return *FTurnier; }
    // Card play: seat 1 plays a card of the first trick of round 1; every card after it is laid.
    void MeldeSpielBeimServerAn();
    void TurnierRang4Merken(int runde, int kartenGespielt);
    void SchreibeTurnierResultat(const std::int32_t punkte[4], const std::int32_t raenge[4]);

    // ------------------------------------------------------------ abort of a networked game
    network::TSpielAbbruch& Abbruch() { return *FAbbruch; }
    // The player asks to leave (menu "Verbindung abbrechen"): silent for a game just for fun, the
    // dialog for a tournament game.
    void BeendeOnlineVerbindungFrage();
    // The abort check when the player asks to leave; with the dialog when it is wanted.
    void AbbruchPruefen(bool dialogZeigen);
    // Asks the players of the start whether they are still at the table.
    void SpielerPruefenAnfragen();
    void SpielabbruchMelden();
    void AbbruchDialogZeigen();

    // ------------------------------------------------------------ exclusion vote
    network::TAusschlussAbstimmung& Ausschluss() { return *FAusschluss; }
    // Message 184 of the table link from the seat whose line brought it.
    void AusschlussStimmeVerarbeiten(const std::string& arg, int absender);
    // The open vote window, if any.
    TSpielAusschluss* AusschlussFenster();

    // ------------------------------------------------------------ menu "Internet-Duzo"
    void MenuOeffnet(table::TMenuZustand& z);
    bool MenuBefehl(const std::string& name);

    // The table chat: a line is shown (and kept in the session's lines).
    void ChatZeileAnzeigen(const std::string& text);
    bool IstChatFensterDa() const;
    // How many of the program's windows stay on top (the chat and the vote window).
    int AnzahlImmerObenFenster();
    TkvChatForm* ChatFenster();
    // A character typed on the table window: into the chat's input while the window is shown;
    // false when there is none to take it.
    bool ChatZeichenEinfuegen(const std::string& zeichen);
    // Escape on the table window leaves the table (`aufrufer` 2: the game is over) or gives up
    // the link to the online client (3: no table is up).
    void PerEscapeVerlassen(int aufrufer);
    void ChatFensterZeigen(int grund);
    void ChatFensterVerstecken(const std::string& grund);
    // ------------------------------------------------------------ automatic play's chat (B mode)
    // The lines and steps that fit a moment of the game, `verzoegerung` ms later.
    void BModeChatReaktion(int verzoegerung, int situation, const std::string& text);
    // The Differenzler estimate of this round goes in 7 to 12 seconds from now.
    void BModeSchaetzungPlanen(int runde);
    // The due events (the automatic play's timer).
    void BModeEreignisseAbarbeiten();
    void BModeChatSenden(const std::string& text);

    // The output opened in an editor.
    void ChatImEditorOeffnen();
    // The window closes: its session log is written.
    void ChatFensterSchliessen();
    // A line the player typed.
    void ChatEingabe(const std::string& text);
    // The technical report of the table (number: who asked; way: empty for e-mail).
    void TechInfosSenden(int nummer, const std::string& weg);
    // Message 132 from link seat `von`: only the organiser's is taken.
    void AusschlussEmpfangen(int von, const std::string& text);

  private:
    friend struct TOnlineTischProbe;
    class TTurnierAnbindung;
    class TAbbruchAnbindung;
    class TAusschlussAnbindung;
    void SpielerEntfernenFragen(int position);
    void VerbindungTrennen(int position);
    bool Textwort(const std::vector<std::string>& felder, const std::string& text, TBefehlsWeg weg);
    // The words of a virtual-server table and of a test game.
    bool VServerWort(const std::string& wort, const std::vector<std::string>& felder,
                     const std::string& rest);
    void VServerNamenSetzen(const std::string& text);
    void TestSpielStarten(const std::string& text);
    void SperreAnbieten(int position, const std::string& abbruchDurch);
    std::string Feld(const std::vector<std::string>& felder, std::size_t i) const;

    TTavolinaForm& F;
    std::unique_ptr<TTurnierAnbindung> FTurnierAnbindung;
    std::unique_ptr<network::TOnlineTurnier> FTurnier;
    std::unique_ptr<TAbbruchAnbindung> FAbbruchAnbindung;
    std::unique_ptr<network::TSpielAbbruch> FAbbruch;
    std::unique_ptr<Tabbruchform> FDialog;
    std::unique_ptr<TAusschlussAnbindung> FAusschlussAnbindung;
    std::unique_ptr<network::TAusschlussAbstimmung> FAusschluss;
    std::unique_ptr<network::TBModeChat> FBMode;
    network::TChatFilter FChatFilter;
    TkvChatForm* FChat = nullptr;
};

}  // namespace duzo::shell
