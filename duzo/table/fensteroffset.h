#pragma once
// A window that keeps its place beside the table window: its offset from the main window in
// [Fensterpositionen] <name>_dx and <name>_dy, read when it opens and written when it goes.

#include <QWidget>

#include "duzo/engine/umgebung/grunddienste.h"

namespace duzo::table {

// Places `form` at the main window's place plus its stored offset (0, 0 when none), kept on
// the screen.
void FensterOffsetLaden(QWidget& form, const QWidget& haupt, TEinstellungsDienst& einstellungen);
// Stores the offset of `form` from the main window (the settings are not flushed).
void FensterOffsetSpeichern(const QWidget& form, const QWidget& haupt, TEinstellungsDienst& einstellungen);

}  // namespace duzo::table
