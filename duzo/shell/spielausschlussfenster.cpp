/*
 * Builds the vote dialog and turns the player's choice into at most one call of Abstimmen. OK
 * leads to Button1Click, which reports only a vote for the exclusion; a vote against and
 * "Abbrechen" both just close the window, so the caller cannot tell them apart through the
 * callback.
 */
#include "duzo/shell/spielausschlussfenster.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "duzo/shell/programmboxen.h"
#include "platform/messagebox.h"

namespace duzo::shell {

TSpielAusschluss::TSpielAusschluss(const std::string& eigenerName, const std::string& ausschlussName,
                                   QWidget* parent)
    : QDialog(parent) {
    setObjectName("SpielAusschluss");
    setWindowTitle("Vom Spieltisch ausschliessen?");
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    // The window deletes itself once closed, so it must be created with new and no pointer to it
    // used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setPlainText(
        QString::fromStdString((eigenerName.empty() ? std::string() : "Hallo " + eigenerName + "\n\n") +
                               "Eine Spielerin/Ein Spieler an diesem Tisch wünscht den Ausschluss von " +
                               ausschlussName + ".\nDeine Meinung ist gefragt."));
    // Neither choice is preset, so the player has to decide before OK is accepted.
    RadioButton1 =
        new QRadioButton(QString::fromStdString(ausschlussName + " soll vom Tisch verbannt werden."), this);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton2 =
        new QRadioButton(QString::fromStdString(ausschlussName + " soll NICHT verbannt werden."), this);
    RadioButton2->setObjectName("RadioButton2");
    Button1 = new QPushButton("OK", this);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton("Abbrechen", this);
    Button2->setObjectName("Button2");
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(Button2);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(Memo1, 1);
    aufbau->addWidget(RadioButton1);
    aufbau->addWidget(RadioButton2);
    // The outer layout takes over the button row, which was created without a parent.
    aufbau->addLayout(knoepfe);
    resize(420, 260);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { close(); });
}

void TSpielAusschluss::Button1Click() {
    if (RadioButton1->isChecked()) {
        // The callback may be unset, and calling an empty std::function would throw.
        if (Abstimmen) Abstimmen();
        close();
    } else if (RadioButton2->isChecked()) {
        close();
    } else {
        // Without a choice the window stays open, so the player can still vote.
        platform::messageBoxInformation(kTitelText, "Du musst eine Auswahl treffen.");
    }
}

}  // namespace duzo::shell
