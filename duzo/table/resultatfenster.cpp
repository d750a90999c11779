/*
 * Paints two result dialogs into images and runs them modally for the table. TResultatForm keeps
 * two layers: FGrund holds the headings and the chart and is painted once, while FBild is rebuilt
 * from it for each chosen round with the ranking panel and the round marker. Changes of round go
 * through RundeAnzeigen, and paintEvent only copies the finished image. TRaufUndRunterForm needs a
 * single image, painted in its constructor. TResultatAnzeige gathers the data from the table,
 * opens the dialogs and forwards other requests to callbacks that may be unset.
 */
#include "duzo/table/resultatfenster.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "duzo/engine/tisch.h"
#include "platform/dialoge.h"

namespace duzo::table {

namespace {

QString Q(const std::string& t) {
    return QString::fromStdString(t);
}

// Sizes are in pixels, not points, because the windows are laid out at fixed pixel positions and
// point sizes would change with the screen's resolution.
QFont Schrift(int pixel, bool fett = true) {
    QFont f("Arial");
    f.setPixelSize(pixel);
    f.setBold(fett);
    return f;
}

// Indexed by seat 1 to 4, with a filler at 0. Chart lines and ranking rows share these colours,
// which is how a reader matches a line to a name.
const QColor SitzFarben[5] = {QColor(), QColor(255, 255, 0), QColor(255, 0, 255), QColor(0, 255, 255),
                              QColor(255, 255, 255)};

// The windows' own background: a dark green cloth.
QImage Hintergrund(int breite, int hoehe) {
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    QPainter p(&bild);
    QLinearGradient g(0, 0, 0, hoehe);
    g.setColorAt(0, QColor(10, 90, 45));
    g.setColorAt(1, QColor(0, 45, 20));
    p.fillRect(bild.rect(), g);
    return bild;
}

// QPainter places text by its baseline; adding the ascent lets callers give the top edge instead.
void TextOben(QPainter& p, int x, int y, const QString& t) {
    p.drawText(x, y + QFontMetrics(p.font()).ascent(), t);
}

QPushButton* Pfeilknopf(const QString& text, QWidget* eltern) {
    auto* k = new QPushButton(text, eltern);
    k->setFlat(true);
    k->setCursor(Qt::PointingHandCursor);
    return k;
}

// A new style sheet replaces the old one completely, so font, border and background have to be
// repeated with each change of colour.
void KnopfFarbe(QPushButton* k, const QColor& c) {
    k->setStyleSheet(QString("QPushButton { color: %1; font: bold 20px Arial; border: none; background: "
                             "transparent; }")
                         .arg(c.name()));
}

}  // namespace

// ---------------------------------------------------------------- Resultatübersicht

TResultatForm::TResultatForm(TResultatDaten daten, TResultatKopf kopf, QWidget* eltern)
    : QDialog(eltern), FDaten(std::move(daten)), FKopf(std::move(kopf)) {
    setObjectName("ResultatForm");
    setWindowTitle(QStringLiteral("Resultatübersicht"));
    // GrundZeichnen uses the same 600 by 450 for its image; paintEvent copies without scaling, so
    // both sizes must change together.
    setFixedSize(600, 450);
    FZurueck = Pfeilknopf("<<", this);
    FZurueck->setObjectName("Label3");
    FVor = Pfeilknopf(">>", this);
    FVor->setObjectName("vorw");
    FRundenLabel = new QLabel(this);
    FRundenLabel->setObjectName("lrunde");
    FRundenLabel->setStyleSheet("color: yellow; font: bold 20px Arial;");
    FRundenLabel->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so its mouse presses are caught in eventFilter.
    FRundenLabel->installEventFilter(this);
    FZurueck->setGeometry(330, 208, 40, 28);
    FRundenLabel->setGeometry(385, 208, 130, 28);
    FRundenLabel->setAlignment(Qt::AlignCenter);
    FVor->setGeometry(530, 208, 40, 28);
    FVerlauf = new QPushButton(QStringLiteral("Verlauf"), this);
    FVerlauf->setObjectName("Button2");
    FVerlauf->setGeometry(340, 395, 110, 32);
    FWeiter = new QPushButton(QStringLiteral("Weiter"), this);
    FWeiter->setObjectName("Button1");
    FWeiter->setGeometry(470, 395, 110, 32);
    FWeiter->setDefault(true);
    connect(FZurueck, &QPushButton::clicked, this, [this] { Zurueck(); });
    connect(FVor, &QPushButton::clicked, this, [this] { Vor(); });
    connect(FWeiter, &QPushButton::clicked, this, [this] { accept(); });
    // Both buttons close with accept, so only this flag tells them apart. ResultatFensterZeigen
    // reads it once the dialog has closed.
    connect(FVerlauf, &QPushButton::clicked, this, [this] {
        VerlaufNachResultat = true;
        accept();
    });

    // The order matters: the chart lines need FSchritt, and RundeAnzeigen needs both a finished
    // FGrund and the round to show.
    FSchritt = VerlaufSchritt(FKopf.Modus, FDaten.Nr);
    GrundZeichnen();
    FRunde = FDaten.Nr;
    RundeAnzeigen();
}

void TResultatForm::GrundZeichnen() {
    FGrund = Hintergrund(600, 450);
    QPainter p(&FGrund);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::white);
    p.setFont(Schrift(40));
    TextOben(p, 22, 20, Q(FKopf.Produkt));
    p.setFont(Schrift(30));
    // Kinds above 20 fall back to the KeinSpiel entry, which keeps the index inside the range used
    // for the name table.
    TextOben(p, 22, 68, Q(SpielName[FKopf.Modus <= 20 ? FKopf.Modus : KeinSpiel]));
    p.setPen(Qt::yellow);
    p.setFont(Schrift(20));
    TextOben(p, 22, 214, QStringLiteral("Punkteverlauf"));
    // The chart's frame and its zero line.
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawRect(VerlaufLinks, VerlaufOben, VerlaufRechts - VerlaufLinks, VerlaufUnten - VerlaufOben);
    const TVerlaufBereich b = VerlaufBereichBerechnen(FKopf.Modus, FDaten);
    // The line's height follows the scale: for a range of 0 to 50 it lies on the bottom edge at
    // 430, with Misere on the top edge at 240.
    const int null = VerlaufY(0, b, FKopf.Misere);
    p.drawLine(VerlaufLinks, null, VerlaufRechts, null);
    // An image can have only one active painter, and VerlaufZeichnen opens its own on FGrund.
    p.end();
    VerlaufZeichnen(1);
}

// Draws into FGrund for good, so a second call would paint over the first. The scale is computed
// from the same data as in GrundZeichnen and therefore matches the zero line.
void TResultatForm::VerlaufZeichnen(int sitz) {
    const TVerlaufBereich b = VerlaufBereichBerechnen(FKopf.Modus, FDaten);
    QPainter p(&FGrund);
    p.setRenderHint(QPainter::Antialiasing);
    auto linie = [&](int s) {
        // Each line starts as round 0 with 0 points on the left edge.
        QPoint vorher(VerlaufLinks, VerlaufY(0, b, FKopf.Misere));
        for (int r = 1; r <= FDaten.Nr; ++r) {
            const int wert = FDaten.Punkte[static_cast<std::size_t>(r - 1)][s];
            // A missing entry leaves vorher alone, so the line bridges the gap: without round 2 it
            // runs straight from round 1 to round 3.
            if (wert == VerlaufFehlt) continue;
            const QPoint punkt(VerlaufX(FSchritt, r), VerlaufY(wert, b, FKopf.Misere));
            p.setPen(QPen(SitzFarben[s], 4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(vorher, punkt);
            p.setPen(Qt::NoPen);
            p.setBrush(SitzFarben[s]);
            p.drawEllipse(punkt, 2, 2);
            vorher = punkt;
        }
    };
    // Later lines cover earlier ones. Counting down leaves low seats on top, and the seat asked
    // for is then drawn once more above them all.
    for (int s = 4; s >= 1; --s) linie(s);
    linie(sitz);
}

void TResultatForm::RanglisteZeichnen() {
    // The panel's clean background lies at 280,0 on the window.
    QImage panel = FGrund.copy(280, 0, 320, 200);
    const int runde = FRunde;
    FReihenfolge = RundenRangfolge(FDaten, runde);
    // In round 0 the texts stay empty, and the panel shows just the names in seat order.
    std::array<TNamen, 3> texte{};
    if (runde >= 1 && runde <= FDaten.Nr) {
        const auto i = static_cast<std::size_t>(runde - 1);
        texte = {FDaten.Texte[i], FDaten.Werte[i], FDaten.Summen[i]};
    }
    const QFont f = Schrift(20);
    const QFontMetrics m(f);
    const auto spalten = RanglistenSpaltenBerechnen(
        FKopf.Namen, texte, panel.width(), [&](const std::string& t) { return m.horizontalAdvance(Q(t)); });
    QPainter p(&panel);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(f);
    int q = 0;
    for (int s : FReihenfolge) {
        // TextOben adds the ascent again, so the baselines fall exactly on 40, 80, 120 and 160.
        const int y = 40 * ++q - m.ascent();
        p.setPen(SitzFarben[s]);
        TextOben(p, RanglistenRand, y, Q(spalten.Namen[s]));
        int ende = RanglistenRand + spalten.NameBreite;
        for (int k = 0; k < 3; ++k) {
            // ende is the right edge of the current column. With names 100 wide, gaps of 20 and
            // columns of 30, 40 and 50, the texts end at 170, 230 and 300, leaving the margin of
            // 20 in a panel 320 wide.
            ende += spalten.Abstand + spalten.Breite[static_cast<std::size_t>(k)];
            const QString t = Q(texte[static_cast<std::size_t>(k)][s]);
            TextOben(p, ende - m.horizontalAdvance(t), y, t);
        }
    }
    p.end();
    // Starting from a fresh copy of FGrund removes the previous round's rows and marker.
    FBild = FGrund.copy();
    QPainter w(&FBild);
    w.drawImage(280, 0, panel);
    // The round marker on the chart.
    w.setPen(QPen(QColor(255, 255, 255, 160), 1, Qt::DashLine));
    const int x = VerlaufX(FSchritt, runde);
    w.drawLine(x, VerlaufOben, x, VerlaufUnten);
}

void TResultatForm::RundeAnzeigen() {
    if (FRunde < 0 || FRunde > FDaten.Nr) return;
    FRundenLabel->setText("Runde " + QString::number(FRunde));
    // Blue marks an end of the history. The buttons stay enabled, and Zurueck and Vor limit the
    // round themselves.
    KnopfFarbe(FZurueck, FRunde <= 1 ? QColor(Qt::blue) : QColor(Qt::yellow));
    KnopfFarbe(FVor, FRunde >= FDaten.Nr ? QColor(Qt::blue) : QColor(Qt::yellow));
    RanglisteZeichnen();
    update();
}

void TResultatForm::Zurueck() {
    // The lower limit is round 1, or 0 when no round exists: from round 1 of 5 the result is
    // max(0, 1) = 1, and with Nr 0 it is max(-1, 0) = 0.
    FRunde = std::max(FRunde - 1, std::min(1, FDaten.Nr));
    RundeAnzeigen();
}

void TResultatForm::Vor() {
    FRunde = std::min(FRunde + 1, FDaten.Nr);
    RundeAnzeigen();
}

void TResultatForm::ZurLetzten() {
    FRunde = FDaten.Nr;
    RundeAnzeigen();
}

bool TResultatForm::eventFilter(QObject* o, QEvent* e) {
    if (o == FRundenLabel && e->type() == QEvent::MouseButtonPress) {
        ZurLetzten();
        // Returning true ends the handling of the press here; other events go on to QDialog.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TResultatForm::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // Source and target are the same rectangle, so only the exposed part is copied, at its own
    // place.
    p.drawImage(e->rect(), FBild, e->rect());
}

// ---------------------------------------------------------------- Rauf und runter

namespace {

// The shapes are designed in a box of 40 by 40 with its top left corner at x, y. Saving and
// restoring the painter keeps the shift, pen and small font from reaching the caller's next texts.
void PfeilMalen(QPainter& p, TPfeil pfeil, int x, int y) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(x, y);
    p.setPen(QPen(Qt::black, 1.5));
    QPainterPath pfad;
    switch (pfeil) {
        case TPfeil::Rauf:
            p.setBrush(QColor(30, 170, 40));
            pfad.addPolygon(QPolygonF({{20, 2}, {37, 20}, {27, 20}, {27, 38}, {13, 38}, {13, 20}, {3, 20}}));
            break;
        case TPfeil::Runter:
            p.setBrush(QColor(210, 40, 30));
            pfad.addPolygon(QPolygonF({{20, 38}, {37, 20}, {27, 20}, {27, 2}, {13, 2}, {13, 20}, {3, 20}}));
            break;
        case TPfeil::Gleich:
            p.setBrush(QColor(240, 200, 0));
            pfad.addPolygon(QPolygonF({{38, 20}, {20, 3}, {20, 13}, {2, 13}, {2, 27}, {20, 27}, {20, 37}}));
            break;
        case TPfeil::Neu:
            p.setBrush(QColor(40, 110, 230));
            pfad.addEllipse(QRectF(2, 2, 36, 36));
            break;
    }
    pfad.closeSubpath();
    p.drawPath(pfad);
    if (pfeil == TPfeil::Neu) {
        p.setPen(Qt::white);
        p.setFont(Schrift(13));
        p.drawText(QRect(0, 0, 40, 40), Qt::AlignCenter, QStringLiteral("neu"));
    }
    p.restore();
}

}  // namespace

TRaufUndRunterForm::TRaufUndRunterForm(const TWerte& alt, const TWerte& neu, const TNamen& namen,
                                       spielart modus, QWidget* eltern)
    : QDialog(eltern), FZeilen(RaufUndRunterZeilen(alt, neu)) {
    setObjectName("RaufUndRunterForm");
    setWindowTitle("Rauf und runter (" + Q(SpielName[modus <= 20 ? modus : KeinSpiel]) + ")");
    setFixedSize(425, 300);
    FBild = QImage(425, 300, QImage::Format_RGB32);
    FBild.fill(QColor(255, 220, 0));
    QPainter p(&FBild);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(Schrift(25));
    p.setPen(Qt::black);
    const QFontMetrics m(p.font());
    for (std::size_t k = 0; k < FZeilen.size(); ++k) {
        const auto& z = FZeilen[k];
        // Rows start at 25, 75, 125 and 175. Across, the old place ends at x 40, the arrow box
        // covers 45 to 85, the new place ends at 125 and the name begins at 130.
        const int y = 50 * static_cast<int>(k + 1) - 25;
        // A newcomer has -1 as old place and gets no number, only the "neu" disc.
        if (z.Alt > 0) {
            const QString t = QString::number(z.Alt) + ".";
            TextOben(p, 40 - m.horizontalAdvance(t), y, t);
        }
        PfeilMalen(p, z.Pfeil, 45, y - 7);
        const QString t = QString::number(z.Neu) + ".";
        TextOben(p, 125 - m.horizontalAdvance(t), y, t);
        // The name is cut until it fits in 425 - 135 = 290 pixels, which leaves 5 free at the
        // right. width() is already valid because the fixed size was set above.
        QString name = Q(namen[z.Sitz]);
        while (!name.isEmpty() && m.horizontalAdvance(name) + 135 > width()) name.chop(1);
        TextOben(p, 130, y, name);
    }
    p.end();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("Button1");
    ok->setDefault(true);
    ok->setGeometry(330, 258, 80, 30);
    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
}

void TRaufUndRunterForm::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.drawImage(e->rect(), FBild, e->rect());
}

// ---------------------------------------------------------------- the table's result display

void TResultatAnzeige::Zeigen(QDialog& fenster, const std::string& name) {
    if (PositionLaden) PositionLaden(fenster, name);
    // Through the program's dialog handler: a test answers it, nothing waits without a display.
    platform::execDialog(fenster);
    if (PositionSpeichern) PositionSpeichern(fenster, name);
}

void TResultatAnzeige::StandZeichnen(const TWerte& stand, std::int32_t runde, bool final) {
    if (StandMalen) StandMalen(stand, runde, final);
}

// A refusal returns false before anything is touched, so verlauf and the table's status keep their
// values. On true, verlauf only reports the wish; opening the history is left to VerlaufZeigen.
bool TResultatAnzeige::ResultatFensterZeigen(TTisch& tisch, bool& verlauf) {
    if (FensterErlaubt && !FensterErlaubt()) return false;
    // The status is remembered because ZeigeZwiRes applies only while the dialog runs; without
    // setting it back, the table would stay in that state.
    const status vorher = static_cast<status>(tisch.TischStatus);
    tisch.set_state(28, ZeigeZwiRes);
    TResultatKopf kopf;
    kopf.Modus = tisch.Modus;
    kopf.Misere = tisch.MisereModus != 0;
    kopf.Namen = tisch.SitzNamen();
    kopf.Produkt = Produkt;
    // The reader runs only while the data is being loaded for the constructor, so the form holds
    // its own copy and never goes back to the settings.
    TResultatForm form(ResultatDatenLesen([&](const std::string& a, const std::string& k) {
                           return tisch.Programm().EinstellungLesen(a, k);
                       }),
                       kopf, Eltern);
    Zeigen(form, "ResultatForm");
    tisch.set_state(29, vorher);
    verlauf = form.VerlaufNachResultat;
    return true;
}

void TResultatAnzeige::VerlaufZeigen() {
    if (VerlaufOeffnen) VerlaufOeffnen();
}

void TResultatAnzeige::RaufUndRunterZeigen(TTisch& tisch, const TWerte& alt, const TWerte& neu) {
    // Without a new place above 0 there is nothing to compare and no window opens; a single ranked
    // entry is enough to show it.
    if (std::none_of(neu.begin(), neu.end(), [](std::int32_t r) { return r > 0; })) return;
    TRaufUndRunterForm form(alt, neu, tisch.SitzNamen(), tisch.Modus, Eltern);
    Zeigen(form, "RaufUndRunterForm");
}

}  // namespace duzo::table
