// The drawing of one row of the trick history list.
#include <QFontMetrics>
#include <QPainter>

#include "duzo/engine/tisch.h"
#include "duzo/table/bilder.h"
#include "duzo/table/tischmaler.h"

namespace duzo::table {

namespace {

// Also fills the hand and trick pictures, so their edges vanish in the row.
const QColor kListenFarbe(22, 64, 44);

// y is the top of the text; Qt draws from the baseline, hence the added ascent.
void Text(QPainter& p, int x, int y, const std::string& t) {
    p.drawText(QPoint(x, y + QFontMetrics(p.font()).ascent()), QString::fromStdString(t));
}

}  // namespace

// Paints a row into a new image. The tests follow the order in which VerlaufZeileBestimmen
// returns, because a row that ended early there has only defaults in its later fields.
QImage TTischMaler::VerlaufZeileBild(const TVerlaufZeile& z, int breite, int hoehe,
                                     const std::string& buildZeile) const {
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(kListenFarbe);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::white);
    auto buildZeileZeichnen = [&] {
        p.setPen(Qt::white);
        p.setFont(TischSchrift(12, false));
        const QFontMetrics m(p.font());
        const QString t = QString::fromStdString(buildZeile);
        // Right-aligned, 3 pixels from the edge; the descent keeps letters with tails inside the
        // image.
        p.drawText(QPoint(breite - 3 - m.horizontalAdvance(t), hoehe - 2 - m.descent()), t);
    };
    auto stichNummer = [&] {
        p.setPen(Qt::white);
        p.setFont(TischSchrift(28));
        Text(p, 10, hoehe - 30, "Stich Nummer " + std::to_string(z.Stich));
    };
    if (z.Einfuehrung) {
        p.setFont(TischSchrift(40));
        Text(p, 40, 40, Umg.Produktname());
        Text(p, 40, 100, "Hier erfahren Sie während und nach dem");
        Text(p, 40, 150, "Spiel wer mit welchen Karten");
        Text(p, 40, 200, "wie gespielt hat.");
        p.setFont(TischSchrift(20));
        Text(p, 40, 300, "Im Matchmodus haben Sie nach jeder Runde Zugriff auf diese Daten.");
        Text(p, 40, 330, "Im Trainingsmodus können Sie sich jederzeit über den Spielverlauf informieren.");
        return bild;
    }
    if (!z.StichSichtbar) {
        stichNummer();
        buildZeileZeichnen();
        return bild;
    }
    if (z.KeinStich) {
        buildZeileZeichnen();
        return bild;
    }
    // The trick picture holds two by two cards of 100 × 145 pixels. In a row of 800 × 500 it
    // starts at (300, 70), as only a third of the free height lies above it.
    const int mitteX = (breite - 200) / 2, mitteY = (hoehe - 290) / 3;
    QImage stichBild(200, 290, QImage::Format_RGB32);
    stichBild.fill(kListenFarbe);
    // Indexed by seat, with entry 0 unused: 1 is lower left, 2 lower right, 3 upper right and 4
    // upper left.
    static constexpr TPunkt kartenOrt[5] = {{0, 0}, {0, 145}, {100, 145}, {100, 0}, {0, 0}};
    for (int i = 1; i <= 4; ++i) {
        const TVerlaufSitz& sitz = z.Sitze[i];
        const bool links = i == 1 || i == 4, unten = i == 1 || i == 2;
        // Left seats get their texts 80 pixels before the trick picture, right seats 10 pixels
        // after its right edge (100 + 110 = 210).
        const int x = (links ? 0 : 100) + (links ? -60 : 110) + mitteX - (links ? 20 : 0);
        const int y = (unten ? 145 : 0) + mitteY;
        if (sitz.HandSichtbar) {
            QImage hand(170, 170, QImage::Format_RGB32);
            hand.fill(kListenFarbe);
            QPainter h(&hand);
            // Counts the cards drawn, not the slots, so the remaining cards close up in rows of
            // three: the fifth (k = 4) lands at (55, 55).
            int k = 0;
            for (int slot = 1; slot <= 9; ++slot) {
                if (!sitz.Slots[slot]) continue;
                // The cards come from the live table while the visible slots come from the row, so
                // both must belong to the same deal.
                const TKarte& karte = Tisch.Spiel.Hand[i][slot];
                if (!KarteZeichenbar(karte.Farbe, karte.Wert, 0)) continue;
                h.drawImage(55 * (k % 3), 55 * (k / 3), KartenEckeHolen(karte, 50, 50));
                ++k;
            }
            // The hand's painter is finished before the image is copied into the row.
            h.end();
            const int hx = links ? 20 : x + 90, hy = unten ? y + 40 : y - 40;
            p.drawImage(hx, hy, hand);
            p.setFont(TischSchrift(20, false));
            p.setPen(Qt::white);
            Text(p, hx, hy - 20, sitz.Name);
        }
        // The card goes into the trick picture even when that stays hidden; StichBild decides
        // further down whether the picture reaches the row.
        if (sitz.KarteDa) {
            QPainter s(&stichBild);
            KarteZeichnen(s, sitz.Karte.Farbe, sitz.Karte.Wert, kartenOrt[i].x, kartenOrt[i].y);
        }
        p.setFont(TischSchrift(20));
        p.setPen(Qt::white);
        if (sitz.Aus) Text(p, x, y + 30, "Aus");
        if (sitz.Nimmt) Text(p, x, y + 50, "Nimmt");
        if (!sitz.Punkte.empty()) Text(p, x, y + 80, sitz.Punkte);
        if (!sitz.Ansage.empty()) Text(p, x, y + 100, sitz.Ansage);
    }
    if (z.StichBild) p.drawImage(mitteX, mitteY, stichBild);
    // Two symbols appear when the trump changed during the trick, the one at its start on the left
    // and the one at its end on the right.
    if (z.TrumpfBeginn != z.TrumpfEnde) {
        p.drawImage(breite - 115, hoehe - 60, TrumpfSymbolBild(z.TrumpfBeginn));
        p.drawImage(breite - 60, hoehe - 60, TrumpfSymbolBild(z.TrumpfEnde));
    } else {
        p.drawImage(breite - 60, hoehe - 60, TrumpfSymbolBild(z.TrumpfBeginn));
    }
    if (!z.Spielstand.empty()) {
        p.setFont(TischSchrift(24));
        p.setPen(Qt::white);
        const QString t = QString::fromStdString(z.Spielstand);
        Text(p, (breite - QFontMetrics(p.font()).horizontalAdvance(t)) / 2, 380, z.Spielstand);
    }
    // Drawn last, over the hands and pictures, so the number and the build line stay readable.
    stichNummer();
    buildZeileZeichnen();
    return bild;
}

}  // namespace duzo::table
