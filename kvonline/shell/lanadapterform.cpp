/*
 * Lets the user pick the network address and stores the choice through F.Werte. The constructor
 * compares the stored address with the adapter list and shows the result; the check box and
 * "Standard" then change only the widgets, until OKClick checks the text and writes it. An empty
 * stored address stands for the first adapter. The window keeps a reference to the form, so the
 * form must outlive it.
 */
#include "kvonline/shell/lanadapterform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

#include "kvonline/shell/kvonlineform.h"
#include "platform/messagebox.h"

namespace kvonline::shell {

TLANAdapterForm::TLANAdapterForm(TkvOnlineForm& form, std::vector<std::string> adapter)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      F(form),
      FAdapter(std::move(adapter)) {
    setObjectName("LANAdapterForm");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("LAN Adapter wählen"));
    setFixedSize(340, 150);
    auto* label = new QLabel(QStringLiteral("Diesen LAN Adapter will ich nutzen:"), this);
    label->setObjectName("Label1");
    label->setGeometry(16, 12, 300, 20);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setEditable(true);
    ComboBox1->setGeometry(16, 36, 200, 24);
    defaultCB = new QCheckBox(QStringLiteral("Default LAN Adapter verwenden."), this);
    defaultCB->setObjectName("defaultCB");
    defaultCB->setGeometry(16, 68, 300, 22);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("Button1");
    ok->setGeometry(16, 108, 96, 28);
    connect(ok, &QPushButton::clicked, this, [this] { OKClick(); });
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName("Button2");
    abbrechen->setGeometry(120, 108, 96, 28);
    connect(abbrechen, &QPushButton::clicked, this, &QWidget::close);
    Button3 = new QPushButton(QStringLiteral("Standard"), this);
    Button3->setObjectName("Button3");
    Button3->setGeometry(224, 108, 96, 28);
    connect(Button3, &QPushButton::clicked, this, [this] { StandardClick(); });

    for (const auto& a : FAdapter) ComboBox1->addItem(QString::fromStdString(a));
    auto& w = *F.Werte;
    std::string gewaehlt = w.ReadString("LANIP", "AdapterIP", "");
    // An address the PC no longer has is also removed from the settings; the window then falls
    // back to the first adapter.
    if (!gewaehlt.empty() && std::find(FAdapter.begin(), FAdapter.end(), gewaehlt) == FAdapter.end()) {
        gewaehlt.clear();
        w.WriteString("LANIP", "AdapterIP", "");
        w.UpdateFile();
    }
    if (gewaehlt.empty() && !FAdapter.empty()) gewaehlt = FAdapter.front();
    ComboBox1->setEditText(QString::fromStdString(gewaehlt));
    defaultCB->setChecked(w.ReadBool("LANIP", "Default", true));
    ComboBox1->setEnabled(!defaultCB->isChecked());
    // OKClick compares against this address, so the restart hint appears only after a real change.
    AdapterBeimOeffnen = gewaehlt;
    // The box follows the user's clicks only; "Standard" comes back with any change.
    connect(defaultCB, &QCheckBox::clicked, this, [this](bool an) {
        ComboBox1->setEnabled(!an);
        if (an && !FAdapter.empty()) ComboBox1->setEditText(QString::fromStdString(FAdapter.front()));
        Button3->setEnabled(true);
    });
    // Connected after the box has been filled, so the constructor's own setEditText does not count
    // as a change.
    connect(ComboBox1, &QComboBox::editTextChanged, this, [this] { Button3->setEnabled(true); });
    if (QScreen* s = QApplication::primaryScreen()) move(s->geometry().center() - rect().center());
    if (FAdapter.size() == 1) platform::messageBoxInformation(F.Edition.Produktname, F.MeldungsText(296));
}

void TLANAdapterForm::OKClick() {
    auto& w = *F.Werte;
    const auto optionen = [&] {
        F.WriteOptionenTxt("LANIP", "AdapterIP", w.ReadString("LANIP", "AdapterIP", ""));
        F.WriteOptionenTxt("LANIP", "Default", w.ReadBool("LANIP", "Default", true) ? "1" : "0");
    };
    if (FAdapter.empty()) {
        platform::messageBoxError(F.Edition.Produktname, F.MeldungsText(145));
        optionen();
        return;
    }
    // Saved before the address is checked, so the flag stays stored even if the typed text is
    // rejected below.
    w.WriteBool("LANIP", "Default", defaultCB->isChecked());
    w.UpdateFile();
    const std::string text = ComboBox1->currentText().trimmed().toStdString();
    // The search runs from the back, so an address listed twice yields its later position and does
    // not count as the first adapter.
    const auto treffer = std::find(FAdapter.rbegin(), FAdapter.rend(), text);
    if (treffer == FAdapter.rend()) {
        platform::messageBoxError(F.Edition.Produktname, F.MeldungsText(143));
        optionen();
        return;
    }
    // With adapters A and B, choosing A stores an empty string and choosing B stores B. An empty
    // entry keeps following whichever adapter is first.
    const bool erster = treffer == std::prev(FAdapter.rend());
    w.WriteString("LANIP", "AdapterIP", erster ? "" : text);
    w.UpdateFile();
    const std::string gewaehlt = erster ? FAdapter.front() : text;
    optionen();
    if (gewaehlt != AdapterBeimOeffnen)
        platform::messageBoxInformation(F.Edition.Produktname, F.MeldungsText(144));
    close();
}

void TLANAdapterForm::StandardClick() {
    // setChecked does not emit clicked, so the check box handler stays silent and the other
    // widgets are set here by hand.
    defaultCB->setChecked(true);
    ComboBox1->setEnabled(false);
    ComboBox1->setEditText(FAdapter.empty() ? QString() : QString::fromStdString(FAdapter.front()));
    // Must come last: a changed edit text enables this button again through editTextChanged.
    Button3->setEnabled(false);
}

}  // namespace kvonline::shell
