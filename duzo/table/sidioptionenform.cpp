/*
 * Builds a window of number fields grouped by suit, trumps, aces and sixes, and keeps its position
 * between uses. The constructor fills both outer tabs through the same chain of helpers, from
 * sub-pages to groups to single fields, so the two tabs show identical contents. Layouts, tabs and
 * parents take over the widgets, which are freed with the window. The position is read at the end
 * of construction and written again on close and in the destructor, so the settings service must
 * outlive the window.
 */
#include "duzo/table/sidioptionenform.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <string>

#include "common/inidatei.h"

namespace duzo::table {

namespace {

// A key that was never stored counts as "0", and text that is no number falls back to 0 as well.
int Zahl(duzo::TEinstellungsDienst& ini, const char* schluessel) {
    return common::TextZuIntDef(ini.EinstellungLesen("SidiO", schluessel).value_or("0"), 0);
}

// A group of number fields, one per count `von`..`bis` (trumps, aces or sixes).
QGroupBox* Gruppe(const QString& titel, int von, int bis, const QString& einheit) {
    auto* box = new QGroupBox(titel);
    auto* raster = new QGridLayout(box);
    for (int n = von; n <= bis; ++n) {
        // Rows start at 0 whatever the first count is: for 3 to 5 trumps they are 0, 1 and 2.
        const int zeile = n - von;
        raster->addWidget(new QLabel(QString::number(n) + " " + einheit), zeile, 0);
        auto* feld = new QSpinBox;
        feld->setRange(0, 257);
        feld->setSingleStep(10);
        // Title plus count, such as "Asse1". Both outer tabs contain the same names, so a search
        // by name has to start from one tab's page.
        feld->setObjectName(titel + QString::number(n));
        raster->addWidget(feld, zeile, 1);
    }
    return box;
}

QWidget* Seite(const std::initializer_list<QGroupBox*>& gruppen) {
    auto* w = new QWidget;
    auto* lage = new QHBoxLayout(w);
    for (QGroupBox* g : gruppen) lage->addWidget(g);
    lage->addStretch();
    return w;
}

// The sub-pages of "Anbieten" and of "Nachbieten".
QTabWidget* Unterseiten() {
    auto* t = new QTabWidget;
    t->addTab(Seite({Gruppe("mit Nell", 3, 5, "Trümpfe"), Gruppe("ohne Nell", 3, 5, "Trümpfe")}),
              "Farbe mit Bauer");
    t->addTab(
        Seite({Gruppe("mit Nell, mit As", 4, 7, "Trümpfe"), Gruppe("mit Nell, ohne As", 4, 7, "Trümpfe"),
               Gruppe("ohne Nell, mit As", 4, 7, "Trümpfe"), Gruppe("ohne Nell, ohne As", 4, 7, "Trümpfe")}),
        "Farbe ohne Bauer");
    t->addTab(Seite({Gruppe("Asse", 1, 4, "Asse")}), "Obenabe");
    t->addTab(Seite({Gruppe("Sechser", 1, 4, "Sechser")}), "Undenufe");
    t->addTab(Seite({Gruppe("Asse und Sechser", 2, 8, "Karten")}), "Slalom");
    return t;
}

}  // namespace

TSidiOptionenForm::TSidiOptionenForm(duzo::TEinstellungsDienst& ini, QWidget* parent)
    : QWidget(parent, Qt::Window), FIni(ini) {
    setObjectName("SidiOptionenForm");
    setWindowTitle("Sidi Optionen");
    // Qt deletes the window itself, so it must be created with new, and no pointer to it may be
    // used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(650, 498);
    auto* lage = new QVBoxLayout(this);
    Seiten = new QTabWidget;
    Seiten->addTab(Unterseiten(), "Anbieten");
    Seiten->addTab(Unterseiten(), "Nachbieten");
    lage->addWidget(Seiten);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    auto* ok = new QPushButton("OK");
    ok->setObjectName("OK");
    auto* abbrechen = new QPushButton("Abbrechen");
    abbrechen->setObjectName("Abbrechen");
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    lage->addLayout(knoepfe);
    // Going through close() rather than hide() runs closeEvent and then the deletion.
    QObject::connect(abbrechen, &QPushButton::clicked, this, [this] { close(); });
    move(Zahl(FIni, "L"), Zahl(FIni, "T"));
}

// Closing frees the window; one the program takes down with it keeps its place too.
TSidiOptionenForm::~TSidiOptionenForm() {
    // After a normal close this writes the same place a second time. The QWidget base still exists
    // here, so x() and y() remain valid.
    PlatzSpeichern();
}

void TSidiOptionenForm::closeEvent(QCloseEvent* e) {
    PlatzSpeichern();
    QWidget::closeEvent(e);
}

// For a window, x() and y() include the frame, just as move() expects, so the place does not drift
// from one opening to the next.
void TSidiOptionenForm::PlatzSpeichern() {
    FIni.EinstellungSchreiben("SidiO", "L", std::to_string(x()));
    FIni.EinstellungSchreiben("SidiO", "T", std::to_string(y()));
}

}  // namespace duzo::table
