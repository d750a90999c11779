#pragma once
// The places the user gives the table's windows, kept in the window places of the settings: a
// place on the screen (keys: the window's name + " XY_X" and " XY_Y") or an offset from the main
// window (the name + "_dx" and "_dy").

#include <QPoint>
#include <optional>
#include <string>

class QDialog;
class QWidget;

namespace duzo {
class TEinstellungsDienst;
class TProgrammDienste;
}  // namespace duzo

namespace duzo::table {

// Places the window where the user left it; without a kept place at `vorgabe` (a place on the
// screen; none: centred on the screen). With `haupt` (the main window's place) the kept place is
// the offset from it. The window stays on the screen.
void FensterOrtLaden(TEinstellungsDienst& p, QWidget& w, const std::string& name,
                     std::optional<QPoint> vorgabe, std::optional<QPoint> haupt = std::nullopt);
void FensterOrtMerken(TEinstellungsDienst& p, const QWidget& w, const std::string& name,
                      std::optional<QPoint> haupt = std::nullopt);

// Runs a dialog at the place kept under its name (centred the first time) and keeps where the
// user leaves it.
int DialogAmOrtAusfuehren(TProgrammDienste& p, QDialog& d);

}  // namespace duzo::table
