#pragma once
// The table's result display inside the program: the standings drawn by the main window's table
// painter, the result windows over the main window, the trick history on "Verlauf".

#include <memory>

#include "duzo/table/resultatfenster.h"

namespace duzo::table {
class TTischFenster;
}

namespace duzo::shell {

class THauptfenster;
class TTavolinaForm;

// Made and plugged into the form's table; unplug it (Wertung.Anzeige) before it goes.
std::unique_ptr<table::TResultatAnzeige> ResultatAnzeigeAnbinden(THauptfenster& fenster, TTavolinaForm& form,
                                                                 table::TTischFenster& tisch);

}  // namespace duzo::shell
