#pragma once
// What the Schieber player needs of the program around it besides its files: the error log, the
// table link's flags, the seats' names and the clock. The shell plugs its own in; the defaults do
// the least (standard error, an offline table, the default names, the real clock).

#include <string>

#include "common/datumzeit.h"
#include "duzo/engine/umgebung/grunddienste.h"
#include "duzo/engine/umgebung/onlinelink.h"
#include "duzo/engine/umgebung/tischanzeige.h"
#include "duzo/engine/umgebung/tischlink.h"

namespace duzo::schieber {

// The error log (no message box) is the common role's; any thread.
class TSchieberUmgebung : public TFehlerLogDienst {
  public:
    // The table's link to other computers, the online client's link and the seats' display
    // names: the table's own roles. Defaults: an offline table with the default names.
    virtual TTischLink& Link();
    virtual TOnlineLink& Online();
    virtual TSitzNamen& Anzeige();
    // Today in UTC (system time), the local time of day as "hh:mm:ss", and now (local).
    virtual common::TDatumTeile UtcJetzt();
    virtual std::string LokaleUhrzeit();
    virtual common::TDateTime Jetzt();
};

TSchieberUmgebung& StandardSchieberUmgebung();

}  // namespace duzo::schieber
