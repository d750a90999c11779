/*
 * Builds the abort dialog and shows in it who is still at the table. The constructor creates the
 * widgets, lets Auffrischen fill in names and colours, then locks both end buttons until a
 * three-second timer calls UhrAbgelaufen. The dialog ends no game itself: a click calls the
 * callback its owner has set, and the owner can read the chosen answer with Gewaehlt.
 */
#include "duzo/shell/tabbruchform.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace duzo::shell {

Tabbruchform::Tabbruchform(const std::string& meldung, const TSitz sitze[4], bool erlaubt, QWidget* parent)
    : QDialog(parent) {
    setObjectName("Tabbruchform");
    setWindowTitle("Turnier - Spielabbruch");
    setModal(true);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName("Memo");
    Memo->setReadOnly(true);
    Memo->setPlainText(QString::fromStdString(meldung));
    auto* namen = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        NamenFeld[i] = new QLineEdit(this);
        NamenFeld[i]->setObjectName(QString("Name%1").arg(i + 1));
        NamenFeld[i]->setReadOnly(true);
        namen->addWidget(NamenFeld[i]);
    }
    auto* gruppe = new QGroupBox("Wegen wem musste das Spiel abgebrochen werden?", this);
    auto* wahlen = new QGridLayout(gruppe);
    for (int i = 0; i < 6; ++i) {
        // Entries 0 to 3 are the seats' names, 4 and 5 the two answers that blame nobody.
        const QString text = i < 4    ? QString::fromStdString(sitze[i].Name)
                             : i == 4 ? QString("Das Spiel soll nicht gewertet werden.")
                                      : QString("Das Spiel wurde zu Ende gespielt.");
        Wahl[i] = new QRadioButton(text, gruppe);
        Wahl[i]->setObjectName(QString("Wahl%1").arg(i + 1));
        // The names form a two by two block, for example i = 3 at row 1, column 1. The two long
        // texts take rows 2 and 3 and span both columns.
        wahlen->addWidget(Wahl[i], i < 4 ? i / 2 : 2 + (i - 4), i < 4 ? i % 2 : 0, 1, i < 4 ? 1 : 2);
    }
    SpielAbbrechen = new QPushButton("Spiel abbrechen", this);
    SpielAbbrechen->setObjectName("SpielAbbrechen");
    Abbrechen = new QPushButton("Abbrechen", this);
    Abbrechen->setObjectName("Abbrechen");
    OK = new QPushButton("OK", this);
    OK->setObjectName("OK");
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(SpielAbbrechen);
    knoepfe->addStretch(1);
    knoepfe->addWidget(Abbrechen);
    knoepfe->addWidget(OK);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(Memo, 1);
    aufbau->addLayout(namen);
    aufbau->addWidget(gruppe);
    aufbau->addLayout(knoepfe);
    resize(560, 420);
    // Must run before the buttons are locked below, since it sets their enabled state itself.
    Auffrischen(sitze, erlaubt);
    // The buttons wait a moment, so that a quick click does not end a game by mistake.
    OK->setEnabled(false);
    SpielAbbrechen->setEnabled(false);
    Uhr = new QTimer(this);
    Uhr->setSingleShot(true);
    Uhr->setInterval(3000);
    connect(Uhr, &QTimer::timeout, this, [this] { UhrAbgelaufen(); });
    Uhr->start();
    connect(OK, &QPushButton::clicked, this, [this] {
        // The callback may be unset, and calling an empty std::function would throw.
        if (BeiOK) BeiOK();
    });
    connect(SpielAbbrechen, &QPushButton::clicked, this, [this] {
        if (BeiSpielAbbrechen) BeiSpielAbbrechen();
    });
    connect(Abbrechen, &QPushButton::clicked, this, [this] {
        if (BeiAbbrechen) BeiAbbrechen();
    });
}

int Tabbruchform::Gewaehlt() const {
    // Radio buttons in one group box exclude each other, so the first checked one is the only one.
    for (int i = 0; i < 6; ++i)
        if (Wahl[i]->isChecked()) return i + 1;
    return 0;
}

void Tabbruchform::Auffrischen(const TSitz sitze[4], bool erlaubt) {
    FErlaubt = erlaubt;
    FAlleDa = true;
    for (int i = 0; i < 4; ++i) {
        const TSitz& s = sitze[i];
        NamenFeld[i]->setText(QString::fromStdString(s.Name));
        QString farbe = "white", schrift = "black";
        if (s.OnlineBeimStart) {
            // Waiting goes before present: a seat with both marks shows blue.
            farbe = s.Wartet ? "blue" : s.NochDa ? "green" : "red";
            schrift = "white";
            // Only a seat that was online at the start can clear FAlleDa; the others stay white
            // and do not count as missing.
            FAlleDa = FAlleDa && s.NochDa;
        }
        NamenFeld[i]->setStyleSheet("QLineEdit { background: " + farbe + "; color: " + schrift + "; }");
    }
    const bool ok = FAlleDa || !FErlaubt;
    // One of the two buttons is enabled here and the other disabled: OK if nobody is missing or
    // erlaubt is false, otherwise SpielAbbrechen.
    OK->setEnabled(ok);
    SpielAbbrechen->setEnabled(!ok);
}

void Tabbruchform::UhrAbgelaufen() {
    OK->setEnabled(true);
    SpielAbbrechen->setEnabled(true);
    Abbrechen->setVisible(!SpielAbbrechen->isVisible());
}

}  // namespace duzo::shell
