#pragma once
// What the rule routines need of the table around them: showing or logging an internal
// inconsistency, and the few table actions of the Stöck win. The table plugs its own in;
// the default writes to standard error and changes nothing, so rules run in tests and threads.
// A worker thread's copy of the rules gets the log-only environment (ArbeiterRegeln).

#include <string>
#include <thread>

#include "duzo/engine/umgebung/grunddienste.h"

namespace duzo {

class TRegelUmgebung : public TFehlerLogDienst, public TSitzNamen {
  public:
    // The thread that may show messages is the one that makes the object (the table makes its
    // own on the main thread). `zeigt` false: an environment that only logs, from any thread.
    explicit TRegelUmgebung(bool zeigt = true);
    virtual ~TRegelUmgebung() = default;

    // A message box of the engine. Off the main thread it is only logged: a worker never
    // opens a window.
    void Meldung(const std::string& text);
    bool IstHauptThread() const { return zeigt_ && std::this_thread::get_id() == hauptThread_; }

    // Shows a message (main thread only). Default: standard error.
    virtual void MeldungZeigen(const std::string& text);

    // Table hooks of the Stöck win of the Schieber.
    // The autoplay timer runs: information boxes between rounds are skipped. Default: false.
    virtual bool AutoplayLaeuft() { return false; }
    // A replay from an earlier trick is under way. Default: false.
    virtual bool ReplayLaeuft() { return false; }
    // Stores the trick snapshot of the live record after the Stöck ended the match. Default: nothing.
    virtual void StoeckWeisStichSpeichern() {}
    // The round is over: the table goes to the round evaluation (Punktenachtrag). Default: nothing.
    virtual void PunktenachtragSetzen() {}

  private:
    bool zeigt_;
    std::thread::id hauptThread_;
};

// The default environment: it only logs, to standard error, from any thread.
TRegelUmgebung& StandardRegelUmgebung();

}  // namespace duzo
