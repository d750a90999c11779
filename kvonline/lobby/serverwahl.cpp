#include "kvonline/lobby/serverwahl.h"

#include <cmath>

namespace kvonline::lobby {

TServerWahl ErsterServer(const TServerWahlLage& lage) {
    TServerWahl w;
    bool bekannt = lage.Bekannt;
    if (bekannt) {
        // The synchronised clock may be set back a little after the last log-in (the server's
        // time, a peer's better clock): a minute before it still counts as after it.
        const double seit = lage.Gmt - lage.LetzteHauptAnmeldung;
        w.Erster = seit >= -1.0 / 1440 && seit <= 0.25 ? 2 : 1;
    }
    if (lage.ZweitFehler != 0) {
        if (std::fabs(lage.ZweitFehler - lage.Gmt) <= 1.0 / 24) {
            w.Erster = 1;
            bekannt = false;
        } else {
            w.ZweitFehlerLoeschen = true;
        }
    }
    if (bekannt && lage.Problem == std::to_string(w.Erster)) {
        w.Erster = 3 - w.Erster;
        w.Gewechselt = true;
    }
    return w;
}

}  // namespace kvonline::lobby
