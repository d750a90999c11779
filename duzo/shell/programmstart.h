#pragma once
// The program's way in: the display check before the main window exists, and the step text of
// the main block that an error report names.

#include <string>

#include "common/meininifile.h"

namespace duzo::shell {

// The main block's step: "0", then one letter per step ("I", "T", "U", "C", "R").
extern std::string HauptprogrammSchritt;

// What the display check needs to know of the screen.
struct TAnzeige {
    int Farbtiefe = 32;  // bits per pixel
    int Breite = 0, Hoehe = 0;
};

// True: go on and create the main window. Too few colours refuse; a small screen warns (unless
// switched off in sysreq.txt of the data folder) and asks whether to go on anyway. Failures are
// logged through the services.
bool AnzeigePruefen(const TAnzeige& anzeige, const std::string& datenVerzeichnis,
                    const common::TOptionenDienste& dienste);

// [Screen] Aufloesung of sysreq.txt: true when missing or unreadable (logged).
bool SysReqLesenAufloesung(const std::string& datenVerzeichnis, const common::TOptionenDienste& dienste);
// Writes one switch into sysreq.txt, making the data folder when it is not there yet; a failure
// is logged, never swallowed.
void SysReqSchreiben(const std::string& datenVerzeichnis, const std::string& sektion, const std::string& key,
                     bool wert, const common::TOptionenDienste& dienste);

}  // namespace duzo::shell
