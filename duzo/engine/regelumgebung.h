#pragma once
// What the rule routines need of the table around them: showing or logging an internal
// inconsistency, and the few table actions of the Stöck win. The table plugs its own in; rules
// away from a table and a worker thread's copy (ArbeiterRegeln) get the log-only environment
// (StandardRegelUmgebung), which writes to standard error and changes nothing.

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

    // Shows a message (main thread only).
    virtual void MeldungZeigen(const std::string& text) = 0;

    // Table hooks of the Stöck win of the Schieber.
    // The autoplay timer runs: information boxes between rounds are skipped.
    virtual bool AutoplayLaeuft() = 0;
    // A replay from an earlier trick is under way.
    virtual bool ReplayLaeuft() = 0;
    // Stores the trick snapshot of the live record after the Stöck ended the match.
    virtual void StoeckWeisStichSpeichern() = 0;
    // The round is over: the table goes to the round evaluation (Punktenachtrag).
    virtual void PunktenachtragSetzen() = 0;

  private:
    bool zeigt_;
    std::thread::id hauptThread_;
};

// The log-only environment: standard error, from any thread, no table.
TRegelUmgebung& StandardRegelUmgebung();

}  // namespace duzo
