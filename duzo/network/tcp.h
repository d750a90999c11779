#pragma once
// The table link between the game programs of one online table. Seat 1 organises: it listens,
// every client connects to it, and all traffic runs through it. Messages travel in numbered,
// checked packets that are acknowledged, kept until then and resent; control packets (number 0)
// carry acknowledgements, resend requests, resend batches and pings. Each line has a state; a
// broken line is rebuilt and what it held is resent. Everything runs on the caller's thread, on
// bytes: the sockets come through the line interface, time and the program through TTcpUmgebung.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/datumzeit.h"
#include "duzo/network/leitung.h"
#include "duzo/network/tischpaket.h"
#include "duzo/network/verbindungsbild.h"

namespace duzo::network {

// The state of one line.
enum VStatus : std::uint8_t {
    VKeinStatus = 0,
    VVerbunden = 1,
    VAufWiedersehen = 2,
    VGeschlossen = 3,
    VNetzStoerung = 4,
    VWiederaufbau = 5,
};
std::string VStatusName(int status);

// Role of this program at a table run through the online client's virtual server.
enum TVServerModus : std::uint8_t { VSKein = 0, VSServer = 1, VSClient = 2 };

// Message codes the link itself handles.
enum TLinkCode : std::uint8_t {
    MeldungAdresse = 1,
    MeldungName = 2,
    MeldungAnzahlMitspieler = 3,
    MeldungOnlineName = 9,
    MeldungSitzordnung = 18,
    MeldungDeinSitz = 23,
    MeldungMeinSitz = 24,
    MeldungAlleDa = 25,
    MeldungVerbundene = 27,
    MeldungVerbundeneNeu = 28,
    MeldungVerbindungBeendet = 29,
    MeldungVerbundenBestaetigt = 55,
    MeldungQuittung = 65,
    MeldungNachsenden = 100,
    MeldungPing = 159,
    MeldungPingAntwort = 160,
    MeldungPingDaten = 161,
    MeldungVerbindungFertig = 171,
    MeldungLeitungsStatus = 181,
    MeldungWort = 185,
};

// The organiser's draw of a seat order: row `zeile` (0..5) of the draw table gives link seats 2, 3
// and 4 their positions; the order is then turned until the own seat sits at position 1. Index 1..4.
std::array<int, 5> SitzordnungZiehen(int zeile, int eigenerSitz);
// The text of message 18: the own seat and the positions of link seats 1 to 4.
std::string SitzordnungsText(int eigenerSitz, const std::array<int, 5>& sitzPosition);

// Codes that only the organiser sends (to all or to one client); any other sender is refused.
bool NurVomOrganisator(std::uint8_t code);

// Commands and posts the link sends to its program.
inline constexpr int BefehlStreamReset = 15;
inline constexpr int BefehlNachforderung = 19;
inline constexpr int BefehlQuittung = 20;
inline constexpr int BefehlWeiterParsen = 21;
inline constexpr int BefehlNetzSpielAbbruch = 31;
inline constexpr std::uint32_t WM_VERBINDUNGSPRUEFUNG = 0x8194;
inline constexpr std::uint32_t WM_ONLINEBEFEHL = 0x8192;

// Bounds of what a peer can make the link hold.
inline constexpr std::size_t AblageFaecher = 100;
inline constexpr std::size_t EmpfangsPufferGrenze = 16 * (65535 + PaketTrailer);
// An unfinished packet whose line brought nothing more for this long is dropped.
inline constexpr std::uint32_t HalbesPaketFrist = 30000;

inline constexpr std::uint32_t PingUnbekannt = 1073741823;

// What the link needs of its program. Every function is the program's; none has a body.
class TTcpUmgebung {
  public:
    virtual ~TTcpUmgebung() = default;
    // Milliseconds since start, and now in UTC.
    virtual std::uint32_t TickZahl() = 0;
    virtual common::TDateTime JetztUTC() = 0;
    // A command message to the main window (runs after the current handler).
    virtual void BefehlPosten(int code, std::int64_t argument) = 0;
    // Another message to the main window (0x8192, 0x8194).
    virtual void FensterMeldungPosten(std::uint32_t meldung, std::int64_t wParam) = 0;
    virtual void InfoKanalSenden(const std::string& text, int quelle) = 0;
    // A line of the rolling info buffer that the status sheet prints.
    virtual void InfoPufferAnfuegen(const std::string& text) = 0;
    virtual void FehlerLoggen(const std::string& text) = 0;
    // The local link to the online client.
    virtual bool IstOnlineVerbunden() = 0;
    virtual void SendeAnOnlineClient(int befehl, const std::string& text) = 0;
    // The online client's state (2: a game runs), -1 unknown.
    virtual int OnlineClientStatus() = 0;
    // A text to the player with that name through the online clients (the side channel).
    virtual void SendeMeldungViaOnline(const std::string& name, const std::string& text) = 0;
    // The running game's code, as the side channel's words carry it.
    virtual std::string AblaufSpielCode() = 0;
    // Asks the online client to move the table to its virtual server.
    virtual void VServerNeustartAnfragen(const std::string& grund) = 0;
    // Every message the link delivers, in order, that is not the link's own.
    virtual void NetzMeldung(const NEWmeldtype& meldung, int leitung, bool steuer) = 0;
    virtual void ChatZeileAnzeigen(const std::string& text) = 0;
    // A chat line to every other seat; a line to every player through the online clients.
    virtual void ChatAnAlleSenden(const std::string& text) = 0;
    virtual void InfoAnAlle(const std::string& text) = 0;
    virtual void StatusBox(const std::string& text) = 0;
    // The link picture and the connection status on the table are to be redrawn.
    virtual void VerbindungsBildZeichnen(int aufrufer) = 0;
    virtual void VerbindungsStatusZeigen() = 0;
    virtual void WeitereSpieleMenuSetzen(bool netz) = 0;
    // The connection wizard: all linked (it closes), the menu item "&Verbinden" off.
    virtual void VerbindungFertig() = 0;
    // The table's state: the program is closing; a game ended or none runs (no chat texts then).
    virtual bool ProgrammSchliesst() = 0;
    virtual bool TischRuht() = 0;
    // The decision on an aborted online tournament game.
    virtual void Rang4Entscheid(int art) = 0;
    virtual void Rang4Aufheben() = 0;
    // Settings (section, key, default); a setting read is written back.
    virtual std::string Einstellung(const std::string& abschnitt, const std::string& schluessel,
                                    const std::string& vorgabe) = 0;
    virtual void EinstellungSchreiben(const std::string& abschnitt, const std::string& schluessel,
                                      const std::string& wert) = 0;
    // The machine's addresses (none: loopback only).
    virtual std::vector<std::string> LokaleAdressen() = 0;
    virtual int FreierSpeicherProzent() = 0;
    // The display name of a table position 1..4.
    virtual std::string SpielerName(int position) = 0;
    virtual std::string OnlineName() = 0;
    virtual std::string ProduktName() = 0;
    // The error box when no port could be listened on.
    virtual void FehlerBox(const std::string& text) = 0;
    // The global reset through the online clients, asked of the organiser.
    virtual void ServerBitteResette(int grund) = 0;
    // A pending program update may install now.
    virtual void JetztVielleichtUpdaten() = 0;
};

// One packet waiting in a line's send buffer for its acknowledgement.
struct TGesendetesPaket {
    std::uint32_t Nummer = 0;
    std::uint32_t Zeit = 0;
    std::string Bytes;
};

struct TDatenStromFehler {
    int Art = -1;
    std::uint32_t Wert = 0;
    std::uint32_t Zeit = 0;
};

struct TLeitung {
    // Sending.
    NEWmeldtype LetzteMeldung;
    bool HatLetzteMeldung = false;
    std::uint32_t SendeZaehler = 0;
    std::uint32_t QuittiertBis = 0;
    std::deque<TGesendetesPaket> SendePuffer;
    std::uint32_t LetzteQuittungsZeit = 0;
    // Receiving.
    std::string EmpfangsPuffer;
    std::uint32_t ZuletztAngenommen = 0;
    std::uint32_t LetzteEmpfangsZeit = 0;
    std::uint32_t LetzteDatenZeit = 0;
    std::array<std::pair<std::uint32_t, std::string>, AblageFaecher> PaketAblage{};
    std::uint32_t LueckeNummer = 0, LueckeZeit = 0;
    std::uint32_t PeerBestaetigt = 0;
    std::uint32_t LetzteQuittungErneuert = 0;
    std::uint32_t NachforderungNummer = 0, NachforderungZeit = 0;
    bool NachforderungGesendet = false;
    std::uint32_t NachsendeStart = 0, NachsendeZeit = 0;
    std::uint32_t LetzterPufferKopf = 0;
    // The steps of the line's last parse, for the status sheet.
    std::string LetzterParseTrace;
    // State.
    VStatus LeitungsStatus = VKeinStatus;
    VStatus RelaisStatus = VKeinStatus;
    VStatus GemeldeterStatus = VKeinStatus;
    std::uint32_t GemeldetZeit = 0;
    std::string StatusVerlauf;
    common::TDateTime SchliessZeit = 0;
    TDatenStromFehler Fehler;
    int FehlerZahl = 0;
    std::array<int, 9> FehlerZahlNachArt{};
    std::uint32_t LetzteFehlerMeldung = 0;
    bool FehlerGemeldet = false;
    std::string Fehlerspur;
    // The socket and where it connects to.
    std::unique_ptr<TLeitungsSocket> Socket;
    std::string ZielAdresse;
    int ZielPort = 0;
    int Versuche = 0;
    // Counters for the report.
    std::uint32_t BytesGesamt = 0, BytesSocket = 0, BytesRelais = 0, BytesWiederaufbau = 0;
    std::uint32_t BytesEmpfangenSocket = 0, BytesEmpfangenOnline = 0;
};

class TTcp : public TLeitungsEreignisse {
  public:
    TTcp(TTcpUmgebung& umgebung, TSocketFabrik& fabrik);
    ~TTcp() override;
    TTcp(const TTcp&) = delete;
    TTcp& operator=(const TTcp&) = delete;

    static constexpr int ServerSitz = 1;
    // The program's time of day in UTC, as the info lines name it.
    std::string UhrzeitText() { return common::ZeitText(U.JetztUTC()); }

    // ------------------------------------------------------------ seats
    bool IstNetzSpiel();
    bool IstServer();
    int LeitungsZustand(int leitung) const;
    bool IstSitzVerbunden(int sitz);
    bool IstAndererSitzVerbunden(int sitz);
    bool IstPositionVerbunden(int position);
    void SitzVerbundenAktualisieren(int sitz);
    bool KeinAndererSitzVerbunden() const;
    // Within 20 s after a resend ("KKR" sent or received) no fast copy goes out; a clock that went
    // backwards counts as a resend now.
    bool KkrSperre(std::uint32_t jetzt);
    // The bytes the line to the seat holds unacknowledged.
    std::size_t SendePufferBytes(int sitz) const;
    void VerbundeneSenden();
    void VerbundeneNeuSenden();

    // ------------------------------------------------------------ sending
    void MeldungAnSitz(int sitz, NEWmeldtype meldung, bool rundsenden, bool steuer);
    void MeldungAnAlle(const NEWmeldtype& meldung, bool steuer);
    // A message from the own seat with that code and text.
    void Senden(int sitz, std::uint8_t code, std::string text, bool steuer = false);
    void SendenAnAlle(std::uint8_t code, std::string text, bool steuer = false);
    void PaketSenden(const NEWmeldtype& meldung, int leitung, bool steuer);
    void SendeDenString(int leitung, std::string_view bytes, int quelle);

    // ------------------------------------------------------------ receiving
    void PaketEmpfangen(int leitung, std::string_view bytes, int quelle);
    // The online client's relayed packets ("VSDATA IN": seat & unused & bytes).
    void VsDatenEmpfangen(std::string_view text);
    void PaketAblegen(int leitung, std::string paket, std::uint32_t nummer);
    std::string PaketAusAblage(std::uint32_t nummer, int leitung);
    void QuittungAnfordern(int leitung, std::uint32_t nummer, bool erzwungen);
    void SendeQuittung(int leitung, std::uint32_t nummer, bool erzwungen);
    void QuittungVerarbeiten(int leitung, std::uint32_t nummer);
    void NachforderungAnfordern(int leitung, std::uint32_t nummer);
    // The posted request: (line − 1) + 4 × number.
    void SendeNachforderung(std::int64_t gepackt);
    void PaketeNachsenden(int leitung, std::string_view nummerText, std::uint32_t start, int anzahl);
    void TimerResend(int leitung);
    // The dispatch of one message: checks, forwarding, the link's own codes; the rest goes on to
    // the networked game.
    void MeldungVerarbeiten(NEWmeldtype meldung, int leitung, bool steuer);

    // ------------------------------------------------------------ line states and recovery
    void VStatusSetzen(int leitung, VStatus neu, int quelle);
    void SpielerStatusSetzen(int leitung, VStatus neu);
    void LeitungsStatusSenden();
    void LeitungsStatusUebernehmen(std::string_view text);
    void LeitungZuruecksetzen(int leitung);
    void WiederaufbauSenden(int leitung);
    void DatenStromFehlerMerken(int leitung, int art, std::uint32_t wert);
    void DatenStromFehlerMelden(int art, int leitung);
    void DatenStromReset(const std::string& grund);
    void VerbindungZuruecksetzen(const std::string& grund);
    void JetztVerbindungResetten();
    void LeitungGeschlossenMelden(int grund);
    void EmpfangsPufferLeeren(int leitung);
    void SendePufferLeeren(int leitung);

    // ------------------------------------------------------------ set-up
    // The connection wizard comes up: the link's sockets and timers exist from here on.
    void VerbindungBereitMachen();
    // Networked play ends: sockets closed, timers off.
    void VerbindungBeenden();
    bool VerbindungBereit() const { return FBereit; }
    void StartEinstellungen(int aufrufer, bool socketsBehalten);
    void InetVarReset();
    void VerteilerGehAufListen(int grund);
    // The listener closes (a client needs none).
    void VerteilerSchliessen();
    // Every line that is not closed is closed (a set-up given up).
    void AlleLeitungenSchliessen();
    std::string LokaleAdresse();
    // Where the listener listens and the lines connect from: every address ("0.0.0.0"), or the
    // own address when [LANIP] "Default" is off.
    std::string VerbindungsAdresse();
    bool ConnectenMit(int leitung, const std::string& adresse, const std::string& port);
    // The organiser waits for that many clients; a client connects to the organiser.
    void AlsOrganisatorWarten(int anzahlMitspieler);
    void AlsClientVerbinden(const std::string& adresse, const std::string& port);
    void ClientVerbindeMit(const std::string& adresse, const std::string& port);
    void SendeListenPort(const std::string& a, const std::string& leitungText);
    void SendeBasisPorts();
    void AdresseSenden();
    void AlleVerbundenPruefen(bool organisatorInitiative);
    void VerbindungPruefenAnfordern(bool organisatorInitiative);
    void LeitungenTauschen(int leitung, std::string_view text);
    void SitzPositionInit(int eigenerSitz);
    void PositionSitzNeu();
    // The organiser's seat order of a new game (message 18): own seat and the four positions.
    void SendeSitzordnung(const std::string& text);
    // Message 18: the order around the table, turned so that the own seat sits at position 1.
    void SitzordnungUebernehmen(std::string_view text);
    void WiederaufbauTimerAnhalten() { FWiederaufbauTimerAn = false; }

    // ------------------------------------------------------------ pings and display
    void PingSenden();
    void PingDatenVerarbeiten(std::string_view text);
    // The organiser's answer to a client's ping request ("PNG"): its round trips to all.
    void PingWerteSenden(int sitz);
    void SpeicherMelden();
    void ProblemMarkeSetzen(std::string_view text);
    bool HatProblemMarke(int position);
    std::string SocketStatusText(int leitung);
    std::string SendePufferAuflisten(int leitung);
    // The link's lines of the status sheet.
    std::string Statusblatt();
    TVerbindungsBild VerbindungsBild();

    // ------------------------------------------------------------ timers
    // Runs every timer of the link that is due by the clock; the program calls it often.
    void Takt();
    void ResendTimerTick();
    void DummyTimerTick();
    void WiederaufbauTimerTick();
    void PingTimerTick();

    // ------------------------------------------------------------ socket events
    void LeitungVerbunden(int tag) override;
    void LeitungGeschlossen(int tag) override;
    void LeitungDaten(int tag, std::string_view bytes) override;
    void VerteilerVerbindung() override;

    // ------------------------------------------------------------ state
    int EigenerSitz = 0;
    std::array<std::string, 5> SitzNamen;
    // Each seat's name with its online client (message 9), at most 12 characters; empty = unknown.
    std::array<std::string, 5> SitzOnlineName;
    std::array<int, 5> SitzPosition{0, 1, 2, 3, 4};
    std::array<int, 5> PositionSitz{0, 1, 2, 3, 4};
    // The organiser fixed the seat order (message 18), and its last text.
    bool SitzordnungFest = false;
    std::string SitzordnungText;
    std::array<std::uint8_t, 5> SitzVerbunden{};
    std::array<std::string, 5> SitzAdressen;
    std::array<TLeitung, 5> Leitungen;  // 1..4
    bool VServerModusAktiv = false;
    TVServerModus VServerRolle = VSKein;
    bool NetzSpielAktiv = false;
    bool VerbindungsaufbauLaeuft = false;
    bool BefehleAnnehmen = true;
    bool AkzeptiereNurReset = false;
    bool AlleGestartet = false;
    std::uint32_t LetzterResetWunsch = 0;
    std::uint32_t LetzterStreamReset = 0;
    int VerbindungsPhase = 0;
    int VerbindungsRolle = 2;
    int AnzahlMitspieler = 99;
    bool AlleVerbunden = false;
    bool OnlineOrganisatorRolle = false;
    std::string VerteilerPort, GewaehlterPort, ListenPortText;
    int BasisPort = 8000;
    int NeueLeitung = 2;
    int WiederaufbauLeitung = -1;
    std::array<std::array<std::uint32_t, 5>, 5> PingTabelle{};
    std::array<std::uint32_t, 5> PingWartenSeit{};
    std::string LetzterPingStand;
    std::array<int, 5> SpeicherProzent{};
    std::uint32_t RaZeit = 0;
    bool RaGemeldet = false;
    std::array<std::string, 5> ProblemMarke;
    std::array<std::uint32_t, 5> AnkunftsZeit{};
    std::string NachsendeSpur;
    // Messages the link refused for their sender (the safe forms), for the report.
    int AbgewieseneMeldungen = 0;
    // Delivered messages that are not the link's own, counted per sending seat.
    std::array<std::uint32_t, 5> ZugestellteMeldungen{};

  private:
    TTcpUmgebung& U;
    TSocketFabrik& FFabrik;
    std::unique_ptr<TVerteilerSocket> FVerteiler;
    bool FBereit = false;
    bool FLetztesNetzSpiel = false;
    bool FErsteMeldungGesendet = false;
    bool FSitzPositionGesetzt = false;
    bool FFehlerDiesmal = false;  // this parse recorded an error
    int FFehlerArtDiesmal = -1;
    std::uint32_t FFehlerWertDiesmal = 0;
    bool FDummyTimerAn = false, FWiederaufbauTimerAn = false;
    std::uint32_t FDummyNaechster = 0, FWiederaufbauNaechster = 0, FResendNaechster = 0, FPingNaechster = 0;
    std::uint32_t FLetzteListenAntwort = 0;
    std::uint32_t FKkrZeit = 0;
    bool FKkrGesendet = false;
    bool FListenGeantwortet = false;
    std::string FVerteilerAdresse;

    bool GueltigeLeitung(int leitung) const { return leitung >= 1 && leitung <= 4; }
    bool SocketVerbunden(int leitung) const;
    void Info(const std::string& text, int quelle = 0) { U.InfoKanalSenden(text, quelle); }
    std::string Name(int sitz) const;
    void Anzeigen(int aufrufer);
    bool MeldungZulassen(const NEWmeldtype& m, int leitung, bool steuer);
    void LinkMeldung(const NEWmeldtype& m, int leitung, bool steuer);
    void WortVerarbeiten(const NEWmeldtype& m, int leitung);
    void Verbunden(const std::string& text);
    void SocketVerbundenBeiAufbau(int leitung);
    std::uint32_t PaketAlter(const TLeitung& l, std::uint32_t nummer, std::uint32_t jetzt) const;
    void UeberlaufMelden(int leitung, int art);
    void Resynchronisieren(int leitung);
};

}  // namespace duzo::network
