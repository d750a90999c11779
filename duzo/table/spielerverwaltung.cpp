/*
 * Lets the user add players, change a password and delete players through three modal dialogs. The
 * list dialog opens the other two and rebuilds its list after an add or a delete. Reading and
 * changing the player files is left to the engine's functions, and the results are turned into
 * German messages here. Each dialog restores its position at the end of its constructor and stores
 * it in done(). All of them hold only a reference to the settings environment, which must outlive
 * them.
 */
#include "duzo/table/spielerverwaltung.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "common/meininifile.h"
#include "common/texte.h"
#include "duzo/engine/passwortdatei.h"
#include "platform/dialoge.h"
#include "platform/messagebox.h"

namespace duzo::table {

namespace {

QLineEdit* PasswortFeld(QWidget* eltern, const char* name) {
    auto* f = new QLineEdit(eltern);
    f->setObjectName(name);
    // Masks the typing only; text() still returns the plain password, which the click handlers
    // pass on.
    f->setEchoMode(QLineEdit::Password);
    // The limit also applies to text set by the program: a longer password handed to setText is
    // cut to 8 characters.
    f->setMaxLength(8);
    return f;
}

QPushButton* Knopf(QDialog* d, QHBoxLayout* reihe, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), d);
    b->setObjectName(name);
    reihe->addWidget(b);
    return b;
}

// No separator is inserted, so the data folder's path must already end with one.
std::string PwRes(const TEinstellungsUmgebung& u) {
    return u.DatenVerzeichnis + "pw.res";
}

}  // namespace

// Both texts are trimmed before the engine sees them, so blanks around a name are not registered
// and a password made only of blanks goes on as an empty one. The caller takes an empty return
// value as success, so every refusal needs a text.
std::string SpielerInHinzufuegen(const std::string& pwRes, const std::string& name,
                                 const std::string& passwort, double jetzt) {
    const std::string n(common::Getrimmt(name)), p(common::Getrimmt(passwort));
    const THinzufuegen e = SpielerHinzufuegen(pwRes, n, p, jetzt);
    switch (e) {
        case THinzufuegen::Hinzugefuegt:
            return {};
        case THinzufuegen::PasswortLeer:
            return "Das Passwort muss mind. 1 Zeichen lang sein.";
        case THinzufuegen::NameVergeben:
            return "Der Name " + n + " ist bereits besetzt.";
        default:
            return HinzufuegenMeldung(e);
    }
}

TNamePasswortEingabe::TNamePasswortEingabe(TEinstellungsUmgebung& u, const std::string& name,
                                           const std::string& passwort, std::function<double()> jetzt)
    : QDialog(u.Eltern), U(u), FJetzt(std::move(jetzt)) {
    // The object name is also handed to the functions that restore and store the window's place,
    // so it must be set before FensterPlatzieren runs.
    setObjectName("NamePasswortEingabe");
    setWindowTitle("SpielerIn hinzufügen");
    auto* l = new QFormLayout(this);
    Edit1 = new QLineEdit(QString::fromStdString(name), this);
    Edit1->setObjectName("Edit1");
    // Set after the text, this also shortens a longer name passed in to its first 12 characters.
    Edit1->setMaxLength(12);
    Edit2 = PasswortFeld(this, "Edit2");
    Edit2->setText(QString::fromStdString(passwort));
    l->addRow("Name :", Edit1);
    l->addRow("Passwort:", Edit2);
    auto* reihe = new QHBoxLayout;
    auto* ok = Knopf(this, reihe, "Button1", "OK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Knopf(this, reihe, "Button2", "Abbrechen"), &QPushButton::clicked, this, &QDialog::reject);
    l->addRow(reihe);
    FensterPlatzieren(*this, *U.Ini, objectName().toStdString());
}

// A refusal leaves the dialog open with both entries intact, so the user can correct them. The
// time is taken at the click, not when the dialog was opened.
void TNamePasswortEingabe::Button1Click() {
    const std::string fehler =
        SpielerInHinzufuegen(PwRes(U), Edit1->text().toStdString(), Edit2->text().toStdString(), FJetzt());
    if (!fehler.empty()) {
        platform::messageBoxError(U.Produkt, fehler);
        return;
    }
    // This value differs from Qt's Accepted (1) and Rejected (0), so the list dialog can tell that
    // a player was really added.
    done(SpielerHinzugefuegt);
}

// Accepting, cancelling and closing by the title bar all end in done(), so one override covers
// each way out. The position is taken before the base class hides the window.
void TNamePasswortEingabe::done(int r) {
    FensterPositionMerken(*this, *U.Ini, objectName().toStdString());
    QDialog::done(r);
}

TPasswortchange::TPasswortchange(TEinstellungsUmgebung& u) : QDialog(u.Eltern), U(u) {
    setObjectName("Passwortchange");
    setWindowTitle("Passwort ändern");
    auto* l = new QFormLayout(this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    for (const auto& n : NamenAusPwRes(PwRes(U))) ComboBox1->addItem(QString::fromStdString(n));
    // Qt selects the first entry added to an empty box. Clearing that makes the user choose a
    // name; until then currentText() is empty.
    ComboBox1->setCurrentIndex(-1);
    Edit1 = PasswortFeld(this, "Edit1");
    Edit2 = PasswortFeld(this, "Edit2");
    l->addRow("Name:", ComboBox1);
    l->addRow("Altes Passwort:", Edit1);
    l->addRow("Neues Passwort:", Edit2);
    auto* reihe = new QHBoxLayout;
    auto* ok = Knopf(this, reihe, "Button1", "OK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Knopf(this, reihe, "Button2", "Abbrechen"), &QPushButton::clicked, this, &QDialog::reject);
    l->addRow(reihe);
    FensterPlatzieren(*this, *U.Ini, objectName().toStdString());
}

// Only a successful change closes the dialog. The refusals show their message and leave the
// entries for another try, and Nichts does so without a message.
void TPasswortchange::Button1Click() {
    switch (PasswortAendern(PwRes(U), ComboBox1->currentText().toStdString(), Edit1->text().toStdString(),
                            Edit2->text().toStdString())) {
        case TPasswortAendern::Geaendert:
            platform::messageBoxInformation(U.Produkt, "Ihr neues Passwort wurde gespeichert.");
            accept();
            break;
        case TPasswortAendern::AltFalsch:
            platform::messageBoxError(U.Produkt, "Ihr altes Passwort ist falsch.");
            break;
        case TPasswortAendern::NeuLeer:
            platform::messageBoxError(U.Produkt, "Ihr neues Passwort muss mind. 1 Zeichen lang sein.");
            break;
        case TPasswortAendern::NameLeer:
            platform::messageBoxError(U.Produkt, "Sie müssen einen Namen auswählen.");
            break;
        case TPasswortAendern::Nichts:
            break;
    }
}

void TPasswortchange::done(int r) {
    FensterPositionMerken(*this, *U.Ini, objectName().toStdString());
    QDialog::done(r);
}

TSpielerInnenLoeschenForm::TSpielerInnenLoeschenForm(TEinstellungsUmgebung& u,
                                                     std::function<std::string()> onlineName,
                                                     std::function<double()> jetzt)
    : QDialog(u.Eltern), U(u), FOnlineName(std::move(onlineName)), FJetzt(std::move(jetzt)) {
    setObjectName("SpielerInnenLoeschenForm");
    setWindowTitle("SpielerInnen bearbeiten");
    auto* l = new QVBoxLayout(this);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    // Qt sorts each name in as it is added, so the order in which Fuellen collects them does not
    // matter.
    ListBox1->setSortingEnabled(true);
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->addWidget(ListBox1);
    auto* reihe = new QHBoxLayout;
    connect(Knopf(this, reihe, "Button3", "Hinzufügen"), &QPushButton::clicked, this,
            [this] { Button3Click(); });
    connect(Knopf(this, reihe, "Button1", "Löschen"), &QPushButton::clicked, this,
            [this] { Button1Click(); });
    connect(Knopf(this, reihe, "Button4", "Passwort ändern"), &QPushButton::clicked, this,
            [this] { Button4Click(); });
    auto* schliessen = Knopf(this, reihe, "Button2", "Schliessen");
    schliessen->setDefault(true);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
    l->addLayout(reihe);
    Fuellen();
    FensterPlatzieren(*this, *U.Ini, objectName().toStdString());
}

// Merges the names from two files and shows each one once. The first check skips password file
// names already collected, the second catches repeats within the collected names themselves. With
// A, B, A from r100.res and B, C from pw.res, the collected names are A, B, A, C and the list
// shows A, B, C.
void TSpielerInnenLoeschenForm::Fuellen() {
    ListBox1->clear();
    std::vector<std::string> namen = MenschenNamen(U.DatenVerzeichnis + "r100.res", 1032);
    for (const auto& n : NamenAusPwRes(PwRes(U)))
        if (std::find(namen.begin(), namen.end(), n) == namen.end()) namen.push_back(n);
    for (const auto& n : namen)
        if (ListBox1->findItems(QString::fromStdString(n), Qt::MatchExactly).isEmpty())
            ListBox1->addItem(QString::fromStdString(n));
}

void TSpielerInnenLoeschenForm::Button1Click() {
    if (!platform::messageBoxYesNo(U.Produkt, "Sollen die ausgewählten SpielerInnen gelöscht werden?"))
        return;
    // The names are copied out first because Fuellen clears the list and thereby deletes its
    // items. Refilling from the files shows what is stored after the deletion.
    std::vector<std::string> namen;
    for (const auto* e : ListBox1->selectedItems()) namen.push_back(e->text().toStdString());
    SpielerLoeschen(std::filesystem::path(U.DatenVerzeichnis), namen);
    Fuellen();
}

void TSpielerInnenLoeschenForm::Button3Click() {
    const std::string online = FOnlineName();
    // The online name is proposed only while it is not in the list yet; otherwise the name field
    // starts empty, since that player already exists.
    const bool schonDa =
        !online.empty() && !ListBox1->findItems(QString::fromStdString(online), Qt::MatchExactly).isEmpty();
    TNamePasswortEingabe d(U, schonDa ? std::string() : online, {}, FJetzt);
    // The dialog lives on the stack, so it must not delete itself on close. After a cancel nothing
    // was added and the list stays as it is.
    if (platform::execDialog(d) == SpielerHinzugefuegt) Fuellen();
}

void TSpielerInnenLoeschenForm::Button4Click() {
    if (ListBox1->count() == 0) {
        platform::messageBoxInformation(U.Produkt, "Es sind momentan keine MatchspielerInnen registriert.");
        return;
    }
    // No refill follows, because changing a password leaves the names as they were.
    TPasswortchange d(U);
    platform::execDialog(d);
}

void TSpielerInnenLoeschenForm::done(int r) {
    FensterPositionMerken(*this, *U.Ini, objectName().toStdString());
    QDialog::done(r);
}

}  // namespace duzo::table
