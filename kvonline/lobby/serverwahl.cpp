#include "kvonline/lobby/serverwahl.h"

#include <cmath>

namespace kvonline::lobby {

TServerWahl ErsterServer(const TServerWahlLage& lage) {
    TServerWahl w;
    bool bekannt = lage.Bekannt;
    if (bekannt) {
        const double seit = lage.Gmt - lage.LetzteHauptAnmeldung;
        w.Erster = seit >= 0 && seit <= 0.25 ? 2 : 1;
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
