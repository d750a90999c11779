/*
 * Stores the user's own Schieber definitions in ini sections and lets a dialog edit them.
 * PersSchieberLesen turns a section into a TPersSchieber, and TSchieberBewertung shows that record
 * in its fields and writes them back once they pass its checks. A definition from the table enters
 * through PersSchieberEmpfangen, which forces it into valid ranges and stores it as number 3; the
 * dialog shows that one but does not save it. In the dialog FAuswahl holds the number being
 * edited, so an entry must be chosen before saving or deleting has a target. Two more functions
 * turn definitions into text lines for the online client and the info channel.
 */
#include "duzo/table/persschieber.h"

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
#include <QVBoxLayout>

#include <algorithm>

#include "common/ansitext.h"
#include "common/meininifile.h"
#include "common/texte.h"
#include "duzo/engine/satzdatei.h"
#include "duzo/engine/schieberresultate.h"
#include "platform/messagebox.h"

namespace duzo::table {

namespace {

// Indexed by k = 0..7 like TPersSchieber::Faktor and the ini keys "0" to "7"; slalom takes two
// places, 6 and 7.
const char* const kModusNamen[8] = {"Herz",    "Ecken",     "Kreuz",    "Schaufel",
                                    "obenabe", "untenrauf", "Slalom/o", "Slalom/u"};
// Labels for Edit[3] to Edit[9]. A single slalom field stands for both slalom factors, hence seven
// labels against eight stored keys.
const char* const kFeldNamen[7] = {"Herz", "Ecken", "Kreuz", "Schaufel", "obenabe", "undenufe", "slalom"};

// Takes an optional minus sign and digits after trimming; "+5", "1.5" and an empty text fail. The
// limit of nine characters keeps the value within an int, so std::stoi cannot overflow. On failure
// wert keeps its old value, so a caller can preset a default.
bool Zahl(const std::string& t, int& wert) {
    const std::string s(common::Getrimmt(t));
    if (s.empty() || s.size() > 9) return false;
    for (std::size_t i = s[0] == '-' ? 1 : 0; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    // The digit loop starts behind the sign and so lets a lone "-" through, on which std::stoi
    // would throw.
    if (s == "-") return false;
    wert = std::stoi(s);
    return true;
}

std::string StandardName(int n) {
    return PersSchieberStandardName(n);
}

}  // namespace

std::string PersSchieberAbschnitt(int n) {
    return "Pers_Schieber" + std::to_string(n);
}

// Values are not range-checked here: a factor edited by hand in the ini file comes back as it
// stands. A missing section yields a complete default record, which LoeschenClick relies on when
// it reloads a number it has just erased.
TPersSchieber PersSchieberLesen(common::TMeinIniFile& ini, int n) {
    const std::string a = PersSchieberAbschnitt(n);
    TPersSchieber d;
    d.Name = ini.ReadString(a, "Name", StandardName(n));
    for (int k = 0; k < 8; ++k)
        d.Faktor[static_cast<std::size_t>(k)] = ini.ReadInteger(a, std::to_string(k), 1);
    d.MBonus = ini.ReadInteger(a, "MBonus", 100);
    d.Ziel = ini.ReadInteger(a, "Ziel", 1000);
    d.Stoeck = ini.ReadBool(a, "Stoeck", true);
    d.Weisen = ini.ReadBool(a, "Weisen", true);
    d.Tafel = ini.ReadBool(a, "Tafel", true);
    d.Online = ini.ReadBool(a, "Online", false);
    d.RadioPunkte = ini.ReadBool(a, "RadioPunkte", true);
    d.RadioRunden = ini.ReadBool(a, "RadioRunden", false);
    d.AnzahlRunden = ini.ReadInteger(a, "AnzahlRunden", 12);
    return d;
}

// The result is the highest factor Speichern accepts. A stored 12 falls back to 6, not to the
// nearer limit 9. Received definitions do not depend on this setting and may use factors up to 9.
int MaxBewertungLesen(common::TMeinIniFile& ini) {
    int m = ini.ReadInteger("AlveraSchieber", "MaxBewertung", 6);
    if (m < 6 || m > 9) m = 6;
    ini.WriteInteger("AlveraSchieber", "MaxBewertung", m);
    return m;
}

// The definition is completed in d before any key is written, so the section receives only limited
// values. Erasing it first also drops keys that the writes below would not replace. If a key
// occurs twice in werte, the first one counts, because the map keeps the entry it already has.
void PersSchieberEmpfangen(common::TMeinIniFile& ini,
                           const std::vector<std::pair<std::string, std::string>>& werte) {
    const std::string a = PersSchieberAbschnitt(3);
    ini.EraseSection(a);
    TPersSchieber d;
    std::map<std::string, std::string> w(werte.begin(), werte.end());
    // A missing key or a text that is no number gives the default, a number out of range the
    // nearest limit. For "Ziel", "abc" gives 1000, "500" gives 1000 and "20000" gives 10000.
    const auto zahl = [&w](const std::string& k, int vorgabe, int lo, int hi) {
        int v = vorgabe;
        const auto it = w.find(k);
        if (it != w.end() && !Zahl(it->second, v)) v = vorgabe;
        return std::clamp(v, lo, hi);
    };
    // Only "1" means true; another text such as "true" gives false, and the default applies only
    // when the key is missing.
    const auto bit = [&w](const std::string& k, bool vorgabe) {
        const auto it = w.find(k);
        return it == w.end() ? vorgabe : common::Getrimmt(it->second) == "1";
    };
    const auto name = w.find("Name");
    d.Name = KurzTextForm(std::string(common::Getrimmt(name == w.end() ? StandardName(3) : name->second)),
                          PersSchieberNameLaenge + 1);
    int summe = 0;
    // The sum is taken after limiting: "12" counts as 9 and "-1" as 0, so a definition of nothing
    // but negative factors also ends up at zero and meets the check below.
    for (int k = 0; k < 8; ++k)
        summe += d.Faktor[static_cast<std::size_t>(k)] = zahl(std::to_string(k), 1, 0, 9);
    // A definition without any trump cannot be played: every mode counts once.
    if (summe == 0) d.Faktor.fill(1);
    d.MBonus = zahl("MBonus", 100, 0, 100);
    d.Ziel = zahl("Ziel", 1000, 1000, 10000);
    d.Stoeck = bit("Stoeck", true);
    d.Weisen = bit("Weisen", true);
    d.Tafel = bit("Tafel", true);
    d.Online = bit("Online", false);
    d.RadioRunden = bit("RadioRunden", false);
    // Derived instead of read, so exactly one of the two ways to end a game is set, whatever was
    // received.
    d.RadioPunkte = !d.RadioRunden;
    d.AnzahlRunden = zahl("AnzahlRunden", 12, 1, 100);
    // The window's list offers only 8, 12 and 16, so a received 10 or 100 becomes 12.
    if (d.AnzahlRunden != 8 && d.AnzahlRunden != 16) d.AnzahlRunden = 12;
    ini.WriteString(a, "Name", d.Name);
    for (int k = 0; k < 8; ++k) ini.WriteInteger(a, std::to_string(k), d.Faktor[static_cast<std::size_t>(k)]);
    ini.WriteInteger(a, "MBonus", d.MBonus);
    ini.WriteInteger(a, "Ziel", d.Ziel);
    ini.WriteBool(a, "Stoeck", d.Stoeck);
    ini.WriteBool(a, "Weisen", d.Weisen);
    ini.WriteBool(a, "Tafel", d.Tafel);
    ini.WriteBool(a, "Online", d.Online);
    ini.WriteBool(a, "RadioPunkte", d.RadioPunkte);
    ini.WriteBool(a, "RadioRunden", d.RadioRunden);
    ini.WriteInteger(a, "AnzahlRunden", d.AnzahlRunden);
}

// No separator follows a name; the length in front of it tells where it ends. With only definition
// 0 online and named "Mit" the result is "PersSchieber&0&3&Mit1&0&2&0&". The name is trimmed
// before it is measured, so length and text belong together.
std::string PersoenlicheSchieberText(common::TMeinIniFile& ini) {
    std::string text = "PersSchieber&";
    for (int n = 0; n < 3; ++n) {
        const std::string a = PersSchieberAbschnitt(n);
        if (!ini.ReadBool(a, "Online", false)) {
            text += std::to_string(n) + "&0&";
            continue;
        }
        const std::string name(common::Getrimmt(ini.ReadString(a, "Name", StandardName(n))));
        text += std::to_string(n) + "&" + std::to_string(common::AnsiLaenge(name)) + "&" + name;
    }
    return text;
}

// Two lines joined by CR LF: all eight factors, each followed by a comma, then the other values
// with flags as 1 or 0. The second line for a default record reads "MB = 100 WE = 1 ST = 1 ZI =
// 1000 ZR = 0".
std::string PersSchieberInfoText(const TPersSchieber& d) {
    std::string t = "Persönlicher Schieber : Einstellungen ";
    for (int k = 0; k < 8; ++k)
        t += std::string(kModusNamen[k]) + "=" + std::to_string(d.Faktor[static_cast<std::size_t>(k)]) + ",";
    return t + "\r\nMB = " + std::to_string(d.MBonus) + " WE = " + (d.Weisen ? "1" : "0") +
           " ST = " + (d.Stoeck ? "1" : "0") + " ZI = " + std::to_string(d.Ziel) +
           " ZR = " + (d.RadioRunden ? "1" : "0");
}

// Creates all widgets, then connects them, then fills the list and loads the definition given by
// index. Loading needs the finished fields, and locking the window comes last because it overrides
// what the steps before it have enabled.
TSchieberBewertung::TSchieberBewertung(TEinstellungsUmgebung& u, int index, bool definieren, bool netzTisch,
                                       bool online)
    : QDialog(u.Eltern), U(u), FIndex(index), FDefinieren(definieren), FNetz(netzTisch) {
    setObjectName("SchieberBewertung");
    setWindowTitle("Schieber Parameter");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(544, 379);
    auto* haupt = new QVBoxLayout(this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setEditable(true);
    // Return in the name field is used for renaming; without NoInsert the box would also append
    // the typed text as a new item that carries no definition number.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->lineEdit()->setMaxLength(PersSchieberNameLaenge);
    haupt->addWidget(ComboBox1);
    auto* mitte = new QHBoxLayout;
    auto* bewertung = new QGroupBox("  Bewertung der Trümpfe  ", this);
    auto* gl = new QGridLayout(bewertung);
    for (int i = 3; i <= 9; ++i) {
        gl->addWidget(new QLabel(kFeldNamen[i - 3], bewertung), i - 3, 0);
        Edit[static_cast<std::size_t>(i)] = new QLineEdit(bewertung);
        Edit[static_cast<std::size_t>(i)]->setMaximumWidth(50);
        gl->addWidget(Edit[static_cast<std::size_t>(i)], i - 3, 1);
    }
    gl->addWidget(new QLabel("0 := wird nicht gespielt.", bewertung), 7, 0, 1, 2);
    mitte->addWidget(bewertung);
    auto* rechts = new QVBoxLayout;
    auto* mb = new QHBoxLayout;
    mb->addWidget(new QLabel("Matchbonus:", this));
    Edit[2] = new QLineEdit(this);
    mb->addWidget(Edit[2]);
    rechts->addLayout(mb);
    StoeckBox = new QCheckBox("Stöck erlaubt", this);
    WeisenBox = new QCheckBox("Weisen erlaubt", this);
    onlinebox = new QCheckBox("Im Zavudorude anzeigen", this);
    onlinebox->setObjectName("onlinebox");
    onlinebox->setVisible(online && !netzTisch);
    for (auto* b : {StoeckBox, WeisenBox, onlinebox}) rechts->addWidget(b);
    auto* ziel = new QButtonGroup(this);
    RadioPunkte = new QRadioButton("Zielpunktzahl", this);
    RadioRunden = new QRadioButton("Anzahl Runden", this);
    // In an exclusive group the checked button cannot be unchecked directly; it gives way when the
    // other one is checked. Laden therefore sets both, and Speichern reads opposite values.
    ziel->addButton(RadioPunkte);
    ziel->addButton(RadioRunden);
    auto* zr = new QGridLayout;
    zr->addWidget(RadioPunkte, 0, 0);
    Edit[1] = new QLineEdit(this);
    zr->addWidget(Edit[1], 0, 1);
    zr->addWidget(RadioRunden, 1, 0);
    comboRunden = new QComboBox(this);
    comboRunden->setObjectName("comboRunden");
    comboRunden->addItems({"8", "12", "16"});
    zr->addWidget(comboRunden, 1, 1);
    rechts->addLayout(zr);
    TafelBox = new QCheckBox("Diese Tafel vor dem Spiel anzeigen.", this);
    rechts->addWidget(TafelBox);
    rechts->addStretch();
    mitte->addLayout(rechts);
    haupt->addLayout(mitte);
    // Edit[0] stays null so that the index matches the object name; loops over the array must
    // start at 1.
    for (int i = 1; i <= 9; ++i) Edit[static_cast<std::size_t>(i)]->setObjectName(QString("Edit%1").arg(i));

    auto* unten = new QHBoxLayout;
    Loeschen = new QPushButton("Löschen", this);
    Loeschen->setObjectName("Loeschen");
    unten->addWidget(Loeschen);
    unten->addStretch();
    OkKnopf = new QPushButton("OK", this);
    OkKnopf->setObjectName("OK");
    OkKnopf->setDefault(true);
    Abbrechen = new QPushButton("Abbrechen", this);
    Abbrechen->setObjectName("Abbrechen");
    Uebernehmen = new QPushButton("Übernehmen", this);
    Uebernehmen->setObjectName("Uebernehmen");
    for (auto* b : {OkKnopf, Abbrechen, Uebernehmen}) unten->addWidget(b);
    haupt->addLayout(unten);
    connect(OkKnopf, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(Abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(Uebernehmen, &QPushButton::clicked, this, [this] {
        if (Speichern()) Uebernehmen->setEnabled(false);
    });
    connect(Loeschen, &QPushButton::clicked, this, [this] { LoeschenClick(); });
    // toggled and currentIndexChanged also fire when code sets a value. FLaden tells this apart
    // from input by the user, so loading a definition does not count as a change.
    const auto geaendert = [this] {
        if (!FLaden) Uebernehmen->setEnabled(true);
    };
    for (int i = 1; i <= 9; ++i)
        connect(Edit[static_cast<std::size_t>(i)], &QLineEdit::textEdited, this, geaendert);
    for (auto* b : {StoeckBox, WeisenBox, onlinebox, TafelBox})
        connect(b, &QCheckBox::toggled, this, geaendert);
    for (auto* r : {RadioPunkte, RadioRunden}) connect(r, &QRadioButton::toggled, this, geaendert);
    connect(comboRunden, &QComboBox::currentIndexChanged, this, geaendert);
    // activated comes only from a choice by the user, so the setCurrentIndex calls below do not
    // run Auswahl.
    connect(ComboBox1, &QComboBox::activated, this, [this](int i) { Auswahl(i); });
    connect(ComboBox1->lineEdit(), &QLineEdit::returnPressed, this, [this] { Umbenennen(); });

    Loeschen->setVisible(false);
    FLaden = true;
    // The number n travels as item data because an empty stored name is skipped, and positions in
    // the list may then differ from numbers. The received definition is listed only when it is the
    // one being shown.
    for (int n = 0; n < (index == 3 ? 4 : 3); ++n) {
        const std::string name = U.Ini->ReadString(PersSchieberAbschnitt(n), "Name", StandardName(n));
        if (!name.empty()) ComboBox1->addItem(QString::fromStdString(name), n);
    }
    FLaden = false;
    if (index >= 0) {
        const int eintrag = ComboBox1->findData(index);
        ComboBox1->setCurrentIndex(eintrag);
        FAuswahl = index;
        Laden(index);
    } else {
        // FAuswahl is still -1 here, so the fields stay locked and Speichern refuses until an
        // entry is picked; "Beispiel" is mere text in the edit line and belongs to no entry.
        ComboBox1->setCurrentIndex(-1);
        FelderAktiv(false);
        ComboBox1->setEditText("Beispiel");
    }
    Uebernehmen->setEnabled(false);
    // For showing only, OK is the one button left beside the locked fields, and OkClick then
    // closes without saving.
    if (index == 3 || netzTisch) {
        Abbrechen->setVisible(false);
        Uebernehmen->setVisible(false);
        FelderAktiv(false);
        ComboBox1->setEnabled(false);
    }
    // The object name is the key for the window position and must match the one used in done, so
    // it has to be set before this call.
    FensterPlatzieren(*this, *U.Ini, objectName().toStdString());
}

// ComboBox1 is left out on purpose: a definition must remain selectable while the fields are
// locked.
void TSchieberBewertung::FelderAktiv(bool an) {
    for (int i = 1; i <= 9; ++i) Edit[static_cast<std::size_t>(i)]->setEnabled(an);
    for (auto* b : {StoeckBox, WeisenBox, onlinebox, TafelBox}) b->setEnabled(an);
    for (auto* r : {RadioPunkte, RadioRunden}) r->setEnabled(an);
    comboRunden->setEnabled(an);
}

// Fills the fields from the ini file, not from memory, so entries not yet saved are replaced.
// FLaden is held for the whole time to keep the change handler quiet.
void TSchieberBewertung::Laden(int n) {
    FLaden = true;
    const TPersSchieber d = PersSchieberLesen(*U.Ini, n);
    ComboBox1->setEditText(QString::fromStdString(d.Name));
    // An existing section alone does not prove a definition of the user's own, since Speichern
    // writes the name of each listed entry 0 to 2. A name other than the standard one is therefore
    // required as well.
    Loeschen->setVisible(U.Ini->SectionExists(PersSchieberAbschnitt(n)) && FDefinieren &&
                         d.Name != StandardName(n));
    Edit[1]->setText(QString::number(d.Ziel));
    Edit[2]->setText(QString::number(d.MBonus));
    // Edit[i] shows factor i - 3, so Edit[9] shows factor 6 for slalom; factor 7 has no field.
    for (int i = 3; i <= 9; ++i)
        Edit[static_cast<std::size_t>(i)]->setText(
            QString::number(d.Faktor[static_cast<std::size_t>(i - 3)]));
    StoeckBox->setChecked(d.Stoeck);
    WeisenBox->setChecked(d.Weisen);
    TafelBox->setChecked(d.Tafel);
    onlinebox->setChecked(d.Online);
    RadioPunkte->setChecked(d.RadioPunkte);
    RadioRunden->setChecked(d.RadioRunden);
    // A number of rounds missing from the list, say 10, selects index 1, which is "12".
    const int r = comboRunden->findText(QString::number(d.AnzahlRunden));
    comboRunden->setCurrentIndex(r >= 0 ? r : 1);
    Uebernehmen->setEnabled(false);
    FLaden = false;
}

// A negative index clears the choice and explains the steps instead. Otherwise the item data, not
// the position, gives the definition number.
void TSchieberBewertung::Auswahl(int eintrag) {
    if (eintrag < 0) {
        FAuswahl = -1;
        platform::messageBoxInformation(U.Produkt,
                                        "(1) Treffen Sie eine Auswahl. \n(2) Benennen Sie Ihren Schieber "
                                        "(zum Beispiel \"4000er mit\")\n(3) "
                                        "Setzen Sie alle Parameter.\n(4) Drücken Sie <OK> oder <Übernehmen>");
        ComboBox1->setEditText("");
        return;
    }
    FAuswahl = ComboBox1->itemData(eintrag).toInt();
    FelderAktiv(true);
    Laden(FAuswahl);
}

// Changes only the text in the list after a confirmation. The new name reaches the ini file with
// the next successful Speichern, which stores the names of all listed entries 0 to 2.
void TSchieberBewertung::Umbenennen() {
    const QString neu = ComboBox1->currentText().trimmed();
    const int eintrag = ComboBox1->findData(FAuswahl);
    if (neu.isEmpty() || eintrag < 0) return;
    const QString alt = ComboBox1->itemText(eintrag);
    if (platform::messageBoxYesNo(U.Produkt, "Wollen Sie \"" + alt.toStdString() + "\" umbenennen nach \"" +
                                                 neu.toStdString() + "\"?"))
        ComboBox1->setItemText(eintrag, neu);
}

// Checks every field before the first key of the definition is written, so a wrong entry leaves
// the stored definition unchanged. True is returned only after writing; OkClick and the button
// Übernehmen depend on it.
bool TSchieberBewertung::Speichern() {
    if (FIndex == 3) return false;
    common::TMeinIniFile& ini = *U.Ini;
    const int max = MaxBewertungLesen(ini);
    bool gespeichert = false;
    if (FAuswahl < 0) {
        platform::messageBoxError(U.Produkt, "Sie müssen zuerst einen Schiebernamen auswählen.");
    } else {
        std::array<int, 10> wert{};
        bool fehler = false;
        int summe = 0;
        for (int i = 1; i <= 9; ++i) {
            QLineEdit* e = Edit[static_cast<std::size_t>(i)];
            int& v = wert[static_cast<std::size_t>(i)];
            bool gut = Zahl(e->text().toStdString(), v);
            // The target matters only when playing for points; with a number of rounds any text
            // passes here. The match bonus allows 0 to 100, the factors 0 to max.
            if (i == 1)
                gut = !RadioPunkte->isChecked() || (gut && v >= 1000 && v <= 10000);
            else if (i == 2)
                gut = gut && v >= 0 && v <= 100;
            else
                gut = gut && v >= 0 && v <= max;
            if (i >= 3 && gut) summe += v;
            e->setStyleSheet(gut ? "background: white;" : "background: yellow;");
            fehler |= !gut;
        }
        // Zeros are valid one by one, but seven of them leave no trump to play, so all factor
        // fields are marked together.
        if (summe <= 0) {
            fehler = true;
            for (int i = 3; i <= 9; ++i)
                Edit[static_cast<std::size_t>(i)]->setStyleSheet("background: yellow;");
        }
        if (fehler) {
            platform::messageBoxError(
                U.Produkt,
                "Es sind Fehler bei der Definition des Schiebers aufgetreten.\nBeachten Sie:\n- Die "
                "Trümpfe dürfen bewertet werden zwischen 0fach bis " +
                    std::to_string(max) +
                    "fach.\n- Mindestens ein Trumpf muss >0 bewertet werden.\n- Der Matchbonus beträgt 0 "
                    "bis 100 Punkte.\n- Die Zielpunktzahl beträgt 1000 bis 10000 Punkte.");
        } else {
            const int eintrag = ComboBox1->findData(FAuswahl);
            const std::string name = ComboBox1->currentText().toStdString();
            if (eintrag >= 0) ComboBox1->setItemText(eintrag, QString::fromStdString(name));
            // Goes through all entries, not just the chosen one, so that names changed by
            // Umbenennen before switching to another entry are stored too.
            for (int i = 0; i < ComboBox1->count(); ++i) {
                const int n = ComboBox1->itemData(i).toInt();
                if (n >= 0 && n <= 2)
                    ini.WriteString(PersSchieberAbschnitt(n), "Name", ComboBox1->itemText(i).toStdString());
            }
            const std::string a = PersSchieberAbschnitt(FAuswahl);
            ini.WriteString(a, "Name", name);
            // With a number of rounds the target is not checked: a number is kept as typed.
            if (RadioPunkte->isChecked() || Zahl(Edit[1]->text().toStdString(), wert[1]))
                ini.WriteInteger(a, "Ziel", wert[1]);
            ini.WriteInteger(a, "MBonus", wert[2]);
            // Edit[3] to Edit[8] go to the keys "0" to "5"; the slalom field Edit[9] fills both
            // "6" and "7", so a 4 there is stored twice.
            for (int k = 0; k <= 5; ++k)
                ini.WriteInteger(a, std::to_string(k), wert[static_cast<std::size_t>(k + 3)]);
            ini.WriteInteger(a, "6", wert[9]);
            ini.WriteInteger(a, "7", wert[9]);
            ini.WriteBool(a, "Stoeck", StoeckBox->isChecked());
            ini.WriteBool(a, "Weisen", WeisenBox->isChecked());
            ini.WriteBool(a, "Tafel", TafelBox->isChecked());
            ini.WriteBool(a, "Online", onlinebox->isChecked());
            ini.WriteBool(a, "RadioPunkte", RadioPunkte->isChecked());
            ini.WriteBool(a, "RadioRunden", RadioRunden->isChecked());
            int runden = 12;
            if (!Zahl(comboRunden->currentText().toStdString(), runden)) runden = 12;
            ini.WriteInteger(a, "AnzahlRunden", runden);
            gespeichert = true;
        }
    }
    ini.UpdateFile();
    Gespeichert();
    return gespeichert;
}

// The order matters: at a networked table or for the received definition the window closes without
// Speichern being called. Otherwise it stays open until saving succeeds.
void TSchieberBewertung::OkClick() {
    if (FNetz || FIndex == 3 || Speichern()) accept();
}

void TSchieberBewertung::LoeschenClick() {
    if (FAuswahl < 0) return;
    if (!platform::messageBoxYesNo(
            U.Produkt,
            "Wollen Sie den Schieber " + ComboBox1->currentText().toStdString() + " wirklich löschen?"))
        return;
    U.Ini->EraseSection(PersSchieberAbschnitt(FAuswahl));
    U.Ini->UpdateFile();
    // Must follow the erasing: Laden now finds no section and puts the standard name into the edit
    // line, from where the list entry takes it over below.
    Laden(FAuswahl);
    const int eintrag = ComboBox1->findData(FAuswahl);
    if (eintrag >= 0) ComboBox1->setItemText(eintrag, ComboBox1->currentText());
    Gespeichert();
    Loeschen->setVisible(false);
}

// accept, reject and closing the window all end here, so the position is remembered on each of
// these ways out.
void TSchieberBewertung::done(int r) {
    FensterPositionMerken(*this, *U.Ini, objectName().toStdString());
    QDialog::done(r);
}

}  // namespace duzo::table
