#pragma once
// Router port mapping: the client asks the home router (UPnP IGD) to forward its peer listening
// port to this PC, so that peers reach it directly and fewer of them must relay for it. The
// mapping is added once a run on a worker thread and removed when the client closes; a router
// that refused is remembered in werte.txt ([UPNP]) and not asked again.
//
// The worker only talks to the router: the markers in werte.txt and the log lines are written on
// the GUI thread, before the worker starts and when its end arrives as deferred procedure 71.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kvonline/peer/netzdienste.h"
#include "platform/messages.h"

namespace kvonline::peer {

class TPeerNetz;

class TPortFreigabe {
  public:
    TPortFreigabe(TNetzDienste& dienste, platform::HWND fenster, TPeerNetz& netz);
    // Waits for a worker still talking to the router.
    ~TPortFreigabe();
    TPortFreigabe(const TPortFreigabe&) = delete;
    TPortFreigabe& operator=(const TPortFreigabe&) = delete;

    // At start-up: a router that refused switches the setting off for good (CLERR).
    void UPnPStatusPruefen();
    // Before a log-in (2) and in the room (1); once a run.
    void EventuellUPnPEinschalten(int aufrufer);
    // At close: removes the mapping of this run (the close waits for it).
    void UPnPSchliessen();
    // The worker's end on the GUI thread; true when the mapping was added.
    bool UPnPThreadEnde();

    int UPnPPort = 0;
    std::string UPnPName;
    std::string UPnPAktion;
    std::atomic<bool> UPnPLaeuft{false};
    std::atomic<bool> UPnPEintragOK{false};
    bool UPnPVersucht = false;
    // The pause before a removal, which gives a router time after the add of the same run.
    int EntfernenWarteMs = 10000;

  private:
    bool AddUPNPEntry(int port, const std::string& name, const std::string& lanIP);
    void DelUPnPEntry(int port, const std::string& name);
    void ThreadLog(const std::string& text);
    void Merken(const std::string& key, const std::string& wert);
    void Loeschen(const std::string& key);
    std::string Geraet();

    TNetzDienste& D;
    platform::HWND FFenster;
    TPeerNetz& FNetz;
    std::thread FThread;
    std::mutex FSperre;
    std::vector<std::string> FThreadLog;  // guarded by FSperre
    std::string FGeraet;                  // read by the worker, written before it starts
};

}  // namespace kvonline::peer
