/*
 * Shows one history row at a time over the table. Oeffnen sets the row count and the mode, and
 * Scrollen moves FErste within that count and asks for a repaint. Each paintEvent then fetches the
 * data anew through Daten and has FMaler draw the chosen row at the size of the widget.
 */
#include "duzo/table/verlaufliste.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QWheelEvent>

#include <algorithm>

#include "duzo/table/tischmaler.h"

namespace duzo::table {

TVerlaufListe::TVerlaufListe(QWidget* eltern, TTischMaler& maler) : QWidget(eltern), FMaler(maler) {
    setFocusPolicy(Qt::StrongFocus);
    FSchliessen = new QPushButton("Schliessen", this);
    FAbHier = new QPushButton("Ab hier!", this);
    connect(FSchliessen, &QPushButton::clicked, this, [this] { hide(); });
    connect(FAbHier, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so an unset callback leaves the button without
        // effect.
        if (AbHier) AbHier();
    });
    hide();
}

void TVerlaufListe::Oeffnen(int zeilen, bool einfuehrung, bool training) {
    // At least one row, since std::clamp in Scrollen needs an upper bound, FZeilen - 1, that is
    // not below 0.
    FZeilen = std::max(1, zeilen);
    FEinfuehrung = einfuehrung;
    FTraining = training;
    FSchliessen->adjustSize();
    FAbHier->adjustSize();
    FSchliessen->move(width() / 2 + 10, 446);
    FAbHier->move(width() / 2 - FAbHier->width() - 10, 446);
    FAbHier->setVisible(training && !einfuehrung);
    show();
    raise();
    setFocus();
}

void TVerlaufListe::Scrollen(int zeile) {
    FErste = std::clamp(zeile, 0, FZeilen - 1);
    update();
}

void TVerlaufListe::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const TVerlaufZeile z = VerlaufZeileBestimmen(Daten ? Daten() : TVerlaufDaten{}, FErste, FEinfuehrung);
    // The replay needs a finished trick to start from.
    FAbHier->setVisible(FTraining && !z.Einfuehrung && !z.KeinStich);
    p.drawImage(0, 0, FMaler.VerlaufZeileBild(z, width(), height(), BuildZeile));
}

void TVerlaufListe::wheelEvent(QWheelEvent* e) {
    Scrollen(FErste + (e->angleDelta().y() < 0 ? 1 : -1));
}

void TVerlaufListe::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Down || e->key() == Qt::Key_PageDown)
        Scrollen(FErste + 1);
    else if (e->key() == Qt::Key_Up || e->key() == Qt::Key_PageUp)
        Scrollen(FErste - 1);
    else
        QWidget::keyPressEvent(e);
}

// A click on the list has no effect.
void TVerlaufListe::mousePressEvent(QMouseEvent* e) {
    // Accepting the event keeps the click from passing on to the parent widget.
    e->accept();
}

}  // namespace duzo::table
