/*
 * Builds the dialog for the computer players' thinking effort, fills it from the settings and
 * writes it back. Reading, checking and key names are left to the functions of players; the form
 * only moves values between them and its widgets. The constructor creates the widgets, then loads
 * them. OK collects them into one value record, shows the messages that come back, stores the
 * returned keys and passes the training strength on through the callback. An input error keeps the
 * dialog open, and on closing its position is remembered.
 */
#include "duzo/table/spielstaerkeform.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <optional>
#include <string>

#include "common/meininifile.h"
#include "duzo/players/spielstaerke.h"
#include "platform/messagebox.h"

namespace duzo::table {

namespace {

// Loading and saving share this section, so a key written by OK is found again at the next
// opening.
constexpr const char* kAbschnitt = "Einstellungen";

// An empty style sheet removes the yellow again once a corrected value has been accepted.
void Gelb(QLineEdit* e, bool gelb) {
    e->setStyleSheet(gelb ? "background-color: yellow" : "");
}

}  // namespace

TSpielstaerke::TSpielstaerke(TEinstellungsUmgebung& u, std::function<void(int)> uebernehmen)
    : QDialog(u.Eltern), U(u), Uebernehmen(std::move(uebernehmen)) {
    // The object name is also the key under which the window position is stored and restored, so
    // renaming it loses the remembered position.
    setObjectName("Spielstaerke");
    setWindowTitle("Spielstärke");
    setFixedSize(436, 538);
    auto* l = new QVBoxLayout(this);
    // The slider pointer comes in by reference, so the helper fills the member itself. One step
    // value serves arrow keys, page step and tick marks. Dragging is not bound to it, so values
    // between the ticks can occur.
    const auto regler = [this, l](const char* titel, QSlider*& bar, const char* name, int von, int bis,
                                  int schritt, const char* links, const char* rechts) {
        auto* t = new QLabel(QString::fromUtf8(titel), this);
        t->setWordWrap(true);
        l->addWidget(t);
        auto* reihe = new QHBoxLayout;
        reihe->addWidget(new QLabel(QString::fromUtf8(links), this));
        bar = new QSlider(Qt::Horizontal, this);
        bar->setObjectName(name);
        bar->setRange(von, bis);
        bar->setSingleStep(schritt);
        bar->setPageStep(schritt);
        bar->setTickInterval(schritt);
        bar->setTickPosition(QSlider::TicksBelow);
        reihe->addWidget(bar, 1);
        reihe->addWidget(new QLabel(QString::fromUtf8(rechts), this));
        l->addLayout(reihe);
    };
    const auto feld = [this](QHBoxLayout* reihe, QLineEdit*& e, const char* name, const char* text) {
        reihe->addWidget(new QLabel(QString::fromUtf8(text), this), 1);
        e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaximumWidth(70);
        reihe->addWidget(e);
    };
    const auto box = [this](QCheckBox*& b, const char* name, const char* text) {
        b = new QCheckBox(QString::fromUtf8(text), this);
        b->setObjectName(name);
        return b;
    };

    regler("Spielstärke Trainingsmodus ( alle Nichtschiebervarianten ):", TrackBar1, "TrackBar1", 0, 3, 1,
           "schlecht", "gut");
    regler("Schiebervarianten: Trumpfen - PC überlegt ", pcueberlegt, "pcueberlegt", 30, 250, 10, "kurz",
           "lang");
    auto* trumpfZeit = new QHBoxLayout;
    feld(trumpfZeit, zeitlimitetrumpfen, "zeitlimitetrumpfen", "Zeitlimite Trumpfen: (sec)");
    l->addLayout(trumpfZeit);
    l->addWidget(box(trumpfthbox, "trumpfthbox", "Trumpf in eigenem Thread berechnen"));
    regler("Schiebervarianten: Beim Spielen der Karten überlegt PC", spiellevel, "spiellevel", 20, 500, 20,
           "kurz", "lang");
    const auto denkzeit = [&](const char* titel, QLineEdit*& e, const char* name, QCheckBox*& b,
                              const char* boxName) {
        l->addWidget(new QLabel(QString::fromUtf8(titel), this));
        auto* reihe = new QHBoxLayout;
        reihe->addWidget(box(b, boxName, ""));
        feld(reihe, e, name, "ComputerspielerInnen überlegen weniger als (ms)");
        l->addLayout(reihe);
        // The connection gets the pointer's value, so the widget must have been created by feld
        // before this point.
        QLineEdit* edit = e;
        connect(b, &QCheckBox::toggled, edit, &QLineEdit::setEnabled);
    };
    denkzeit("Spielstärke der SchieberspielerInnen  ( Offlinemodus ):", Edit1, "Edit1", ed1, "ed1");
    denkzeit("Spielstärke der SchieberspielerInnen ( Onlinemodus ) :", Edit2, "Edit2", ed2, "ed2");
    l->addStretch();
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Button1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { Button1Click(); });
    auto* abbrechen = new QPushButton("Abbrechen", this);
    abbrechen->setObjectName("Button2");
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    unten->addWidget(ok);
    unten->addWidget(abbrechen);
    l->addLayout(unten);

    // Needs the complete set of widgets, because it writes into them without checking for null.
    Laden();
    FensterPlatzieren(*this, *U.Ini, objectName().toStdString());
}

void TSpielstaerke::Laden() {
    common::TMeinIniFile& ini = *U.Ini;
    // The lookup returns no value for a missing key and an empty string for a key that is there
    // but blank, so the loader can tell the two apart.
    const auto w = players::SpielstaerkeLaden([&ini](const std::string& k) {
        std::optional<std::string> wert;
        if (ini.ValueExists(kAbschnitt, k)) wert = ini.ReadString(kAbschnitt, k, "");
        return wert;
    });
    TrackBar1->setValue(w.Trainingsstaerke);
    pcueberlegt->setValue(w.PCTrumpfenLevel);
    zeitlimitetrumpfen->setText(QString::fromStdString(w.TrumpfMaxZeit));
    trumpfthbox->setChecked(w.TrumpfenThread);
    spiellevel->setValue(w.PCSpielLevel);
    Edit1->setText(QString::fromStdString(w.Schieber_TRZeit));
    ed1->setChecked(w.Sch_TRZ_verwenden);
    // Set by hand because toggled is emitted only on a change: a new box is unchecked, so
    // setChecked(false) sends nothing and the edit would stay enabled.
    Edit1->setEnabled(w.Sch_TRZ_verwenden);
    Edit2->setText(QString::fromStdString(w.Schieber_MAZeit));
    ed2->setChecked(w.Sch_MAZ_verwenden);
    Edit2->setEnabled(w.Sch_MAZ_verwenden);
    // The Schieber trump choice measures this computer's share of the set effort; shown once.
    if (const auto hinweis = players::PCPowerHinweis(ini.ReadInteger("Schieber", "PCPower", -1), U.Produkt))
        platform::messageBoxInformation(U.Produkt, *hinweis);
    // The value -1 is also the default of the read above, so at the next opening the entry looks
    // the same as a missing one until a new measurement is stored.
    ini.WriteInteger("Schieber", "PCPower", -1);
}

// Returns false only if the check reports an input error. In that case the returned keys are
// already stored and the callback has run, so cancelling afterwards does not take them back.
bool TSpielstaerke::Button1Click() {
    bool fehler = false;
    try {
        players::TSpielstaerkeWerte w;
        w.Trainingsstaerke = TrackBar1->value();
        w.PCTrumpfenLevel = pcueberlegt->value();
        w.TrumpfMaxZeit = zeitlimitetrumpfen->text().trimmed().toStdString();
        w.TrumpfenThread = trumpfthbox->isChecked();
        w.PCSpielLevel = spiellevel->value();
        w.Schieber_TRZeit = Edit1->text().trimmed().toStdString();
        w.Sch_TRZ_verwenden = ed1->isChecked();
        w.Schieber_MAZeit = Edit2->text().trimmed().toStdString();
        w.Sch_MAZ_verwenden = ed2->isChecked();
        const auto e = players::SpielstaerkeSpeichern(w);
        for (const auto& m : e.Meldungen) platform::messageBoxInformation(U.Produkt, m);
        // The three calls run on every save with the flag for their field, so they mark new errors
        // and clear the marks of fields that are now right.
        Gelb(Edit1, e.Edit1Gelb);
        Gelb(Edit2, e.Edit2Gelb);
        Gelb(zeitlimitetrumpfen, e.TrumpfZeitGelb);
        common::TMeinIniFile& ini = *U.Ini;
        for (const auto& [k, v] : e.Schluessel) ini.WriteString(kAbschnitt, k, v);
        // The learned trump limits belong to the old effort.
        ini.EraseSection("TrumpfenLimit");
        // Comes after the last change to the ini object, so that the new keys and the erased
        // section are written out together.
        ini.UpdateFile();
        fehler = e.Fehler;
        Uebernehmen(w.Trainingsstaerke);
    } catch (...) {
        U.FehlerLoggen("Spielstaerke.speichern");
    }
    if (fehler) return false;
    accept();
    return true;
}

// QDialog leads both accept and reject through done, so the position is kept after OK and after
// Abbrechen alike.
void TSpielstaerke::done(int r) {
    FensterPositionMerken(*this, *U.Ini, objectName().toStdString());
    QDialog::done(r);
}

}  // namespace duzo::table
