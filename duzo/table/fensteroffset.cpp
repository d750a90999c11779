/*
 * Remembers a window's place as its distance from the table's top-level window, so the window
 * follows when that one opens elsewhere. Saving subtracts the top-level position and loading adds
 * it back, both under keys built from the form's objectName, which therefore has to be set before
 * either call.
 */
#include "duzo/table/fensteroffset.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <string>

namespace duzo::table {

namespace {

// A missing, non-numeric or out-of-range entry counts as 0: std::stoi throws for the last two, and
// both exceptions derive from std::exception.
int Zahl(TEinstellungsDienst& e, const std::string& schluessel) {
    const std::string text = e.EinstellungLesen("Fensterpositionen", schluessel).value_or("0");
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

void FensterOffsetLaden(QWidget& form, const QWidget& haupt, TEinstellungsDienst& einstellungen) {
    const std::string name = form.objectName().toStdString();
    const QScreen* schirm = QGuiApplication::primaryScreen();
    const QRect flaeche = schirm ? schirm->geometry() : QRect(0, 0, 1024, 768);
    // The main window is the table's own window (the table may sit inside it).
    const QWidget& fenster = *haupt.window();
    const int x = fenster.x() + Zahl(einstellungen, name + "_dx");
    const int y = fenster.y() + Zahl(einstellungen, name + "_dy");
    // On a 1024 × 768 screen x ends at 1004 and y at 717 (737 less 20). The inner max keeps the
    // upper bound from dropping below 0, as std::clamp needs low <= high.
    form.move(std::clamp(x, 0, std::max(0, flaeche.width() - 20)),
              std::clamp(y, 0, std::max(0, static_cast<int>(flaeche.height() * 0.96) - 20)));
}

void FensterOffsetSpeichern(const QWidget& form, const QWidget& haupt, TEinstellungsDienst& einstellungen) {
    const std::string name = form.objectName().toStdString();
    const QWidget& fenster = *haupt.window();
    einstellungen.EinstellungSchreiben("Fensterpositionen", name + "_dx",
                                       std::to_string(form.x() - fenster.x()));
    einstellungen.EinstellungSchreiben("Fensterpositionen", name + "_dy",
                                       std::to_string(form.y() - fenster.y()));
}

}  // namespace duzo::table
