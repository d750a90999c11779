/*
 * Paints the table's pictures with QPainter instead of loading them: suit signs, card sheets,
 * trump symbols, the name plate, the bid digits and two background tiles. A suit sign is defined
 * in a box from −1 to 1, and FarbZeichenMalen scales it into whatever box the caller gives, so
 * cards and trump symbols share the same shapes. KartensatzBild walks the suits and ranks and lets
 * GesichtMalen paint each face in its own shifted and clipped coordinates. The Eingebaut functions
 * at the end wrap the drawing functions with static storage and once flags, so a picture is drawn
 * on first demand and then handed out by reference.
 */
#include "duzo/table/bilder.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <array>
#include <mutex>

#include "duzo/table/geometrie.h"
#include "duzo/table/kartennamen.h"

namespace duzo::table {

namespace {

const QColor kRot(196, 22, 36);
const QColor kSchwarz(22, 22, 28);
const QColor kGold(232, 182, 46);
const QColor kBraun(110, 62, 24);
const QColor kDunkelRot(150, 20, 28);

// Paths in a box from −1 to 1 on both axes; the painter maps them onto the target box.
QPainterPath HerzPfad() {
    // As on the screen, y grows downwards in the unit box, so the tip of the heart is at y 0.95
    // and the notch between its lobes at −0.55. The curves of the right half mirror those of the
    // left, and an edit to one side needs the same edit on the other.
    QPainterPath p;
    p.moveTo(0, 0.95);
    p.cubicTo(-0.35, 0.6, -1.0, 0.2, -1.0, -0.32);
    p.cubicTo(-1.0, -0.78, -0.55, -1.02, -0.26, -0.92);
    p.cubicTo(-0.1, -0.86, 0, -0.72, 0, -0.55);
    p.cubicTo(0, -0.72, 0.1, -0.86, 0.26, -0.92);
    p.cubicTo(0.55, -1.02, 1.0, -0.78, 1.0, -0.32);
    p.cubicTo(1.0, 0.2, 0.35, 0.6, 0, 0.95);
    p.closeSubpath();
    return p;
}

QPainterPath EckenPfad() {
    QPainterPath p;
    p.moveTo(0, -1);
    p.quadTo(0.3, -0.4, 0.78, 0);
    p.quadTo(0.3, 0.4, 0, 1);
    p.quadTo(-0.3, 0.4, -0.78, 0);
    p.quadTo(-0.3, -0.4, 0, -1);
    p.closeSubpath();
    return p;
}

QPainterPath StielPfad() {
    // A stem that starts as a point at y 0.1 and widens to 0.96 at the foot. Spade and club join
    // it to their bodies with united, and its upper end has to stay inside the body or a gap would
    // show.
    QPainterPath p;
    p.moveTo(0, 0.1);
    p.quadTo(0.08, 0.75, 0.48, 1.0);
    p.lineTo(-0.48, 1.0);
    p.quadTo(-0.08, 0.75, 0, 0.1);
    p.closeSubpath();
    return p;
}

QPainterPath SchaufelPfad() {
    QPainterPath p;
    p.moveTo(0, -1.0);
    p.cubicTo(-0.3, -0.62, -1.0, -0.28, -1.0, 0.18);
    p.cubicTo(-1.0, 0.6, -0.58, 0.78, -0.26, 0.66);
    p.cubicTo(-0.1, 0.6, -0.02, 0.5, 0, 0.42);
    p.cubicTo(0.02, 0.5, 0.1, 0.6, 0.26, 0.66);
    p.cubicTo(0.58, 0.78, 1.0, 0.6, 1.0, 0.18);
    p.cubicTo(1.0, -0.28, 0.3, -0.62, 0, -1.0);
    p.closeSubpath();
    return p.united(StielPfad());
}

QPainterPath KreuzPfad() {
    QPainterPath p;
    p.addEllipse(QPointF(0, -0.52), 0.44, 0.44);
    p.addEllipse(QPointF(-0.52, 0.16), 0.44, 0.44);
    p.addEllipse(QPointF(0.52, 0.16), 0.44, 0.44);
    // The three lobes leave a small gap around the origin; this disc of radius 0.3 fills it before
    // the stem is added.
    QPainterPath mitte;
    mitte.addEllipse(QPointF(0, 0.0), 0.3, 0.3);
    return p.united(mitte).united(StielPfad());
}

QPainterPath SchildPfad() {
    QPainterPath p;
    p.moveTo(-0.8, -0.9);
    p.quadTo(0, -0.75, 0.8, -0.9);
    p.lineTo(0.8, 0.05);
    p.quadTo(0.78, 0.68, 0, 1.0);
    p.quadTo(-0.78, 0.68, -0.8, 0.05);
    p.closeSubpath();
    return p;
}

// Maps the unit box onto the target box (keeping it square and centred), turned on request.
QTransform BoxTransform(const QRectF& box, bool umgedreht) {
    const double s = std::min(box.width(), box.height()) / 2.0;
    // QTransform puts each new step in front of the earlier ones, so a point is scaled first, then
    // turned, then moved. For the box (4, 20, 14, 14) s is 7 and the centre (11, 27): the unit
    // point (0, −1) lands on (11, 20), or on (11, 34) when turned. With another order the turn
    // would no longer be about the centre of the box.
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    if (umgedreht) t.rotate(180);
    t.scale(s, s);
    return t;
}

// Sets brush and pen and leaves both set on the painter, so a caller that draws on directly must
// choose its own. Width 0 has to become NoPen, because Qt draws a pen of width 0 as a line one
// pixel wide. Other widths grow with the transform: 0.06 is 1.5 pixels in a box of 50 and 0.42 in
// one of 14.
void Pfad(QPainter& p, const QPainterPath& pfad, const QBrush& fuellung, const QColor& rand,
          double randBreite) {
    p.setBrush(fuellung);
    if (randBreite > 0)
        p.setPen(QPen(rand, randBreite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        p.setPen(Qt::NoPen);
    p.drawPath(pfad);
}

// The German suits are drawn in several colours; the line width is given in unit-box terms.
void RosenMalen(QPainter& p) {
    const double linie = 0.06;
    QPainterPath blatt;
    for (int i = 0; i < 5; ++i) {
        const double w = qDegreesToRadians(90.0 + 36.0 + 72.0 * i);
        QPainterPath b;
        b.addEllipse(QPointF(0.62 * std::cos(w), 0.62 * std::sin(w) + 0.05), 0.22, 0.22);
        blatt = blatt.united(b);
    }
    Pfad(p, blatt, QColor(60, 130, 50), QColor(20, 60, 20), linie);
    QPainterPath kelch;
    // The five petals are united into one path before drawing, so the pen follows the outer
    // contour and no lines run through the flower. The first petal points straight up, at −90
    // degrees, and the others follow every 72 degrees.
    for (int i = 0; i < 5; ++i) {
        const double w = qDegreesToRadians(-90.0 + 72.0 * i);
        QPainterPath b;
        b.addEllipse(QPointF(0.5 * std::cos(w), 0.5 * std::sin(w) + 0.05), 0.4, 0.4);
        kelch = kelch.united(b);
    }
    Pfad(p, kelch, kRot, kDunkelRot.darker(150), linie);
    QPainterPath mitte;
    mitte.addEllipse(QPointF(0, 0.05), 0.36, 0.36);
    Pfad(p, mitte, kGold, kBraun, linie);
    p.setPen(Qt::NoPen);
    p.setBrush(kBraun);
    // Six seeds at radius 0.18 around (0, 0.05), the same centre as the gold disc of radius 0.36,
    // so they stay well inside it.
    for (int i = 0; i < 6; ++i) {
        const double w = qDegreesToRadians(60.0 * i);
        p.drawEllipse(QPointF(0.18 * std::cos(w), 0.18 * std::sin(w) + 0.05), 0.06, 0.06);
    }
}

// Painted from back to front: the ball starts at y −0.8 and covers the foot of the eyelet, which
// reaches down to −0.74. The red band is a plain rectangle that gets its round ends from the clip.
void SchellenMalen(QPainter& p) {
    const double linie = 0.06;
    QPainterPath oese;
    oese.addEllipse(QPointF(0, -0.86), 0.14, 0.12);
    Pfad(p, oese, Qt::NoBrush, kBraun, 0.08);
    QPainterPath kugel;
    kugel.addEllipse(QPointF(0, 0.06), 0.86, 0.86);
    QRadialGradient g(QPointF(-0.3, -0.3), 1.2);
    g.setColorAt(0, QColor(255, 232, 130));
    g.setColorAt(1, kGold.darker(115));
    Pfad(p, kugel, g, kBraun, linie);
    // The band and the slit of the bell.
    p.save();
    // setClipPath replaces the clip the caller had set, such as the one around a card face. The
    // save and restore around it bring that clip back and also drop the band's brush and pen.
    p.setClipPath(kugel);
    p.setPen(Qt::NoPen);
    p.setBrush(kRot);
    p.drawRect(QRectF(-1, -0.28, 2, 0.3));
    p.restore();
    p.setPen(QPen(kBraun, 0.05));
    p.drawLine(QPointF(-0.86, -0.28), QPointF(0.86, -0.28));
    p.drawLine(QPointF(-0.86, 0.02), QPointF(0.86, 0.02));
    p.setBrush(kSchwarz);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(0, 0.46), 0.13, 0.13);
    p.drawRect(QRectF(-0.045, 0.5, 0.09, 0.38));
}

// The red head and the black stripe are rectangles larger than the shield, cut to shape by the
// clip. They also paint over the inner half of the first outline, which is why the shield is
// stroked again at the end, this time without a brush.
void SchiltenMalen(QPainter& p) {
    const QPainterPath schild = SchildPfad();
    Pfad(p, schild, kGold, kSchwarz, 0.07);
    p.save();
    p.setClipPath(schild);
    p.setPen(Qt::NoPen);
    p.setBrush(kRot);
    p.drawRect(QRectF(-1, -1, 2, 0.6));
    p.setBrush(kSchwarz);
    p.drawRect(QRectF(-0.16, -0.4, 0.32, 1.5));
    p.restore();
    p.setPen(QPen(kSchwarz, 0.05));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(-0.8, -0.4), QPointF(0.8, -0.4));
    p.drawPath(schild);
}

// The order makes the overlaps: the cup covers the lower end of the stalk and the top of the nut.
// The path of the cup serves again as the clip for the scales, so their lines may run past its
// edge.
void EichelnMalen(QPainter& p) {
    const double linie = 0.06;
    p.setPen(QPen(QColor(70, 110, 30), 0.1, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, -0.55), QPointF(0.12, -0.98));
    QPainterPath nuss;
    nuss.addEllipse(QPointF(0, 0.28), 0.5, 0.68);
    QRadialGradient g(QPointF(-0.2, 0.1), 0.9);
    g.setColorAt(0, QColor(236, 196, 96));
    g.setColorAt(1, QColor(176, 120, 40));
    Pfad(p, nuss, g, kBraun, linie);
    QPainterPath becher;
    becher.moveTo(-0.66, -0.12);
    becher.cubicTo(-0.7, -0.55, -0.35, -0.7, 0, -0.7);
    becher.cubicTo(0.35, -0.7, 0.7, -0.55, 0.66, -0.12);
    becher.quadTo(0, 0.06, -0.66, -0.12);
    becher.closeSubpath();
    Pfad(p, becher, kBraun, kBraun.darker(160), linie);
    // The scales of the cup.
    p.save();
    p.setClipPath(becher);
    p.setPen(QPen(QColor(200, 150, 80), 0.045));
    // Ten starting points, from −1.0 to 0.98, each with one line slanting right and one slanting
    // left, which gives the lattice. The last point is far enough from 1.0 that rounding in the
    // sum can't add or drop a step.
    for (double x = -1.0; x <= 1.0; x += 0.22) {
        p.drawLine(QPointF(x, -0.8), QPointF(x + 0.6, 0.1));
        p.drawLine(QPointF(x, -0.8), QPointF(x - 0.6, 0.1));
    }
    p.restore();
}

// wert runs from 0 to 8 and is used as an index without a check. The two packs differ at 5 and 6,
// where B and D become U and O; a set number other than the German one gets the French letters.
const char* RangKurz(int satz, int wert) {
    static const char* const frz[9] = {"6", "7", "8", "9", "10", "B", "D", "K", "A"};
    static const char* const dt[9] = {"6", "7", "8", "9", "10", "U", "O", "K", "A"};
    return (satz == DeutscherSatz ? dt : frz)[wert];
}

// The German signs have several colours of their own, so their letters stay black. In the French
// pack suits 0 and 1, heart and diamond, are red.
QColor IndexFarbe(int satz, int farbe) {
    if (satz == DeutscherSatz) return kSchwarz;
    return farbe == 0 || farbe == 1 ? kRot : kSchwarz;
}

// The pip centres of the number cards 6..10 in the face (86 × 134).
std::vector<QPointF> Augen(int wert) {
    // A rank has wert + 6 pips in columns at 29, 43 and 57, where 43 is the middle of the face.
    // Rows are placed around y 67, half the height: the six has 30, 67 and 104. The default branch
    // is the ten, so the caller must not ask for a rank above 4.
    const double l = 29, r = 57, m = 43;
    switch (wert) {
        case 0:
            return {{l, 30}, {r, 30}, {l, 67}, {r, 67}, {l, 104}, {r, 104}};
        case 1:
            return {{l, 30}, {r, 30}, {m, 48.5}, {l, 67}, {r, 67}, {l, 104}, {r, 104}};
        case 2:
            return {{l, 30}, {r, 30}, {m, 48.5}, {l, 67}, {r, 67}, {m, 85.5}, {l, 104}, {r, 104}};
        case 3:
            return {{l, 28}, {r, 28}, {l, 53}, {r, 53}, {m, 67}, {l, 81}, {r, 81}, {l, 106}, {r, 106}};
        default:
            return {{l, 28}, {r, 28}, {m, 42}, {l, 53},  {r, 53},
                    {l, 81}, {r, 81}, {m, 92}, {l, 106}, {r, 106}};
    }
}

// Paints the corner at the top left; GesichtMalen gets the opposite corner by calling it again on
// a turned painter. The ten has two digits and takes a smaller font to fit the field 20 pixels
// wide.
void IndexMalen(QPainter& p, int satz, int farbe, int wert) {
    p.setPen(IndexFarbe(satz, farbe));
    p.setFont(TischSchrift(wert == 4 ? 14 : 16));
    p.drawText(QRectF(1, 2, 20, 17), Qt::AlignHCenter | Qt::AlignVCenter,
               QString::fromLatin1(RangKurz(satz, wert)));
    FarbZeichenMalen(p, satz, farbe, QRectF(4, 20, 14, 14));
}

// Expects wert 5 to 7, since wert − 5 picks the colours from tables of three. Pen, brush and font
// are left changed; KartensatzBild undoes that with the save and restore around each face.
void HofkarteMalen(QPainter& p, int satz, int farbe, int wert) {
    static const QColor grund[3] = {QColor(214, 232, 250), QColor(250, 222, 228), QColor(252, 238, 186)};
    static const QColor rand[3] = {QColor(40, 80, 150), QColor(150, 40, 70), QColor(160, 110, 20)};
    const QRectF rahmen(21, 8, 44, 118);
    QLinearGradient g(rahmen.topLeft(), rahmen.bottomLeft());
    g.setColorAt(0, grund[wert - 5].lighter(108));
    g.setColorAt(0.5, grund[wert - 5]);
    g.setColorAt(1, grund[wert - 5].lighter(108));
    p.setPen(QPen(rand[wert - 5], 2));
    p.setBrush(g);
    p.drawRoundedRect(rahmen, 5, 5);
    p.setPen(QPen(rand[wert - 5], 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(rahmen.adjusted(3, 3, -3, -3), 3, 3);
    // Ober and König carry their sign high, the Under low, as the German pack has it.
    const double oben = (satz == DeutscherSatz && wert == 5) ? 86 : 17;
    FarbZeichenMalen(p, satz, farbe, QRectF(31, oben, 24, 24));
    // The second sign mirrors the first through the middle of the face. With oben 17 the signs
    // cover y 17 to 41 and 93 to 117; for the Under, with oben 86, the upright sign covers 86 to
    // 110 and the turned one 24 to 48.
    FarbZeichenMalen(p, satz, farbe, QRectF(31, 134 - oben - 24, 24, 24), true);
    QFont f("Liberation Serif");
    f.setPixelSize(30);
    f.setBold(true);
    p.setFont(f);
    p.setPen(rand[wert - 5].darker(130));
    p.drawText(rahmen, Qt::AlignCenter, QString::fromLatin1(RangKurz(satz, wert)));
    if (wert == 7) {
        // A small crown above the letter.
        QPainterPath krone;
        // The points of the crown begin at y 42, just below the king's upper sign, which ends at
        // 41. Moving either one means checking the other.
        krone.moveTo(34, 54);
        krone.lineTo(34, 45);
        krone.lineTo(38.5, 50);
        krone.lineTo(43, 42);
        krone.lineTo(47.5, 50);
        krone.lineTo(52, 45);
        krone.lineTo(52, 54);
        krone.closeSubpath();
        p.setPen(QPen(kBraun, 1));
        p.setBrush(kGold);
        p.drawPath(krone);
    }
}

// Splits the ranks into three groups: 0 to 4 get pips, 5 to 7 a court picture and the rest one
// large sign. The white fill comes first, as everything else is painted on top of it.
void GesichtMalen(QPainter& p, int satz, int farbe, int wert) {
    p.fillRect(QRectF(0, 0, GesichtBreite, GesichtHoehe), Qt::white);
    IndexMalen(p, satz, farbe, wert);
    p.save();
    // Moving to the far corner and turning by 180 degrees sends (x, y) to (86 − x, 134 − y). The
    // suit sign at (4, 20), 14 wide and high, thus covers 68 to 82 across and 100 to 114 down, and
    // reads correctly when the card is turned.
    p.translate(GesichtBreite, GesichtHoehe);
    p.rotate(180);
    IndexMalen(p, satz, farbe, wert);
    p.restore();
    if (wert <= 4) {
        const double gross = satz == DeutscherSatz ? 20 : 19;
        for (const QPointF& a : Augen(wert)) {
            // French pips in the lower half stand on their heads. The limit 67.5 lies just under
            // the middle row at 67, so on a seven the pips at 67 stay upright and those at 104 are
            // turned. German signs are all left upright.
            const bool unten = satz == FranzoesischerSatz && a.y() > 67.5;
            FarbZeichenMalen(p, satz, farbe, QRectF(a.x() - gross / 2, a.y() - gross / 2, gross, gross),
                             unten);
        }
    } else if (wert <= 7) {
        HofkarteMalen(p, satz, farbe, wert);
    } else {
        if (satz == DeutscherSatz) {
            // The Ass of the German pack: the sign on a banner.
            QPainterPath fahne;
            fahne.moveTo(20, 30);
            fahne.quadTo(43, 22, 66, 30);
            fahne.lineTo(66, 104);
            fahne.quadTo(43, 112, 20, 104);
            fahne.closeSubpath();
            p.setPen(QPen(kBraun, 1.5));
            p.setBrush(QColor(246, 236, 206));
            p.drawPath(fahne);
        }
        FarbZeichenMalen(p, satz, farbe, QRectF(18, 42, 50, 50));
    }
}

}  // namespace

QFont TischSchrift(int pixelHoehe, bool fett) {
    QFont f(kTischSchriftFamilie);
    // Qt rejects a pixel size of zero or less, so a height computed from a tiny window is raised
    // to 1.
    f.setPixelSize(std::max(1, pixelHoehe));
    f.setBold(fett);
    return f;
}

// The box transform is combined with the one already on the painter, so a sign follows the shift
// of its card or the half turn of a corner. save and restore keep transform, pen, brush and the
// antialiasing hint from leaking to the caller. A set other than the German one is drawn as
// French, and a suit outside 0 to 2 as the last suit of its set.
void FarbZeichenMalen(QPainter& p, int satz, int farbe, const QRectF& box, bool umgedreht) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(BoxTransform(box, umgedreht), true);
    if (satz == DeutscherSatz) {
        switch (farbe) {
            case 0:
                SchellenMalen(p);
                break;
            case 1:
                SchiltenMalen(p);
                break;
            case 2:
                RosenMalen(p);
                break;
            default:
                EichelnMalen(p);
                break;
        }
    } else {
        switch (farbe) {
            case 0:
                Pfad(p, HerzPfad(), kRot, kRot, 0);
                break;
            case 1:
                Pfad(p, EckenPfad(), kRot, kRot, 0);
                break;
            case 2:
                Pfad(p, KreuzPfad(), kSchwarz, kSchwarz, 0);
                break;
            default:
                Pfad(p, SchaufelPfad(), kSchwarz, kSchwarz, 0);
                break;
        }
    }
    p.restore();
}

QImage KartensatzBild(int satz) {
    QImage bild(SatzBreite, SatzHoehe, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the faces don't cover the strips between the cells,
    // so the whole sheet is filled first.
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (int farbe = 0; farbe < 4; ++farbe)
        for (int wert = 0; wert < 9; ++wert) {
            const TRechteck g = KartenGesicht(farbe, wert);
            p.save();
            p.translate(g.left, g.top);
            // The clip is set after the shift and is therefore in the coordinates of the face. It
            // keeps a face from painting into its neighbours, and the restore below removes it
            // together with the shift.
            p.setClipRect(0, 0, GesichtBreite, GesichtHoehe);
            GesichtMalen(p, satz, farbe, wert);
            p.restore();
        }
    return bild;
}

namespace {

// r turns the drawing over, since up means smaller y. With the centre at y 20, length 26 and hoch
// set, the tip is at 7, the head ends at 14 and the shaft at 33. The head is fixed at 7 long and
// 12 wide, so laenge has to be well above 7.
void PfeilMalen(QPainter& p, QPointF mitte, bool hoch, const QColor& farbe, double laenge) {
    const double r = hoch ? -1 : 1;
    QPainterPath pfeil;
    pfeil.moveTo(mitte.x(), mitte.y() + r * laenge / 2);
    pfeil.lineTo(mitte.x() + 6, mitte.y() + r * (laenge / 2 - 7));
    pfeil.lineTo(mitte.x() + 2.2, mitte.y() + r * (laenge / 2 - 7));
    pfeil.lineTo(mitte.x() + 2.2, mitte.y() - r * laenge / 2);
    pfeil.lineTo(mitte.x() - 2.2, mitte.y() - r * laenge / 2);
    pfeil.lineTo(mitte.x() - 2.2, mitte.y() + r * (laenge / 2 - 7));
    pfeil.lineTo(mitte.x() - 6, mitte.y() + r * (laenge / 2 - 7));
    pfeil.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(farbe);
    p.drawPath(pfeil);
}

// One round symbol of 40 × 40 at x: a cream disc with a ring, the content drawn by the caller.
void ScheibeMalen(QPainter& p, int x, const QColor& ring) {
    // The ring's pen of 2.5 reaches 1.25 beyond the ellipse, from 0.25 to 39.75, and so stays
    // inside the cell. The gradient remains set as the brush, so content without a fill has to
    // clear it.
    QRadialGradient g(QPointF(x + 15, 14), 26);
    g.setColorAt(0, QColor(255, 253, 240));
    g.setColorAt(1, QColor(232, 224, 196));
    p.setPen(QPen(ring, 2.5));
    p.setBrush(g);
    p.drawEllipse(QRectF(x + 1.5, 1.5, 37, 37));
}

}  // namespace

namespace {

// Cell k (0..10) of the trump symbol strip, drawn at x = 40 k.
void TrumpfSymbolMalen(QPainter& p, int satz, int k) {
    const QColor ring(90, 70, 40);
    const QColor gruen(30, 120, 60), blau(30, 70, 160);
    const int x = 40 * k;
    // Suit cells in the strip's order: Herz, Schaufel, Ecken, Kreuz.
    const int farben[4] = {0, 3, 1, 2};
    // Cells 0 to 3 go through farben, because the strip's order differs from the suit numbers:
    // cell 1 shows suit 3, the spade or, in the German set, the acorn. In cells 6 and 7 the left
    // arrow is the direction that comes first. A k outside 0 to 10 paints nothing.
    switch (k) {
        case 0:
        case 1:
        case 2:
        case 3:
            ScheibeMalen(p, x, ring);
            FarbZeichenMalen(p, satz, farben[k], QRectF(x + 9, 9, 22, 22));
            break;
        case 4:
            ScheibeMalen(p, x, ring);
            PfeilMalen(p, QPointF(x + 20, 20), true, gruen, 26);
            break;
        case 5:
            ScheibeMalen(p, x, ring);
            PfeilMalen(p, QPointF(x + 20, 20), false, blau, 26);
            break;
        case 6:
            ScheibeMalen(p, x, ring);
            PfeilMalen(p, QPointF(x + 14, 20), true, gruen, 22);
            PfeilMalen(p, QPointF(x + 26, 20), false, blau, 22);
            break;
        case 7:
            ScheibeMalen(p, x, ring);
            PfeilMalen(p, QPointF(x + 14, 20), false, blau, 22);
            PfeilMalen(p, QPointF(x + 26, 20), true, gruen, 22);
            break;
        case 8:
            // The neutral sign: no trump chosen yet, pushed, or a mode of its own.
            ScheibeMalen(p, x, ring);
            p.setPen(QPen(ring, 2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(x + 10, 10, 20, 20));
            p.setBrush(ring);
            p.drawEllipse(QRectF(x + 17, 17, 6, 6));
            break;
        case 9:
            ScheibeMalen(p, x, ring);
            PfeilMalen(p, QPointF(x + 13, 20), true, QColor(130, 60, 150), 22);
            PfeilMalen(p, QPointF(x + 27, 20), false, QColor(130, 60, 150), 22);
            break;
        case 10:
            ScheibeMalen(p, x, QColor(150, 20, 30));
            p.setPen(QColor(150, 20, 30));
            p.setFont(TischSchrift(22));
            p.drawText(QRectF(x, 0, 40, 40), Qt::AlignCenter, "M");
            break;
        default:
            break;
    }
}

}  // namespace

QImage TrumpfSymbolStreifen(int satz) {
    QImage bild(440, 40, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < 11; ++k) TrumpfSymbolMalen(p, satz, k);
    return bild;
}

QImage TrumpfSymbolZelle(int satz, int k) {
    QImage bild(40, 40, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // TrumpfSymbolMalen draws cell k at x = 40 k, so the shift brings it to 0: cell 3 goes from
    // 120 to 0. Strip and single cell use the same drawing code and can't drift apart.
    p.translate(-40 * k, 0);
    TrumpfSymbolMalen(p, satz, k);
    return bild;
}

namespace {

// Drawn on first use: the start of the program draws none of them.
const QImage& Eingebaut(int satz, QImage (*zeichnen)(int), std::array<QImage, 3>& bilder,
                        std::once_flag (&fertig)[3]) {
    // Sets 1 and 2 index the arrays directly, so entry 0 stays unused; another number gets the
    // shared null image. call_once lets one thread draw while others asking for the same set wait,
    // and if the drawing throws, the next call tries again. The arrays and flags belong to the
    // calling function as statics, so the returned reference stays valid while the program runs.
    static const QImage keins;
    if (satz != 1 && satz != 2) return keins;
    const auto i = static_cast<std::size_t>(satz);
    std::call_once(fertig[i], [&] { bilder[i] = zeichnen(satz); });
    return bilder[i];
}

}  // namespace

const QImage& EingebauterKartensatz(int satz) {
    static std::array<QImage, 3> bilder;
    static std::once_flag fertig[3];
    return Eingebaut(satz, KartensatzBild, bilder, fertig);
}

const QImage& EingebauteTrumpfSymbole(int satz) {
    static std::array<QImage, 3> bilder;
    static std::once_flag fertig[3];
    return Eingebaut(satz, TrumpfSymbolStreifen, bilder, fertig);
}

const QImage& EingebautesTrumpfSymbol(int satz, int k) {
    static std::array<std::array<QImage, 11>, 3> bilder;
    static std::once_flag fertig[3][11];
    static const QImage keins;
    if ((satz != 1 && satz != 2) || k < 0 || k > 10) return keins;
    const auto i = static_cast<std::size_t>(satz), j = static_cast<std::size_t>(k);
    // Each cell has its own flag, so asking for one symbol draws just that one. The range check
    // above has to come first, as both numbers are used as indices.
    std::call_once(fertig[i][j], [&] { bilder[i][j] = TrumpfSymbolZelle(satz, k); });
    return bilder[i][j];
}

QImage NamenSchildBild() {
    QImage bild(NamenSchildBreite, NamenSchildHoehe, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 40);
    g.setColorAt(0, QColor(214, 184, 120));
    g.setColorAt(0.5, QColor(190, 154, 86));
    g.setColorAt(1, QColor(160, 124, 62));
    p.setPen(QPen(QColor(96, 66, 28), 1.5));
    p.setBrush(g);
    // Half the pen width lies outside the path, so the inset of 1 leaves the border of 1.5 uncut.
    // The lighter inner line is translucent and lets the gradient show through.
    p.drawRoundedRect(QRectF(1, 1, 238, 38), 9, 9);
    p.setPen(QPen(QColor(238, 214, 160, 160), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(3.5, 3.5, 233, 33), 7, 7);
    return bild;
}

QImage BietzahlenBild() {
    QImage bild(660, 60, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(TischSchrift(50));
    p.setPen(QColor(20, 40, 110));
    for (int d = 0; d <= 9; ++d)
        p.drawText(QRectF(60 * d + 1, 0, 60, 60), Qt::AlignCenter, QString::number(d));
    // The no-number sign: a crossed-out ring.
    p.setPen(QPen(QColor(170, 20, 30), 6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Cell 10 starts at x 600. The ring covers 614 to 646, and the stroke runs through its centre
    // from bottom left to top right.
    p.drawEllipse(QRectF(600 + 14, 14, 32, 32));
    p.drawLine(QPointF(600 + 18, 42), QPointF(600 + 42, 18));
    return bild;
}

QImage VerlaufKachel() {
    QImage bild(60, TischHoehe, QImage::Format_RGB32);
    QPainter p(&bild);
    // The colour changes from top to bottom alone, so copies set side by side show no seam. The
    // fill covers every pixel, so the image needs no clearing beforehand.
    QLinearGradient g(0, 0, 0, TischHoehe);
    g.setColorAt(0, QColor(18, 78, 58));
    g.setColorAt(0.55, QColor(26, 104, 72));
    g.setColorAt(1, QColor(12, 56, 40));
    p.fillRect(bild.rect(), g);
    return bild;
}

QImage TischKachel() {
    QImage bild(100, 400, QImage::Format_RGB32);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 100, 0);
    // Left and right edge have the same colour, so the tile can be repeated sideways without a
    // visible step.
    g.setColorAt(0, QColor(124, 74, 38));
    g.setColorAt(0.5, QColor(146, 92, 50));
    g.setColorAt(1, QColor(124, 74, 38));
    p.fillRect(bild.rect(), g);
    // The grain of the wood: gentle waves that meet at the tile's edges.
    for (int i = 0; i < 14; ++i) {
        QPainterPath linie;
        const double y0 = 14 + 28.0 * i;
        linie.moveTo(0, y0);
        // A line begins and ends at y0, so it meets its continuation in the next tile. The
        // remainders of i vary the bend without random numbers: for i = 0 the control points are 5
        // above and 6 below y0, for i = 1 they are 2 above and 2 below. The picture is therefore
        // the same on every run.
        linie.cubicTo(30, y0 - 5 + (i % 3) * 3, 70, y0 + 6 - (i % 2) * 4, 100, y0);
        p.setPen(QPen(QColor(96, 56, 26, 90 + (i % 4) * 25), 1.2 + (i % 3) * 0.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(linie);
    }
    return bild;
}

}  // namespace duzo::table
