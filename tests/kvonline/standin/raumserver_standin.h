#pragma once
// The service's room server ("Wer ist wo?") and its info channel as our stand-in plays them on
// 127.0.0.1 with ports the system picks. The room server greets every connection with "HELLO",
// takes one bare job ("JOB=<name>&...&JOBID=<n>") and answers with frames of a 5-digit length:
// JOB=BYE for every job, JOB=RAUMDATEN before it for GETRAUMDATEN. It keeps who is in which room
// across all its clients. The info channel answers the probe with READY and takes the list of
// people a client sends.
//
// Plain POSIX sockets on one thread of its own; the destructor stops and joins it.

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kvonline::standin {

class TRaumServerStandin {
  public:
    TRaumServerStandin();
    ~TRaumServerStandin();
    TRaumServerStandin(const TRaumServerStandin&) = delete;
    TRaumServerStandin& operator=(const TRaumServerStandin&) = delete;

    int Port() const { return FPort; }
    int InfoPort() const { return FInfoPort; }

    // One control line beginning "raum " or "info "; the answer is one line, "OK..." or "FEHLER...".
    //   raum schweigen <n>      the next n connections get no word at all
    //   raum zweiframes         the next answer goes as two frames in one write
    //   raum badlaenge          the next greeting's length field is no number
    //   raum langelaenge        the next answer announces 99999 characters and sends a few
    //   raum endlos             the next answer announces 99999 characters and never stops sending
    //   raum mitglieder <room>  "OK" and the room's members, sorted, separated by blanks
    //   raum mitglied <name> <ip> <lan ip> <port> <room>   the member enters the room
    //   raum austragen <name>   the member leaves his room
    //   raum auftraege          "OK <n>": the jobs taken so far
    //   raum letzter            "OK <text>": the last job as it came
    //   raum verbindungen       "OK <n>": the connections taken so far
    //   info liste              "OK <data>": the last list of people a client sent
    //   info verbindungen       "OK <n>"
    std::string Steuern(const std::string& zeile);

    // The web side's log-in put the member into the room (his addresses as the log-in gave them).
    void MitgliedEintragen(const std::string& name, const std::string& raum,
                           const std::string& ip = "127.0.0.1", const std::string& lanIp = "127.0.0.1",
                           const std::string& port = "");

  private:
    struct TMitglied {
        std::string Raum, IP, LanIP, Port;
    };
    struct TVerbindung;
    void Laufen();
    void Annehmen(int listener, bool info);
    bool Lesen(TVerbindung& v);
    void AuftragBearbeiten(TVerbindung& v);
    void InfoBearbeiten(TVerbindung& v);
    static bool Schreiben(TVerbindung& v);
    std::string RaumDaten(const std::string& jobId);

    int FListener = -1, FInfoListener = -1;
    int FPort = 0, FInfoPort = 0;
    int FWecker[2] = {-1, -1};
    std::atomic<bool> FEnde{false};
    std::thread FFaden;

    std::mutex FMutex;
    std::map<std::string, TMitglied> FMitglieder;
    int FSchweigen = 0;
    bool FZweiFrames = false, FBadLaenge = false, FLangeLaenge = false, FEndlos = false;
    int FAuftraege = 0, FVerbindungen = 0, FInfoVerbindungen = 0;
    std::string FLetzter, FInfoListe;
    // Connections taken by Annehmen, handed to the loop.
    std::vector<std::unique_ptr<TVerbindung>> FNeu;
};

}  // namespace kvonline::standin
