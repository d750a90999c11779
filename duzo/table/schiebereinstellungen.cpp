/*
 * Builds a tabbed settings dialog from two tables of check boxes and sliders and moves their
 * values to and from the ini file, with the player's name appended to the per-player keys. The
 * constructor creates the widgets, fills the player list and then loads, because loading needs the
 * selected name. Choosing another name loads again; OK and Übernehmen save after a password check.
 * FLaden marks the stretches where the code itself changes widgets, so that the handlers which
 * test it stay quiet. OK, Abbrechen and Escape all end in done, which stores page and position and
 * flushes the ini file.
 */
#include "duzo/table/schiebereinstellungen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "common/meininifile.h"
#include "duzo/engine/passwortdatei.h"
#include "duzo/table/spielerverwaltung.h"
#include "duzo/table/trumpfenform.h"
#include "duzo/table/verwerfenform.h"
#include "platform/dialoge.h"
#include "platform/messagebox.h"

namespace duzo::table {

namespace {

// Stands in the password field for a remembered password: no keyboard gives it.
const QString kGemerkt = QString(6, QChar(0xE000));

// One check box as data. Name is both the object name and the key in FBoxen, so it must be unique;
// Seite is the tab index the box is created on.
struct TBoxDef {
    int Seite;
    const char* Name;
    const char* Caption;
    const char* Schluessel;  // + name, in [Allgemein]
    bool Vorgabe;
};

// Each caption serves two boxes, one in the "Vorhand" group and one in the "Geschoben" group of
// the same tab.
const char* const kAsKing = "Oben: Im Stich 1 wird ein As ausgespielt. Die Partnerin gibt den König.";
const char* const k67 = "Unten: Im Stich 1 wird eine 6 ausgespielt. Die Partnerin gibt die 7.";
const char* const kSlAs6 = "Slalom: Stich 1 As aus. Die Partnerin gibt die 6.";
const char* const kSl6As = "Slalom: Stich 1 6 aus. Die Partnerin gibt das As.";

// The constructor picks entries by index: 1 to 4 go under "Vorhand getrumpft", 5 to 8 under
// "Geschoben getrumpft". Inserting or moving a row therefore shifts boxes into the wrong group
// unless those indices are changed too. For a player Anna the second row is stored as "AsKingAnna"
// and counts as ticked while that key is absent.
const TBoxDef kBoxen[] = {
    {0, "wirverwerfenbox", "Wir verwerfen Farben, um einander \"gute\" Farben anzuzeigen.", "wirverwerfen",
     false},
    {1, "asking", kAsKing, "AsKing", true},
    {1, "sechssieben", k67, "SechsSieben", true},
    {1, "slas6", kSlAs6, "slAs6", true},
    {1, "sl6as", kSl6As, "sl6As", true},
    {1, "gasking", kAsKing, "gAsKing", false},
    {1, "g67", k67, "gSechsSieben", false},
    {1, "gslas6", kSlAs6, "gslAs6", false},
    {1, "gsl6as", kSl6As, "gsl6As", false},
    {2, "slalombock", "Ich mache geschoben Slalom, PartnerIn spielt Bock aus.", "slBock", true},
    {2, "obeundebock", "Ich mache geschoben Obe/Unde. PartnerIn spielt Bock aus.", "ObUnBock", true},
    {4, "gegnerauch", "Die Gegner sollen diese Einstellungen auch verwenden.", "gegnerstich2", false},
    {5, "riesenbox", "Riesenslalom Stich 1 - Obe aus - Partnerin gibt 6 bzw. bei Unde aus das As.",
     "RiesenStich1", true},
};

// Needs neither page nor default, unlike TBoxDef: the sliders all sit on tab 4 and fall back to
// 100.
struct TBarDef {
    const char* Name;
    const char* Caption;
    const char* Schluessel;
};

const TBarDef kBars[] = {
    {"trumpfvorhand", "Meine Partnerin macht vorhand Trumpf. Im zweiten Stich soll sie Trumpf ziehen",
     "Stich2Vorhand"},
    {"trumpfgeschoben", "Meine Partnerin schiebt, ich mache Trumpf. Partnerin zieht Trumpf",
     "Stich2Geschoben"},
    {"trumpfgeschoben2", "Ich schiebe, meine Partnerin macht Trumpf. Partnerin zieht Trumpf ",
     "Stich2Geschoben2"},
};

}  // namespace

// Widgets come first, then the signal connections, then the first fill, since the fill and load
// methods use the pointers and maps set up here.
TSchiebereinstellungen::TSchiebereinstellungen(TEinstellungsUmgebung& u, TSchieberDialogDienste d)
    : QDialog(u.Eltern), U(u), D(std::move(d)) {
    setObjectName("Schiebereinstellungen");
    setWindowTitle("Einstellungen für Schieber");
    auto* haupt = new QVBoxLayout(this);
    auto* oben = new QGridLayout;
    oben->addWidget(new QLabel("Die Einstellungen gelten für die Partnerinnen von", this), 0, 0);
    NamenBox = new QComboBox(this);
    NamenBox->setObjectName("NamenBox");
    oben->addWidget(NamenBox, 0, 1);
    auto* verwalten = new QPushButton("Spieler verwalten", this);
    verwalten->setObjectName("Button5");
    connect(verwalten, &QPushButton::clicked, this, [this] { Button5Click(); });
    oben->addWidget(verwalten, 0, 2);
    oben->addWidget(new QLabel("Passwort :", this), 1, 0);
    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setObjectName("MaskEdit1");
    MaskEdit1->setEchoMode(QLineEdit::Password);
    oben->addWidget(MaskEdit1, 1, 1);
    pwmerkenbox = new QCheckBox(this);
    pwmerkenbox->setObjectName("pwmerkenbox");
    pwmerkenbox->setToolTip("Passwort merken");
    pwmerkenbox->setAccessibleName("Passwort merken");
    oben->addWidget(pwmerkenbox, 1, 2);
    haupt->addLayout(oben);

    Seiten = new QTabWidget(this);
    Seiten->setObjectName("PageControl1");
    // Index in l equals the tab index, and so also TBoxDef::Seite; a new tab in the middle would
    // shift them all.
    std::vector<QVBoxLayout*> l;
    for (const char* t : {"PartnerIn (1)", "PartnerIn (2)", "PartnerIn (3)", "GegnerInnen",
                          "Trumpf in Stich 2", "Spiele speichern"}) {
        auto* s = new QWidget(Seiten);
        l.push_back(new QVBoxLayout(s));
        Seiten->addTab(s, t);
    }
    // Creates the box and registers it in FBoxen, but leaves placing it to the caller. Load and
    // save walk the whole of kBoxen, so a row that never passes through here would leave them with
    // a null pointer.
    const auto box = [this](const TBoxDef& d) {
        auto* b = new QCheckBox(QString::fromUtf8(d.Caption), Seiten->widget(d.Seite));
        b->setObjectName(d.Name);
        FBoxen[d.Name] = b;
        return b;
    };
    l[0]->addWidget(box(kBoxen[0]));
    auto* reihe = new QHBoxLayout;
    auto* regeln = new QPushButton("Einstellungen", Seiten->widget(0));
    regeln->setObjectName("Button2");
    connect(regeln, &QPushButton::clicked, this, [this] { Button2Click(); });
    reihe->addWidget(regeln);
    reihe->addStretch();
    l[0]->addLayout(reihe);
    reihe = new QHBoxLayout;
    reihe->addWidget(new QLabel("Wann soll meine Partnerin Trumpf machen?", Seiten->widget(0)));
    auto* hier = new QPushButton("Hier drücken", Seiten->widget(0));
    hier->setObjectName("Button4");
    connect(hier, &QPushButton::clicked, this, [this] { Button4Click(); });
    reihe->addWidget(hier);
    reihe->addStretch();
    l[0]->addLayout(reihe);
    l[1]->addWidget(new QLabel("Vorhand getrumpft:", Seiten->widget(1)));
    for (int i = 1; i <= 4; ++i) l[1]->addWidget(box(kBoxen[i]));
    l[1]->addWidget(new QLabel("Geschoben getrumpft:", Seiten->widget(1)));
    for (int i = 5; i <= 8; ++i) l[1]->addWidget(box(kBoxen[i]));
    l[2]->addWidget(box(kBoxen[9]));
    l[2]->addWidget(box(kBoxen[10]));
    auto* gruppe = new QGroupBox("  Verwerfen  ", Seiten->widget(3));
    gruppe->setObjectName("gegnerwerfen");
    auto* gl = new QGridLayout(gruppe);
    gegnerwerfen = new QButtonGroup(this);
    const char* const werfen[] = {"Computergegner verwerfen nicht.", "Computergegner verwerfen gleich wie ",
                                  "Computergegner verwerfen verdeckt."};
    // The button ids 0 to 2 are the very numbers stored under "GegnerVerwerfen", so the order of
    // the texts is part of the file format. The name list gleichwie is placed in row 1, beside the
    // option whose text it completes.
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(werfen[i], gruppe);
        r->setObjectName(QString("gegnerwerfen_%1").arg(i));
        gegnerwerfen->addButton(r, i);
        gl->addWidget(r, i, 0);
    }
    gleichwie = new QComboBox(gruppe);
    gleichwie->setObjectName("gleichwie");
    gleichwie->setEditable(true);
    gl->addWidget(gleichwie, 1, 1);
    l[3]->addWidget(gruppe);
    for (const auto& b : kBars) {
        l[4]->addWidget(new QLabel(b.Caption, Seiten->widget(4)));
        auto* r = new QHBoxLayout;
        r->addWidget(new QLabel("sehr häufig", Seiten->widget(4)));
        auto* bar = new QSlider(Qt::Horizontal, Seiten->widget(4));
        bar->setObjectName(b.Name);
        bar->setRange(10, 100);
        bar->setTickInterval(5);
        bar->setSingleStep(5);
        bar->setTickPosition(QSlider::TicksBelow);
        r->addWidget(bar, 1);
        r->addWidget(new QLabel("\"normal\"", Seiten->widget(4)));
        auto* zahl = new QLabel(Seiten->widget(4));
        zahl->setMinimumWidth(30);
        r->addWidget(zahl);
        // The label is the context object, so the connection ends when the label is destroyed.
        connect(bar, &QSlider::valueChanged, zahl, [zahl](int v) { zahl->setNum(v); });
        FBars[b.Name] = bar;
        FBarLabels[b.Name] = zahl;
        l[4]->addLayout(r);
    }
    l[4]->addWidget(box(kBoxen[11]));
    // The hint answers only a tick by the user: not an untick, not a change made while loading,
    // and not within five seconds of loading. Jetzt counts in days, hence the factor 86400: a
    // difference of 0.0001 is 8.64 seconds and shows the hint. With the default Jetzt the
    // difference stays 0 and the hint never appears.
    connect(FBoxen["gegnerauch"], &QCheckBox::toggled, this, [this](bool an) {
        if (!an || FLaden || (D.Jetzt() - FGeladen) * 86400.0 <= 5.0) return;
        platform::messageBoxInformation(
            U.Produkt,
            "Die Compispieler-Gegner jassen lieber mit der Einstellung \"normal\".\n\nWenn du deinen Gegnern "
            "nicht in ihre Taktik reinreden willst,\ndann setze bei \"" +
                FBoxen["gegnerauch"]->text().toStdString() + "\" keinen Haken.");
    });
    // Not in kBoxen because its key carries no player name: this setting is shared by all players.
    // Load and save treat it separately.
    auto* speichern = new QCheckBox("Duzo soll die Schieberspiele speichern.", Seiten->widget(5));
    speichern->setObjectName("SpeichernBox");
    FBoxen["SpeichernBox"] = speichern;
    l[5]->addWidget(speichern);
    l[5]->addWidget(box(kBoxen[12]));
    // Hidden, yet still loaded and saved with the others, so a stored value survives a save.
    FBoxen["riesenbox"]->setVisible(false);
    // Added after the contents, so that the spare height gathers below them on each tab.
    for (auto* s : l) s->addStretch();
    haupt->addWidget(Seiten);

    auto* unten = new QHBoxLayout;
    auto* alt = new QPushButton("Alte Werte", this);
    alt->setObjectName("Button1");
    // Reads the ini file values again, which drops changes not yet taken over.
    connect(alt, &QPushButton::clicked, this, [this] { SchieberWerteLaden(); });
    unten->addWidget(alt);
    unten->addStretch();
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OKbut");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OKbutClick(); });
    auto* abbrechen = new QPushButton("Abbrechen", this);
    abbrechen->setObjectName("Button3");
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    ueberBut = new QPushButton("Übernehmen", this);
    ueberBut->setObjectName("ueberBut");
    connect(ueberBut, &QPushButton::clicked, this, [this] { ueberButClick(); });
    for (auto* b : {ok, abbrechen, ueberBut}) unten->addWidget(b);
    haupt->addLayout(unten);

    // idClicked comes only from a user's click, so loading needs no guard here. currentTextChanged
    // below also fires for changes made by code, hence its test of FLaden.
    connect(gegnerwerfen, &QButtonGroup::idClicked, this, [this] { ueberBut->setEnabled(true); });
    connect(gleichwie, &QComboBox::currentTextChanged, this, [this] {
        if (!FLaden) ueberBut->setEnabled(true);
    });
    // Without the test, refilling the list would load values for half-finished selections.
    connect(NamenBox, &QComboBox::currentTextChanged, this, [this] {
        if (!FLaden) SchieberWerteLaden();
    });
    // clicked rather than toggled: the setChecked in SchieberWerteLaden then does not write the
    // value straight back.
    connect(pwmerkenbox, &QCheckBox::clicked, this, [this](bool an) {
        if (!Name().empty()) U.Ini->WriteBool("Allgemein", "PWMerken" + Name(), an);
    });

    // The names must be in place first, as the values are looked up under Name(). If no player
    // exists, Name() is empty and the keys are read without a suffix.
    SchieberNamenFuellen();
    SchieberWerteLaden();
    ueberBut->setEnabled(false);
    // The object name identifies the window position; done stores it under the same name.
    FensterPlatzieren(*this, *U.Ini, objectName().toStdString());
}

// Gives whatever the box shows, which may be the placeholder "< Auswahl >", typed text or nothing.
// Callers that need a real player check further.
std::string TSchiebereinstellungen::Name() const {
    return NamenBox->currentText().toStdString();
}

// Reads pw.res anew on each call, so players added or removed meanwhile are taken into account.
// The match is exact, and an empty name never counts.
bool TSchiebereinstellungen::Registriert(const std::string& name) const {
    const auto namen = NamenAusPwRes(U.DatenVerzeichnis + "pw.res");
    return !name.empty() && std::find(namen.begin(), namen.end(), name) != namen.end();
}

// Refills both name lists and preselects the table's player. With no players it offers to register
// one and, on success, goes round again to read the new list. Returns true once there is at least
// one name, false if the user declines or registers nobody.
bool TSchiebereinstellungen::SchieberNamenFuellen() {
    for (;;) {
        // clear and addItem change the current text, which would otherwise start
        // SchieberWerteLaden in the middle of the refill.
        FLaden = true;
        NamenBox->clear();
        MaskEdit1->clear();
        const auto namen = NamenAusPwRes(U.DatenVerzeichnis + "pw.res");
        int gewaehlt = -1;
        for (const auto& n : namen) {
            NamenBox->addItem(QString::fromStdString(n));
            // Only the first match counts. The table's password is filled in along with its name,
            // so it never stands beside another player chosen here.
            if (gewaehlt < 0 && n == D.TischName()) {
                gewaehlt = NamenBox->count() - 1;
                MaskEdit1->setText(QString::fromStdString(D.TischPasswort()));
            }
        }
        // A list that is not editable can show only its own items. Without a match it becomes
        // editable, so that setEditText can show the placeholder or an empty field.
        NamenBox->setEditable(gewaehlt < 0);
        NamenBox->setCurrentIndex(gewaehlt);
        if (gewaehlt < 0) NamenBox->setEditText(namen.empty() ? "" : "< Auswahl >");
        gleichwie->clear();
        for (const auto& n : namen) gleichwie->addItem(QString::fromStdString(n));
        gleichwie->setCurrentText(NamenBox->currentText());
        FLaden = false;
        if (!namen.empty()) return true;
        if (!platform::messageBoxYesNo(U.Produkt,
                                       "Sie haben noch keine Spielernamen definiert.\nWollen Sie jetzt einen "
                                       "Spielernamen definieren?"))
            return false;
        TNamePasswortEingabe e(U, D.OnlineName(), {}, D.Jetzt);
        // Any other result ends the loop; going round again would put the same question once more.
        if (platform::execDialog(e) != SpielerHinzugefuegt) {
            // Nobody registered: the name box stays empty.
            FLaden = true;
            NamenBox->clear();
            NamenBox->setEditable(true);
            NamenBox->setEditText("");
            FLaden = false;
            return false;
        }
        U.TischNeuZeichnen();
    }
}

// Shows the stored values of the selected player, with defaults for absent keys. Values out of
// range are replaced or clamped, so an edited ini file cannot select a button or tab that does not
// exist.
void TSchiebereinstellungen::SchieberWerteLaden() {
    common::TMeinIniFile& ini = *U.Ini;
    const std::string n = Name();
    FLaden = true;
    for (const auto& d : kBoxen)
        FBoxen[d.Name]->setChecked(ini.ReadBool("Allgemein", d.Schluessel + n, d.Vorgabe));
    FBoxen["SpeichernBox"]->setChecked(ini.ReadBool("Allgemein", "Schieberfile", true));
    // A stored 7 or -1 becomes 2, the same as a missing entry.
    const int werfen = ini.ReadInteger("Allgemein", "GegnerVerwerfen" + n, 2);
    if (auto* b = gegnerwerfen->button(werfen >= 0 && werfen <= 2 ? werfen : 2)) b->setChecked(true);
    gleichwie->setCurrentText(QString::fromStdString(ini.ReadString("Allgemein", "GleichWie" + n, "")));
    for (const auto& b : kBars) {
        FBars[b.Name]->setValue(std::clamp(ini.ReadInteger("Allgemein", b.Schluessel + n, 100), 10, 100));
        // Set directly because valueChanged fires only on a real change: a fresh slider already
        // stands at 10, so a stored 10 would leave its label blank.
        FBarLabels[b.Name]->setNum(FBars[b.Name]->value());
    }
    // The page is remembered once for all players, not per name.
    const int seite = ini.ReadInteger("Allgemein", "SchiebPage", 0);
    Seiten->setCurrentIndex(seite >= 0 && seite <= 5 ? seite : 0);
    // Must precede GemerktesPasswortEinsetzen, which reads this box.
    pwmerkenbox->setChecked(ini.ReadBool("Allgemein", "PWMerken" + n, true));
    GemerktesPasswortEinsetzen();
    // Starts the five seconds during which the hint for "gegnerauch" is held back.
    FGeladen = D.Jetzt();
    FLaden = false;
}

// Puts the marker, not the password itself, into the field. Does nothing for a name that is not
// registered, such as the placeholder.
void TSchiebereinstellungen::GemerktesPasswortEinsetzen() {
    const std::string n = Name();
    if (!pwmerkenbox->isChecked() || !Registriert(n)) return;
    MaskEdit1->setText(kGemerkt);
    NutzungStempeln(U.DatenVerzeichnis + "pw.res", n, D.Jetzt());
}

// The marker is accepted only while the name is registered and its "PWMerken" entry, true by
// default, is set. In all other cases the field's text is checked against pw.res.
bool TSchiebereinstellungen::PasswortStimmt() {
    const std::string n = Name();
    if (MaskEdit1->text() == kGemerkt && Registriert(n) && U.Ini->ReadBool("Allgemein", "PWMerken" + n, true))
        return true;
    return PasswortPruefenUndStempeln(U.DatenVerzeichnis + "pw.res", n, MaskEdit1->text().toStdString(),
                                      D.Jetzt());
}

// The check comes before the first write, so a wrong password changes none of these settings. The
// result tells the callers whether they may close the dialog or grey out the button. The keys must
// match those in SchieberWerteLaden.
bool TSchiebereinstellungen::SchieberWerteSpeichern() {
    if (!PasswortStimmt()) {
        platform::messageBoxInformation(U.Produkt, "Falsches Passwort.");
        return false;
    }
    common::TMeinIniFile& ini = *U.Ini;
    const std::string n = Name();
    for (const auto& d : kBoxen) ini.WriteBool("Allgemein", d.Schluessel + n, FBoxen[d.Name]->isChecked());
    ini.WriteBool("Allgemein", "Schieberfile", FBoxen["SpeichernBox"]->isChecked());
    // checkedId is -1 when no button is checked; that is stored as 0.
    ini.WriteInteger("Allgemein", "GegnerVerwerfen" + n, std::max(0, gegnerwerfen->checkedId()));
    ini.WriteString("Allgemein", "GleichWie" + n, gleichwie->currentText().toStdString());
    for (const auto& b : kBars) ini.WriteInteger("Allgemein", b.Schluessel + n, FBars[b.Name]->value());
    return true;
}

// After a wrong password the dialog stays open with its entries intact.
void TSchiebereinstellungen::OKbutClick() {
    if (SchieberWerteSpeichern()) accept();
}

void TSchiebereinstellungen::ueberButClick() {
    if (SchieberWerteSpeichern()) ueberBut->setEnabled(false);
}

// The order matters: the test for an empty name protects n[0], and the placeholder is caught by
// its '<' before a password is asked for it.
bool TSchiebereinstellungen::UnterdialogErlaubt() {
    const std::string n = Name();
    if (n.empty()) {
        platform::messageBoxInformation(U.Produkt,
                                        "Wählen Sie einen Namen aus und\ngeben Sie Ihr Passwort ein.");
        return false;
    }
    if (n[0] == '<') {
        platform::messageBoxInformation(U.Produkt, "Sie müssen einen Namen wählen (Feld ganz oben).");
        return false;
    }
    if (!PasswortStimmt()) {
        platform::messageBoxInformation(U.Produkt, "Sie müssen Ihr Passwort eingeben.");
        return false;
    }
    return true;
}

// The inner block destroys the sub-dialog before Übernehmen is enabled, which happens however the
// sub-dialog was closed.
void TSchiebereinstellungen::Button2Click() {
    if (!UnterdialogErlaubt()) return;
    {
        Tverwerfen d(U, Name());
        platform::execDialog(d);
    }
    ueberBut->setEnabled(true);
}

void TSchiebereinstellungen::Button4Click() {
    if (!UnterdialogErlaubt()) return;
    {
        // Varianten is the service called here that has no default; calling an empty std::function
        // would throw, so an empty list takes its place.
        std::vector<std::string> varianten = D.Varianten ? D.Varianten() : std::vector<std::string>{};
        TAlveraSchieberTrumpfen d(U, Name(), varianten, D.AktuelleVariante());
        platform::execDialog(d);
    }
    ueberBut->setEnabled(true);
}

void TSchiebereinstellungen::Button5Click() {
    {
        TSpielerInnenLoeschenForm d(U, D.OnlineName, D.Jetzt);
        platform::execDialog(d);
    }
    U.TischNeuZeichnen();
    // The player list may have changed. The refill empties the password field, so a remembered
    // password has to be put in again afterwards.
    SchieberNamenFuellen();
    GemerktesPasswortEinsetzen();
}

// Page and position are kept even on Abbrechen. They are written before UpdateFile so that the
// flush includes them, and KonventionenLaden runs last, after the new settings are in place.
// FGeschlossen keeps a second call from repeating this.
void TSchiebereinstellungen::done(int r) {
    if (!FGeschlossen) {
        FGeschlossen = true;
        U.Ini->WriteInteger("Allgemein", "SchiebPage", Seiten->currentIndex());
        FensterPositionMerken(*this, *U.Ini, objectName().toStdString());
        U.Ini->UpdateFile();
        if (D.KonventionenLaden) D.KonventionenLaden();
    }
    QDialog::done(r);
}

}  // namespace duzo::table
