#pragma once
// What the table needs of the world around it, one interface per role: the program's services,
// the table window's display and dialogs, the table link, the link to the online client and the
// computer players (duzo/engine/umgebung/). A program hands the table one object per role
// (TTischRollen); TTischUmgebung is all roles in one object, for a program or a test that
// serves them together. Every default does the least a table without a window, a link or a
// strong computer player can do, so a whole match runs in a test by calling the tick: computer
// seats lay a random legal card, the trump choice is a simple count of the hand, message boxes
// go to standard error and take their default answer, and the human's dialogs are answered by
// the computer through the table's own input routines.

#include "duzo/engine/umgebung/computerspieler.h"
#include "duzo/engine/umgebung/onlinelink.h"
#include "duzo/engine/umgebung/programmdienste.h"
#include "duzo/engine/umgebung/tischanzeige.h"
#include "duzo/engine/umgebung/tischdialoge.h"
#include "duzo/engine/umgebung/tischlink.h"

namespace duzo {

class TTischUmgebung : public TProgrammDienste,
                       public TTischAnzeige,
                       public TTischDialoge,
                       public TEntscheidungsFenster,
                       public TTischLink,
                       public TOnlineLink,
                       public TComputerSpieler {};

// The roles a table is built with; an empty one takes the default (StandardTischUmgebung).
struct TTischRollen {
    TProgrammDienste* Programm = nullptr;
    TTischAnzeige* Anzeige = nullptr;
    TTischDialoge* Dialoge = nullptr;
    TTischLink* Link = nullptr;
    TOnlineLink* Online = nullptr;
    TComputerSpieler* Spieler = nullptr;
    TEntscheidungsFenster* Entscheidungen = nullptr;
};

// The environment with every default.
TTischUmgebung& StandardTischUmgebung();

}  // namespace duzo
