/*
 * Takes the port from the settings as trimmed text and stores the outcome again.
 */
#include "common/basisport.h"

#include <string>

#include "common/texte.h"

namespace common {

int BasisPortLesen(TMeinIniFile& werte) {
    int port = kStandardBasisPort;
    // A number outside the range, say 70000, is already in port when refused, hence the reset.
    if (!GanzeZahlLesen(Getrimmt(werte.ReadString("VERBINDUNG", "BASISPORT", "")), port) || port < 0 ||
        port > 65535)
        port = kStandardBasisPort;
    werte.WriteString("VERBINDUNG", "BASISPORT", std::to_string(port));
    return port;
}

}  // namespace common
