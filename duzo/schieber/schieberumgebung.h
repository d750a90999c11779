#pragma once
// What the Schieber player needs of the program around it besides its files: the error log, the
// table link's flags, the seats' names and the clock. The shell plugs its own in; a player away
// from the table (a benchmark, a tool) takes TFreieSchieberUmgebung.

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
    // names: the table's own roles.
    virtual TTischLink& Link() = 0;
    virtual TOnlineLink& Online() = 0;
    virtual TSitzNamen& Anzeige() = 0;
    // Today in UTC (system time), the local time of day as "hh:mm:ss", and now (local).
    virtual common::TDatumTeile UtcJetzt() = 0;
    virtual std::string LokaleUhrzeit() = 0;
    virtual common::TDateTime Jetzt() = 0;
};

// Away from the table: standard error, an offline table, the default names, the system clock.
class TFreieSchieberUmgebung : public TSchieberUmgebung {
  public:
    void FehlerLoggen(const std::string& text) override;
    TTischLink& Link() override;
    TOnlineLink& Online() override;
    TSitzNamen& Anzeige() override;
    common::TDatumTeile UtcJetzt() override;
    std::string LokaleUhrzeit() override;
    common::TDateTime Jetzt() override;
};

TSchieberUmgebung& StandardSchieberUmgebung();

}  // namespace duzo::schieber
