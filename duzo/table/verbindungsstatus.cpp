/*
 * Shows beside each seat whether a computer is linked there. Every seat's square is cut from the
 * background, given its icon if it has one, and drawn back on the table.
 */
#include "duzo/table/verbindungsstatus.h"

#include <QPainter>

#include "duzo/table/tischmaler.h"

namespace duzo::table {

// Positions 1 and 4 share the left column, 2 and 3 the right. The upper icon sits directly on the
// lower one, 16 pixels higher.
TRechteck VerbindungsSymbolRechteck(const TTischGeometrie& g, int position) {
    const TPunkt eins = g.Platz(1), zwei = g.Platz(2);
    const int x = position == 1 || position == 4 ? eins.x - 41 : zwei.x + 116;
    const int y = position == 1 || position == 2 ? eins.y - 16 : eins.y - 32;
    return {x, y, x + 16, y + 16};
}

void VerbindungsStatusMalen(TTischMaler& maler, const std::array<int, 5>& symbole) {
    // Kept before the early return, so the state is remembered even when nothing can be drawn yet.
    maler.VerbindungsSymbole = symbole;
    if (maler.SchliessenBegonnen || maler.Fenster.isNull()) return;
    for (int p = 1; p <= 4; ++p) {
        const TRechteck r = VerbindungsSymbolRechteck(maler.G, p);
        std::optional<QImage> stueck = maler.HintergrundAusschnittHolen(r);
        if (!stueck) return;
        const int art = symbole[static_cast<std::size_t>(p)];
        // With 0 the bare background is still drawn back, which removes an earlier icon.
        if (art != 0) {
            // A screen on its foot: the organiser's blue with a light frame, another computer grey.
            QPainter q(&*stueck);
            q.setPen(QPen(art == 2 ? QColor(255, 230, 120) : QColor(20, 20, 20), 1));
            q.setBrush(art == 2 ? QColor(40, 90, 220) : QColor(170, 170, 170));
            q.drawRect(1, 1, 13, 9);
            q.setBrush(QColor(60, 60, 60));
            q.drawRect(5, 11, 5, 2);
            q.drawRect(2, 13, 11, 1);
        }
        maler.AufTischZeichnen(r.left, r.top, *stueck);
    }
}

}  // namespace duzo::table
