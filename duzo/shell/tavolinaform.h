#pragma once
// The game program's main window as logic: its creation, its messages and commands, its timers
// and its closing, with the program's state as members. It owns no widget: the Qt window forwards
// its show, paint, close and timer events here, and reaches back through TTischFensterDienste. A
// test builds one with no display, runs FormCreate, ticks Timer1 by hand, posts commands and
// closes it, answering the message boxes through the message-box interface.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/datumzeit.h"
#include "common/meininifile.h"
#include "duzo/boardgames/brettspiele.h"
#include "duzo/engine/computerentscheidungen.h"
#include "duzo/engine/ersatzspieler.h"
#include "duzo/engine/tisch.h"
#include "duzo/network/onlinelink.h"
#include "duzo/players/variantenspieler.h"
#include "duzo/schieber/schieberdienste.h"
#include "duzo/schieber/schieberspieler.h"
#include "duzo/schieber/sidisuche.h"
#include "duzo/shell/ablaufcode.h"
#include "duzo/shell/datendienste.h"
#include "duzo/shell/edition.h"
#include "duzo/shell/fehlerlog.h"
#include "duzo/shell/kommandozeile.h"
#include "duzo/shell/onlinetisch.h"
#include "duzo/shell/programmboxen.h"
#include "duzo/shell/shelldienste.h"
#include "duzo/shell/spielerdienste.h"
#include "duzo/shell/tischfensterdienste.h"
#include "duzo/shell/tischnetzdienste.h"
#include "duzo/shell/updatedienste.h"
#include "duzo/shell/wettbewerb.h"
#include "duzo/table/tischdienste.h"
#include "platform/messages.h"
#include "platform/timer.h"

namespace duzo::shell {

class TNichtDoppeltStarten;
class TStartPanelSteuerung;
class TBrettAnbindung;
struct TKartenSatzKopf;

// The services the program object works with. The window must be given; a missing other one is
// the program's own (its update road and data-file services).
struct TTavolinaFormDienste {
    TTischFensterDienste* Fenster = nullptr;
    TTischNetzDienste* Netz = nullptr;   // missing: the program's own links
    TSpielerDienste* Spieler = nullptr;  // missing: the program's own computer players
    TUpdateDienste* Update = nullptr;    // missing: the program's own update road
    TDatenDienste* Daten = nullptr;
    TUhr* Uhr = nullptr;
    TNichtDoppeltStarten* Einzelstart = nullptr;
};

// Reasons of a refused close (logged in the close trail).
enum TSchliessGrund : int {
    GrundKeiner = -1,
    GrundWarteMitSchliessen = 0,
    GrundNetzSpiel = 1,
    GrundVerlauf = 2,
    GrundTurnierServer = 3,
    GrundResultatePosten = 4,
    GrundOnlineTurnier = 5,
    GrundUpdateFenster = 6,
    GrundNein = 7,
    GrundOnlineClient = 8,
};

// The good-bye question for that many whole minutes played.
std::string AbschiedsFrage(std::uint32_t minuten);

class TTavolinaForm {
    // Declared first: the members below are built on these.
    class TTischAnbindung;
    class TLogAnbindung;
    class TKontextAnbindung;
    class TAblaufAnbindung;
    class TInfoAnbindung;
    class TSchieberAnbindung;
    class TSpielerAnbindung;
    class TMailAnbindung;
    class TStatusblattAnbindung;
    class TWettbewerbAnbindung;
    class TOnlineAnbindung;
    // The local link to the online client, before the program's links that use it.
    std::unique_ptr<network::TOnlineLinkUmgebung> FOnlineLinkAnbindung;
    std::unique_ptr<network::TOnlineVerbindung> FOnlineVerbindung;
    std::unique_ptr<TTischNetzDienste> FNetzVorgabe;
    std::unique_ptr<TSpielerAnbindung> FSpielerVorgabe;
    // The computer seats' player of the Schieber games; it outlives the table that points to it.
    // Its files and learned values are bound once the options file is open (SchieberDatenAnbinden).
    std::unique_ptr<schieber::TSchieberDienste> FSchieberDienste;
    std::unique_ptr<TSchieberAnbindung> FSchieberAnbindung;
    std::unique_ptr<schieber::TSchieberTischDaten> FSchieberDaten;
    // The Schieber card search on the Schieber player's services, for the Sidi Barrani player.
    std::unique_ptr<schieber::TSidiSchieberSuche> FSidiSuche;
    // The computer seats' player of the other game kinds, which the Schieber player hands them to.
    std::unique_ptr<players::TVariantenSpieler> FVariantenSpieler;
    std::unique_ptr<schieber::TSchieberSpieler> FSchieberSpieler;
    std::unique_ptr<TUpdateDienste> FUpdateVorgabe;
    std::unique_ptr<TDatenDienste> FDatenVorgabe;
    std::unique_ptr<TTischAnbindung> FTischAnbindung;
    std::unique_ptr<TLogAnbindung> FLogAnbindung;
    std::unique_ptr<TKontextAnbindung> FKontextAnbindung;
    std::unique_ptr<TAblaufAnbindung> FAblaufAnbindung;
    std::unique_ptr<TInfoAnbindung> FInfoAnbindung;
    std::unique_ptr<TMailAnbindung> FMail;
    std::unique_ptr<TStatusblattAnbindung> FStatusblatt;
    std::unique_ptr<TWettbewerbAnbindung> FWettbewerbAnbindung;
    // The table's online link: the online client's, but the competition's reports go to its server.
    std::unique_ptr<TOnlineAnbindung> FOnline;
    // The least computer player, for the kinds the Schieber player hands on; the computer answers
    // the human's decisions while no table window asks him.
    TErsatzSpieler FErsatzSpieler;
    TComputerEntscheidungen FComputerEntscheidungen;
    std::unique_ptr<TBrettAnbindung> FBrettAnbindung;

  public:
    explicit TTavolinaForm(TKommandozeile& kommandozeile, TTavolinaFormDienste dienste = {});
    ~TTavolinaForm();
    TTavolinaForm(const TTavolinaForm&) = delete;
    TTavolinaForm& operator=(const TTavolinaForm&) = delete;

    // The computer seats' player of the kinds other than the Schieber.
    players::TVariantenSpieler& VariantenSpieler() { return *FVariantenSpieler; }
    // The computer seats' player of the Schieber games.
    schieber::TSchieberSpieler& SchieberSpieler() { return *FSchieberSpieler; }

    // ---------------------------------------------------------------- start-up
    void FormCreate();
    void FormShow();
    // What the start leaves until the window is on the screen: runs once, after its first paint.
    void NachErsterAnzeige();
    bool StartAnzeige();
    bool TischEinrichten();
    void StartLogZeile(const std::string& text);
    // Shows or hides every entry of the main menu with this caption (at any depth).
    void MenuSichtbar(const std::string& caption, bool sichtbar);
    // With the link to the online client up, the menus of the online games are shown.
    void OnlineMenuesZeigen();

    // ---------------------------------------------------------------- messages
    platform::LRESULT WndProc(std::uint32_t msg, platform::WPARAM wParam, platform::LPARAM lParam);
    void BefehlAbarbeiten(platform::WPARAM wParam, platform::LPARAM lParam);
    void EventuellUpdaten(platform::WPARAM wParam);
    void MeldungsfensterSchliessen(platform::WPARAM wParam);
    void AlleVerbundenMeldung(platform::WPARAM wParam);
    // Every command the online client sent that the local link does not handle itself.
    void OnlineBefehlAusfuehren(int befehl, const std::vector<std::string>& felder, const std::string& text);
    bool BefehlPosten(int code, std::int64_t argument);
    bool MeldungsfensterSchliessenAnfordern(int n);
    void JetztVielleichtUpdaten();
    void FensterWiederherstellen();
    // A report of the table (a refused card's explanation) with the round's card record, appended
    // to the month's report file.
    void MeldungSpeichern(const TSpielSituation& s, const std::string& text);
    // The record of a finished round into the day's card file (local date).
    void KartenSpeichern(const TSpielSituation& s);
    // The computer players' Coiffeur reasoning of the round into the day's reasoning file; the
    // buffer is emptied.
    void CoiffeurDenkSpeichern(common::TDateTime zeit);
    TKartenSatzKopf KartenSatzKopf(common::TDateTime zeit);
    // The menu's deinstall: after two questions every file the program made goes.
    void Deinstall1Click();
    // Opens deinstall.html of the program folder.
    void HilfezuDeinstallationTavolina1Click();

    // ---------------------------------------------------------------- file and folder services
    // The data folder lies beside the program (its kvOnline/werte.txt).
    bool IstPortableInstallation() const;
    // The Hilfe menu's move of such a data folder into the application-data folder, after a question.
    void JassdateieninAnwendungsordnerverschieben1Click();
    // The online client's connection protocol text, kept in vproto.txt for the problem report.
    void SpeichereVProto(const std::string& text);
    // The beta testers' notices before an offline Coiffeurjass or Sidi Barrani game; false stops
    // the start.
    bool CoiffeurBetaPruefen();
    bool SidiBetaPruefen();
    // The newest beta build the online client named (0: none).
    int BetaMaxBuild = 0;
    // The online client's text words that the program itself answers (its command 249, split
    // into the word and the rest): "BETAMAXBUILD", "SetupRepair" and the connection protocol
    // before a problem report. The link to the online client hands them over; other words are
    // not this object's. True when the word was taken.
    bool OnlineTextWort(const std::string& wort, const std::string& wert);

    // The mail road and the status sheet of the reports.
    TMailDienst& MailDienst();
    TStatusblatt& StatusblattDienst();

    // ---------------------------------------------------------------- Schieber competition
    // The competition's reports; null while no options file is open.
    TWettbewerb* Wettbewerb();
    // The online table: the online client's commands, tournament games, aborts, "Internet-Duzo".
    TOnlineTisch& OnlineTisch();
    // The end of a competition match: its round protocol and result go to the competition server.
    void WettbewerbsResultatMelden(std::int32_t sekunden, std::int32_t punkte, const std::string& rundenLog);
    bool WettbewerbsResultateVorhanden();
    // The menu entries of the program's own services (competition reports, status sheet); true when
    // handled.
    bool ProgrammMenuBefehl(const std::string& name);

    // ---------------------------------------------------------------- closing
    // The window's close request: the close query, and when it allows, the close. True: closed.
    bool Close();
    bool FormCloseQuery();
    void FormClose();
    void FormDestroy();
    void WMQueryEndSession();
    void WindowsEndeMelden();
    void AllesAbbrechenBeiShutdown();
    void SchliessenProtokollieren(const std::string& schritt);
    void FrageObSchliessen();
    void OnlineVerbindungGeschlossen();
    void ZuwenigSpeicherMelden();
    void AufraeumenBeimSchliessen();

    // ---------------------------------------------------------------- timers
    // Timer1 runs the table's tick; it follows the table's Timer1 switch and interval.
    platform::Timer Timer1;
    platform::Timer automatischstichreintimer;
    // The time limits of the Sidi Barrani tournament mode (500 ms).
    platform::Timer turniertimer;
    void TimerAbgleichen();

    // ---------------------------------------------------------------- program state
    TKommandozeile& Kommandozeile;
    // Chinese checkers, five in a row and Muehle, whose windows the table window opens.
    std::unique_ptr<boardgames::TBrettspiele> Brettspiele;
    TUhr& Uhr;
    TTischFensterDienste& Fenster;
    TTischNetzDienste& Netz;
    TSpielerDienste& Spieler;
    TUpdateDienste& Update;
    TDatenDienste& Daten;
    TNichtDoppeltStarten* Einzelstart;

    std::string DatenVerzeichnis;  // ends with "/"
    platform::HWND Handle = 0;

    TStartLog StartLog;
    TFehlerLog FehlerLog;
    TEdition Edition;
    TShellDienste Dienste;
    TAblaufcode Ablaufcode;
    // The settings services of this program (its error log, deinstall list, product name and
    // boxes); before the options file, which uses them for as long as it lives.
    common::TOptionenDienste OptionenDienste;
    // The debug trace to the online client (its text command "Debug").
    table::TProtokoll Protokoll;
    // Before the table: the table reads its settings while it is built.
    std::unique_ptr<common::TMeinIniFile> OptionenIni;
    TTisch Tisch;
    // The start panel (name entry and name list); none without a window.
    TStartPanelSteuerung* StartPanelRolle = nullptr;
    // The name box's text kept for seat 1 of the coming game (empty: the default name).
    std::string Sitz1Name;

    std::string ProgrammVersion;
    std::string BuildNummer;
    std::string VersionKurzText;
    std::uint32_t StartTick = 0;
    common::TDateTime StartZeit = 0;
    std::int64_t OnlineFensterHandle = 0;
    bool AdminModus = false;
    bool SidiTestModus = false;
    common::TDateTime SidiTestEnde = 0;
    bool StartErfolgreich = false;
    bool MalenUnterdrueckt = true;
    bool ErsteAnzeigeErledigt = false;
    // The update packages' association waits for the window's first paint.
    bool UpdVerbindenOffen = false;
    // So do the old files that nothing of this run can still need.
    bool AlteDateienOffen = false;
    bool TischBitmapDa = false;
    bool StartFehler = false;
    bool TestKnoepfeSichtbar = false;
    bool KartenProtokoll = false;
    bool ExpertenLog = false;
    bool ImmerOben = false;
    int KartenZeit = 100, KartenIntervallWert = 800, Kartensatz = 1;
    std::string AlveraSchieberName;     // display name of AlveraSchieber, from the edition
    std::string SchliessenProtoVorher;  // the close trail of the last run, kept at start
    std::string TischEinrichtenSchritt;
    bool BeendenAngefordert = false;  // the application is asked to terminate

    // Closing.
    std::string SchliessenProto;
    bool InSchliessHandler = false;
    bool SchliessenLaeuft = false;
    bool SchliessenBestaetigt = false;
    bool SchliessenImGang = false;
    std::uint32_t FrageTick = 0;
    bool FrageGestellt = false;
    std::uint32_t SchliessAnfrageTick = 0;
    bool SchliessAnfrageDa = false;
    int WindowsShutdownZaehler = 0;
    bool VonOnlineVersteckt = false;
    bool FuerUpdateSchliessen = false;
    bool Geschlossen = false;
    bool Zerstoert = false;
    int SchliessGrund = GrundKeiner;

  private:
    // After the options file: it writes there, and goes before it.
    std::unique_ptr<TWettbewerb> FWettbewerb;
    // The online table; made at its first use, gone before the services it uses.
    std::unique_ptr<TOnlineTisch> FOnlineTisch;
    void OptionenDiensteAnbinden();
    // Runs a block of the start or the close; a failure is logged with its tag and the next
    // block goes on.
    void Block(const char* tag, const std::function<void()>& f);
    void Ini(const std::function<void(common::TMeinIniFile&)>& f);
    void OptionenSchreiben(const char* tag, const char* logText);
    void DatenordnerAnlegen();
    // The old files of the folders cleaned before the window shows, or of the others.
    void AlteDateienAufraeumen(bool vorDerAnzeige);
    // The Schieber player's files (in the data folder) and learned values (in the options file);
    // unbound before the options file closes.
    void SchieberDatenAnbinden();
    void SchieberDatenLoesen();
    std::string ProgrammVersionLesen();
    // A stored sub-path of the data folder as it lies on disk (any casing of an existing folder).
    std::string DatenUnterordner(const std::string& gespeichert) const;
    void DesktopLinkMachen(const std::string& name);
    void Timer1Aus();
    bool Timer1An() const;
};

}  // namespace duzo::shell
