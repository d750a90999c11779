#pragma once
// The online client's program object: what the main window TkvOnlineForm holds and decides, with
// no widget in it. The Qt window paints from it and hands it its close requests; tests build it
// as main() does and drive it as a user.
//
// Its parts: start-up (FormCreate), the three-pass shutdown, the deferred procedures on the
// window's message queue, the settings file werte.txt with the Registry mirror, the trace and
// exception logs, the message catalogue, and the local link to the game program duzo (TCP on
// 127.0.0.1 or the user's local socket named after each main window; each side proves itself).
//
// The peer mesh of the room (kvonline/peer), the lobby (kvonline/lobby) and the community
// (kvonline/community) plug into this object: their steps here are single lines naming them.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/datumzeit.h"
#include "common/linkschutz.h"
#include "common/meininifile.h"
#include "kvonline/lobby/anmeldeformate.h"
#include "kvonline/lobby/onlinestate.h"
#include "kvonline/lobby/raeume.h"
#include "kvonline/lobby/raumserver.h"
#include "kvonline/lobby/raumserverdienste.h"
#include "kvonline/lobby/rueckverbindung.h"
#include "kvonline/lobby/syncuhrpflicht.h"
#include "kvonline/lobby/verbindungsanzeige.h"
#include "kvonline/peer/dateitausch.h"
#include "kvonline/peer/empfangspuffer.h"
#include "kvonline/peer/netzdienste.h"
#include "kvonline/peer/peernetz.h"
#include "kvonline/peer/portfreigabe.h"
#include "kvonline/shell/ausnahmelog.h"
#include "kvonline/shell/edition.h"
#include "kvonline/shell/kleinedienste.h"
#include "kvonline/shell/meldungen.h"
#include "kvonline/shell/protokoll.h"
#include "kvonline/shell/syncuhr.h"
#include "kvonline/shell/webzugriff.h"
#include "platform/http.h"
#include "platform/messages.h"
#include "platform/sockets.h"
#include "platform/timer.h"

namespace kvonline::shell {

class TNichtDoppeltStarten;

// The main window's messages.
using peer::WM_NOCHMEHRABARBEITEN;
using peer::WM_VERBINDUNGSANFRAGE;
constexpr std::uint32_t WM_ANMELDESCHRITT = platform::WM_APP + 0x192;
using peer::WM_REFRESH;
constexpr std::uint32_t WM_MELDUNGZEIGEN = platform::WM_APP + 0x194;
using peer::WM_ADRESSBERICHT;
using peer::WM_PROCAUSFUEHREN;
constexpr int kProzedurAnzahl = 78;
// The procedure a second start sends: the running client shows itself.
constexpr int kProzedurZeigen = 19;

// The game program's file beside (above) the online client's folder.
inline constexpr const char* kDuzoProgramm = "duzo";
// The variable that hands the one-time token to the program at the other end, and its word.
using common::kLinkTokenVariable;
using common::kLinkTokenWort;
constexpr std::int32_t kKeinPing = 2147483647;

// The client's state in the lobby.
using lobby::TState;

// The log-in panel as the client's state leaves it.
struct TLoginPanel {
    bool MiniSichtbar = false, RefreshSichtbar = false;
    bool AnmeldenSichtbar = true, AnmeldenAktiv = true;
    bool PunktAktiv = false;  // ".." (a stored user)
    bool FelderAktiv = true, RaumwahlAktiv = true;
    bool Button7Sichtbar = false;
    bool PasswortVergessenSichtbar = false, NameLabelSichtbar = true;
    std::string NameIstText, Button7Text, Button7Hinweis;
};

// What the program object asks of its window.
class TkvOnlineFensterRolle {
  public:
    virtual ~TkvOnlineFensterRolle() = default;
    virtual bool Sichtbar() = 0;
    virtual bool IstAktiv() = 0;
    // Restores, shows and raises the window (topmost and back, without activating it).
    virtual void NachVorn() = 0;
    // A close request: the window asks the program object (FormCloseQuery).
    virtual void Schliessen() = 0;
    virtual void Minimieren() = 0;
    virtual int Links() = 0;
    virtual int Oben() = 0;
    virtual int Breite() = 0;
    virtual int Hoehe() = 0;
    virtual void Platzieren(int x, int y) = 0;
    virtual int BildschirmBreite() = 0;
    virtual int BildschirmHoehe() = 0;
    virtual void EditionsBildLaden(const std::string& komponente, const std::string& datei) = 0;
    // The log-in fields and button, and the state line.
    virtual void AnmeldeFelderSetzen(const std::string& name, const std::string& passwort) = 0;
    virtual std::string AnmeldeName() = 0;
    virtual std::string AnmeldePasswort() = 0;
    virtual void AnmeldenAktiv(bool an) = 0;
    virtual void LoginPanelSetzen(const TLoginPanel& panel) = 0;
    virtual void TitelSetzen(const std::string& titel) = 0;
    // "Zurück zum Eingang".
    virtual void RaumZurueckKnopfZeigen(bool an) = 0;
    // The online list emptied, with one line in it (none when empty).
    virtual void OnlineListeLeeren(const std::string& zeile) = 0;
    // The progress window "Verbinden....".
    virtual lobby::TVerbindungsAnzeigeRolle& VerbindungsAnzeigeFenster() = 0;
    virtual void ZustandZeigen(const std::string& zustand, const std::string& link) = 0;
    // The tray icon: shown or removed, its tip, and the window hidden to it or back.
    virtual void TrayIconZeigen(bool an) = 0;
    virtual void TrayTipAnzeigen(const std::string& tip) = 0;
    virtual void InTrayVerbergen() = 0;
    virtual void AusTrayZeigen() = 0;
    virtual void PopupMenuZeigen() = 0;
    // The web panel over the table view with a page of the data folder; false when it cannot.
    virtual bool WebPanelZeigen(const std::string& seite) = 0;
    virtual void WebPanelAus() = 0;
    // The delete dialog (modeless; it calls the program object's LoeschenAusfuehren/Schliessen).
    virtual void LoeschenDialogOeffnen() = 0;
    // Whether a window of that name (without regard to case) exists.
    virtual bool IstFormOffen(const std::string& name) = 0;
    // The download progress window: open, its percentage, closed.
    virtual void DownloadFensterOeffnen() = 0;
    virtual void DownloadFortschritt(int prozent) = 0;
    virtual void DownloadFensterSchliessen() = 0;
    // Every window of the client placed by the rule of the resolution text "WxH".
    virtual void FensterZentrieren(const std::string& aufloesung) = 0;
    // forms.txt: each window's name, place, size and visibility.
    virtual std::string FormsText() = 0;
    // The speed and quality windows refresh their lists, when open; the quality window opens.
    virtual void VerbindungsListenAuffrischen(bool erzwingen) = 0;
    virtual void VerbindungsQualitaetOeffnen() = 0;
    // The file exchange's buttons: "?" while offers wait for the user, "DAT" while received files
    // wait to be offered for opening.
    virtual void WDDKnopfZeigen(bool an) = 0;
    virtual void DatKnopfZeigen(bool an) = 0;
    // The item selected in the room box, empty when none; its index (-1 none).
    virtual std::string GewaehlterRaum() = 0;
    virtual int RaumwahlIndex() = 0;
    // Selects the item of exactly that text, when there is one.
    virtual void RaumWaehlen(const std::string& raum) = 0;
    // The online list's font (pixel height, or 12 points for 1; colour as 0xBBGGRR; bold 1,
    // italic 2, underline 4, struck 8); its line height follows the font.
    virtual void OnlineListeSchriftSetzen(int hoehe, int farbe, const std::string& name, int stil) = 0;
};

// Which items of the menu "Info" show: each only when there is something to show.
struct TInfoMenu {
    bool Liste = false, Qualitaet = false, WerWieOft = false;
    bool Bilder = false, Tischchats = false, Meldungen = false, Dateien = false, Loeschen = false;
};

// The four deletions of the delete dialog, in its order: pictures, messages, received files,
// table chats.
struct TLoeschWahl {
    bool Bilder = true, Meldungen = true, Dateien = true, Tisch = true;
};

class TkvOnlineForm;

// The services the peer mesh takes from the program object.
class TNetzAnbindung final : public peer::TNetzDienste {
  public:
    explicit TNetzAnbindung(TkvOnlineForm& form) : Form(form) {}
    void ProtokollZeile(int nummer, const std::string& text) override;
    void ExceptionProtokollieren(const std::string& wo) override;
    void VerkehrProtokollieren(bool herein, int befehl, const std::string& text) override;
    bool IstOnline() override;
    bool AbmeldenLaeuft() override;
    int SchliessenSchritt() override;
    void OfflineSetzen() override;
    common::TMeinIniFile& WerteDatei() override;
    std::string DatenOrdner() override;
    common::TDateTime ServerZeitGMT() override;
    bool SendeAnDuzo(int befehl, const std::string& text) override;
    std::string EigenerSpielername() override;
    int EigeneBuildNummer() override;
    std::string Produktname() override;
    void MeldungZeigen(int nummer, bool fehler) override;
    std::string MeldungsText(int nummer) override;
    void AnmeldenErlauben(bool an) override;
    void HauptfensterZeigen() override;
    common::TDateTime RuheBis() override;
    void RuheBisSetzen(common::TDateTime bis) override;
    std::string ProtokollAuszug() override;
    void DateiTauschWort(const std::string& von, const std::string& wort, const std::string& rest) override;
    void P2PDownloadenWennErlaubt() override;
    void DateiWort(const std::string& von, const std::string& wort, const std::string& rest) override;
    void AdminDateiEmpfangen(const std::string& von, const std::string& rest) override;
    void VerbProtoSenden(const std::string& an) override;
    void DirekteServerVerbindungHerstellen() override;
    void MeldeTavolinaWenWirNichtLesenWollen(const std::string& spielNummer) override;
    void UpdateHinweisZeigen() override;
    void DatenstromFehlerZaehlen(const std::string& spieler, int code) override;
    std::string admin3filter(const std::string& spieler, const std::string& text) override;
    void PCStartZeitSetzen(const std::string& datum) override;
    std::int32_t UhrAbweichung() override;
    void SetzeServerZeitBasis(common::TDateTime basis) override;
    bool ServerZeitBasisAbgleichen() override;
    void UhrSynchronisieren() override;
    peer::TRaumDienste& Raum() override;
    void SendeBlockCodes(const std::string& name) override;
    void CServerStatusAenderung(const std::string& name, peer::TStatus status,
                                const std::string& spielNummer) override;

  private:
    TkvOnlineForm& Form;
};

// The lobby's and the community's side of the peers' table, chat and message commands.
class TRaumAnbindung final : public peer::TRaumDienste {
  public:
    explicit TRaumAnbindung(TkvOnlineForm& form) : Form(form) {}
    void StatusGesetzt(int slot, peer::TStatus status, int grund) override;
    void SetzeSpielLaeuft(const std::string& spielNummer) override;
    void OffenesSpielVerlassen() override;
    bool PlatzNehmen(const std::string& spielNummer) override;
    void TischIstVoll(const std::string& spielNummer) override;
    void SpielBeitreten(const std::string& spielNummer) override;
    void TischChatWeiterleiten(const std::string& sender, const std::string& text) override;
    void JoinClickZuruecksetzen() override;
    int MindestBuild() override;
    int TestSpielTyp() override;
    bool KenntVariante(int build, std::string& text) override;
    bool VersionZuAlt(int build, int& empfohlen) override;
    std::string CSpielNummer() override;
    std::vector<std::string> CSpielerNamen() override;
    bool HatAdminFlagge() override;
    void ChatMeldungIn(const std::string& sender, const std::string& text) override;
    void LocalChatMeldungIn(const std::string& sender, const std::string& text) override;
    bool RaumChatLesen(const std::string& name) override;
    void MeldungKommtRein(const std::string& sender, const std::string& text) override;
    bool IstAdminGesperrt(const std::string& name) override;
    bool MeldungenVonVersteckten() override;
    void SpieleDenSound(const std::string& schluessel, int ereignis, int modus) override;
    void BildSenden(const std::string& name) override;
    void BildAngekommen(const std::string& text) override;
    void ZeigeBild(const std::string& name, const std::string& daten) override;
    void Verbannen(const std::string& von, const std::string& auftrag, const std::string& quelle) override;
    bool PrivatChatOffen() override;
    void PrivatChatOeffnen(const std::string& partner) override;
    std::string PrivatChatPartner() override;
    void PrivatChatTextAnzeigen(const std::string& text) override;
    void PrivatChatTextKommtRein(const std::string& name, const std::string& text) override;
    void RaumInfoUebernehmen(const std::string& von, const std::string& daten) override;
    void InfoLinkGeoeffnet(int slot) override;
    void InfoDatenEmpfangen(int slot, const std::string& bytes) override;
    void IPListenPosterAngekuendigt(const std::string& name, const std::string& ping) override;
    void IPListeGepostet() override;
    void PingAngekommen(int slot) override;
    void SendeSpeicherUndPing(int slot) override;
    void SiehtAnzahlLeuteAbfragen() override;
    void RueckverbindungAnfordern(int slot) override;
    bool BitteEinCUmVerbindung(const std::string& anfrage) override;
    void ServerTest(const std::string& daten) override;

  private:
    TkvOnlineForm& Form;
};

// What the room server's client, the rooms and the IP-list duty take from the program object.
class TLobbyAnbindung final : public lobby::TRaumServerDienste {
  public:
    explicit TLobbyAnbindung(TkvOnlineForm& form) : Form(form) {}
    std::string RaumServerEinstellung() override;
    bool IPListePosten(bool backup, const std::string& url, bool wartendeZuerst) override;
    void ProzedurPosten(int nummer) override;

  private:
    TkvOnlineForm& Form;
};

// The file exchange's words travel as routed packets between the room's players.
class TDateiTauschAnbindung final : public peer::TDateiTauschVersand {
  public:
    explicit TDateiTauschAnbindung(TkvOnlineForm& form) : Form(form) {}
    bool SendeDatenPaketAn(const std::string& empfaenger, const std::string& text) override;
    bool IstDa(const std::string& name) override;
    std::vector<std::string> TauschPartner() override;
    bool JetztErlaubt() override;
    bool DateiAnnehmen(const std::string& sender, const std::string& eintrag,
                       const std::string& info) override;
    void AngeboteAnzeigen() override;
    int P2PZustandVon(const std::string& name) override;
    void P2PZustandSetzen(const std::string& name, int zustand) override;
    bool DateienVonAnnehmen(const std::string& persCode) override;
    bool AdminGesperrt(const std::string& sender) override;
    void DatKnopfZeigen(bool an) override;
    void AblehnungZeigen(const std::string& sender, const std::string& wort) override;

  private:
    TkvOnlineForm& Form;
};

class TkvOnlineForm {
  public:
    // The command line (without the program name) and the window; the guard records the handle.
    TkvOnlineForm(std::vector<std::string> parameter, TkvOnlineFensterRolle& fenster,
                  TNichtDoppeltStarten* einzelstart);
    ~TkvOnlineForm();
    TkvOnlineForm(const TkvOnlineForm&) = delete;
    TkvOnlineForm& operator=(const TkvOnlineForm&) = delete;

    // ---- start and shutdown
    void FormCreate();
    // True: the window may close.
    bool FormCloseQuery();
    void FormClose();
    void FormDestroy();
    void Schliessen1Click();
    // The desktop session ends: closes at once, without logging off.
    void WMQueryEndSession();
    // The platform's end of the session (a signal, the session manager): the client closes.
    void SitzungEndet();
    // The log-in's hand-over: the server accepted us, its reply holds the room's member list.
    void AnmeldungAngenommen(const std::vector<std::string>& antwort);

    // ---- the client's state, the log-in panel and the progress window
    TState ClientZustand() const { return FClientZustand; }
    // The one writer of the client's state; the window and the game program follow it.
    void SetzeOnlineState(TState neu);
    void StatusLabelSetzen();
    void formtitel();
    void LoginPanelAktualisieren();
    // The room of the last log-in preselected, when the user asked for it.
    void LetztenRaumWaehlen();
    // The log-in button enabled or not (it stays so until the next state change or panel refresh).
    void AnmeldenKnopfAktiv(bool an);
    // Keeps the progress window's text and shows it when the window is open.
    void VerbindungsTextSetzen(const std::string& text);
    // Aborts the log-in's request and closes the progress window.
    void VerbindungAbbrechen();
    lobby::TVerbindungsAnzeige& Verbindungsfenster();

    // ---- log-in: the button, the deferred stages and the server's reply
    void AnmeldenClick();  // anmeldClick
    // The log-in button as a step of the program presses it (deferred procedures 11, 12, 68, 75).
    void AnmeldenAusloesen(int aufrufer);
    void JetztAnmelden();
    void AnmeldungAusfuehren();
    // The web server's base and script folder, from the settings.
    void AdressenSetzen();
    // The posts of a log-in: true when one went through; `haupt` tells that the main server took it.
    bool ServerWahlAnmelden(bool& haupt);
    bool HauptserverAnmelden(const std::string& zusatz, const std::string& koerper);
    bool ZweitServerAnmelden();
    bool BackupServerAnmelden(const std::string& url, int eigeneNummer);
    // voraussetzung.txt: 0 go on, 1 this build must be updated, 2 no contact.
    int voraussetzungen_OK();
    // The form post of the log-in client: the reply's lines into ServerAntwort, bounded.
    bool AnmeldePosten(const std::string& url, const std::string& koerper, const std::string& fortschritt);
    // The address report after a log-in from another address (WM_APP + 0x195): the backup scripts learn
    // the own slot when the log-in reached neither web server.
    void AdressBerichtPosten();
    // An information text to an address through the service's info script; false when it failed.
    bool InfoPosten(const std::string& adresse, const std::string& text);

    // ---- the web server's lists and pages
    // How the client's downloads run: the trusted authorities, the origin line, the log.
    THttpLadeArt LadeArt();
    // The ranking page of the data folder, fetched when missing, opened in the browser (procedure 77).
    void RanglistenAnzeigen();
    // The results file, the promotion list and the club file, each at most every 6 or 12 hours and
    // not when the copy is from today; run by the hourly fetch of shared lists as its fall-back.
    void SpielerResultateLaden();
    void PromolisteLaden();
    void ClubLaden();
    // Whole minutes since the last hourly fetch within its day; 1440 when none took place.
    int MinutenSeitDateiRunde();
    common::TDateTime LetzteDateiRunde = 0;
    // The PCs seen, by status and slot: "<WAN>-<LAN>-<port>" each followed by "," or "-".
    std::string IPListeBauen(bool kommas, bool reihenfolge);
    // The list to the web server (the main script, or the given one); true when it confirmed.
    bool IPListePosten(bool kommas, const std::string& url, bool reihenfolge);
    // The stored password of a name ([UserNames], sealed with this installation's key) and its store.
    std::string GespeichertesPasswort(const std::string& name);
    void PasswortSpeichern(const std::string& name, const std::string& passwort);
    std::string SchluesselDatei();
    // The form's field Server: [Server] YES.
    bool ServerFeld();
    int PersoenlicheNummer();

    // ---- log-off
    void AbmeldenEinleiten(int grund, bool schliessen, bool neuAnmelden);
    void spielerinabmelden(int grund, bool schliessen, bool neuAnmelden);

    // ---- the lobby's menu items, links and buttons of the main window
    TInfoMenu InfoMenuSichtbarkeit();
    void anmelden1Click();
    void Nameabmelden1Click();
    void PasswortVergessenClick();
    void Revo1Anmeldung1Click();
    void Ordnerffnen1Click();
    void Anzeigen2Click();
    void AlleBilderlschen1Click();
    void MeldungenAnzeigenClick();
    void Dialoge1Click();
    void Allelschen1Click();
    void Anzeigen3Click();
    void Lschen1Click();
    void DateienOrdnerOeffnen();
    void Jassrumeanzeigen1Click();
    void Werwarzuletztonline1Click();
    void Konflikteabbauen1Click();
    void mitEinsatz1Click();
    void GerechterSchieber1Click();
    void AdminServerADMIN1Click();
    void BMode1Click();
    void MyDrive1Click();
    void Abmelden1Click();
    void anzeigenlabelClick();
    // The hidden buttons that run one protocol step each (9, 11 .. 18, 36).
    void TestKnopfClick(int nummer);

    // ---- messages and deferred procedures
    platform::LRESULT Nachricht(std::uint32_t msg, platform::WPARAM w, platform::LPARAM l);
    void Procausfuehren(platform::WPARAM nummer, platform::LPARAM arg);
    void PingSchleifenSchritt(platform::LPARAM vorher);
    void ProzedurPosten(int nummer, platform::LPARAM arg = 0);
    void OnlineFensterInVordergrund(int aufrufer);
    void OnlineFensterInVordergrundAnfordern();
    void PingTimerTimer();
    bool TimerBeenden();
    bool AlleVerbindungenSchliessen();
    void SchliesseSockets();
    bool FensterPositionSpeicherbar();

    // ---- the local link to the game program
    bool VonDuzoGestartet();
    void ListenAufforderung(bool listen);
    void DuzoStarten();
    // True when the frame could not be sent.
    bool SendeAnDuzo(int befehl, const std::string& text);
    void SendeWMCopyData(const std::string& rahmen, platform::HWND ziel);
    void DuzoFensterSuchen();
    void AppNameSenden(platform::HWND ziel);
    void DuzoAnpingen();
    bool IstDuzoVerbindungOK();
    bool BeiVerbindungsProblemUmschalten();
    void BasisPortsAnfragen();
    void BefehleAbarbeiten(int slot);
    void DuzoTextBefehl(const std::string& text);
    void DuzoPongVerarbeiten(const std::string& rest);
    // A command 200..253 of the game program other than 250.
    void DuzoBefehl(int befehl, const std::vector<std::string>& felder, const std::string& text);

    // ---- settings, folders, logs
    void OptFileOeffnen();
    int WriteToRegistry(const std::string& key, const std::string& wert, const std::string& info);
    std::string ReadFromRegistry(const std::string& key, const std::string& info);
    void WriteOptionenTxt(const std::string& sektion, const std::string& key, const std::string& wert);
    void DirsCreate();
    void Zugriffstest(int aufrufer);
    bool SubdirsOK(std::string& text);
    void AlteDateienLoeschen();
    void DeinstallListeErgaenzen(const std::string& datei);
    void VerkehrProtokollieren(bool herein, int befehl, const std::string& text);
    void ProtokollDateiZeile(const std::string& text);
    void Startbericht();
    std::string DatenOrdner();
    std::string MeinSpeicherPfad();
    std::string InfowebPfad();
    // The room chosen in the room box of the main window.
    std::string GewaehlterRaum();
    // The user may administer this PC (root, or a member of sudo, wheel or admin).
    bool IstWindowsAdmin();
    // The online list's font from werte.txt [chatfenster].
    void OnlineListeSchriftLaden();
    void ProtokollZeile(int nummer, const std::string& text);
    void ExceptionProtokollieren(const std::string& wo);
    std::string MeldungsText(int nummer);
    common::TDateTime ServerZeitGMT();

    // ---- tray and shell helpers
    void TrayIconHinzufuegen();
    void TrayIconEntfernen();
    void TrayTipSetzen(const std::string& text);
    void InTrayVerstecken();
    void InTrayMinimieren();
    void AusTrayHolen();
    // The own player leaves the open table it sits at; the game program is told (abort reason 16).
    void OffenesSpielVerlassen();
    // The tray icon's callback: 514 left button, 517 right button released.
    void TrayNachricht(int lParam);
    // Opens an address or a file of the data folder with the desktop; 33 when it did, else the
    // error box. Other targets are refused.
    int ShellHOpenURL(std::string ziel);
    int ShellHOpenFile(const std::string& datei);
    void HOpenURL(const std::string& url);
    void HOpenFile(const std::string& datei);
    void StartseiteOeffnen();

    // ---- the connection protocol, the diagnostics and support files
    void anzeigen1Click();
    void ProtokollMailen();
    void SpeichereVerbProto(const std::string& grund, int nummer);
    void SpeichereStartVerbProto(const std::string& grund, int nummer);
    void DatenstromFehlerZaehlen(const std::string& spieler, int code);
    void DebugAblauf(const std::string& text);
    void SendeDebugAnDuzo();
    std::string SpeicherBericht();
    void SendeDieDatei(const std::string& datei, const std::string& spieler);
    // "FILE&<length>&<name><content>" from a player: on an administrator's PC only, written under
    // its bare name to tempFiles/ADMIN, the sender's name in front.
    void AdminDateiEmpfangen(const std::string& von, const std::string& text);
    // The connection protocol written anew and sent to a player as a "FILE" word.
    void VerbProtoSenden(const std::string& an);
    void DebugDatenblattSchreiben(const std::string& sender, const std::string& daten);
    // An administrator asks a player for the kept debug lines ("Sende DEBUG"); the answer
    // "DEBUG DATA" is shown only from a player asked.
    void DebugAnfordern(const std::string& spieler);
    void DebugSenden(const std::string& administrator);
    std::set<std::string> DebugAngefragt;
    std::string admin3filter(const std::string& spieler, const std::string& text);
    void PCUhrPruefen();
    void PCStartZeitSetzen(const std::string& datum);
    // ---- the synchronised clock: its base from the log-in reply, a time server or a better peer,
    // kept in werte.txt [ConnT] for a restart within the same run of the PC.
    void SetzeServerZeitBasis(common::TDateTime basis);
    bool ServerZeitBasisAbgleichen();
    // Asks the time server that answered fastest ([Einstellungen] "Zeitserver", "host[:port]" by
    // commas, none by default) when the own clock is poor or was last set long ago.
    void UhrSynchronisieren();
    // One question to a time server; the answer sets the clock. Its outcome goes to timesync.txt.
    bool SntpAbfrage(const std::string& server);
    std::vector<std::string> ZeitServer();
    std::uint64_t LetzteUhrSync = 0;
    // A date-time of werte.txt; a stored text that is no date-time is deleted and gives `vorgabe`.
    common::TDateTime LiesDatumZeitWerte(const std::string& sektion, const std::string& key,
                                         common::TDateTime vorgabe);

    // ---- the web panel, info pages, rankings and update notices
    void WebPanelEinAus(bool an, const std::string& adresse);
    void LadeInfoWebSeite();
    bool LadeInfoWebSeiteJetzt(const std::string& basis, bool laden);
    std::string WasIstNeuPfad();
    void WasIstNeuAnzeigen(bool fragen);
    void UpdateHinweisZeigen();
    bool techproblemupdaten();
    bool errorfeedbackUpdaten();
    bool OeffneUpdateSeite();
    bool SetupReparaturPruefen();
    void LadeRanglistenVonSpielern(bool erzwingen);
    void LadeRanglistenAusWeb();
    void LadeWebRangliste(int n);
    // Online and the own player at a table: the web's ranking lists wait.
    bool NichtImWarten();
    void EintrittsTonPruefen();
    void EintrittsListeLeeren();
    std::string TurnierDateiPfad(int spielTyp);
    void SucheNachDatei(int n);
    // The slot of a peer to ask for a copy, -1 when none fits.
    int RanglistenQuelleWaehlen();

    // ---- files of the data folder asked of other players
    // "GETFILE" to the player of the slot, for a path relative to the data folder.
    void DateiAnfordern(const std::string& pfad, int slot);
    // The words of the exchange: "GETFILE" (text word), "FILE" and "SETFILEDATE" (routed).
    void DateiWort(const std::string& von, const std::string& wort, const std::string& rest);
    void SendeDieDateiAn(const std::string& anfrager, const std::string& daten);
    void SendeDateiAn(const std::string& empfaenger, const std::string& datei);
    // Data in the system code page, as it came.
    void DateiSpeichern(const std::string& von, const std::string& daten);
    void FileDatumSetzen(const std::string& daten);
    // The origin record "tempFiles/<name>DN": the MD5 of a file as it arrived (from a peer or the web).
    void HerkunftSchreiben(const std::string& datei);

    // ---- the table's small services
    void MeldeTavolinaWenWirNichtLesenWollen(const std::string& spielNummer);
    void NichtWarnenListeErgaenzen(const std::string& spielNummer);
    // A player's completion rate in percent (100 when unknown); "GETFSR": four names' rates x 10.
    long double FertigSpielRate(const std::string& name);
    void FertigSpielRatenAnDuzo(std::string namen);
    void StartDatumPruefen();
    void StartmeldungZaehlen();
    void Verbindungsinfo();
    std::string VerbindungsinfoText();
    void CSendeDieDatei(const std::string& spieler, const std::string& datei);
    void DirekteServerVerbindungHerstellen();
    // The block codes to the players with many conflicts whom the own tables do not take: the one
    // named, or (at most every 25 minutes) everybody; returns the names blocked.
    std::vector<std::string> SendeBlockCodes(const std::string& name);
    void Blockiere(const std::string& name, bool senden, common::TDateTime bis);
    common::TDateTime BlockCodesZuletzt = 0;
    // The organiser of the C table the own player sits at changed its status: we follow him back
    // to waiting, or out of a table he already left for a newer one.
    void CServerStatusAenderung(const std::string& name, peer::TStatus status,
                                const std::string& spielNummer);
    // The game number of a player: his slot, else his C entry, else his relay-server entry.
    std::string getIntNummerVon(const std::string& name);
    // The files a player sent us: whether there are any, and their folder opened.
    std::string EmpfangeneDateienOrdner(const std::string& name);
    bool HatEmpfangeneDateienVon(const std::string& name);
    void EmpfangeneDateienVonZeigen(const std::string& name);

    // ---- the file exchange of the room
    // Queues a file for a player (refusals are told to the user); the offer goes out later.
    void P2PSendeDieDatei(const std::string& empfaenger, const std::string& pfad);
    // Several files for one player, asked once (text 425) when [Einstellungen] p2pSendeBest is set.
    void P2PSendeMehrereDateien(const std::vector<std::string>& dateien, const std::string& empfaenger);
    // One pending send question (procedure 69); a picture may go as a picture.
    void P2PSendeDateiFrageVormerken(bool bild, const std::string& empfaenger, const std::string& pfad);
    void P2PSendeDateiFrage();
    void P2PSendeDieDateiJetzt();
    // "P2P&" and the own state to every known player.
    void P2PStatusSenden();
    void P2PDownloadenWennErlaubt();
    void P2PDownloadAnstossen(bool neuLaden);
    void P2PAngeboteAnzeigen();
    // The buttons "?" (the next offer) and "DAT" (the next received file, opened on request).
    void WDDButtonClick();
    // The button "?" beside the password field: where the password was mailed to.
    void passwortbuttonClick();
    // The application was minimised or restored.
    void MinimiertSetzen(bool minimiert);
    // A tournament table of a game type from the game menus (quiet: handed over by the organiser).
    void StarteDasSpiel(int spielTyp, bool uebergeben);
    // The room chat window, created when missing.
    void RaumChatZeigen();
    // "Leitungs-/Fertigspielqualität": what the figures mean, then the window that lists them.
    void QualitaetsInfoZeigen();
    // Ends the running download of the main HTTP client.
    void HttpAbbrechen();
    void P2PFileOeffnenSpeichernFrage();
    void DatKnopfSetzen(bool an);
    // The lobby's rules on the ping timer (every 10 s while online): 30 s after the room's links
    // were started, the router's port mapping and the check for stalled downloads.
    void LobbyRegeln();
    std::vector<std::pair<std::string, std::string>> P2PSendeListe;  // receiver, path
    struct TSendeFrage {
        bool Da = false, Bild = false;
        std::string Empfaenger, Pfad;
    } P2PSendeFrage;
    // Of procedures 60..63: only the latest posting runs.
    platform::LPARAM P2PZaehler[4] = {0, 0, 0, 0};
    platform::LPARAM P2PZaehlen(int i);
    std::uint64_t VerbindungsStartTick = 0;

    // ---- update approval, small windows
    std::string NetUpdateDateiName();
    std::string NetUpdateFreigabe(const std::string& paket);
    void DownloadFortschrittZeigen(int erhalten, int erwartet);
    TLoeschWahl LoeschenStartwerte();
    void LoeschenAusfuehren(const TLoeschWahl& wahl);
    void LoeschenSchliessen(const TLoeschWahl& wahl);
    void BilderLoeschen();
    void MeldungenLoeschen();
    void EmpfangeneDateienLoeschen();
    void ChatDateienLoeschen();

    // ---- state (the names of the system)
    platform::HWND Handle = 0;
    std::vector<std::string> Parameter;
    std::unique_ptr<common::TMeinIniFile> Werte;
    std::unique_ptr<common::TMeinIniFile> BootLog;
    common::TOptionenDienste WerteDienste;
    TEdition Edition;
    TProtokoll Protokoll;
    TAusnahmeLog AusnahmeLog;
    TMeldungen Meldungen;

    int SchliessenSchritt = 0;
    bool SchliessenFertig = false;
    int WindowsShutdownZaehler = 0;
    std::string OnlineBenutzer;
    std::string DuzoOrdner;
    std::string ProgrammVersion;
    int EigenerBuild = -1;
    std::uint32_t StartTick = 0;
    common::TDateTime RuheBis = 0;
    bool TrayIconEin = false, TrayIconDa = false, ImTrayVersteckt = false, SchliessenVersteckt = false;
    bool UpdateGeladen = false, VersionenUngleich = false, TestSpielLaeuft = false, DuzoSpielLaeuft = false;
    // The log-in (the names of the system).
    std::string StartRaum, PrivatRaumCode, NebenraumZiel;
    std::string WebServerURL, CGIURL;
    std::vector<std::string> ServerAntwort;
    bool BackupAnmeldung = false, WebServerErreicht = false, AnmeldungLaeuft = false;
    bool VerbindungsproblemCheck = true, AutoAbmeldenErlaubt = true;
    int HoechsterBuild = -1;
    common::TDateTime VoraussetzungGeladen = 0;
    bool UpdatePruefungAnstehend = true;
    bool BModus = false;
    // A reply refused for its size or form in this log-in: why (the box names it).
    std::string UnbrauchbareAntwort;
    // The log-in's form posts and the info posts.
    platform::HttpClient HttpCli1;
    platform::HttpClient feedbackHTTP;
    // The pending log-off, and whether one runs now.
    struct TAbmeldungAnstehend {
        bool Anstehend = false, Schliessen = false, NeuAnmelden = false;
        int Grund = 0;
    } AbmeldungAnstehend;
    bool AbmeldungLaeuft = false;
    // The client closes: no post, no room-server job and no window change any more.
    bool ProgrammWirdBeendet = false;
    std::string EigenerName;
    std::string DatenOrdnerCache;
    bool ProtokollAn = false, ProtokollKopfFaellig = true;
    bool ZugriffsProblem = false;
    int ZugriffstestZaehler = 0;
    bool SubdirsGeprueft = false;
    bool AdminFlagge[3] = {false, false, false};

    // Tray, diagnostics, web panel and update notices.
    std::string TrayTip;
    bool UhrWarnungGezeigt = false;
    common::TDateTime PCStartZeit = 0;
    // The application is minimised (the table view reads it).
    bool Minimiert = false;
    TSyncUhr SyncUhr;
    bool DebugModus = false;
    bool DebugDateiBegonnen = false;
    std::string DebugSpeicher;
    common::TDateTime DebugZuletzt = -1;
    int WebPanelOhneAdresse = 0;
    bool WebPanelAn = false;
    bool WarOnline = false;
    bool InfoSeiteGeladen = false, InfoSeiteGezeigt = false;
    std::uint64_t UpdateHinweisTick = 0;
    bool UpdateHinweisGezeigt = false;
    bool SetupFrageGestellt = false, UpdateSeiteGezeigt = false, UpdateHilfeAngenommen = false;
    bool BuildsVerschieden = false;
    common::TDateTime RanglistenZeit = 0;
    bool RanglistenWebGeladen = false;
    int WebRanglistenFehler = 0;
    // The web download waits until the user is back in the room (refused while at a table).
    bool LadeRanglistenAusWebFlag = false;
    // Who was seen in the room at the last refreshes (the entry sound sounds once per coming).
    TEintrittsListe EintrittsListe;
    // The files asked of a player in this run (relative path -> player); only those are stored.
    std::map<std::string, std::string> AngeforderteDateien;
    int StartMeldungen = 0;
    std::set<std::string> CGesendet;
    std::uint64_t ServerVerbindungTick = 0;
    int OKBuild = -1;

    // The link.
    bool DuzoTcpVerbindung = true;
    bool DuzoVerbunden = false;
    bool DuzoLinkWarAktiv = false;
    bool WMVerbindungAktiv = false;
    platform::HWND DuzoFensterHandle = 0;
    std::string DuzoLinkPort;
    // The bytes of the game program not worked off yet.
    peer::TEmpfangsPuffer DuzoPuffer;
    bool DuzoGestartet = false;
    std::uint32_t DuzoPingStart = 0;
    std::int32_t DuzoPing = kKeinPing;
    int DuzoPingFehler = 0;
    // Timely answers still to be reported to the table after a slow one.
    int DuzoProblemNachlauf = 0;
    // The game program this client started (-1: none), and connections refused (no token, a
    // foreign process).
    long long DuzoPid = -1;
    int Abgewiesen = 0;

    // The game program's words.
    int SpielBestaetigt = -1;
    std::string DuzoVersion;
    bool StartProblemIgnorieren = false;
    bool DuzoBegruesst = false;
    bool ZugriffstestGelaufen = false;

    // The main HTTP client: downloads into the data folder, one at a time.
    platform::HttpClient httpget;

    platform::Timer PingTimer{7000};
    platform::Timer Timer1{500};
    platform::Timer StartKnopfTimer{5000};
    // Connections to the listener that show no token within the time are closed: none can hold a
    // place the game program needs. The clock looks while any waits.
    static constexpr std::uint64_t kKandidatFristMs = 10000;
    platform::Timer KandidatenUhr{1000};
    void KandidatenFristPruefen();

    // The room's mesh of peer links.
    TRaumAnbindung RaumAnbindung{*this};
    TNetzAnbindung NetzAnbindung{*this};
    std::unique_ptr<peer::TPeerNetz> Netz;
    std::unique_ptr<peer::TPortFreigabe> Portfreigabe;
    TDateiTauschAnbindung DateiTauschAnbindung{*this};
    std::unique_ptr<peer::TDateiTausch> Dateitausch;
    // The lobby: the rooms, the room server's jobs and the info channel, the IP-list duty.
    TLobbyAnbindung LobbyAnbindung{*this};
    std::unique_ptr<lobby::TRaeume> Raeume;
    std::unique_ptr<lobby::TRaumServer> RaumServer;
    std::unique_ptr<lobby::TIPListenPflicht> IPListe;
    std::unique_ptr<lobby::TRueckverbindung> Rueckverbindung;

  private:
    friend class TNetzAnbindung;
    TState FClientZustand = TState::Offline;
    TLoginPanel FPanel;
    // The log-in form's fields from the panel and the mesh.
    lobby::THauptFormular AnmeldeFormular();
    std::unique_ptr<lobby::TVerbindungsAnzeige> FVerbindungsfenster;
    // A connection to the listener that has not shown the token yet, and since when it waits.
    struct Kandidat {
        std::unique_ptr<platform::TcpSocket> leitung;
        std::string puffer;
        std::uint64_t seit = 0;
    };
    void KandidatAnnehmen(std::unique_ptr<platform::TcpSocket> s);
    void TavolinaSocketSetzen(std::unique_ptr<platform::Line> leitung, bool bestaetigt);
    void TavolinaVerbunden();
    void TavolinaDaten(const std::string& bytes);
    void TavolinaGeschlossen();
    void TavolinaFehler(int code, const std::string& text);
    void KandidatLesen(Kandidat* k, const std::string& bytes);
    void LokalBereitstellen();
    void LokaleLeitungSetzen(std::unique_ptr<platform::Line> leitung);
    bool LokalerPartner(long long pid) const;
    void LinkHallo();
    void WerteSichern();
    void Melde(int nummer, bool fehler);
    std::string Titel() const { return Edition.Produktname; }

    TkvOnlineFensterRolle& F;
    TNichtDoppeltStarten* Einzelstart;
    std::unique_ptr<platform::Line> FTavolina;  // tavolinasocket, once connected
    bool FTavolinaGeprueft = false;             // the other end showed who it is
    std::unique_ptr<platform::TcpListener> FListen;
    std::vector<std::unique_ptr<Kandidat>> FKandidaten;
    std::string FToken;         // what the game program we start must show
    std::string FEigenesToken;  // what the game program that started us gave us
    std::unique_ptr<platform::LocalServer> FLokalServer;
    std::unique_ptr<platform::Line> FLokal;
    std::vector<std::string> FLokalWartend;
    bool FVerbindeTcp = false;
};

}  // namespace kvonline::shell
