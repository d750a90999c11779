/*
 * Edits a player's discard tables in two dialogs and translates between grid entries and the
 * two-character codes kept in the ini file. Tverwerfen writes as it goes: changing the trump
 * normally stores the grid being left, so the tables found at opening are copied to a temporary
 * section and put back unless the dialog is accepted. Tverwerfen_ohneTr holds its four tables in
 * memory, updates them as cells change and writes them on OK. In both, a cell sits at index column
 * * 4 + row, in the widget array as in the stored text.
 */
#include "duzo/table/verwerfenform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/meininifile.h"
#include "platform/dialoge.h"

namespace duzo::table {

// The index is the suit digit inside the stored codes, so a new order would change the meaning of
// tables already saved.
const char* const VerwerfenFarben[4] = {"Herz", "Ecken", "Kreuz", "Schaufel"};

namespace {

// One section for all players; the constructor erases it before copying, so no table of an earlier
// dialog can be put back by mistake.
constexpr const char* kTemp = "Turnierschieber_VerwerfenTemp";
constexpr const char* kOus = "Schieber_ous";
// These names are part of the ini keys, while kModusEintraege holds the texts on screen. Both are
// indexed by the mode 0 to 3 and must keep the same order.
const char* const kModusNamen[4] = {"obenabe", "untenrauf", "Slalom/o", "Slalom/u"};
const char* const kModusEintraege[4] = {"Obenrunter", "Untenrauf", "Slalom (obe Stich)",
                                        "Slalom (unde Stich)"};
const char* const kStandardCaption = "Für neue Spielerinnen und Spieler diese Einstellungen verwenden.";

// Searches for the name anywhere in the entry, so "nicht Kreuz" and "Kreuz obe" both give 2. This
// works because no suit name contains another. -1 means no suit, as for "" or "<egal>".
int FarbeIm(const std::string& eintrag) {
    for (int f = 0; f < 4; ++f)
        if (eintrag.find(VerwerfenFarben[f]) != std::string::npos) return f;
    return -1;
}

// The suit of column c (0..2) under trump t: the suits other than t in suit order.
int SpaltenFarbe(int t, int c) {
    // With t = 1 the columns 0, 1, 2 stand for the suits 0, 2, 3.
    return c < t ? c : c + 1;
}

QLineEdit* Kopf(QWidget* eltern, const char* name, const QString& text) {
    auto* e = new QLineEdit(text, eltern);
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
}

}  // namespace

std::array<std::string, 12> TrumpfZellenLesen(const std::string& wert) {
    std::array<std::string, 12> z;
    z.fill("ll");
    // Only the exact length of 12 codes of two characters is cut up; otherwise the cells stay at
    // "ll".
    if (wert.size() == 24)
        for (std::size_t i = 0; i < 12; ++i) z[i] = wert.substr(2 * i, 2);
    return z;
}

std::string TrumpfZellenText(const std::array<std::string, 12>& zellen) {
    std::string t;
    bool farbe = false;
    for (const auto& z : zellen) {
        // A cell of the wrong length is stored as "ll", which keeps the text at the 24 characters
        // TrumpfZellenLesen insists on.
        t += z.size() == 2 ? z : "ll";
        farbe |= z.size() == 2 && (z[0] == '0' || z[0] == '1');
    }
    // A grid with nothing but "ll" and "ee" also gives an empty text, because only a code starting
    // with 0 or 1 counts as naming a suit.
    return farbe ? t : std::string();
}

std::string TrumpfZellenAnzeige(const std::string& code) {
    if (code == "ee") return "<egal>";
    // The first digit says wanted or not, the second is the suit: "12" shows "Kreuz" and "02"
    // shows "nicht Kreuz". Both digits are checked before the second is used as an index.
    if (code.size() == 2 && (code[0] == '0' || code[0] == '1') && code[1] >= '0' && code[1] <= '3')
        return std::string(code[0] == '0' ? "nicht " : "") + VerwerfenFarben[code[1] - '0'];
    return {};
}

std::string TrumpfZellenCode(const std::string& eintrag) {
    if (eintrag.empty()) return "ll";
    if (eintrag == "<egal>") return "ee";
    const int f = FarbeIm(eintrag);
    if (f < 0) return "ll";
    // Reverses TrumpfZellenAnzeige: "nicht Kreuz" becomes "02", "Kreuz" becomes "12".
    return std::string(eintrag.find("nicht") != std::string::npos ? "0" : "1") + static_cast<char>('0' + f);
}

std::array<std::string, 16> OhneTrumpfZellenLesen(const std::string& wert) {
    // Guarantees 32 characters, so that the last substr, starting at 30, stays in range. Anything
    // beyond 32 is ignored.
    const std::string w = wert.size() < 32 ? std::string(32, '0') : wert;
    std::array<std::string, 16> z;
    for (std::size_t i = 0; i < 16; ++i) z[i] = w.substr(2 * i, 2);
    return z;
}

std::string OhneTrumpfZellenAnzeige(const std::string& code) {
    if (code == "EE") return "<egal>";
    // Here the suit comes first and the letter second, the reverse of the trump codes: "2U" shows
    // "Kreuz unde", "1N" shows "nicht Ecken".
    if (code.size() != 2 || code[0] < '0' || code[0] > '3') return {};
    const std::string name = VerwerfenFarben[code[0] - '0'];
    if (code[1] == 'O') return name + " obe";
    if (code[1] == 'U') return name + " unde";
    if (code[1] == 'N') return "nicht " + name;
    // The empty cell "00" ends here: its first digit is a valid suit, but its second character is
    // none of the letters.
    return {};
}

std::string OhneTrumpfZellenCode(const std::string& eintrag) {
    if (eintrag.empty()) return "00";
    if (eintrag == "<egal>") return "EE";
    const int f = FarbeIm(eintrag);
    if (f < 0) return "00";
    // Yields the letter that OhneTrumpfZellenAnzeige reads back. A bare suit name without any of
    // the three words gets '0' and would therefore show as blank.
    const char art = eintrag.find("unde") != std::string::npos    ? 'U'
                     : eintrag.find("obe") != std::string::npos   ? 'O'
                     : eintrag.find("nicht") != std::string::npos ? 'N'
                                                                  : '0';
    return std::string(1, static_cast<char>('0' + f)) + art;
}

// ---------------------------------------------------------------- with trump

Tverwerfen::Tverwerfen(TEinstellungsUmgebung& u, std::string spieler)
    : QDialog(u.Eltern), U(u), P(std::move(spieler)) {
    setObjectName("verwerfen");
    setWindowTitle("Regeln Karten verwerfen.");
    setFixedSize(692, 308);
    common::TMeinIniFile& ini = *U.Ini;
    ini.EraseSection(kTemp);
    // Only keys that exist are copied. Zuruecklegen takes a key missing from the copy as a table
    // that was not there at opening.
    for (int k = 0; k < 4; ++k)
        if (ini.ValueExists(Abschnitt(), std::to_string(k)))
            ini.WriteString(kTemp, std::to_string(k), ini.ReadString(Abschnitt(), std::to_string(k), ""));
    auto* l1 = new QLabel("Trumpf ist :", this);
    l1->setGeometry(16, 16, 100, 22);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setGeometry(120, 14, 130, 24);
    for (const char* f : VerwerfenFarben) ComboBox1->addItem(f);
    // No trump is chosen at first, matching FTrumpf = -1; the cells stay hidden and there is no
    // grid to store until TrumpfWaehlen runs.
    ComboBox1->setCurrentIndex(-1);
    connect(ComboBox1, &QComboBox::activated, this, [this](int t) { TrumpfWaehlen(t); });
    (new QLabel("Ausgespielt wird:", this))->setGeometry(16, 88, 120, 22);
    for (int r = 0; r < 4; ++r)
        Kopf(this, ("Edit" + std::to_string(r + 1)).c_str(), VerwerfenFarben[r])
            ->setGeometry(120, 112 + 24 * r, 110, 22);
    (new QLabel("Ich gebe:", this))->setGeometry(244, 42, 120, 22);
    (new QLabel("Ich will :", this))->setGeometry(244, 88, 120, 22);
    for (int c = 0; c < 3; ++c) {
        Spaltenkopf[c] = Kopf(this, ("Edit" + std::to_string(c + 5)).c_str(), {});
        Spaltenkopf[c]->setGeometry(244 + 137 * c, 64, 130, 22);
        for (int r = 0; r < 4; ++r) {
            auto* z = new QComboBox(this);
            z->setObjectName(QString("Zelle%1%2").arg(c).arg(r));
            z->setGeometry(244 + 137 * c, 112 + 24 * r, 130, 22);
            z->setVisible(false);
            FZellen[static_cast<std::size_t>(c * 4 + r)] = z;
        }
    }
    defaultcheck = new QCheckBox(kStandardCaption, this);
    defaultcheck->setObjectName("defaultcheck");
    defaultcheck->setGeometry(16, 220, 500, 22);
    // The state at opening is kept for "Alte Werte". The box itself reaches the ini file only
    // through "OK".
    FDefaultAnfang = ini.ReadString("Allgemein", "DefaultVerwerfenWie", "") == P;
    defaultcheck->setChecked(FDefaultAnfang);
    const std::pair<const char*, const char*> knoepfe[] = {{"Button4", "Regeln für Schieber ohne Trumpf"},
                                                           {"Button5", "Löschen"},
                                                           {"Button3", "Alte Werte"},
                                                           {"Button2", "OK"},
                                                           {"Button1", "Abbrechen"}};
    int x = 16;
    for (const auto& [name, text] : knoepfe) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(name);
        const int breite = std::string(name) == "Button4" ? 230 : 100;
        b->setGeometry(x, 266, breite, 28);
        x += breite + 10;
        // The handler runs long after this loop has ended, so it captures its own copy of the
        // name.
        const std::string n = name;
        connect(b, &QPushButton::clicked, this, [this, n] {
            if (n == "Button1") Button1Click();
            if (n == "Button2") Button2Click();
            if (n == "Button3") Button3Click();
            if (n == "Button4") Button4Click();
            if (n == "Button5") Button5Click();
        });
        if (n == "Button2") b->setDefault(true);
    }
    // The object name is the key for the window position here and again in done, so it has to be
    // set before this call and stay the same.
    FensterPlatzieren(*this, ini, objectName().toStdString());
}

std::string Tverwerfen::Abschnitt() const {
    return "Turnierschieber_Verwerfen" + P;
}

void Tverwerfen::TrumpfWaehlen(int t) {
    if (t < 0 || t > 3) return;
    // Must come before FTrumpf changes, because GitterSpeichern files the visible grid under
    // FTrumpf. It is skipped once after "Alte Werte" or "Löschen", when the grid still shows
    // entries that would overwrite the tables just restored or deleted.
    if (FTrumpf >= 0 && !FNichtSpeichern) GitterSpeichern();
    FNichtSpeichern = false;
    FTrumpf = t;
    // Setting the index from code does not emit activated, so this does not call TrumpfWaehlen
    // again.
    if (ComboBox1->currentIndex() != t) ComboBox1->setCurrentIndex(t);
    const auto zellen = TrumpfZellenLesen(U.Ini->ReadString(Abschnitt(), std::to_string(t), ""));
    for (int c = 0; c < 3; ++c) {
        const int g = SpaltenFarbe(t, c);
        Spaltenkopf[c]->setText(VerwerfenFarben[g]);
        for (int r = 0; r < 4; ++r) {
            QComboBox* z = Zelle(r, c);
            z->clear();
            // A row whose led suit equals the column's suit is no discard, so the cell is hidden
            // and left without entries. With t = 1 that is row 2 in column 1, both Kreuz.
            z->setVisible(r != g);
            if (r == g) continue;
            z->addItem("");
            for (int f = 0; f < 4; ++f)
                if (f != t && f != r) z->addItem(VerwerfenFarben[f]);
            z->addItem(QString("nicht ") + VerwerfenFarben[g]);
            z->addItem("<egal>");
            const QString text =
                QString::fromStdString(TrumpfZellenAnzeige(zellen[static_cast<std::size_t>(c * 4 + r)]));
            // findText gives -1 when a stored code has no entry in this cell, for example one
            // naming the trump; the cell then falls back to the blank entry at 0.
            z->setCurrentIndex(std::max(0, z->findText(text)));
        }
    }
}

void Tverwerfen::GitterSpeichern() {
    std::array<std::string, 12> zellen;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 4; ++r)
            zellen[static_cast<std::size_t>(c * 4 + r)] =
                Zelle(r, c)->count() ? TrumpfZellenCode(Zelle(r, c)->currentText().toStdString()) : "ll";
    const std::string wert = TrumpfZellenText(zellen);
    if (wert.empty())
        U.Ini->DeleteKey(Abschnitt(), std::to_string(FTrumpf));
    else
        U.Ini->WriteString(Abschnitt(), std::to_string(FTrumpf), wert);
}

void Tverwerfen::Button2Click() {
    // Only the grid on view is still unsaved; the other trumps were stored when they were left.
    if (FTrumpf >= 0) GitterSpeichern();
    U.Ini->WriteString("Allgemein", "DefaultVerwerfenWie", defaultcheck->isChecked() ? P : "");
    accept();
}

void Tverwerfen::Button1Click() {
    reject();
}

// Rebuilds the four tables from the temporary section and leaves that copy in place, so it can run
// for "Alte Werte" and again when the dialog is cancelled.
void Tverwerfen::Zuruecklegen() {
    common::TMeinIniFile& ini = *U.Ini;
    for (int k = 0; k < 4; ++k) {
        const std::string key = std::to_string(k);
        if (ini.ValueExists(kTemp, key))
            ini.WriteString(Abschnitt(), key, ini.ReadString(kTemp, key, ""));
        else
            ini.DeleteKey(Abschnitt(), key);
    }
}

void Tverwerfen::Button3Click() {
    Zuruecklegen();
    defaultcheck->setChecked(FDefaultAnfang);
    // Set after the ini file has been restored, so that the reload below reads the old table
    // instead of first storing the grid over it.
    FNichtSpeichern = true;
    if (FTrumpf >= 0) TrumpfWaehlen(FTrumpf);
}

void Tverwerfen::Button4Click() {
    Tverwerfen_ohneTr d(U, P);
    platform::execDialog(d);
}

void Tverwerfen::Button5Click() {
    for (int k = 0; k < 4; ++k) U.Ini->DeleteKey(Abschnitt(), std::to_string(k));
    U.Ini->UpdateFile();
    // Keeps the visible grid from being stored again under the trump just deleted. The copy from
    // opening is untouched, so cancelling still brings the tables back.
    FNichtSpeichern = true;
    TrumpfWaehlen(0);
}

void Tverwerfen::done(int r) {
    // "Abbrechen" and the title bar put back every table as it was at opening.
    if (r != QDialog::Accepted) Zuruecklegen();
    FensterPositionMerken(*this, *U.Ini, objectName().toStdString());
    QDialog::done(r);
}

// ---------------------------------------------------------------- without trump

Tverwerfen_ohneTr::Tverwerfen_ohneTr(TEinstellungsUmgebung& u, std::string spieler)
    : QDialog(u.Eltern), U(u), P(std::move(spieler)) {
    setObjectName("verwerfen_ohneTr");
    setWindowTitle("Regeln Karten verwerfen (ohne Trumpf)");
    setFixedSize(692, 308);
    for (auto& t : FTabellen) t.fill("00");
    (new QLabel("Trumpf ist :", this))->setGeometry(16, 16, 100, 22);
    trumpfbox = new QComboBox(this);
    trumpfbox->setObjectName("trumpfbox");
    trumpfbox->setGeometry(120, 14, 160, 24);
    for (const char* e : kModusEintraege) trumpfbox->addItem(e);
    connect(trumpfbox, &QComboBox::activated, this, [this](int m) { ModusWaehlen(m); });
    (new QLabel("Ausgespielt wird:", this))->setGeometry(16, 72, 120, 22);
    (new QLabel("Ich gebe:", this))->setGeometry(240, 24, 120, 22);
    (new QLabel("Ich will :", this))->setGeometry(240, 72, 120, 22);
    for (int r = 0; r < 4; ++r)
        Kopf(this, ("Edit" + std::to_string(r + 1)).c_str(), VerwerfenFarben[r])
            ->setGeometry(120, 96 + 24 * r, 110, 22);
    for (int c = 0; c < 4; ++c) {
        Kopf(this, ("Edit" + std::to_string(c + 5)).c_str(), VerwerfenFarben[c])
            ->setGeometry(240 + 112 * c, 48, 106, 22);
        for (int r = 0; r < 4; ++r) {
            auto* z = new QComboBox(this);
            z->setObjectName(QString("Zelle%1%2").arg(c).arg(r));
            z->setProperty("tag", 100 + 100 * c + r);
            z->setGeometry(240 + 112 * c, 96 + 24 * r, 106, 22);
            z->setVisible(r != c);
            FZellen[static_cast<std::size_t>(c * 4 + r)] = z;
            // Writes the change straight into the table of the current mode, so switching modes
            // needs no separate save. The signal also fires when code clears or fills a box, which
            // FFuellen filters out.
            connect(z, &QComboBox::currentTextChanged, this, [this, c, r](const QString& text) {
                if (!FFuellen)
                    FTabellen[static_cast<std::size_t>(FModus)][static_cast<std::size_t>(c * 4 + r)] =
                        OhneTrumpfZellenCode(text.toStdString());
            });
        }
    }
    defaultcheck = new QCheckBox(kStandardCaption, this);
    defaultcheck->setObjectName("defaultcheck");
    defaultcheck->setGeometry(16, 220, 500, 22);
    // Disabled, so it only mirrors the stored default that Laden reads.
    defaultcheck->setEnabled(false);
    const std::pair<const char*, const char*> knoepfe[] = {
        {"Button4", "Löschen"}, {"Button3", "Alte Werte"}, {"Button1", "OK"}, {"Button2", "Abbrechen"}};
    int x = 250;
    for (const auto& [name, text] : knoepfe) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(name);
        b->setGeometry(x, 266, 100, 28);
        x += 110;
        const std::string n = name;
        connect(b, &QPushButton::clicked, this, [this, n] {
            if (n == "Button1") OkClick();
            if (n == "Button2") reject();
            if (n == "Button3") {
                // Reading the ini file again drops the edits made in memory; the grid must then be
                // refilled from FTabellen.
                Laden();
                ModusWaehlen(FModus);
            }
            if (n == "Button4") LoeschenClick();
        });
        if (n == "Button1") b->setDefault(true);
    }
    // Laden has to come first, as ModusWaehlen fills the cells from FTabellen.
    Laden();
    ModusWaehlen(0);
    FensterPlatzieren(*this, *U.Ini, objectName().toStdString());
}

void Tverwerfen_ohneTr::Laden() {
    for (int m = 0; m < 4; ++m)
        FTabellen[static_cast<std::size_t>(m)] =
            OhneTrumpfZellenLesen(U.Ini->ReadString(kOus, P + "_" + kModusNamen[m], std::string(32, '0')));
    defaultcheck->setChecked(U.Ini->ReadString("Allgemein", "DefaultVerwerfenWie", "") == P);
}

void Tverwerfen_ohneTr::ModusWaehlen(int m) {
    if (m < 0 || m > 3) return;
    FModus = m;
    if (trumpfbox->currentIndex() != m) trumpfbox->setCurrentIndex(m);
    // Without this flag, clear and addItem below would overwrite the codes in FTabellen before
    // they are read for display.
    FFuellen = true;
    // Mode 0 offers only "obe", mode 1 only "unde", and the two slaloms offer both.
    const bool obe = m != 1, unde = m != 0;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            QComboBox* z = Zelle(r, c);
            z->clear();
            if (r == c) continue;
            z->addItem("");
            for (int f = 0; f < 4; ++f) {
                // The suit led is left out. In mode 0 a cell thus holds a blank, three "obe",
                // three "nicht" and "<egal>", eight entries in all.
                if (f == r) continue;
                if (obe) z->addItem(QString(VerwerfenFarben[f]) + " obe");
                if (unde) z->addItem(QString(VerwerfenFarben[f]) + " unde");
                z->addItem(QString("nicht ") + VerwerfenFarben[f]);
            }
            z->addItem("<egal>");
            const QString text = QString::fromStdString(OhneTrumpfZellenAnzeige(
                FTabellen[static_cast<std::size_t>(m)][static_cast<std::size_t>(c * 4 + r)]));
            z->setCurrentIndex(std::max(0, z->findText(text)));
        }
    FFuellen = false;
}

void Tverwerfen_ohneTr::OkClick() {
    for (int m = 0; m < 4; ++m) {
        std::string wert;
        // Sixteen codes of two characters give the 32 that OhneTrumpfZellenLesen expects, column
        // by column.
        for (const auto& z : FTabellen[static_cast<std::size_t>(m)]) wert += z;
        U.Ini->WriteString(kOus, P + "_" + kModusNamen[m], wert);
    }
    if (defaultcheck->isChecked()) U.Ini->WriteString("Allgemein", "DefaultVerwerfenWie", P);
    accept();
}

void Tverwerfen_ohneTr::LoeschenClick() {
    for (const char* m : kModusNamen) U.Ini->DeleteKey(kOus, P + "_" + m);
    U.Ini->UpdateFile();
    // With the keys gone, Laden gets its default of 32 zeros, which empties all four tables in
    // memory as well.
    Laden();
    ModusWaehlen(FModus);
}

void Tverwerfen_ohneTr::done(int r) {
    // The position is noted only the first time, even if done is called again.
    if (!FGeschlossen) {
        FGeschlossen = true;
        FensterPositionMerken(*this, *U.Ini, objectName().toStdString());
    }
    QDialog::done(r);
}

}  // namespace duzo::table
