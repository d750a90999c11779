#pragma once
// The client of the room server ("Wer ist wo?"): one short TCP connection per job. The server
// greets with "HELLO", the client sends its one job, the server answers with framed key=value
// items; JOB=BYE ends the job, JOB=RAUMDATEN brings the rooms. A timer gives every job 2 s from
// its start. The jobs announce the client in its room (LOGON, renewed while unconfirmed and every
// hour in the room), take it out (LOGOFF), report the peers it sees (SERVERLISTE) and ask for the
// rooms (GETRAUMDATEN).
//
// Beside it the info channel of the same family: a framed word-and-data channel on which the
// client reports who it sees, its own outgoing connection (index -1) and the peer links that
// opened themselves as info links (index = slot).

#include <array>
#include <memory>
#include <string>

#include "common/datumzeit.h"
#include "kvonline/lobby/raeume.h"
#include "kvonline/lobby/raumserverdienste.h"
#include "kvonline/lobby/raumserverformat.h"
#include "kvonline/peer/netzdienste.h"
#include "kvonline/peer/peernetz.h"
#include "platform/sockets.h"
#include "platform/timer.h"

namespace kvonline::lobby {

// The room server's port when its setting names none.
constexpr int kRaumServerPort = 5001;
// Every job has this long from its start (ms).
constexpr unsigned kRaumServerFrist = 2000;
// An unconfirmed LOGON is sent again after this many seconds.
constexpr int kLogonWiederholung = 180;

class TRaumServer {
  public:
    TRaumServer(peer::TNetzDienste& dienste, peer::TPeerNetz& netz, TRaeume& raeume,
                TRaumServerDienste& lobby);
    ~TRaumServer();
    TRaumServer(const TRaumServer&) = delete;
    TRaumServer& operator=(const TRaumServer&) = delete;

    // ---- what the log-in and the log-off call
    // At each log-in ("Raumdaten Init"): the LOGON's job number, time, hour and confirmation, the
    // receive buffer, the info buffers and the room list start afresh.
    void RaumServerSitzungZuruecksetzen();
    // The LOGON job (Online with the own slot only); its job number is kept for the confirmation.
    void RaumServerLogon();
    // At the log-off: the LOGOFF job, but only while no earlier exchange holds the connection.
    void RaumServerLogoff();
    // The client closes: the connection, its timer and the info connection end.
    void Schliessen();

    // ---- the lobby's jobs
    // Every 10 s: a LOGON unconfirmed for 180 s, or confirmed before the current hour in the room,
    // is sent again (never while nobody is counted in the room).
    void RaumServerLogonPruefen();
    void LogonZuruecksetzen();
    // SERVERLISTE: the linked players of the room without C mark.
    void RaumServerListeSenden();
    // GETRAUMDATEN (Online only); the answer replaces the room list.
    void RaumDatenAnfordern();
    // One job on a connection of its own; its number, 0 while the client closes.
    int ServerJobSenden(const std::string& job);
    // An exchange holds the connection (from the job's start to its end).
    bool VerbindungOffen() const { return FOffen; }

    // ---- state
    // The room server's address learnt from the first connection; the setting's host until then.
    std::string RaumServerAdresse;
    int JobZaehler = 0;
    std::string RaumServerAuftrag;
    std::string LogonJobNummer;
    bool RaumServerAngemeldet = false;
    common::TDateTime LogonGesendetUm = 0;
    int LogonStunde = -1;
    platform::Timer serversocktimer{kRaumServerFrist};

    // ---- the info channel
    // The own outgoing info connection; `modus` "updateliste" answers READY with the people list.
    void InfoVerbindungOeffnen(const std::string& host, int port, const std::string& modus);
    // A peer link opened itself as an info link: it is told READY.
    void InfoLinkGeoeffnet(int slot);
    void InfoSenden(int index, const std::string& wort, const std::string& daten);
    void InfoDatenEmpfangen(int index, const std::string& daten);
    void InfoVerbindungBeenden(int index);
    void InfoPufferLeeren();
    // The own room, then each linked player: name, and his addresses or "&&&" for a C mark.
    std::string ListeDerLeuteBauen();
    bool InfoTestAktiv = false;
    std::string InfoModus;

  private:
    void Verbunden();
    void DatenAngekommen(const std::string& bytes);
    void Geschlossen();
    void Fehler(int code, const std::string& text);
    void FristAbgelaufen();
    void Beenden();
    void NachrichtVerarbeiten(const std::string& text);
    void InfoPufferAbarbeiten(int index);
    std::string AuftragsName() const;
    int SekundenSeitRaumEintritt() const;

    peer::TNetzDienste& D;
    peer::TPeerNetz& N;
    TRaeume& R;
    TRaumServerDienste& L;
    platform::TcpSocket ServerSock;
    bool FOffen = false;
    bool FAuftragGesendet = false;
    TRaumServerLeser FLeser;
    platform::TcpSocket getinfosock;
    // What the own info connection received before the server's READY was whole.
    std::string FInfoVorab;
    // -1 (the own connection) .. 99 (the slots), at index + 1.
    std::array<TInfoLeser, peer::kSlots + 1> FInfo;
};

}  // namespace kvonline::lobby
