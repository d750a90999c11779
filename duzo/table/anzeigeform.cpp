/*
 * Builds the display options dialog from the tables kBoxen and kBars and moves values between its
 * controls, the settings file and the running table. The constructor creates every control and
 * calls Laden, which runs again at each showing; Button2Click writes everything back, flushes the
 * file and then calls Geladen so that the table can reload. Where the table offers a live value
 * through a pointer in TAnzeigeTisch, that value is preferred to the stored one. The free
 * functions load the table's own settings, keep the resolution warning in sysreq.txt and translate
 * between Qt keys and virtual-key codes.
 */
#include "duzo/table/anzeigeform.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "common/meininifile.h"
#include "common/texte.h"
#include "platform/messagebox.h"

namespace duzo::table {

namespace {

// Describes one check box: Seite is the tab index, Name serves as object name and as key in
// FBoxen, and Vorgabe applies while the setting is not stored.
struct TBoxDef {
    int Seite;
    const char* Name;
    const char* Caption;
    const char* Schluessel;  // in [Anzeige]
    bool Vorgabe;
};

// Laden and Button2Click go through this whole table and use FBoxen[Name] without a null check, so
// each entry must also be created in the constructor. Several defaults appear a second time in
// AnzeigeEinstellungenLaden and have to agree with it.
const TBoxDef kBoxen[] = {
    {0, "kartelinksbox", "linker Maustaste", "kartelinks", true},
    {0, "karterechtsbox", "rechter Maustaste", "karterechts", false},
    {0, "direktesSpiel", "Wenn ich einen Stich mache, dann kann ich direkt meine nächste Karte spielen.",
     "direktesSpiel", false},
    {0, "stichlinksbox", "linker Maustaste", "stichlinks", true},
    {0, "stichrechtsbox", "rechter Maustaste", "stichrechts", true},
    {0, "automatischrein", "Der Stich wird automatisch vom Tisch genommen.", "stichautorein", false},
    {1, "DBLClickBox", "Doppelklick auf Titelleiste => Auflösung ändern. ", "DBClickA", false},
    {2, "CheckBox1", "Icon auf Desktop erzeugen.", "Link auf Desktop", true},
    {3, "CheckBox3", "\"Wollen Sie das momentane Spiel beenden?\" anzeigen", "C3", true},
    {3, "CheckBox4", "\"Wollen Sie Tavolina!! verlassen ?\" anzeigen.", "C4", true},
    {3, "CheckBox5", "Beim Clicken auf regelwidrige Karten Spielregeln anzeigen.", "C5", true},
    {3, "CheckBox6", "Sind Sie mit Ihrer Schätzung einverstanden? (Differenzler)", "C6", true},
    {3, "zwischenresultatbox", "Resultatfenster zeigen.", "Resultatzeigen", true},
    {4, "maustasteBox", "Mausclick mit Tastatur ausführen.", "maustaste", false},
};

// Von and Bis are the full range of a bar in milliseconds; Laden may show only its lower half.
struct TBarDef {
    const char* Name;
    const char* Titel;
    const char* Links;
    const char* Rechts;
    int Von, Bis;
};

// In the order the showing rescales them.
const TBarDef kBars[] = {
    {"TrackBar4", "Karten verteilen", "schnell", "langsam", 0, 120},
    {"TrackBar5", "Weishoehenanzeige", "kurz", "lang", 100, 4000},
    {"TrackBar1", "SpielerIn -> Tisch", "schnell", "langsam", 0, 200},
    {"TrackBar2", "SpielerIn -> SpielerIn", "schnell", "langsam", 0, 2000},
    {"TrackBar6", "Stich automatisch vom Tisch nehmen nach", "kurz", "lang", 100, 3000},
};

// Keys outside the letter, digit and function-key ranges. Return and Enter share 0x0D, and since
// QtTaste takes the first match, that code turns back into Key_Return.
const std::pair<int, int> kTasten[] = {
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},     {Qt::Key_Return, 0x0D}, {Qt::Key_Enter, 0x0D},
    {Qt::Key_Shift, 0x10},     {Qt::Key_Control, 0x11}, {Qt::Key_Alt, 0x12},    {Qt::Key_Pause, 0x13},
    {Qt::Key_Escape, 0x1B},    {Qt::Key_Space, 0x20},   {Qt::Key_PageUp, 0x21}, {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23},       {Qt::Key_Home, 0x24},    {Qt::Key_Left, 0x25},   {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},     {Qt::Key_Down, 0x28},    {Qt::Key_Insert, 0x2D}, {Qt::Key_Delete, 0x2E},
};

}  // namespace

// Both mouse-button pairs are checked after reading because the dialog lets the user switch off
// both boxes of a pair. The file is written only when a pair had to be repaired.
TAnzeigeEinstellungen AnzeigeEinstellungenLaden(common::TMeinIniFile& ini) {
    TAnzeigeEinstellungen a;
    a.Weishoehe = ini.ReadInteger("KSpeed", "Weishoehe", 1000);
    a.SpGibt = ini.ReadInteger("KSpeed", "Sp_1_gibt", 20);
    a.DirektesSpiel = ini.ReadBool("Anzeige", "direktesSpiel", false);
    a.StichLinks = ini.ReadBool("Anzeige", "stichlinks", true);
    a.StichRechts = ini.ReadBool("Anzeige", "stichrechts", true);
    a.KarteLinks = ini.ReadBool("Anzeige", "kartelinks", true);
    a.KarteRechts = ini.ReadBool("Anzeige", "karterechts", false);
    a.Maustaste = ini.ReadBool("Anzeige", "maustaste", false);
    a.MausLinks = ini.ReadInteger("Anzeige", "MausLinks", 0);
    a.MausRechts = ini.ReadInteger("Anzeige", "MausRechts", 0);
    a.Resultatzeigen = ini.ReadBool("Anzeige", "Resultatzeigen", true);
    a.DBClickA = ini.ReadBool("Anzeige", "DBClickA", false);
    // For the trick it is the right button that comes back, for the card below the left one.
    if (!a.StichLinks && !a.StichRechts) {
        a.StichRechts = true;
        ini.WriteBool("Anzeige", "stichrechts", true);
        ini.UpdateFile();
    }
    if (!a.KarteLinks && !a.KarteRechts) {
        a.KarteLinks = true;
        ini.WriteBool("Anzeige", "kartelinks", true);
        ini.UpdateFile();
    }
    return a;
}

// Both buttons together must be tested first, as either single test would match that case too.
std::string StichReinnehmenText(const TAnzeigeEinstellungen& a, const std::string& bisher) {
    if (a.StichLinks && a.StichRechts) return "Den Stich nehmen Sie mit einem Mausclick rein.";
    if (a.StichRechts) return "Den Stich nehmen Sie durch Click auf die rechte Maustaste rein.";
    if (a.StichLinks) return "Den Stich nehmen Sie durch Click auf die linke Maustaste rein.";
    return bisher;
}

// The bar 0 to 120 at 20 stands at a sixth of its range and gets the maximum 60; at 30 it is
// exactly at a quarter and keeps 120. A position in the lowest quarter lies below the new maximum,
// so halving never cuts the value off. The first test also keeps an empty range away from the
// division.
int SkalaMaximum(int min, int max, int position) {
    if (min >= max || static_cast<double>(position - min) / (max - min) >= 0.25) return max;
    return min + (max - min) / 2;
}

// Plain joining, so datenVerzeichnis must end with its separator.
std::string SysReqDatei(const std::string& datenVerzeichnis) {
    return datenVerzeichnis + "sysreq.txt";
}

// Section and key are trimmed first; if either is then empty, nothing is opened or written.
void SetzeSysReqB(const std::string& datenVerzeichnis, const std::string& abschnitt,
                  const std::string& schluessel, bool wert) {
    const std::string a(common::Getrimmt(abschnitt)), k(common::Getrimmt(schluessel));
    if (a.empty() || k.empty()) return;
    common::TMeinIniFile datei(SysReqDatei(datenVerzeichnis));
    datei.WriteBool(a, k, wert);
    datei.UpdateFile();
}

// Warns unless the file says otherwise. With the error code exists does not throw, and a path that
// cannot be checked counts as missing.
bool AufloesungWarnen(const std::string& datenVerzeichnis) {
    std::error_code ec;
    if (!std::filesystem::exists(SysReqDatei(datenVerzeichnis), ec)) return true;
    common::TMeinIniFile datei(SysReqDatei(datenVerzeichnis));
    return datei.ReadBool("Screen", "Aufloesung", true);
}

// The buffer holds any int: the longest result, "(-2147483.65s)", has 14 characters.
std::string SekundenText(int ms) {
    char text[32];
    std::snprintf(text, sizeof text, "(%.2fs)", ms / 1000.0);
    return text;
}

// For letters and digits Qt uses the same numbers as the virtual-key codes, so they pass
// unchanged. Function keys are shifted as a block: F5 becomes 0x70 + 4 = 0x74.
int VirtuelleTaste(int q) {
    if ((q >= Qt::Key_A && q <= Qt::Key_Z) || (q >= Qt::Key_0 && q <= Qt::Key_9)) return q;
    if (q >= Qt::Key_F1 && q <= Qt::Key_F24) return 0x70 + (q - Qt::Key_F1);
    for (const auto& [qt, vk] : kTasten)
        if (qt == q) return vk;
    return 0;
}

// The reverse of VirtuelleTaste; 0x70 to 0x87 are the 24 codes of F1 to F24.
int QtTaste(int vk) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return vk;
    if (vk >= 0x70 && vk <= 0x87) return Qt::Key_F1 + (vk - 0x70);
    for (const auto& [qt, v] : kTasten)
        if (v == vk) return qt;
    return 0;
}

// Empty for a code without a Qt key, such as the 0 of a button that has no key assigned.
std::string TastenName(int vk) {
    const int q = QtTaste(vk);
    return q ? QKeySequence(q).toString(QKeySequence::NativeText).toStdString() : std::string();
}

// u and t are kept as references and must outlive the dialog. The controls belong to their Qt
// parents; FBars, FBoxen and FLabels only point to them.
TAnzeigeForm::TAnzeigeForm(TEinstellungsUmgebung& u, TAnzeigeTisch& t) : QDialog(u.Eltern), U(u), T(t) {
    setObjectName("AnzeigeForm");
    setWindowTitle("Anzeige");
    auto* haupt = new QVBoxLayout(this);
    TabbedNotebook1 = new QTabWidget(this);
    TabbedNotebook1->setObjectName("TabbedNotebook1");
    std::vector<QVBoxLayout*> seiten;
    for (const char* titel : {"Speed", "Grafik", "Desktop Icon", "Meldungen", "Eingabehilfen"}) {
        auto* s = new QWidget(TabbedNotebook1);
        seiten.push_back(new QVBoxLayout(s));
        TabbedNotebook1->addTab(s, titel);
    }
    // Creates the box on its page and registers it, but the caller still has to put it into a
    // layout.
    const auto box = [this](const TBoxDef& d) {
        auto* b = new QCheckBox(QString::fromUtf8(d.Caption), TabbedNotebook1->widget(d.Seite));
        b->setObjectName(d.Name);
        FBoxen[d.Name] = b;
        return b;
    };
    // The name must match the table exactly, because an unknown one yields the first entry.
    const auto boxDef = [](const std::string& name) -> const TBoxDef& {
        for (const auto& d : kBoxen)
            if (name == d.Name) return d;
        return kBoxen[0];
    };
    for (const auto& d : kBars) {
        auto* s = seiten[0];
        auto* reihe = new QHBoxLayout;
        reihe->addWidget(new QLabel(d.Titel, TabbedNotebook1->widget(0)));
        reihe->addWidget(new QLabel(d.Links, TabbedNotebook1->widget(0)));
        auto* bar = new QSlider(Qt::Horizontal, TabbedNotebook1->widget(0));
        bar->setObjectName(d.Name);
        bar->setRange(d.Von, d.Bis);
        bar->setTickPosition(QSlider::TicksBelow);
        reihe->addWidget(bar, 1);
        reihe->addWidget(new QLabel(d.Rechts, TabbedNotebook1->widget(0)));
        auto* label = new QLabel(TabbedNotebook1->widget(0));
        label->setMinimumWidth(60);
        reihe->addWidget(label);
        FBars[d.Name] = bar;
        FLabels[d.Name] = label;
        // The label is the context object, so the connection ends with it.
        connect(bar, &QSlider::valueChanged, label,
                [label](int v) { label->setText(QString::fromStdString(SekundenText(v))); });
        s->addLayout(reihe);
        // The mouse-button boxes are inserted after TrackBar2 so that TrackBar6, the delay for
        // taking the trick automatically, comes right below the box that switches this on.
        // Reordering kBars moves the whole group.
        if (std::string(d.Name) == "TrackBar2") {
            seiten[0]->addWidget(new QLabel("Karte geben mit...", TabbedNotebook1->widget(0)));
            seiten[0]->addWidget(box(boxDef("kartelinksbox")));
            seiten[0]->addWidget(box(boxDef("karterechtsbox")));
            seiten[0]->addWidget(box(boxDef("direktesSpiel")));
            seiten[0]->addWidget(new QLabel("Stich vom Tisch nehmen mit...", TabbedNotebook1->widget(0)));
            seiten[0]->addWidget(box(boxDef("stichlinksbox")));
            seiten[0]->addWidget(box(boxDef("stichrechtsbox")));
            seiten[0]->addWidget(box(boxDef("automatischrein")));
        }
    }
    QWidget* grafik = TabbedNotebook1->widget(1);
    auto* prio = new QHBoxLayout;
    prio->addWidget(new QLabel("Grafikausgabepriorität", grafik));
    prio->addWidget(new QLabel("normal", grafik));
    // Not part of kBars: its three positions stand for priority values that Laden and Button2Click
    // translate, and it has neither rescaling nor a label in FLabels.
    auto* bar3 = new QSlider(Qt::Horizontal, grafik);
    bar3->setObjectName("TrackBar3");
    bar3->setRange(0, 2);
    bar3->setToolTip("Schnelle Computer: normal - Langsame Computer: hoch");
    FBars["TrackBar3"] = bar3;
    prio->addWidget(bar3);
    prio->addWidget(new QLabel("sehr hoch", grafik));
    seiten[1]->addLayout(prio);
    // Button i gets action i, so both lists need the same length; taten is not checked.
    const auto knopfReihe = [this, grafik, &seiten](const char* text,
                                                    std::vector<std::pair<const char*, const char*>> knoepfe,
                                                    std::vector<std::function<void()>> taten) {
        auto* reihe = new QHBoxLayout;
        reihe->addWidget(new QLabel(QString::fromUtf8(text), grafik));
        for (std::size_t i = 0; i < knoepfe.size(); ++i) {
            auto* b = new QPushButton(QString::fromUtf8(knoepfe[i].second), grafik);
            b->setObjectName(knoepfe[i].first);
            connect(b, &QPushButton::clicked, this, taten[i]);
            reihe->addWidget(b);
        }
        reihe->addStretch();
        seiten[1]->addLayout(reihe);
    };
    // These buttons act at the click and do not wait for OK. Each action looks up its callback in
    // T only then, so one set after construction is used as well.
    knopfReihe("Hintergrundfarbe", {{"Button4", "-> Ändern"}}, {[this] { T.FarbeWaehlen(); }});
    knopfReihe("Spielfeldhintergrund", {{"Button5", "Standard"}, {"Button6", "Bild laden"}},
               {[this] { T.HintergrundUmschalten(); }, [this] { T.BildLaden(); }});
    knopfReihe("Französicher Kartensatz :", {{"frzstdrd", "Standard"}, {"frzkladen", "Karten laden"}},
               {[this] { KartenStandard(true); }, [this] { KartenLaden(true); }});
    knopfReihe("Deutscher Kartensatz :", {{"dtstrd", "Standard"}, {"dtkladen", "Karten laden"}},
               {[this] { KartenStandard(false); }, [this] { KartenLaden(false); }});
    knopfReihe("Bildschirmauflösung während dem Jassen ändern.", {{"Button1", "Jetzt ändern"}},
               {[this] { T.AufloesungAendern(); }});
    seiten[1]->addWidget(box(boxDef("DBLClickBox")));
    // Kept out of kBoxen because its value lives in sysreq.txt; the loops over that table would
    // read and write it in the "Anzeige" section.
    auto* aufloesung = new QCheckBox("Warnen, wenn die Bildschrimauflösung zu gering ist.", grafik);
    aufloesung->setObjectName("AufloesungBox");
    FBoxen["AufloesungBox"] = aufloesung;
    seiten[1]->addWidget(aufloesung);
    seiten[2]->addWidget(box(boxDef("CheckBox1")));
    for (const char* n : {"CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6", "zwischenresultatbox"})
        seiten[3]->addWidget(box(boxDef(n)));
    auto* maus = box(boxDef("maustasteBox"));
    seiten[4]->addWidget(maus);
    Anleitung = new QLineEdit(TabbedNotebook1->widget(4));
    Anleitung->setObjectName("Anleitung");
    Anleitung->setReadOnly(true);
    // The field is read-only and serves only to catch key presses, which eventFilter passes on to
    // AnleitungTaste.
    Anleitung->installEventFilter(this);
    seiten[4]->addWidget(Anleitung);
    // Switching the box on starts a new assignment with the left button. The field needs the focus
    // to receive the next key, and FLaden keeps Laden from starting an assignment when it sets the
    // stored state.
    connect(maus, &QCheckBox::toggled, this, [this](bool an) {
        if (!an || FLaden) return;
        Anleitung->setFocus();
        Anleitung->setText("Drücke eine Taste für die LINKE Maustaste.");
        FTastenZaehler = 0;
    });
    for (auto* s : seiten) s->addStretch();
    haupt->addWidget(TabbedNotebook1);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Button2");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { Button2Click(); });
    auto* abbrechen = new QPushButton("Abbrechen", this);
    abbrechen->setObjectName("Button3");
    connect(abbrechen, &QPushButton::clicked, this, [this] { Button3Click(); });
    unten->addWidget(ok);
    unten->addWidget(abbrechen);
    haupt->addLayout(unten);
    resize(620, 523);
    // The page is restored only at construction; a stored index without a page falls back to the
    // first.
    const int seite = U.Ini->ReadInteger("Anzeige", "Pindex_Anz", 0);
    TabbedNotebook1->setCurrentIndex(seite >= 0 && seite < TabbedNotebook1->count() ? seite : 0);
    // Must come last, since it reaches for every control created above.
    Laden();
}

// FLaden is set while the controls are filled, so that a stored tick in maustasteBox does not ask
// for keys.
void TAnzeigeForm::Laden() {
    common::TMeinIniFile& ini = *U.Ini;
    FLaden = true;
    for (const auto& d : kBoxen) FBoxen[d.Name]->setChecked(ini.ReadBool("Anzeige", d.Schluessel, d.Vorgabe));
    const bool maus = FBoxen["maustasteBox"]->isChecked();
    Anleitung->setText(
        maus ? QString::fromStdString(
                   "Momentane Wahl: Links=" + TastenName(ini.ReadInteger("Anzeige", "MausLinks", 0)) +
                   ", Rechts=" + TastenName(ini.ReadInteger("Anzeige", "MausRechts", 0)))
             : QString("Keine Steuerung von Mausclicks via Tastatur."));
    // Values outside 32 to 256 count as 32. Within the range only 128 and 256 have a position of
    // their own, so 64 for example also shows as position 0.
    int prio = ini.ReadInteger("Grafik-Priority", "PrioNum", 32);
    if (prio < 32 || prio > 256) prio = 32;
    FBars["TrackBar3"]->setValue(prio == 128 ? 1 : prio == 256 ? 2 : 0);
    // The table's live value wins over the stored one and loses its fraction here.
    const int tempo =
        T.KartenTempo ? static_cast<int>(*T.KartenTempo) : ini.ReadInteger("Anzeige", "KartenTime", 1);
    const int intervall = T.KartenIntervall ? static_cast<int>(*T.KartenIntervall)
                                            : ini.ReadInteger("Anzeige", "KartenIntervall", 0);
    // The two card speeds treat bad values differently: a tempo of 500 is limited to 200, while an
    // interval of 5000 falls back to 0.
    const std::map<std::string, int> werte = {
        {"TrackBar4", ini.ReadInteger("KSpeed", "Sp_1_gibt", 20)},
        {"TrackBar5", ini.ReadInteger("KSpeed", "Weishoehe", 1000)},
        {"TrackBar1", std::clamp(tempo, 1, 200)},
        {"TrackBar2", intervall >= 0 && intervall <= 2000 ? intervall : 0},
        {"TrackBar6", ini.ReadInteger("KSpeed", "VomTischNehmen", 750)},
    };
    // The full range has to be restored first, because an earlier showing may have left a halved
    // maximum that would cut off a larger value. TrackBar5 at 1000 lies at 900 of 3900, below a
    // quarter, so its maximum becomes 100 + 1950 = 2050 and its step 1950 / 20 = 97.
    for (const auto& d : kBars) {
        QSlider* bar = FBars[d.Name];
        bar->setRange(d.Von, d.Bis);
        const int wert = std::clamp(werte.at(d.Name), d.Von, d.Bis);
        bar->setMaximum(SkalaMaximum(d.Von, d.Bis, wert));
        const int schritt = (bar->maximum() - bar->minimum()) / 20;
        // A range under 20 would give a step of 0; the slider's own steps then stay.
        if (schritt > 0) {
            bar->setTickInterval(schritt);
            bar->setSingleStep(schritt);
        }
        bar->setValue(wert);
        // Set directly because valueChanged stays silent when the bar already stood at this value,
        // which would leave the label empty or old.
        BarLabel(d.Name)->setText(QString::fromStdString(SekundenText(bar->value())));
    }
    FBoxen["AufloesungBox"]->setChecked(AufloesungWarnen(U.DatenVerzeichnis));
    FLaden = false;
}

// The window is placed only at the first showing, but the controls are filled at each one, so
// changes left over from an earlier showing disappear.
void TAnzeigeForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!FPlatziert) {
        FPlatziert = true;
        FensterPlatzieren(*this, *U.Ini, objectName().toStdString());
    }
    Laden();
}

// Every key press in the field is consumed. Return, Escape and Tab can therefore be assigned to a
// mouse button instead of pressing OK, closing the dialog or moving the focus.
bool TAnzeigeForm::eventFilter(QObject* o, QEvent* e) {
    if (o == Anleitung && e->type() == QEvent::KeyPress) {
        AnleitungTaste(VirtuelleTaste(static_cast<QKeyEvent*>(e)->key()));
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// FTastenZaehler tells which button is next: 0 stores the left, 1 the right, and later keys change
// nothing until the box is switched on again. A key without a virtual-key code is stored as 0.
void TAnzeigeForm::AnleitungTaste(int vk) {
    if (FTastenZaehler == 0) {
        Anleitung->setText("Welche Taste soll für die RECHTE Maustaste verwendet werden?");
        U.Ini->WriteInteger("Anzeige", "MausLinks", vk);
    } else if (FTastenZaehler == 1) {
        Anleitung->setText("Fertig :-). Dankeschön...");
        U.Ini->WriteInteger("Anzeige", "MausRechts", vk);
    }
    ++FTastenZaehler;
}

// The first loader argument is 1 or 2 here and 3 or 4 in KartenLaden; the second names the card
// set in both.
void TAnzeigeForm::KartenStandard(bool franzoesisch) {
    U.Ini->WriteString("Allgemein", franzoesisch ? "FrzSet" : "DtSet", "");
    T.KartensatzLaden(franzoesisch ? 1 : 2, franzoesisch ? 1 : 2);
}

// Copies the chosen picture into the data directory and stores the path of the copy, so the
// original may be moved or deleted afterwards. An empty choice changes nothing.
void TAnzeigeForm::KartenLaden(bool franzoesisch) {
    const std::string gewaehlt =
        T.DateiWaehlen
            ? T.DateiWaehlen()
            : QFileDialog::getOpenFileName(this, {}, {}, "Windows Bitmap Datei (*.BMP *.bmp)").toStdString();
    if (gewaehlt.empty()) return;
    const std::string ziel = U.DatenVerzeichnis + (franzoesisch ? "frz_set.bmp" : "dt_set.bmp");
    // Choosing the copy already in use must skip the copying, because copy_file reports an error
    // when source and target are the same file. The comparison ignores case.
    if (common::GrossText(gewaehlt) != common::GrossText(ziel)) {
        std::error_code ec;
        std::filesystem::copy_file(gewaehlt, ziel, std::filesystem::copy_options::overwrite_existing, ec);
        // Leaving here keeps the stored path and the loaded card set as they were.
        if (ec) {
            platform::messageBoxError(U.Produkt, "Konnte Datei " + gewaehlt + " nicht kopieren.");
            return;
        }
    }
    U.Ini->WriteString("Allgemein", franzoesisch ? "FrzSet" : "DtSet", ziel);
    U.Ini->UpdateFile();
    T.KartensatzLaden(franzoesisch ? 3 : 4, franzoesisch ? 1 : 2);
}

// Live values and settings are written first, then the file is flushed, and only then does Geladen
// run, so that a reload finds the new values. The pointers into the table may be null and are then
// skipped.
void TAnzeigeForm::Button2Click() {
    common::TMeinIniFile& ini = *U.Ini;
    if (T.KartenTempo) *T.KartenTempo = Bar("TrackBar1")->value();
    if (T.KartenIntervall) *T.KartenIntervall = Bar("TrackBar2")->value();
    for (const auto& d : kBoxen) ini.WriteBool("Anzeige", d.Schluessel, FBoxen[d.Name]->isChecked());
    ini.WriteInteger("Anzeige", "Pindex_Anz", TabbedNotebook1->currentIndex());
    const int pos = Bar("TrackBar3")->value();
    // The reverse of the translation in Laden; both must change together.
    const int prio = pos == 1 ? 128 : pos == 2 ? 256 : 32;
    ini.WriteInteger("Grafik-Priority", "PrioNum", prio);
    T.PrioritaetSetzen(prio);
    ini.WriteInteger("Anzeige", "KartenTime", Bar("TrackBar1")->value());
    ini.WriteInteger("Anzeige", "KartenIntervall", Bar("TrackBar2")->value());
    ini.WriteInteger("KSpeed", "Weishoehe", Bar("TrackBar5")->value());
    ini.WriteInteger("KSpeed", "VomTischNehmen", Bar("TrackBar6")->value());
    if (T.StichAutoRein) *T.StichAutoRein = FBoxen["automatischrein"]->isChecked();
    if (T.VomTischNehmenZeit) *T.VomTischNehmenZeit = Bar("TrackBar6")->value();
    const int gibt = Bar("TrackBar4")->value();
    // Player 3 gets a third more, rounded down: 20 becomes 26 and 120 becomes 160. Laden reads
    // back only the value of player 1, so the bar does not drift from one OK to the next.
    for (int s = 1; s <= 4; ++s)
        ini.WriteInteger("KSpeed", "Sp_" + std::to_string(s) + "_gibt", s == 3 ? gibt * 4 / 3 : gibt);
    // Without the key control the stored key codes are removed, and reading them then gives 0.
    // This has to precede UpdateFile to reach the file.
    if (!FBoxen["maustasteBox"]->isChecked()) {
        ini.DeleteKey("Anzeige", "MausLinks");
        ini.DeleteKey("Anzeige", "MausRechts");
    }
    ini.UpdateFile();
    T.Geladen();
    SetzeSysReqB(U.DatenVerzeichnis, "Screen", "Aufloesung", FBoxen["AufloesungBox"]->isChecked());
    accept();
}

// reject() ends in done(), so the window position is stored after cancelling too.
void TAnzeigeForm::Button3Click() {
    reject();
}

// OK, Abbrechen and closing the window all pass through here. FGeschlossen is never reset, so the
// position is stored once per dialog object, at its first closing.
void TAnzeigeForm::done(int r) {
    if (!FGeschlossen) {
        FGeschlossen = true;
        FensterPositionMerken(*this, *U.Ini, objectName().toStdString());
        U.Ini->UpdateFile();
    }
    QDialog::done(r);
}

}  // namespace duzo::table
