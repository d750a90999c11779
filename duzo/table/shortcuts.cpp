/*
 * Converts between Qt key sequences and integer shortcut codes, and runs the two windows in which
 * the user assigns them. MenuShortcutsLaden applies the stored codes to the live menu and builds
 * the list's lines; TShortCutForm shows them, opens TShortCutDefForm for a clicked one and puts
 * the answer straight into the menu, while menu.txt changes when Speichern runs. The backup
 * menu.old is copied as the list window opens and deleted in done, so AbbrechenClick has to
 * restore it before closing.
 */
#include "duzo/table/shortcuts.h"

#include <QHBoxLayout>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <set>

#include "common/dateiersetzen.h"
#include "common/meininifile.h"
#include "common/texte.h"
#include "duzo/engine/satzdatei.h"
#include "duzo/table/anzeigeform.h"
#include "duzo/table/menues.h"
#include "platform/dialoge.h"
#include "platform/messagebox.h"

namespace duzo::table {

namespace {

constexpr int kVkF1 = 0x70;

std::string OhneUnd(std::string caption) {
    std::erase(caption, '&');
    return std::string(common::Getrimmt(caption));
}

// Reads the whole source before touching the target: when the source can't be read, the target
// keeps its content and the result is false.
bool DateiKopieren(const std::string& von, const std::string& nach) {
    const auto inhalt = DateiLesen(von);
    return inhalt && common::DateiSicherErsetzen(nach, std::string(inhalt->begin(), inhalt->end()));
}

}  // namespace

// Uses just the first combination of a sequence. An empty sequence and a key without a virtual-key
// code both give 0, so OkClick looks at the sequence itself to tell them apart. Ctrl+Shift+A gives
// 65 + 16384 + 8192 = 24641.
int ShortcutCode(const QKeySequence& k) {
    if (k.isEmpty()) return 0;
    const QKeyCombination c = k[0];
    const int vk = VirtuelleTaste(c.key());
    if (vk == 0) return 0;
    const auto m = c.keyboardModifiers();
    return vk + (m & Qt::ShiftModifier ? ScShift : 0) + (m & Qt::ControlModifier ? ScCtrl : 0) +
           (m & Qt::AltModifier ? ScAlt : 0);
}

// The low byte is the key, the bits above it the modifiers: 24641 & 0xFF is 65, and the remaining
// 24576 is Shift plus Ctrl. Zero, a negative code or an unknown key gives an empty sequence.
QKeySequence ShortcutTaste(int code) {
    const int taste = QtTaste(code & 0xFF);
    if (code <= 0 || taste == 0) return {};
    Qt::KeyboardModifiers m;
    if (code & ScShift) m |= Qt::ShiftModifier;
    if (code & ScCtrl) m |= Qt::ControlModifier;
    if (code & ScAlt) m |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(m, static_cast<Qt::Key>(taste)));
}

std::string ShortcutText(int code) {
    return ShortcutTaste(code).toString(QKeySequence::NativeText).toStdString();
}

bool ShortcutFrei(const std::string& name) {
    static const std::set<std::string> frei = {"Sternhalma1",
                                               "WettbewerbsResultatemelden1",
                                               "DuzoWettbewerb1",
                                               "SidiBarranimitMisere1",
                                               "SidiBarraniTurniermodus1",
                                               "SidiBarraniohneMisere1",
                                               "test1",
                                               "Fuenfgewinnt1",
                                               "Muehle1",
                                               "Auflsungnichtumschalten1",
                                               "SidiBarrani2",
                                               "Alwaysontop1",
                                               "Autoplay1",
                                               "Resultatzeigen1",
                                               "Help1",
                                               "Status1"};
    return frei.contains(name);
}

std::vector<TShortcutZeile> MenuShortcutsLaden(TShortcutMenu& menu, const std::string& menuTxt,
                                               bool alleLoeschen,
                                               const std::function<void(const std::string&)>& fehlerLoggen) {
    std::vector<TShortcutZeile> zeilen;
    try {
        common::TMeinIniFile datei(menuTxt);
        int ausgelassenAb = -1;  // the level of a left-out entry whose sub-entries go with it
        for (const TMenuPunkt& p : MenuBaum()) {
            // Passes over the whole branch under a left-out entry: after one at level 1, lines of
            // level 2 and deeper are skipped until a line of level 1 or 0 comes, which is then
            // judged by its own name.
            if (ausgelassenAb >= 0 && p.Ebene > ausgelassenAb) continue;
            ausgelassenAb = -1;
            if (ShortcutFrei(p.Name)) {
                ausgelassenAb = p.Ebene;
                continue;
            }
            const std::string caption = OhneUnd(menu.Caption(p.Name));
            if (caption.empty() || caption == "-") continue;
            // An entry without a key in the file keeps the shortcut the menu already has, whereas
            // a stored 0 removes it; ValueExists separates the two.
            if (alleLoeschen)
                menu.KurzSetzen(p.Name, 0);
            else if (datei.ValueExists("ShortCut", p.Name))
                menu.KurzSetzen(p.Name, datei.ReadInteger("ShortCut", p.Name, 0));
            TShortcutZeile z;
            z.Name = p.Name;
            z.Ebene = p.Ebene;
            // Two blanks per level, so level 2 starts four blanks in. ZeileKlick rebuilds the text
            // the same way and has to stay in step.
            z.Text = std::string(static_cast<std::size_t>(2 * p.Ebene), ' ') + caption;
            if (const int k = menu.Kurz(p.Name)) z.Text += " (" + ShortcutText(k) + ")";
            zeilen.push_back(z);
        }
        // Compares neighbours in the finished list, so left-out sub-entries don't count. Testing i
        // + 1 < size() keeps an empty list from wrapping around at size() - 1.
        for (std::size_t i = 0; i + 1 < zeilen.size(); ++i)
            zeilen[i].HatUnter = zeilen[i + 1].Ebene > zeilen[i].Ebene;
    } catch (...) {
        if (fehlerLoggen) fehlerLoggen("ladestruktur");
    }
    // Stands after the try block, so it also applies after a failed load, which returns the lines
    // collected so far, and after alleLoeschen.
    if (menu.Kurz("Tip1") == 0) menu.KurzSetzen("Tip1", kVkF1);
    return zeilen;
}

TShortCutDefForm::TShortCutDefForm(TEinstellungsUmgebung& u, const std::string& caption, int code)
    : QDialog(u.Eltern), U(u) {
    // The position is read here and written in done under this object name, so it must be set
    // before FensterPlatzieren.
    setObjectName("ShortCutDefForm");
    setWindowTitle("Menu definieren");
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel("Wählen Sie einen Shortcut für den Menueintrag", this));
    auto* name = new QLabel(QString::fromStdString(caption), this);
    name->setObjectName("Label2");
    l->addWidget(name);
    auto* r = new QHBoxLayout;
    r->addWidget(new QLabel("Shortcut :", this));
    HotKey1 = new QKeySequenceEdit(ShortcutTaste(code), this);
    HotKey1->setObjectName("HotKey1");
    r->addWidget(HotKey1);
    auto* kein = new QPushButton("kein SC", this);
    kein->setObjectName("Button3");
    connect(kein, &QPushButton::clicked, this, [this] { KeinScClick(); });
    r->addWidget(kein);
    l->addLayout(r);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Button1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OkClick(); });
    auto* abbrechen = new QPushButton("Abbrechen", this);
    abbrechen->setObjectName("Button2");
    connect(abbrechen, &QPushButton::clicked, this, [this] { done(-1); });
    unten->addWidget(ok);
    unten->addWidget(abbrechen);
    l->addLayout(unten);
    FensterPlatzieren(*this, *U.Ini, objectName().toStdString());
}

// The dialog result is the shortcut itself. An accepted one contains Ctrl or Alt and is thus at
// least 16384, clear of the special values. An empty field needs -2, because done would turn a 0
// into -1, a cancellation.
void TShortCutDefForm::OkClick() {
    const int code = ShortcutCode(HotKey1->keySequence());
    if (HotKey1->keySequence().isEmpty()) {
        done(-2);
        return;
    }
    // Shift alone isn't enough, and a key without a code arrives as 0 and is turned away too. The
    // dialog then stays open with an emptied field.
    if (code & (ScCtrl | ScAlt)) {
        if (code == ScCtrl + ScAlt + 'G') {
            platform::messageBoxError(U.Produkt, "Dieser Shortcut ist reserviert.");
            HotKey1->clear();
            return;
        }
        done(code);
        return;
    }
    platform::messageBoxInformation(
        U.Produkt,
        "Shortcuts, welche nur aus einem Buchstaben bestehen sind nicht zulässig.\r\n"
        "Kombiniere den Shortcut mit Alt oder Ctrl.");
    HotKey1->clear();
}

void TShortCutDefForm::KeinScClick() {
    HotKey1->clear();
    HotKey1->setFocus();
}

void TShortCutDefForm::done(int r) {
    FensterPositionMerken(*this, *U.Ini, objectName().toStdString());
    // The modal result carries the shortcut; "Abbrechen" and the title bar give -1.
    QDialog::done(r == QDialog::Rejected ? -1 : r);
}

TShortCutForm::TShortCutForm(TEinstellungsUmgebung& u, TShortcutMenu& menu,
                             std::function<void(const std::string&)> deinstallMerken)
    : QDialog(u.Eltern), U(u), M(menu) {
    setObjectName("ShortCutForm");
    setWindowTitle("Shortcuts Tavolina!!");
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setFont(QFont("Arial", 13));
    connect(ListBox1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* e) { ZeileKlick(ListBox1->row(e)); });
    const std::pair<const char*, const char*> knoepfe[] = {
        {"Button1", "OK"}, {"Button2", "Abbrechen"}, {"Button3", "Übernehmen"}, {"Button4", "Alle löschen"}};
    for (int i = 0; i < 4; ++i) {
        FKnoepfe[i] = new QPushButton(QString::fromUtf8(knoepfe[i].second), this);
        FKnoepfe[i]->setObjectName(knoepfe[i].first);
    }
    FKnoepfe[0]->setDefault(true);
    Uebernehmen = FKnoepfe[2];
    Uebernehmen->setEnabled(false);
    connect(FKnoepfe[0], &QPushButton::clicked, this, [this] { OkClick(); });
    connect(FKnoepfe[1], &QPushButton::clicked, this, [this] { AbbrechenClick(); });
    // Saves without closing. The backup still holds the state from the opening, so Abbrechen
    // afterwards takes back what was applied here.
    connect(Uebernehmen, &QPushButton::clicked, this, [this] {
        Speichern();
        Uebernehmen->setEnabled(false);
    });
    connect(FKnoepfe[3], &QPushButton::clicked, this, [this] { AlleLoeschenClick(); });
    if (deinstallMerken) {
        deinstallMerken(MenuTxt());
        deinstallMerken(U.DatenVerzeichnis + "menu.old");
    }
    // Has to happen before anything can call Speichern. Without a readable menu.txt no copy is
    // made.
    DateiKopieren(MenuTxt(), U.DatenVerzeichnis + "menu.old");
    const int breite = U.Ini->ReadInteger("Allgemein", "f10b", 400);
    // A stored width of 1000 becomes 800, one of 200 becomes 350. The list and the buttons must
    // exist by now, since resizeEvent places them.
    resize(std::clamp(breite, 350, 800), 520);
    setMinimumSize(350, 520);
    setMaximumSize(800, 520);
    Laden();
    FensterPlatzieren(*this, *U.Ini, objectName().toStdString());
}

TShortCutForm::~TShortCutForm() = default;

std::string TShortCutForm::MenuTxt() const {
    return U.DatenVerzeichnis + "menu.txt";
}

// Row n of the list box and FZeilen[n] belong together, which ZeileKlick relies on. Loading also
// changes the menu's shortcuts, not just the display.
void TShortCutForm::Laden(bool alleLoeschen) {
    ListBox1->clear();
    FZeilen = MenuShortcutsLaden(M, MenuTxt(), alleLoeschen, U.FehlerLoggen);
    for (const auto& z : FZeilen) ListBox1->addItem(QString::fromStdString(z.Text));
}

void TShortCutForm::ZeileKlick(int zeile) {
    if (zeile < 0 || zeile >= static_cast<int>(FZeilen.size())) return;
    TShortcutZeile& z = FZeilen[static_cast<std::size_t>(zeile)];
    if (z.HatUnter) {
        platform::messageBoxInformation(U.Produkt, "Diesem Eintrag kann kein Shortcut zugeordnet werden.");
        return;
    }
    const std::string caption = OhneUnd(M.Caption(z.Name));
    TShortCutDefForm d(U, caption, M.Kurz(z.Name));
    const int r = platform::execDialog(d);
    // -1 leaves everything as it was; -2 goes on with code 0, which removes the shortcut.
    if (r <= 0 && r != -2) return;
    const int code = r > 0 ? r : 0;
    z.Text = std::string(static_cast<std::size_t>(2 * z.Ebene), ' ') + caption;
    if (code != 0) z.Text += " (" + ShortcutText(code) + ")";
    ListBox1->item(zeile)->setText(QString::fromStdString(z.Text));
    M.KurzSetzen(z.Name, code);
    Uebernehmen->setEnabled(true);
}

// Zeros are written too, so that a removed shortcut stays removed at the next load instead of
// falling back to the menu's own one.
void TShortCutForm::Speichern() {
    common::TMeinIniFile datei(MenuTxt());
    for (const auto& z : FZeilen) datei.WriteInteger("ShortCut", z.Name, M.Kurz(z.Name));
    datei.UpdateFile();
}

void TShortCutForm::OkClick() {
    Speichern();
    accept();
}

void TShortCutForm::AbbrechenClick() {
    std::error_code ec;
    if (std::filesystem::exists(U.DatenVerzeichnis + "menu.old", ec))
        DateiKopieren(U.DatenVerzeichnis + "menu.old", MenuTxt());
    else
        std::filesystem::remove(MenuTxt(), ec);
    // The file must be back in place first, because Laden applies it to the menu; reject then
    // leads to done, which deletes the backup.
    Laden();
    reject();
}

// With the backup gone as well, a later Abbrechen finds nothing to restore and deletes menu.txt,
// so the clearing stands.
void TShortCutForm::AlleLoeschenClick() {
    std::error_code ec;
    std::filesystem::remove(MenuTxt(), ec);
    std::filesystem::remove(U.DatenVerzeichnis + "menu.old", ec);
    Laden(true);
}

// At 400 by 520 the list is 352 by 430, the first three buttons sit at y 446 with x 82, 167 and
// 266, and the fourth goes below them at y 480.
void TShortCutForm::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    const int w = width();
    ListBox1->setGeometry(8, 8, w - 48, height() - 90);
    const int y = height() - 74;
    FKnoepfe[0]->setGeometry(w - 318, y, 80, 28);
    FKnoepfe[1]->setGeometry(w - 233, y, 90, 28);
    FKnoepfe[2]->setGeometry(w - 134, y, 100, 28);
    FKnoepfe[3]->setGeometry(w - 318, y + 34, 100, 28);
}

// FGeschlossen makes the saving and the deletion happen once, even if done is called again. The
// constructor reads the width back.
void TShortCutForm::done(int r) {
    if (!FGeschlossen) {
        FGeschlossen = true;
        FensterPositionMerken(*this, *U.Ini, objectName().toStdString());
        U.Ini->WriteInteger("Allgemein", "f10b", width());
        std::error_code ec;
        std::filesystem::remove(U.DatenVerzeichnis + "menu.old", ec);
    }
    QDialog::done(r);
}

}  // namespace duzo::table
