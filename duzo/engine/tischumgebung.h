#pragma once
// What the table needs of the world around it, one interface per role: the program's services,
// the table window's display and dialogs, the table link, the link to the online client and the
// computer players (duzo/engine/umgebung/). A program hands the table one object per role; the
// table takes none of them on its own, so a role the program forgets is a refused start, not a
// table that silently does nothing.

#include "duzo/engine/umgebung/computerspieler.h"
#include "duzo/engine/umgebung/onlinelink.h"
#include "duzo/engine/umgebung/programmdienste.h"
#include "duzo/engine/umgebung/tischanzeige.h"
#include "duzo/engine/umgebung/tischdialoge.h"
#include "duzo/engine/umgebung/tischlink.h"

namespace duzo {

// The roles a table is built with; every one must be given but the display, which the table
// window sets while it lives (TTisch::AnzeigeSetzen).
struct TTischRollen {
    TProgrammDienste* Programm = nullptr;
    TSitzNamen* Namen = nullptr;
    TTischAnzeige* Anzeige = nullptr;
    TTischDialoge* Dialoge = nullptr;
    TTischLink* Link = nullptr;
    TOnlineLink* Online = nullptr;
    TComputerSpieler* Spieler = nullptr;
    TEntscheidungsFenster* Entscheidungen = nullptr;
};

}  // namespace duzo
