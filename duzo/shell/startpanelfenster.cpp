#include "duzo/shell/startpanelfenster.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>

#include "duzo/engine/passwortdatei.h"
#include "duzo/engine/satzdatei.h"

namespace duzo::shell {

namespace {
std::string Text(const QString& t) {
    return t.toStdString();
}
QString Q(const std::string& t) {
    return QString::fromStdString(t);
}
}  // namespace

TStartPanelFenster::TStartPanelFenster(TStartPanel& panel, std::function<TStartLage()> lage, QWidget* eltern)
    : QWidget(eltern), panel_(panel), lage_(std::move(lage)) {
    namen_ = new QComboBox(this);
    namen_->setEditable(true);
    namen_->setToolTip(QStringLiteral("Geben Sie hier Ihren Namen ein!"));
    namen_->lineEdit()->setPlaceholderText(QStringLiteral("Geben Sie hier Ihren Namen ein!"));
    passwort_ = new QLineEdit(this);
    passwort_->setEchoMode(QLineEdit::Password);
    passwort_->setToolTip(QStringLiteral("Geben Sie hier Ihr Passwort ein."));
    passwort_->setPlaceholderText(QStringLiteral("Geben Sie hier Ihr Passwort ein."));
    start_ = new QPushButton(QStringLiteral("Start"), this);
    auto* zeile = new QHBoxLayout(this);
    zeile->addWidget(namen_, 2);
    zeile->addWidget(passwort_, 1);
    zeile->addWidget(start_);
    connect(start_, &QPushButton::clicked, this, [this] { Starten(); });
    connect(passwort_, &QLineEdit::returnPressed, this, [this] { Starten(); });
}

void TStartPanelFenster::NamenListeSetzen(const std::vector<std::string>& namen) {
    const QString text = namen_->currentText();
    namen_->clear();
    for (const auto& n : namen) namen_->addItem(Q(n));
    namen_->setEditText(text);
}

void TStartPanelFenster::Anzeigen(const TNamenEingabeAnzeige& anzeige) {
    if (anzeige.Unveraendert) return;
    namen_->setEditText(Q(anzeige.NamenText));
    namen_->setVisible(anzeige.NameSichtbar);
    passwort_->setVisible(anzeige.PasswortSichtbar);
    start_->setVisible(anzeige.StartSichtbar);
    if (anzeige.Fokus) namen_->setFocus();
}

void TStartPanelFenster::Starten() {
    TStartLage lage = lage_();
    lage.NamenListe.clear();
    for (int i = 0; i < namen_->count(); ++i) lage.NamenListe.push_back(Text(namen_->itemText(i)));
    panel_.NamenText = Text(namen_->currentText());
    panel_.PasswortText = Text(passwort_->text());
    panel_.StartKlick(lage);
    namen_->setEditText(Q(panel_.NamenText));
    passwort_->setText(Q(panel_.PasswortText));
}

TSpielerHinzufuegenDialog::TSpielerHinzufuegenDialog(std::filesystem::path pwRes, const std::string& name,
                                                     const std::string& passwort, QWidget* eltern)
    : QDialog(eltern), pwRes_(std::move(pwRes)) {
    setWindowTitle(QStringLiteral("SpielerIn hinzufügen"));
    name_ = new QLineEdit(Q(name), this);
    name_->setMaxLength(12);
    passwort_ = new QLineEdit(Q(passwort), this);
    passwort_->setEchoMode(QLineEdit::Password);
    wiederholung_ = new QLineEdit(this);
    wiederholung_->setEchoMode(QLineEdit::Password);
    meldung_ = new QLabel(this);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Name:"), name_);
    form->addRow(QStringLiteral("Passwort:"), passwort_);
    form->addRow(QStringLiteral("Passwort wiederholen:"), wiederholung_);
    form->addRow(meldung_);
    form->addRow(knoepfe);
    connect(knoepfe, &QDialogButtonBox::accepted, this, [this] {
        if (Hinzufuegen()) done(Hinzugefuegt);
    });
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool TSpielerHinzufuegenDialog::Hinzufuegen() {
    if (passwort_->text() != wiederholung_->text()) {
        meldung_->setText(QStringLiteral("Die beiden Passwörter stimmen nicht überein."));
        return false;
    }
    const auto ergebnis =
        SpielerHinzufuegen(pwRes_, Text(name_->text()), Text(passwort_->text()), JetztUtc());
    meldung_->setText(Q(HinzufuegenMeldung(ergebnis)));
    return ergebnis == THinzufuegen::Hinzugefuegt;
}

}  // namespace duzo::shell
