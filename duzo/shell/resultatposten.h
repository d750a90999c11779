#pragma once
// Tournament results to the two result servers: a report is first queued as a URL/argument pair
// in the server's file nachposten<n>.txt, and a posting thread sends the queued pairs one by one,
// keeps what could not be sent and never sends a pair the server already confirmed. Beside it the
// form encoding and the synchronous form post that the competition and problem reports use.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "common/webform.h"
#include "platform/messages.h"

namespace platform {
class HttpClient;
}

namespace duzo::shell {

using common::UrlKodieren;

// The lines of a Windows-1252 text file in UTF-8, line ends removed; none when it is missing.
std::vector<std::string> AnsiZeilen(const std::string& datei);

// A synchronous form post with the client. The reply's lines (UTF-8) into `antwort`; the client's
// reason into `fehler` when it failed. True when the first line is "OK" or "ERROR".
bool HttpPosten(platform::HttpClient& client, int timeoutMs, const std::string& body, const std::string& url,
                std::vector<std::string>& antwort, std::string& fehler);

// What the posting needs of the program; called on the GUI thread only.
class TNachpostenUmgebung {
  public:
    virtual ~TNachpostenUmgebung() = default;
    virtual void InfoKanalSenden(const std::string& text, int quelle) = 0;
    virtual void FehlerMelden(const std::string& tag, const std::string& text) = 0;
    // [PServer<n>] Zuletzt of the options file: argument + URL of the last pair the server took.
    virtual std::string ZuletztBestaetigt(int server) = 0;
    virtual void ZuletztBestaetigtSetzen(int server, const std::string& wert) = 0;
    virtual void ServerAbschnittLoeschen(int server) = 0;
    virtual bool AdminModus() = 0;
};

// One game for the announcement and the result report (the table network fills it).
struct TTurnierSpiel {
    std::string SpielCode;
    int TurnierSpielNummer = 0;
    std::string SpielName;  // the game kind's display name
    std::string Namen[4];
    bool Verbunden[4] = {false, false, false, false};
    bool WenigerPunkteBesser = false;
};

class TResultatPosten {
  public:
    // `datenVerzeichnis` ends with "/"; the base addresses of servers 1 and 2 are settings.
    TResultatPosten(std::string datenVerzeichnis, TNachpostenUmgebung& umgebung);
    ~TResultatPosten();

    std::string Basis[3];  // [1], [2]: the servers' base addresses

    // Queues a pair (GUI thread); while a run is active it goes to the backup file.
    void Nachposten(int server, const std::string& url, const std::string& body);
    void NachpostenResMerken(const std::string& name, int nummer, const std::string& body,
                             const std::string& url);
    void NachpostenEintragLoeschen(const std::string& code);
    void MeldeSpielBeimServerAn(const TTurnierSpiel& spiel, const std::string& heuteTag);
    void MeldeResultatBeimServer(const TTurnierSpiel& spiel, const std::int32_t punkte[4],
                                 const std::int32_t raenge[4]);

    bool Laeuft() const { return FLaeuft; }
    // Starts a run in its own thread with its own client, beginning with this server. The flag is
    // set before the thread exists, so a second start in between finds it set.
    bool Starten(int server);
    // Ends a run: the current post is aborted and no further pair is sent.
    void Abbrechen();
    // Waits for the thread (the close, and tests).
    void Warten();

    std::string ServerZuletztGemeldet[3], ResultatZuletztGemeldet[3];
    std::string LetzterResultatText;
    bool VerbundenBeiStart[4] = {false, false, false, false};
    int GemeldeteTurnierNummer = 0;
    std::string turnierspielgemeldet, turnierspielgeschrieben;

  private:
    void JetztNachposten(int server, std::vector<std::string> zuletzt, bool admin);
    // From the thread: the work runs on the GUI thread at its next turn.
    void AnGui(std::function<void()> f);
    void Info(const std::string& text, int quelle);
    std::string Datei(const std::string& name) const { return FDaten + name; }

    std::string FDaten;
    TNachpostenUmgebung& FUmgebung;
    std::atomic<bool> FLaeuft{false};
    std::atomic<bool> FStopp{false};
    std::thread FThread;
    std::mutex FSperre;
    std::vector<std::function<void()>> FAusgang;
    platform::HttpClient* FClient = nullptr;  // the thread's, while it posts
    platform::HWND FFenster = 0;
};

}  // namespace duzo::shell
