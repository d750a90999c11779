/*
 * Paints the links between the table positions, with a computer at the linked corners, into a
 * small square of the table window. The square is cut from the background, painted on and put back
 * whole, so a new picture replaces the last one instead of piling up on it.
 */
#include "duzo/table/verbindungsbild.h"

#include <QPainter>

#include "duzo/table/tischmaler.h"

namespace duzo::table {

namespace {

constexpr int kSeite = 45;

// The corner of each table position inside the square; lines join the points 8 pixels in.
TPunkt Ecke(int position) {
    switch (position) {
        case 1:
            return {0, 28};
        case 2:
            return {28, 28};
        case 3:
            return {28, 0};
        default:
            return {0, 0};
    }
}

// Position 1 gives (8, 36) and position 3 gives (36, 8).
QPointF Mitte(int position) {
    const TPunkt e = Ecke(position);
    return QPointF(e.x + 8, e.y + 8);
}

}  // namespace

TRechteck VerbindungsBildRechteck(int fensterBreite, int fensterHoehe) {
    // An 800 × 600 window gives the square from (750, 520) to (795, 565).
    const int x = fensterBreite - 50, y = fensterHoehe - 80;
    return {x, y, x + kSeite, y + kSeite};
}

void VerbindungsBildMalen(TTischMaler& maler, const network::TVerbindungsBild& bild) {
    if (maler.SchliessenBegonnen || maler.Fenster.isNull()) return;
    const TRechteck r = VerbindungsBildRechteck(maler.Fenster.width(), maler.Fenster.height());
    std::optional<QImage> quadrat = maler.HintergrundAusschnittHolen(r);
    if (!quadrat) return;
    QPainter p(&*quadrat);
    p.setRenderHint(QPainter::Antialiasing);
    for (const auto& l : bild.Linien) {
        const QColor farbe = l.Weiss ? QColor(Qt::white) : QColor(l.Rot, l.Gruen, l.Blau);
        p.setPen(QPen(farbe, l.Breite));
        p.drawLine(Mitte(l.Von), Mitte(l.Nach));
        // A white half line runs from its end to the midpoint, (22, 22) between positions 1 and 3.
        // It is thinner than the coloured line, so that stays visible at both sides, but at least
        // 1 pixel wide.
        const QPointF halb = (Mitte(l.Von) + Mitte(l.Nach)) / 2;
        p.setPen(QPen(Qt::white, std::max(1, l.Breite / 2)));
        if (l.HalbWeissVon) p.drawLine(Mitte(l.Von), halb);
        if (l.HalbWeissNach) p.drawLine(Mitte(l.Nach), halb);
    }
    // A small computer: a screen on a foot, grey, the organiser's blue, a marked one red.
    for (const auto& c : bild.Rechner) {
        // Painted after the lines so that the screen covers the line ends meeting at its corner.
        const TPunkt e = Ecke(c.Position);
        const QColor farbe = c.Art == 2   ? QColor(220, 30, 30)
                             : c.Art == 1 ? QColor(40, 90, 220)
                                          : QColor(150, 150, 150);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(farbe);
        p.drawRect(e.x + 2, e.y + 2, 12, 9);
        p.drawRect(e.x + 5, e.y + 12, 6, 2);
    }
    p.end();
    maler.AufTischZeichnen(r.left, r.top, *quadrat);
}

}  // namespace duzo::table
