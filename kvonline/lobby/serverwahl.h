#pragma once
// Which log-in server a log-in asks first: the main server, or the second one when the same
// name and password went through the main server within the last six hours; never the second
// within an hour of its last failure, and not the one through which the last log-in reached nobody.

#include <string>

#include "common/datumzeit.h"

namespace kvonline::lobby {

struct TServerWahlLage {
    bool Bekannt = false;                        // the credentials logged in before
    common::TDateTime LetzteHauptAnmeldung = 0;  // [LastKVLogin] Login
    common::TDateTime ZweitFehler = 0;           // [LastError] PJServer, 0 when none
    std::string Problem;                         // [Login] Problem
    common::TDateTime Gmt = 0;
};

struct TServerWahl {
    int Erster = 1;  // 1 the main server, 2 the second
    // The second server's failure is older than an hour: its key goes.
    bool ZweitFehlerLoeschen = false;
    // The last log-in through the chosen server saw nobody: the other one is asked first.
    bool Gewechselt = false;
};

TServerWahl ErsterServer(const TServerWahlLage& lage);

}  // namespace kvonline::lobby
