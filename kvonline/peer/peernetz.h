#pragma once
// The room's mesh of direct links, as one object of the online client: the 100 player slots with
// their sockets and receive buffers, the listener for the other clients, the senders and the
// central dispatcher of peer frames, the member list turned into links through a queue of
// connection requests, the player records, and the pings with the periodic timer.
//
// Everything runs on the GUI thread: socket events arrive on the loop, the next frame of a buffer
// and each queued connection request are posted to the main window.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/onlinerahmen.h"
#include "kvonline/peer/crouten.h"
#include "kvonline/peer/empfangspuffer.h"
#include "kvonline/peer/netzdienste.h"
#include "kvonline/peer/peerrahmen.h"
#include "kvonline/peer/routen.h"
#include "kvonline/peer/spielerin.h"
#include "kvonline/peer/vsliste.h"
#include "platform/messages.h"
#include "platform/sockets.h"
#include "platform/timer.h"

namespace kvonline::peer {

// The most a link's receive buffer holds: four frames of the largest payload with their heads and
// checks. A peer that sends faster than its frames are worked off loses its link.
constexpr std::size_t kEmpfangsPufferGrenze =
    4 * (common::kRahmenHoechstLaenge + common::kLangKopfGrenze + kPruefLaenge);
// The dispatcher's code for a link whose buffer would pass that bound (besides the reader's 1..8).
constexpr int kPufferVoll = 9;

// The main window's messages this object posts.
constexpr std::uint32_t WM_NOCHMEHRABARBEITEN = platform::WM_APP + 0x190;
constexpr std::uint32_t WM_VERBINDUNGSANFRAGE = platform::WM_APP + 0x191;
constexpr std::uint32_t WM_REFRESH = platform::WM_APP + 0x193;
// The least time between two refreshes of the room (ms).
constexpr std::uint64_t kRefreshAbstand = 15000;
constexpr std::uint32_t WM_ADRESSBERICHT = platform::WM_APP + 0x195;
constexpr std::uint32_t WM_PROCAUSFUEHREN = platform::WM_APP + 0x197;

// A slot socket's state, as the socket layer names them (3 connecting, 5 connected, 8 closed).
enum class TSockZustand { Geschlossen = 8, Verbinde = 3, Verbunden = 5 };
const char* SocketStatusName(TSockZustand z);

// RFC 1918, loopback 127/8 and link-local 169.254/16.
bool IstPrivateIP(std::string_view adresse);

// The player record of the own slot (peer command 1), fields 0..41, each followed by "&"; fields 29
// and 30 name the chat servers the sender chose (empty: none).
std::string SpielerRecord(const TSpielerin& s, std::int64_t listenAlterMs, std::uint32_t pcsOhneC,
                          const std::string& chatServer1 = {}, const std::string& chatServer2 = {});

// The organiser's name in a game number "<organiser>-<n>": the part before the last "-" (empty
// without one or when it is the first character), and the number part after it.
std::string OrganisatorAusSpielNummer(const std::string& spielNummer);
std::string SpielNummerTeil(const std::string& spielNummer);

// A game organised by a C-marked PC: the number part after the first "-" begins with "C".
bool IstCSpiel(const std::string& spielNummer);
// The board games for two (game types 38..40), complete with two players.
bool IstZweierBrettspiel(int spielTyp);

// The first three parts of a dotted address, each with its dot ("a.b.c.").
std::string IPNetzPraefix(const std::string& adresse);

// The connection file of a room, "tempFiles/lastconn<room>.txt" in the data folder; the room's
// name (it comes from the servers and the peers) cleaned for a file name.
std::string VerbindungsDateiVon(const std::string& datenOrdner, const std::string& raum);

// The milliseconds of the time of day of |wert|, three digits.
std::string MillisekundenText(common::TDateTime wert);
// A time as the peers exchange it: year, month, day of the week (0 = Sunday), day, hour, minute,
// second and millisecond joined by "-"; reading gives false for anything else.
std::string SystemZeitText(common::TDateTime wert);
bool SystemZeitLesen(const std::string& text, common::TDateTime& wert);

class TPeerNetz {
  public:
    // `pingTimer` is the main window's periodic timer (it also keeps the game program's link alive).
    TPeerNetz(TNetzDienste& dienste, platform::HWND fenster, platform::Timer& pingTimer);
    ~TPeerNetz();
    TPeerNetz(const TPeerNetz&) = delete;
    TPeerNetz& operator=(const TPeerNetz&) = delete;

    // ---- slots
    static bool IstGueltigeNummer(int n) { return n >= 0 && n < kSlots; }
    bool EigeneNummerGueltig() const { return EigeneGueltig(); }
    void SpielerinInitialisieren(int slot);
    // The status writer of the slot table; the status machine's side effects are the lobby's.
    void SetzeStatusVon(int slot, TStatus status, int grund);

    // ---- frames
    // True: not sent.
    bool SendeBefehlAn(int befehl, int slot, const std::string& text);
    void GlobalSendeBefehl(int befehl, const std::string& text, bool nurC = false);
    // Bytes as they stand on a link that opened itself as an info link (no peer frame); false
    // when they could not be sent.
    bool InfoRohSenden(int slot, const std::string& bytes);
    // Bytes of a slot's link; the receive path.
    void DatenEmpfangen(int slot, const std::string& bytes);
    void BefehleAbarbeiten(int slot);
    // Peer command 98: a text word and its fields; the words the mesh itself speaks.
    void TextBefehlVerarbeiten(int slot, const std::string& text);
    // "ANZL" or its answer "ANZA" from slot s: the counts and digests of who sees whom compared.
    void AnzahlenVergleichen(int s, bool antwort, const std::string& rest);
    // A player record passed on by a chat server, handled as if it came as command 1 on the slot.
    void DatenAlsSpielerRecord(int slot, const std::string& record);
    // A numbered command of the own game program that the mesh handles (201..255 but those of the shell).
    void DuzoBefehl(int befehl, const std::vector<std::string>& felder, const std::string& text);

    // ---- sockets
    void SocketsErzeugen(bool neu, int slot);
    void ListenAufDieAnderen();
    void ListenerSchliessen();
    std::string PortAusListe(const std::string& vorgabe);
    std::string GetLANIP();
    int FreierSlot();
    void SchliesseVerbindungMitNr(int slot, int grund);
    void SchliesseAlleVerbindungen();
    // Closes every link whose socket still holds data it has not sent.
    void SchliessenNotAllSentVerbindungen();
    // The connection file "tempFiles/lastconn<room>.txt" and the [Conn] keys for the next log-in.
    void SpeichereVerbindungsDaten(int grund, bool reihenfolge);
    void SocketFehlerMeldung(int slot, const std::string& text);
    // A C-marked player's link closed: when no other link of that name is open and this PC (without
    // the C mark) is the room's chat server by address, the C peers are told (command 49).
    void CAbgangMelden(int slot);
    void LangsameVerbindungSchliessen();
    bool DoppelteNamenCheck(int slot, bool gefragt);
    bool VerbindungsProblem(bool& geaendert);
    int SpielerNummerVon(const std::string& name);
    int AnzahlVerbundene();
    TSockZustand SockZustand(int slot) const { return FSockets[static_cast<std::size_t>(slot)].zustand; }
    bool SlotVerbunden(int slot) const { return SockZustand(slot) == TSockZustand::Verbunden; }
    // The listener's port (0 while not listening).
    int ListenerPort() const;
    // A slot's link as the connection report shows it: the address and port asked for (empty for
    // an accepted link), the peer's address and port, the local port.
    struct TLinkDaten {
        std::string Adresse, PeerAdresse;
        int Port = 0, PeerPort = 0, LokalPort = 0;
    };
    TLinkDaten LinkDaten(int slot) const {
        const auto& so = FSockets[static_cast<std::size_t>(slot)];
        TLinkDaten l;
        l.Adresse = so.adresse;
        l.Port = so.port;
        if (so.s) {
            l.PeerAdresse = so.s->PeerAddress();
            l.PeerPort = so.s->PeerPort();
            l.LokalPort = so.s->LocalPort();
        }
        return l;
    }

    // ---- joining the room
    // The log-in's hand-over: the lines of the web server's reply ("OK", "NR=n", "IPLIST BEGIN",
    // members, "IPLIST END", settings); the client is Online from here on.
    void MitgliederListeUebernehmen(const std::vector<std::string>& antwort);
    void ListenVerbindung(int schritt);
    // The connection file of the last log-in in this room: recent peers merged into the member list,
    // or the whole list built from it for a fast reconnect (`neuerBenutzer`: another name or
    // password than the stored pair, which the log-in knows).
    bool ErweitereListe();
    bool SchnellVerbinden(bool neuerBenutzer);
    void PCStartZeitAnDuzo();
    std::string VerbindungsDatei() const;
    void BanMeldung();
    void TriggerConnectionVormerken(const std::string& name, const std::string& ip, const std::string& port,
                                    const std::string& grund);
    void VerbindungsAnfrageAusfuehren(int index);
    // The requests held back by the half-open limit: one again a run, the first held back only.
    void VerbindungsAnfragenNachholen();
    // At most HalbOffenMax slot sockets are connecting.
    bool HalbOffenFrei() const;
    void TriggerConnection(const std::string& name, const std::string& ip, const std::string& port,
                           const std::string& grund);
    void ReconnectMerken(const std::string& name, const std::string& adresse, const std::string& port);
    void ReconnectListe(bool erzwingen);
    bool IPAdressenCheck(int slot);

    // ---- records and handlers
    void SendeMeineDaten(int slot);
    void SpielerDatenEmpfangen(int slot, const std::vector<std::string>& felder);
    // A newcomer whose chat server this PC is: a C-marked one is made known to the C peers, any other
    // is linked to them (the C peers and the peers seen under another address are asked to call it,
    // or it is asked to call them).
    void NeuenVorstellen(int slot);
    void CPeersVerbindenLassen(int slot);
    // The text word "CsMitMitVerbinden&<name>&<WAN IP>&<LAN IP>&<port>&<flag>" of a player who lost
    // the C mark: the C peers are asked to link to it (command 83), or it to them.
    void CsSollenMitDiesemServerVerbinden(int slot, const std::vector<std::string>& felder);
    // Peer command 83: name, address and port in groups of three, each to be linked to.
    void ServerListeVerbinden(const std::vector<std::string>& felder);
    void DoppelteNamenLoesen(int slot);
    // Asks a peer with a better synchronised clock for its time, at most every 10 s.
    void ZeitAnfragen(int slot);
    std::uint64_t LetzteZeitAnfrage = 0;
    // The clock's words between peers: "SYNC", "GETTIME", "TIM" and "LOGONZEIT" from slot s.
    void UhrWort(int s, const std::vector<std::string>& felder);
    // The last "SYNC" sent to all, or the last answer taken in SYNC mode.
    std::uint64_t LetzteSyncMeldung = 0;
    // Command 38: where is this player? Command 46: players to link to. Commands 62/67: reports.
    void WoIstSpieler(const std::string& name, int fragt);
    void ClientListeVerbinden(const std::vector<std::string>& felder);
    void WatchSpeichern(const std::string& sektion, const std::string& vorsilbe, const std::string& text);
    // Game program command 230: the organiser of the running game is looked for among the links.
    void ServerSuchen(const std::string& text);
    void VerbindeMitUns(const std::string& name, const std::string& port);
    // Where a player's game program listens (command 64, routed "M64"): its address as the own game
    // program reaches it (the LAN address behind the same router) and the port, as command 233; only
    // for a player linked directly, whose address is known.
    void VerbindungsDatenAnDuzo(const std::string& name, const std::string& port);
    // A client of the own table cannot reach this organiser (routed "M63"): for the own game the game
    // program hears it (231), for another the sender is told that game is gone ("M65").
    void StoerungGeroutet(const std::string& von, const std::string& text, const std::string& spiel);
    // Command 65, routed "M65": the game the own player looked for is not the organiser's any more.
    void SpielNichtErreicht(const std::string& spiel);
    // ---- the table, chat, message and picture commands of the peers
    void TischBefehl(int slot, int befehl, const std::vector<std::string>& felder, const std::string& text);
    void ChatBefehl(int slot, int befehl, const std::vector<std::string>& felder, const std::string& text,
                    const std::string& roh);
    // The players (each name once) whose slot holds that game number, the own included, but `ohne`.
    int SpielerAmTisch(const std::string& spielNummer, int ohne);
    bool TischHatPlatz(const std::string& spielNummer, int ohne);
    void LoopPingZuruecksetzen(const std::string& name);
    void PingLoopNull();
    // The may-read-messages flag of a player's C-table entry, else of its relay-list entry, else yes.
    bool DarfMeldungLesen(const std::string& name);
    // The own game program does not answer ("1") or answers again ("0"): the players of that table
    // and the own game program are told.
    void DuzoProblemMelden(const std::string& spielNummer, const std::string& text);
    // Clients of the own table that reported ready, and how many are expected.
    int BereitZaehler = 0, BereitSoll = 0;
    // Reports of clients that cannot reach the own open table.
    int NetzStoerungen = 0;
    bool VServerWegenStoerung = false;
    // When the own game program began to listen for the game handed over to this PC.
    std::uint64_t CSpielGeoeffnetTick = 0;
    // When the organiser accepted the own player.
    std::uint64_t AkzeptiertTick = 0;
    // A result of the own table for everybody in the room who does not sit at it, each name once.
    void ResultatVerteilen(const std::string& text);

    // ---- pings and timers
    void Anpingen(bool alle, bool schnell, const std::string& name);
    std::int32_t ZPing(int slot);
    std::int32_t WegKosten(int slot);
    std::int32_t MittlereWegKosten();
    std::int32_t MittlererPing();
    // The mean of the fastest nine tenths of the pings (half up), or "none" with fewer than two.
    static std::int32_t PingMittel(std::vector<std::int32_t> pings);
    bool AlleVerbundenenWarten();
    bool PingWertSetzen(int slot, std::int32_t ms);
    void LoopPingEintragen(const std::string& text);
    bool WirHabenSchlechteLeitung();
    // Quiet mode for the given minutes; without `immer` a running one is only extended.
    void SetzeRuheMin(int minuten, const std::string& quelle, bool immer);
    // The relays were chosen long ago, or few players are at a running game: one ping a pass.
    bool WenigLast();
    bool SendetNoch(int slot) const;
    // The mesh's share of the main periodic timer.
    void PingTimerTimer();
    // The refresh of the room (the main window's refresh message), at most every 15 s: the C
    // routes start anew, a tick of the periodic timer and a ping round run,
    // every peer is asked for its record, and the own PC counts as C-marked until a call from
    // outside shows it is reachable.
    bool RefreshFaellig() const;
    void Refresh();
    std::uint64_t LetzterRefresh = 0;
    // The own C information went out in this log-in.
    bool CInfoGesendet = false;

    // ---- the main window's services
    // A value of the server's requirements file voraussetzung.txt; empty without section or key.
    std::string VoraussetzungWert(const std::string& sektion, const std::string& key,
                                  const std::string& vorgabe);
    std::string TempDateiPfad();
    // Asks (at most twice a run) to install the downloaded update; yes closes the client.
    bool UpdateInstallierenFrage(bool updateDa);
    // The menu entries "Wer spielte wie oft?" and "Alias".
    void WerSpielteWieOftZeigen();
    void AliasZeigen();
    int UpdateGefragt = 0;

    // ---- the relay-server mode of the own tables ([VServer] of werte.txt)
    bool IstVServerEingeschaltet();
    bool IstAutoVServer();
    void AutoVServerSetzen(bool an);
    // The own relay-server flag on, and announced to every player known.
    void VServerEinschalten();
    void VServerEinSenden();
    // At a table's start: "... wenn Server" switched on once by itself.
    void WennServerDannVServerEinschalten();
    int MaxAnzahlLeuteGesehen();
    int AnzahlPCsOhneC();
    // Whether enough PCs without the C mark are seen for a C-marked PC to organise games.
    struct TPCsOhneC {
        bool Genug = false;
        int MaxGesehen = 0, Anzahl = 0, Prozent = 0;
    };
    TPCsOhneC GenugPCsOhneC();
    // portliste.txt: created with the current LAN address and listener port when it does not exist.
    std::string PortlisteDatei();
    void PortlisteErzeugen();
    // The own PC always shows the C mark; a ping problem at the own table switches the relay mode on.
    std::uint8_t ImmerMitC = 0, PingProblemEin = 1;
    void VServerWerteLaden();

    // ---- routed packets and reroutes
    TRouten Routen{*this};
    // The C players and the routes to players without a direct link.
    TCRouten CRouten{*this};
    // The relay-server player lists, as client and as list server.
    TVSListe VS{*this};
    // The administrators' names ([Einstellungen] "Administratoren", comma-separated, none by default,
    // read at log-in): their moderation is obeyed only on their own direct link.
    std::vector<std::string> Administratoren;
    bool IstAdministrator(int slot) const;
    // Peer command 66: an administrator asks for the trace; the answer is command 67.
    void ProtokollAnfrageBeantworten(int slot);
    bool Verbannt = false;
    common::TDateTime RaumTeilungZeit = 0;
    std::uint64_t RaumWechselAlarmZeit = 0;

    // ---- state (the names of the system)
    std::array<TSpielerin, kSlots> Spielerinnen{};
    std::array<TEmpfangsPuffer, kSlots> SlotPuffer{};
    int EigeneNummer = -1;
    std::uint64_t BytesGesamt = 0;
    bool SocketsErzeugt = false;
    std::string ListenPort;
    int IOFehlerNetzfehler = 0;
    std::uint64_t LangsamZuletzt = 0;
    bool VerbindungsProblemAlt = false;

    std::vector<std::string> ServerAntwort;
    struct TAnfrage {
        std::string Name, IP, Port, Grund;
        std::uint64_t Tick = 0;
        bool Gepostet = false;
    };
    std::array<TAnfrage, kSlots> VerbindungsAnfragen{};
    struct TReconnect {
        std::string Name, Adresse, Port;
    };
    std::array<TReconnect, 21> ReconnectEintraege{};  // 1..20
    int ReconnectIndex = 1;
    std::uint64_t LoginTick = 0, ListeTick = 0;
    int ListenSchritt = 0;
    // The room's mean ping, worked out at most every 15 seconds.
    std::int32_t MittelPingWert = kKeinPingWert;
    std::uint64_t MittelPingTick = 0;
    bool MittelPingBerechnet = false;
    // The second reading of the member list of this log-in has run.
    bool ListenSchrittFertig = false;
    std::string ServerGesehenIP;
    bool ExpressAnmeldung = false, IPListeDa = false, FirewallGeprueft = false;
    // The reachability check asked for one normal log-in after a fast one (the log-in button clears it).
    bool FastconnWiederholt = false;
    bool BanGemeldet = false;
    bool HalbOffen = true;
    int HalbOffenMax = 8;
    std::string AktuellerRaum;
    bool RueckverbindungBestaetigt = false;
    bool LinkGab = false;  // a link existed since the log-in
    std::uint64_t IPListeZeit = 0;

    int ZuletztGepingt = 0;
    bool PingRundeLaeuft = false, PingJetzt = false;
    std::uint64_t RaumEintritt = 0;
    bool PingSchleifeGestartet = false, EinmalNach60 = false;
    std::uint64_t ChatServerWahlTick = 0;
    std::string DuzoPort;

    // The own file exchange's state (1 on, 0 off) for the own record, taken over with the IP list.
    int EigenerP2PZustand = 1;
    platform::Timer AnpingenTimer{10000};
    platform::Timer Listenverbindung2Timer{7000};
    platform::Timer TimerOnlineBox{500};
    platform::Timer FirewallInfoTimer{7000};

  private:
    friend class TRouten;
    friend class TCRouten;
    friend class TVSListe;
    struct TSlotSocket {
        std::unique_ptr<platform::TcpSocket> s;
        TSockZustand zustand = TSockZustand::Geschlossen;
        std::string adresse;  // the address and port asked for (empty for an accepted link)
        int port = 0;
    };
    bool SendeRoh(int befehl, int slot, const std::string& ansi, const std::string& logText);
    void Abarbeiten(int slot, TEmpfangsPuffer& puffer);
    // A broken stream of a peer: counted for the player, traced with the link's addresses, and the
    // slot reset (which closes the link).
    void DatenstromFehler(int slot, int code, const std::string& fehler);
    void SocketBinden(int slot);
    void SlotZustand(int slot, TSockZustand neu);
    void SessionAvailable(std::unique_ptr<platform::TcpSocket> s);
    void Ablehnen(std::unique_ptr<platform::TcpSocket> s);
    void Befehl(int slot, int befehl, const std::vector<std::string>& felder, const std::string& text,
                const std::string& roh, bool& zuKurz);
    void Ping24(int slot, const std::string& text);
    void Echo25(int slot, const std::string& text);
    void EigeneAdresse30(int slot, const std::string& adresse);
    void MultiInfoSetzen(int slot, const std::string& text);
    std::string MultiInfoString(int slot);
    void AdresseWeitermelden(const std::string& adresse);
    void RelaisWahl(int& beste, int& zweite);
    void NetzfehlerSchreiben(int slot, const std::string& text);
    void BeitrittsAnfrage(int slot, const std::string& spiel);
    void BeitrittsAntwort(int slot, const std::vector<std::string>& felder);
    void NetzStoerungMelden(int slot, const std::string& text, const std::string& spiel);
    void PersoenlicheMeldung(int slot, const std::string& text);
    void WeitergeleiteteMeldung(int slot, const std::string& roh);
    void BildHandschlag(int slot, const std::string& wort, const std::string& text);
    void PrivatChatSteuerung(int slot, const std::vector<std::string>& felder);
    std::string Name(int slot) const;
    std::uint64_t Jetzt() const;
    // The 64-bit tick that a 32-bit tick from the wire stands for (at most 49.7 days back).
    std::uint64_t TickAusDraht(std::uint32_t t) const;
    TSpielerin& Eigene() { return Spielerinnen[static_cast<std::size_t>(EigeneNummer)]; }
    bool EigeneGueltig() const { return IstGueltigeNummer(EigeneNummer); }

    TNetzDienste& D;
    platform::HWND FFenster;
    platform::Timer& FPingTimer;
    std::array<TSlotSocket, kSlots> FSockets{};
    std::unique_ptr<platform::TcpListener> FListener;
    std::vector<std::unique_ptr<platform::TcpSocket>> FAbgelehnt;
    // The link on which we last asked a player linked twice to close one (command 54).
    int FDoppelGefragt = -1;
    // The named links counted at the last state change of a link.
    int FVerbundeneZuletzt = 0;
};

}  // namespace kvonline::peer
