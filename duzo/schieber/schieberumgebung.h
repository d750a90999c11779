#pragma once
// What the Schieber player needs of the program around it besides its files: the error log, the
// table link's flags, the seats' names and the clock. The shell plugs its own in; the defaults do
// the least (standard error, an offline table, the real clock).

#include <string>

#include "common/datumzeit.h"
#include "duzo/engine/umgebung/grunddienste.h"

namespace duzo::schieber {

// The error log (no message box) is the common role's; any thread.
class TSchieberUmgebung : public TFehlerLogDienst {
  public:
    // The table is linked to other computers / the online client is linked / a player is
    // connected at that table position.
    virtual bool IstNetzSpiel() { return false; }
    virtual bool IstOnlineVerbunden() { return false; }
    virtual bool IstPositionVerbunden(int /*sitz*/) { return false; }
    // Display name of a seat 1..4.
    virtual std::string SpielerName(int sitz) { return "Spieler " + std::to_string(sitz); }
    // Today in UTC (system time), the local time of day as "hh:mm:ss", and now (local).
    virtual common::TDatumTeile UtcJetzt();
    virtual std::string LokaleUhrzeit();
    virtual common::TDateTime Jetzt();
};

TSchieberUmgebung& StandardSchieberUmgebung();

}  // namespace duzo::schieber
