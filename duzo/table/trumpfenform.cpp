/*
 * Edits the ini settings that steer when a player's computer partner makes trump, separately for
 * each Schieber variant. The constructor builds the form and calls Laden, which fills it for the
 * selected variant; selecting another one calls it again. Speichern checks the entries and writes
 * them, then closes the dialog for OK or leaves it open for Übernehmen. FLaden is set while Laden
 * fills the fields, so that only real edits enable Übernehmen. The dialog keeps a reference to its
 * environment U, which therefore has to outlive it.
 */
#include "duzo/table/trumpfenform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

#include "common/meininifile.h"
#include "common/texte.h"
#include "duzo/engine/schieberresultate.h"
#include "platform/messagebox.h"

namespace duzo::table {

namespace {

constexpr const char* kAbschnitt = "AlveraSchieber";

}  // namespace

// Result and wert must be read together: "-" is valid input and empties wert, while false means
// unreadable text and leaves wert as it was.
bool PunktdifferenzLesen(const std::string& text, std::optional<int>& wert) {
    if (text == "-") {
        wert.reset();
        return true;
    }
    int v = 0;
    if (!common::GanzeZahlLesen(text, v)) return false;
    wert = v;
    return true;
}

// Entries 0, 1 and 5 have fixed values. Entries 2 to 4 compute theirs from the eight factors
// stored in Pers_Schieber0 to Pers_Schieber2, so entry 3 reads Pers_Schieber1. A missing factor
// counts as 0, and an entry outside 0 to 5 has no recommendation.
std::optional<int> EmpfohlenePunktdifferenz(common::TMeinIniFile& ini, int eintrag) {
    if (eintrag == 0) return 43;
    if (eintrag == 1 || eintrag == 5) return 107;
    if (eintrag < 2 || eintrag > 4) return std::nullopt;
    std::int32_t faktoren[8];
    for (int k = 0; k < 8; ++k)
        faktoren[k] = ini.ReadInteger("Pers_Schieber" + std::to_string(eintrag - 2), std::to_string(k), 0);
    return CWertBerechnen(faktoren);
}

TAlveraSchieberTrumpfen::TAlveraSchieberTrumpfen(TEinstellungsUmgebung& u, std::string spieler,
                                                 const std::vector<std::string>& varianten, int aktuell)
    : QDialog(u.Eltern), U(u), P(std::move(spieler)) {
    setObjectName("AlveraSchieberTrumpfen");
    setWindowTitle("Alvera Schieber: Trumpfen");
    setFixedSize(427, 515);
    auto* l = new QVBoxLayout(this);
    Label5 = new QLabel("Einstellungen von...", this);
    Label5->setObjectName("Label5");
    l->addWidget(Label5);
    auto* r = new QHBoxLayout;
    r->addWidget(new QLabel("Einstellungen für :", this));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    for (const auto& v : varianten) {
        QString t = QString::fromStdString(v);
        // An & marks a shortcut key in Qt menus, but a combo box would show it as text.
        ComboBox1->addItem(t.remove('&'));
    }
    r->addWidget(ComboBox1, 1);
    l->addLayout(r);
    // Adds a text with an input row below it and stores the new field in the member passed by
    // reference. The "<-" button is returned so that the caller can connect it to its own click
    // method.
    const auto feldReihe = [this, l](const char* vor, QLineEdit*& feld, const char* feldName,
                                     const char* knopf, const char* nach) {
        auto* t = new QLabel(QString::fromUtf8(vor), this);
        t->setWordWrap(true);
        l->addWidget(t);
        auto* reihe = new QHBoxLayout;
        feld = new QLineEdit(this);
        feld->setObjectName(feldName);
        feld->setMaximumWidth(70);
        reihe->addWidget(feld);
        auto* b = new QPushButton("<-", this);
        b->setObjectName(knopf);
        b->setMaximumWidth(30);
        reihe->addWidget(b);
        reihe->addWidget(new QLabel(QString::fromUtf8(nach), this), 1);
        l->addLayout(reihe);
        return b;
    };
    connect(feldReihe("Meine Partnerin soll vorhand trumpfen, wenn wir mehr als", Edit1, "Edit1", "Button4",
                      "Punkte mehr machen als unsere Gegner."),
            &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(feldReihe("Meine Partnerin soll vorhand (einfach gezählt) mindestens", pselbst, "pselbst",
                      "Button5", "Punkte selbst machen können."),
            &QPushButton::clicked, this, [this] { Button5Click(); });
    sollsiegp = new QCheckBox("Vorhand: Soll-Sieg-Wahrscheinlichkeit nutzt GeschobenDB", this);
    sollsiegp->setObjectName("sollsiegp");
    l->addWidget(sollsiegp);
    // Adds a courage slider with its "<-" button. The presets passed below, 5 for TrackBar2 and 3
    // for TrackBar1, equal the defaults Laden uses for missing keys, so the two places have to
    // change together.
    const auto mut = [this, l](const char* text, QSlider*& bar, const char* name, const char* knopf,
                               int vorgabe) {
        l->addWidget(new QLabel(text, this));
        auto* reihe = new QHBoxLayout;
        reihe->addWidget(new QLabel("vorsichtig", this));
        bar = new QSlider(Qt::Horizontal, this);
        bar->setObjectName(name);
        // The slider limits what it is given to this range: a stored 12 would show as 10.
        bar->setRange(0, 10);
        bar->setTickPosition(QSlider::TicksBelow);
        reihe->addWidget(bar, 1);
        reihe->addWidget(new QLabel("mutig", this));
        auto* b = new QPushButton("<-", this);
        b->setObjectName(knopf);
        b->setMaximumWidth(30);
        QSlider* s = bar;
        connect(b, &QPushButton::clicked, this, [s, vorgabe] { s->setValue(vorgabe); });
        reihe->addWidget(b);
        l->addLayout(reihe);
    };
    mut("Meine Partnerin macht vorhand Trumpf. So sollte sie trumpfen:", TrackBar2, "TrackBar2", "Button6",
        5);
    mut("Ich schiebe. So soll mein Teampartner trumpfen:", TrackBar1, "TrackBar1", "Button7", 3);
    auchcompibox = new QCheckBox("Einstellung auch für Compi-GegnerInnen verwenden.", this);
    auchcompibox->setObjectName("auchcompibox");
    l->addWidget(auchcompibox);
    CheckBox1 = new QCheckBox("Einstellung auch für neue Spieler verwenden.", this);
    CheckBox1->setObjectName("CheckBox1");
    l->addWidget(CheckBox1);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Button1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { Speichern(true); });
    auto* abbrechen = new QPushButton("Abbrechen", this);
    abbrechen->setObjectName("Button2");
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    Button3 = new QPushButton("Übernehmen", this);
    Button3->setObjectName("Button3");
    connect(Button3, &QPushButton::clicked, this, [this] {
        // A refused entry leaves the button enabled, so the user can correct it and try again.
        if (Speichern(false)) Button3->setEnabled(false);
    });
    for (auto* b : {ok, abbrechen, Button3}) unten->addWidget(b);
    l->addLayout(unten);

    // Runs for every field, also when the program sets it; FLaden filters out the changes made by
    // Laden.
    const auto geaendert = [this] {
        if (!FLaden) Button3->setEnabled(true);
    };
    connect(Edit1, &QLineEdit::textChanged, this, geaendert);
    connect(pselbst, &QLineEdit::textChanged, this, geaendert);
    connect(TrackBar1, &QSlider::valueChanged, this, geaendert);
    connect(TrackBar2, &QSlider::valueChanged, this, geaendert);
    for (auto* b : {sollsiegp, auchcompibox, CheckBox1}) connect(b, &QCheckBox::toggled, this, geaendert);
    // The index is set before the signal is connected, so loading happens once, through the call
    // below. Only 0 to 4 are taken over: an aktuell of 5 or -1 starts at entry 1, or at entry 0
    // when the list has just one.
    ComboBox1->setCurrentIndex(aktuell >= 0 && aktuell <= 4 && aktuell < ComboBox1->count()
                                   ? aktuell
                                   : std::min(1, ComboBox1->count() - 1));
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { Laden(); });
    Laden();
    // The object name is also the key under which done() stores the position, so both must use the
    // same one.
    FensterPlatzieren(*this, *U.Ini, objectName().toStdString(), 0, 0);
}

std::string TAlveraSchieberTrumpfen::Variante() const {
    return SchieberVarianteName(ComboBox1->currentIndex(),
                                [this](const std::string& a, const std::string& k) {
                                    std::optional<std::string> w;
                                    // Returning nothing for a missing key keeps it apart from a
                                    // key stored with an empty text.
                                    if (U.Ini->ValueExists(a, k)) w = U.Ini->ReadString(a, k, "");
                                    return w;
                                });
}

// Laden and Speichern both build their ini keys from this, so a change of its form would leave
// stored settings unfound.
std::string TAlveraSchieberTrumpfen::Schluessel() const {
    return P + "_" + Variante();
}

void TAlveraSchieberTrumpfen::Laden() {
    common::TMeinIniFile& ini = *U.Ini;
    const std::string k = Schluessel();
    FLaden = true;
    Label5->setText(QString::fromStdString("Einstellungen von " + P));
    const std::string pu = ini.ReadString(kAbschnitt, "VorhandPu_" + k, "");
    // A missing key shows as "-", which PunktdifferenzLesen reads back as not set.
    Edit1->setText(ini.ValueExists(kAbschnitt, "VorhandPu_" + k) ? QString::fromStdString(pu) : QString("-"));
    const int selbst = ini.ReadInteger(kAbschnitt, "VorhandSelbst_" + k, 75);
    // A stored value outside the range Speichern accepts is replaced in the field: 200 shows as
    // 75.
    pselbst->setText(QString::number(selbst >= 0 && selbst <= 157 ? selbst : 75));
    // This key and the next three have no underscore before k, unlike the two above. Speichern has
    // to spell them the same way.
    auchcompibox->setChecked(ini.ReadBool(kAbschnitt, "CompiGegnerAuch" + k, false));
    sollsiegp->setChecked(ini.ReadBool(kAbschnitt, "SollSiegP" + k, false));
    TrackBar1->setValue(ini.ReadInteger(kAbschnitt, "GeschobenMut" + k, 3));
    TrackBar2->setValue(ini.ReadInteger(kAbschnitt, "VorhandMut" + k, 5));
    CheckBox1->setChecked(ini.ReadString(kAbschnitt, "DefaultName", "") == P);
    // The form now matches the ini, so there is nothing to apply until the next edit.
    Button3->setEnabled(false);
    FLaden = false;
}

// Both number fields are checked before the first write, so a refused entry leaves the ini
// unchanged.
bool TAlveraSchieberTrumpfen::Speichern(bool schliessen) {
    common::TMeinIniFile& ini = *U.Ini;
    const std::string k = Schluessel();
    std::optional<int> punkte;
    if (!PunktdifferenzLesen(Edit1->text().trimmed().toStdString(), punkte)) {
        // The unreadable text is replaced by the stored value, or by "-" if there is none.
        Edit1->setText(ini.ValueExists(kAbschnitt, "VorhandPu_" + k)
                           ? QString::fromStdString(ini.ReadString(kAbschnitt, "VorhandPu_" + k, ""))
                           : QString("-"));
        platform::messageBoxInformation(U.Produkt, "Fehler bei der Eingabe der Punktzahl.");
        return false;
    }
    int selbst = 0;
    // Unreadable text counts as 75 and a sign is dropped: -80 is stored as 80, while -200 becomes
    // 200 and is refused.
    if (!common::GanzeZahlLesen(pselbst->text().trimmed().toStdString(), selbst)) selbst = 75;
    selbst = std::abs(selbst);
    if (selbst > 157) {
        platform::messageBoxInformation(U.Produkt, "Werte zwischen 0 und 157 erlaubt.");
        return false;
    }
    // First under the variant alone, then under the player's key.
    for (const std::string& s : {Variante(), k}) {
        // Laden reads only the player's key; the entry under the variant alone holds what was
        // saved last for it by any player.
        if (CheckBox1->isChecked()) ini.WriteString(kAbschnitt, "DefaultName", P);
        ini.WriteBool(kAbschnitt, "CompiGegnerAuch" + s, auchcompibox->isChecked());
        ini.WriteBool(kAbschnitt, "SollSiegP" + s, sollsiegp->isChecked());
        if (punkte) ini.WriteInteger(kAbschnitt, "VorhandPu_" + s, *punkte);
        ini.WriteInteger(kAbschnitt, "VorhandSelbst_" + s, selbst);
        ini.WriteInteger(kAbschnitt, "GeschobenMut" + s, TrackBar1->value());
        ini.WriteInteger(kAbschnitt, "VorhandMut" + s, TrackBar2->value());
    }
    // accept() ends in done(), which also stores the window position.
    if (schliessen) accept();
    return true;
}

// Asks before it overwrites the field, and does nothing when the variant has no recommendation.
// Only the text changes here; the ini follows when the user saves.
void TAlveraSchieberTrumpfen::Button4Click() {
    const auto wert = EmpfohlenePunktdifferenz(*U.Ini, ComboBox1->currentIndex());
    if (!wert) return;
    if (platform::messageBoxYesNo(U.Produkt, U.Produkt + " empfiehlt " + std::to_string(*wert) +
                                                 " Punkte.\nSoll dieser Wert übernommen werden?"))
        Edit1->setText(QString::number(*wert));
}

void TAlveraSchieberTrumpfen::Button5Click() {
    if (platform::messageBoxYesNo(U.Produkt,
                                  U.Produkt + " empfiehlt 75 Punkte.\nSoll dieser Wert übernommen werden?"))
        pselbst->setText("75");
}

// OK, Abbrechen, Escape and the title-bar close all pass through here, so the position is kept
// even when the settings are not. It is taken before QDialog::done hides the window.
void TAlveraSchieberTrumpfen::done(int r) {
    FensterPositionMerken(*this, *U.Ini, objectName().toStdString());
    QDialog::done(r);
}

}  // namespace duzo::table
