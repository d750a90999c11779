#pragma once
// The game program's side of the local link to the online client: one frame stream, carried
// either by a TCP connection on 127.0.0.1 or by the user's local socket named after the online
// client's main window (where the system sent window messages). Who starts whom, the greetings,
// the protocol log and the info channel live here; the received commands go to the program's one
// dispatcher.
//
// Only the partner may link: on TCP the started program proves itself with a one-time token that
// it found in its environment (its first frame); on the local socket the system names the peer's
// process, which must be the online client's window's, the program we started or the one that
// started us.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "platform/sockets.h"

namespace common {
class TMeinIniFile;
}

namespace duzo::network {

// The main window's message that runs the next buffered frame.
constexpr std::uint32_t WM_NAECHSTERONLINEBEFEHL = 0x8191;
// The variable that hands the one-time token to the program at the other end.
inline constexpr const char* kLinkTokenVariable = "DUZO_LINK_TOKEN";
// The text word of the first frame that carries the token (249 to the game, 250 from it).
inline constexpr const char* kLinkTokenWort = "LINKTOKEN";
// The input buffer's bound: beyond it the stream is lost, never more memory.
constexpr std::size_t kEingangsGrenze = 8'000'000;

// What the link needs of the program.
class TOnlineLinkUmgebung {
  public:
    virtual ~TOnlineLinkUmgebung() = default;
    virtual platform::HWND HauptfensterHandle() = 0;
    // optionen.txt; null while it is not open.
    virtual common::TMeinIniFile* Optionen() = 0;
    // While the program closes, or Windows shuts down, nothing is read or sent unless forced.
    virtual bool ProgrammWirdBeendet() = 0;
    virtual bool WindowsFaehrtHerunter() = 0;
    // Runs one command of the online client that the link does not handle itself.
    virtual void OnlineBefehlAusfuehren(int befehl, const std::vector<std::string>& felder,
                                        const std::string& text) = 0;
    virtual void InfoPufferAnfuegen(const std::string& text) = 0;
    virtual void FehlerLoggen(const std::string& tag) = 0;
    virtual void SchliessenProtokollieren(const std::string& schritt) = 0;
    // The link is up: the online menu shows.
    virtual void OnlineMenuZeigen() = 0;
    virtual bool IstUpdateBereit() = 0;
    virtual void OnlineHallo() = 0;
    // The online client ended the link.
    virtual void OnlineVerbindungGeschlossen() = 0;
    virtual std::string Produktname() = 0;
    // The online client's name and its program file's name.
    virtual std::string OnlineClientName() = 0;
    virtual std::string OnlineClientDatei() = 0;
    virtual void EinzelstartFreigeben() = 0;
};

// The command line's part of the link.
struct TOnlineStart {
    bool EinParameter = false;  // exactly one parameter was given
    bool VonOnline = false;
    platform::HWND FensterHandle = 0;  // "/WMC:"
    std::string Port, Adresse;         // "/PORT:" "/ADDR:"
    std::string Benutzer;
};

class TOnlineVerbindung {
  public:
    explicit TOnlineVerbindung(TOnlineLinkUmgebung& umgebung);
    ~TOnlineVerbindung();
    TOnlineVerbindung(const TOnlineVerbindung&) = delete;
    TOnlineVerbindung& operator=(const TOnlineVerbindung&) = delete;

    // The command line, and a token the starting program left in the environment (taken out of
    // it, so no program we start inherits it).
    void StartSetzen(TOnlineStart start);

    bool IstOnlineVerbunden();
    // True when nothing was sent.
    bool SendeAnOnlineClient(int befehl, const std::string& text, bool erzwungen);
    void InfoKanalSenden(const std::string& text, int quelle);
    void OnlineSocketVerbinden();
    void OnlineSocketSchliessen();
    void OnlineFensterSuchen();
    void OnlineClientStarten();
    void OnlineBefehlAbarbeiten(std::int64_t quelle);
    // Bytes from the online client, whichever carrier brought them.
    void OnlineDatenEmpfangen(const std::string& bytes);

    // The carriers: a line the link takes over (TCP, or the local socket).
    void TcpLeitungSetzen(std::unique_ptr<platform::Line> leitung);
    void LokaleLeitungSetzen(std::unique_ptr<platform::Line> leitung);

    bool OnlineTransportTcp = true;
    platform::HWND OnlineFensterHandle = 0;
    std::string OnlineEingangsPuffer;
    bool EingangsEcho = false;
    // Every state of the TCP line, as numbers ("5" connected, "8" closed).
    std::string SockEdit;
    // The port the link listens on for the online client it starts (0: none).
    int ListenPort() const;
    // The process of the online client this program started (-1: none).
    std::int64_t GestartetePid = -1;
    // Connections refused (no token, a foreign process).
    int Abgewiesen = 0;

  private:
    struct Kandidat;
    void Verbunden();
    void Geschlossen();
    void Fehler(int code, const std::string& text);
    void LokalBereitstellen();
    bool LokalSenden(const std::string& rahmen);
    bool LokalerPartner(std::int64_t pid) const;
    void KandidatLesen(Kandidat* k, const std::string& bytes);
    void KandidatEntfernen(Kandidat* k);
    void Protokoll(const std::string& zeile);
    bool ProtokollAn();
    void TextwortBearbeiten(const std::vector<std::string>& felder, const std::string& text);

    TOnlineLinkUmgebung& U;
    TOnlineStart FStart;
    std::string FToken;         // what the started program must show (TCP)
    std::string FEigenesToken;  // what the program that started us gave us
    std::unique_ptr<platform::Line> FTcp;
    std::unique_ptr<platform::TcpListener> FListen;
    std::vector<std::unique_ptr<Kandidat>> FKandidaten;
    std::unique_ptr<platform::LocalServer> FLokalServer;
    std::unique_ptr<platform::Line> FLokal;
    std::vector<std::string> FLokalWartend;  // frames waiting for the local line to connect
    bool FLokalVerbindet = false;
};

}  // namespace duzo::network
