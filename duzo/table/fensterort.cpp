/*
 * Restores and stores window places through the settings service, as screen coordinates or as an
 * offset from a main window. Whether `haupt` is given decides both the key pair and the origin, so
 * loading and storing the same window must agree on it. The dialog runner puts a load before and a
 * store after the run, using the dialog's objectName as key.
 */
#include "duzo/table/fensterort.h"

#include <QDialog>
#include <QWidget>
#include <utility>

#include "common/texte.h"
#include "duzo/engine/umgebung/programmdienste.h"
#include "platform/dialoge.h"
#include "platform/screen.h"

namespace duzo::table {

namespace {

constexpr const char* kAbschnitt = "Fensterpositionen";

std::pair<std::string, std::string> Schluessel(const std::string& name, bool relativ) {
    return relativ ? std::pair{name + "_dx", name + "_dy"} : std::pair{name + " XY_X", name + " XY_Y"};
}

}  // namespace

void FensterOrtLaden(TEinstellungsDienst& p, QWidget& w, const std::string& name,
                     std::optional<QPoint> vorgabe, std::optional<QPoint> haupt) {
    const platform::ScreenRect schirm = platform::primaryScreen();
    QPoint ort = vorgabe.value_or(QPoint((schirm.width - w.width()) / 2, (schirm.height - w.height()) / 2));
    const auto [sx, sy] = Schluessel(name, haupt.has_value());
    int x = 0, y = 0;
    // `ort` changes only when both numbers parse; with one missing or unreadable, the default or
    // centred place stands.
    if (common::GanzeZahlLesen(p.EinstellungLesen(kAbschnitt, sx).value_or(""), x) &&
        common::GanzeZahlLesen(p.EinstellungLesen(kAbschnitt, sy).value_or(""), y))
        ort = haupt.value_or(QPoint(0, 0)) + QPoint(x, y);
    // The correction uses the window's present size, so the size should be settled before this
    // call.
    const platform::ScreenRect r = platform::keepOnScreen({ort.x(), ort.y(), w.width(), w.height()});
    w.move(r.x, r.y);
}

void FensterOrtMerken(TEinstellungsDienst& p, const QWidget& w, const std::string& name,
                      std::optional<QPoint> haupt) {
    const QPoint ort = w.pos() - haupt.value_or(QPoint(0, 0));
    const auto [sx, sy] = Schluessel(name, haupt.has_value());
    p.EinstellungSchreiben(kAbschnitt, sx, std::to_string(ort.x()));
    p.EinstellungSchreiben(kAbschnitt, sy, std::to_string(ort.y()));
}

int DialogAmOrtAusfuehren(TProgrammDienste& p, QDialog& d) {
    const std::string name = d.objectName().toStdString();
    FensterOrtLaden(p, d, name, std::nullopt);
    const int r = platform::execDialog(d);
    // When the dialog was not shown, the stored place stays as it was.
    if (r != platform::DialogNichtGezeigt) FensterOrtMerken(p, d, name);
    return r;
}

}  // namespace duzo::table
