/*
 * Turns the Coiffeur's raw points into row texts and totals and paints them into a picture that
 * the window then only copies to the screen. Zeichnen drives it: it has
 * CoiffeurZwischenstandBerechnen work out the texts, keeps them in FStand and rebuilds FBild from
 * them. A repaint therefore needs neither the points nor the settings. The constructor restores
 * the window's place and closeEvent stores it, both under the object name and relative to the main
 * window.
 */
#include "duzo/table/coiffeurstand.h"

#include <QCloseEvent>
#include <QPainter>

#include "duzo/table/bilder.h"
#include "duzo/table/fensterort.h"
#include "duzo/table/tischmaler.h"

namespace duzo::table {

namespace {

// Row z starts at 31 + (z - 1) * 30, so row 1 lies at 31 and row 8 ends at 271, where the totals
// follow.
constexpr int kKopf = 31, kZeichen = 30;

// The header: the window's name on a band in the colour of the figures below.
QImage KopfBild() {
    QImage kopf(TCoiffeurStandFenster::kBreite, kKopf, QImage::Format_RGB32);
    QPainter p(&kopf);
    QLinearGradient band(0, 0, 0, kKopf);
    band.setColorAt(0, QColor(230, 170, 230));
    band.setColorAt(1, QColor(160, 0, 160));
    p.fillRect(kopf.rect(), band);
    p.setPen(Qt::white);
    p.setFont(TischSchrift(20));
    p.drawText(kopf.rect(), Qt::AlignCenter, "Coiffeur");
    return kopf;
}

// A Joker row's sign: a round plate with its multiplier.
QImage JokerZeichen(int zeile) {
    QImage bild(kZeichen, kZeichen, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without this fill the corners around the plate would
    // show them.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 215, 0));
    p.setPen(QPen(QColor(120, 60, 0), 2));
    // The inset of 1 leaves room for the outer half of the 2 pixel pen, which would otherwise be
    // cut off at the edge.
    p.drawEllipse(1, 1, kZeichen - 2, kZeichen - 2);
    p.setPen(QColor(120, 60, 0));
    p.setFont(TischSchrift(13));
    p.drawText(bild.rect(), Qt::AlignCenter, "J" + QString::number(zeile));
    return bild;
}

}  // namespace

TCoiffeurZwischenstand CoiffeurZwischenstandBerechnen(const TCoiffeurPunkte& punkte,
                                                      const std::string& diesesSpiel) {
    TCoiffeurZwischenstand z;
    std::string text = diesesSpiel;
    bool gut = text.size() >= 6;
    // Each digit must occur somewhere, so with exactly six characters no row can appear twice.
    for (char c = '1'; gut && c <= '6'; ++c) gut = text.find(c) != std::string::npos;
    if (!gut) text = "123456";
    for (int i = 0; i < 6; ++i) {
        const int zeile = text[static_cast<std::size_t>(i)] - '0';
        // The position is the mode and the digit its row: "213456" puts mode 0 in row 2 and mode 1
        // in row 1. A longer text may have a foreign character among its first six; that mode
        // falls back to row i + 1.
        z.ZeileVonModus[static_cast<std::size_t>(i)] = zeile >= 1 && zeile <= 6 ? zeile : i + 1;
    }
    for (int team = 1; team <= 2; ++team) {
        for (int zeile = 1; zeile <= kCoiffeurZeilen; ++zeile) {
            // Only a negative entry is open; a row played for 0 points gets a number, not dashes.
            const std::int32_t v = punkte[team][zeile];
            z.Werte[static_cast<std::size_t>(team)][static_cast<std::size_t>(zeile)] =
                v < 0 ? "---" : std::to_string(CoiffeurZeilenWert(v, zeile));
        }
        z.Total[static_cast<std::size_t>(team)] = CoiffeurTeamTotal(punkte, team);
    }
    return z;
}

// Both references are kept and used again when drawing and closing, so the main window and the
// settings service must outlive this window.
TCoiffeurStandFenster::TCoiffeurStandFenster(QWidget& haupt, TEinstellungsDienst& einstellungen,
                                             int kartensatz)
    : QWidget(&haupt, Qt::Tool | Qt::WindowStaysOnTopHint), FHaupt(haupt), FEinstellungen(einstellungen) {
    setObjectName("c_zwischenstand");
    setWindowTitle("Coiffeur");
    // Closing destroys the object, so a pointer kept elsewhere is invalid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kBreite, kHoehe);
    FBild = QImage(kBreite, kHoehe, QImage::Format_RGB32);
    // A paint event that comes before the first Zeichnen shows plain white.
    FBild.fill(Qt::white);
    FSymbole = TrumpfSymbolStreifen(kartensatz);
    FensterOrtLaden(FEinstellungen, *this, objectName().toStdString(), FHaupt.window()->pos(),
                    FHaupt.window()->pos());
}

void TCoiffeurStandFenster::closeEvent(QCloseEvent* e) {
    FensterOrtMerken(FEinstellungen, *this, objectName().toStdString(), FHaupt.window()->pos());
    QWidget::closeEvent(e);
}

// The row order is read from the settings on each call, so a changed order shows at the next
// drawing. With jetzt false the finished picture waits in FBild for the next paint event.
void TCoiffeurStandFenster::Zeichnen(const TCoiffeurPunkte& punkte, bool jetzt) {
    FStand = CoiffeurZwischenstandBerechnen(
        punkte, FEinstellungen.EinstellungLesen("Coiffeur", "DiesesSpiel").value_or("123456"));
    FBild.fill(Qt::white);
    QPainter p(&FBild);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawImage(0, 0, KopfBild());
    const auto zeichen = [&](const QImage& bild, int zeile) {
        const int y = (zeile - 1) * kZeichen + kKopf;
        p.drawImage(QRect(0, y, kZeichen, kZeichen), bild);
        p.drawImage(QRect(kBreite - kZeichen, y, kZeichen, kZeichen), bild);
    };
    for (int modus = 0; modus < 6; ++modus)
        zeichen(FSymbole.copy(TTischMaler::SymbolZelle(modus), 0, 40, 40),
                FStand.ZeileVonModus[static_cast<std::size_t>(modus)]);
    for (int zeile : {7, 8}) zeichen(JokerZeichen(zeile), zeile);
    p.setFont(TischSchrift(22));
    p.setPen(QColor(200, 0, 200));
    const int mitte = kBreite / 2;
    for (int zeile = 1; zeile <= kCoiffeurZeilen; ++zeile) {
        // Text boxes start 3 pixels below the signs: row 1 has its sign at 31 and its text at 34.
        const int y = zeile * kZeichen + 4;
        const QString links = QString::fromStdString(FStand.Werte[1][static_cast<std::size_t>(zeile)]);
        const QString rechts = QString::fromStdString(FStand.Werte[2][static_cast<std::size_t>(zeile)]);
        p.drawText(QRect(kZeichen, y, mitte - 10 - kZeichen, kZeichen), Qt::AlignRight | Qt::AlignVCenter,
                   links);
        p.drawText(QRect(mitte + 10, y, mitte - 10 - kZeichen, kZeichen), Qt::AlignLeft | Qt::AlignVCenter,
                   rechts);
    }
    // The totals with the colon at the centre.
    p.setFont(TischSchrift(28));
    // Measured after the font is set, since the colon's width depends on it. Both totals end half
    // that width from the centre; a width of 7 gives halb 3, and 2 * 3 + 1 restores the pixel lost
    // in halving.
    const QFontMetrics m(p.font());
    const QString doppelpunkt = ":";
    const int halb = m.horizontalAdvance(doppelpunkt) / 2;
    p.drawText(QRect(0, 274 - 4, mitte - halb, 28), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(FStand.Total[1]));
    p.drawText(QRect(mitte - halb, 274 - 4, 2 * halb + 1, 28), Qt::AlignCenter, doppelpunkt);
    p.drawText(QRect(mitte + halb, 274 - 4, mitte - halb, 28), Qt::AlignLeft | Qt::AlignVCenter,
               QString::number(FStand.Total[2]));
    p.end();
    if (jetzt) update();
}

void TCoiffeurStandFenster::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, FBild);
}

}  // namespace duzo::table
