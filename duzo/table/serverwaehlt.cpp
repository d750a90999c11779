/*
 * Lets the user settle the seating by dragging name plates onto each other over a painted table.
 * TSitzordnung holds the mapping between lines and positions in both directions, plus the position
 * of each plate. The dialog works on the caller's object by reference: a drop changes
 * PositionZuLinie at once, while LinieZuPosition follows only when done calls Abschliessen.
 */
#include "duzo/table/serverwaehlt.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <cctype>
#include <utility>

namespace duzo::table {

TSitzordnung TSitzordnung::Aus(const std::array<int, 5>& linieZuPosition) {
    TSitzordnung o;
    o.LinieZuPosition = linieZuPosition;
    for (int linie = 1; linie <= 4; ++linie) {
        const int p = linieZuPosition[static_cast<std::size_t>(linie)];
        if (p >= 1 && p <= 4) o.PositionZuLinie[static_cast<std::size_t>(p)] = linie;
    }
    return o;
}

// Only plates 2 to 4 can move, so position 1 stays as it is; other numbers and equal ones are
// ignored.
void TSitzordnung::Tauschen(int schildS, int schildT) {
    if (schildS < 2 || schildS > 4 || schildT < 2 || schildT > 4 || schildS == schildT) return;
    const auto s = static_cast<std::size_t>(schildS), t = static_cast<std::size_t>(schildT);
    // Must come before SchildPosition is swapped, since it looks up both positions there. After
    // swapping plates 2 and 3, plate 2 is at position 3, so a swap with plate 4 then exchanges
    // positions 3 and 4.
    std::swap(PositionZuLinie[static_cast<std::size_t>(SchildPosition[s])],
              PositionZuLinie[static_cast<std::size_t>(SchildPosition[t])]);
    std::swap(SchildPosition[s], SchildPosition[t]);
}

void TSitzordnung::Abschliessen() {
    for (int p = 1; p <= 4; ++p) {
        const int linie = PositionZuLinie[static_cast<std::size_t>(p)];
        if (linie >= 1 && linie <= 4) LinieZuPosition[static_cast<std::size_t>(linie)] = p;
    }
}

// "b3" gives 3. A name without a final digit gives 1, which Tauschen refuses.
int NamensZiffer(const std::string& name) {
    if (name.empty() || !std::isdigit(static_cast<unsigned char>(name.back()))) return 1;
    return name.back() - '0';
}

Tserverwaehlt::Tserverwaehlt(TSitzordnung& ordnung, const std::array<std::string, 5>& namen,
                             const std::function<bool(int)>& verbunden, QWidget* eltern)
    : QDialog(eltern), O(ordnung), FTisch(500, 200, QImage::Format_RGB32) {
    setObjectName("serverwaehlt");
    setWindowTitle("Wer sitzt wo?");
    setFixedSize(500, 200);
    // The plates are created at their home places below, so the record of an earlier dialog has to
    // be reset.
    O.SchildPosition = {0, 0, 2, 3, 4};
    QFont f("Arial");
    f.setPixelSize(24);
    FTisch.fill(QColor(0, 90, 40));
    {
        QPainter p(&FTisch);
        p.setBrush(QColor(20, 130, 60));
        p.drawRoundedRect(150, 20, 200, 160, 30, 30);
        p.setFont(f);
        p.setPen(Qt::black);
        // Painted into the picture instead of getting a plate, so this name cannot be dragged.
        p.drawText(15, 76 + 22,
                   QString::fromStdString(namen[static_cast<std::size_t>(O.PositionZuLinie[1])]));
    }
    const QPoint orte[5] = {{}, {}, {291, 76}, {291, 46}, {10, 46}};
    for (int k = 2; k <= 4; ++k) {
        auto* schild = new QLabel(this);
        schild->setObjectName(QString("b%1").arg(k));
        schild->setGeometry(orte[k].x(), orte[k].y(), 199, 26);
        schild->setFont(f);
        schild->setAutoFillBackground(true);
        schild->setStyleSheet("background: rgb(240, 225, 170); color: black; padding-left: 5px;");
        // An unconnected position keeps an empty plate, which can still be dragged and dropped on.
        if (verbunden(k))
            schild->setText(QString::fromStdString(
                namen[static_cast<std::size_t>(O.PositionZuLinie[static_cast<std::size_t>(k)])]));
        schild->installEventFilter(this);
        Schilder[static_cast<std::size_t>(k)] = schild;
    }
    auto* ok = new QPushButton("OK", this);
    ok->setGeometry(212, 160, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void Tserverwaehlt::SchildAufSchild(QLabel* von, QLabel* auf) {
    if (!von || !auf || von == auf) return;
    O.Tauschen(NamensZiffer(von->objectName().toStdString()), NamensZiffer(auf->objectName().toStdString()));
    // Each plate keeps its name: the names change places.
    const QRect a = von->geometry();
    von->setGeometry(auf->geometry());
    auf->setGeometry(a);
}

// Accepting and rejecting both end here, so the swaps are kept with Escape too.
void Tserverwaehlt::done(int r) {
    O.Abschliessen();
    QDialog::done(r);
}

bool Tserverwaehlt::eventFilter(QObject* o, QEvent* e) {
    auto* schild = qobject_cast<QLabel*>(o);
    if (schild && e->type() == QEvent::MouseButtonPress) {
        FGezogen = schild;
        return true;
    }
    if (schild && e->type() == QEvent::MouseButtonRelease && FGezogen) {
        // Qt delivers the release to the plate where the button was pressed, so the point is
        // converted to dialog coordinates to find the plate beneath it.
        const QPoint punkt = schild->mapTo(this, static_cast<QMouseEvent*>(e)->position().toPoint());
        // Entries 0 and 1 of Schilder hold no plate, hence the null test. A release outside the
        // other plates changes nothing.
        for (QLabel* ziel : Schilder)
            if (ziel && ziel != FGezogen && ziel->geometry().contains(punkt)) SchildAufSchild(FGezogen, ziel);
        FGezogen = nullptr;
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void Tserverwaehlt::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, FTisch);
}

}  // namespace duzo::table
