/*
 * Edits four settings of an ini object that the caller hands in by reference and that has to
 * outlive the dialog. The constructor builds the widgets, restores the window's place and fills
 * the fields from the ini object; after that the buttons only change widgets or the flag
 * Abgebrochen. Writing happens in done() alone, which Qt reaches through accept() as well as
 * reject(), so the flag decides there whether the fields are stored.
 */
#include "duzo/shell/internetoptionen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/meininifile.h"
#include "common/texte.h"
#include "duzo/table/einstellungsumgebung.h"

namespace duzo::shell {

int BasisPortLesen(const std::string& feld) {
    std::int64_t n = 0;
    // The range is checked on the 64-bit value, before the cast can cut anything off. "65000" is
    // kept, "65001" and "-1" give 8000, and 0 passes as a port.
    if (!common::GanzeZahlLesen(common::Getrimmt(feld), n) || n < 0 || n > 65000) return 8000;
    return static_cast<int>(n);
}

Tinternetoptionen::Tinternetoptionen(common::TMeinIniFile& optionen, QWidget* parent)
    : QDialog(parent), FOptionen(optionen) {
    // The object name is also the key under which the window's place is read below and stored in
    // done(); changing it loses the remembered place.
    setObjectName("internetoptionen");
    setWindowTitle("Internet-Optionen");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    serverdarf = new QCheckBox("Als Server will ich die Spielerinnen und Spieler an den Tisch setzen.", this);
    serverdarf->setObjectName("serverdarf");
    autoeinfach = new QCheckBox("Bei Verbindungsproblem automatisch auf einfachen Aufbau umschalten.", this);
    autoeinfach->setObjectName("autoeinfach");
    autplaybox = new QCheckBox("Abgebrochene Coiffeurspiele später fortsetzen. ", this);
    autplaybox->setObjectName("autplaybox");
    portedit = new QLineEdit(this);
    portedit->setObjectName("portedit");
    standardbutton = new QPushButton("Standard", this);
    standardbutton->setObjectName("standardbutton");
    Button1 = new QPushButton("OK", this);
    Button1->setObjectName("Button1");
    // Enter in the port field presses this button, so it saves and closes.
    Button1->setDefault(true);
    Button2 = new QPushButton("Abbrechen", this);
    Button2->setObjectName("Button2");
    auto* port = new QHBoxLayout;
    port->addWidget(new QLabel("Basisport", this));
    port->addWidget(portedit);
    port->addStretch(1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(standardbutton);
    knoepfe->addStretch(1);
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(Button2);
    // Passing the dialog as parent installs this layout on it; the two row layouts get their owner
    // through addLayout.
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(serverdarf);
    aufbau->addWidget(autoeinfach);
    aufbau->addWidget(autplaybox);
    aufbau->addLayout(port);
    aufbau->addStretch(1);
    aufbau->addLayout(knoepfe);
    setFixedSize(516, 236);
    // Where the dialog stood last time.
    table::FensterPlatzieren(*this, FOptionen, objectName().toStdString());
    // A missing entry counts as switched on. These defaults and the 8000 below match what the
    // "Standard" button sets, so change both places together.
    serverdarf->setChecked(FOptionen.ReadBool("InternetOptionen", "serverdarf", true));
    autoeinfach->setChecked(FOptionen.ReadBool("InternetOptionen", "autoeinfach", true));
    autplaybox->setChecked(FOptionen.ReadBool("InternetOptionen", "autplaybox", true));
    portedit->setText(QString::number(FOptionen.ReadInteger("Internet", "Basis Port", 8000)));
    // Resets the widgets only; "Abbrechen" afterwards still leaves the stored settings as they
    // were.
    connect(standardbutton, &QPushButton::clicked, this, [this] {
        serverdarf->setChecked(true);
        autoeinfach->setChecked(true);
        autplaybox->setChecked(true);
        portedit->setText("8000");
    });
    connect(Button1, &QPushButton::clicked, this, [this] {
        // Has to come before accept(), which calls done() at once; the other way round done()
        // would still see true and store nothing.
        Abgebrochen = false;
        accept();
    });
    connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
}

// Closing by Escape or the title bar also arrives here, through reject(). The window's place is
// noted in every case, the settings only after "OK".
void Tinternetoptionen::done(int ergebnis) {
    table::FensterPositionMerken(*this, FOptionen, objectName().toStdString());
    if (!Abgebrochen) {
        FOptionen.WriteBool("InternetOptionen", "serverdarf", serverdarf->isChecked());
        FOptionen.WriteBool("InternetOptionen", "autoeinfach", autoeinfach->isChecked());
        FOptionen.WriteBool("InternetOptionen", "autplaybox", autplaybox->isChecked());
        // The field is not checked while typing. An unusable text is replaced here without a
        // message, so "abc" is stored as 8000.
        FOptionen.WriteInteger("Internet", "Basis Port", BasisPortLesen(portedit->text().toStdString()));
        try {
            FOptionen.UpdateFile();
        } catch (...) {
            // The values stay in memory and are written with the settings at the close.
        }
    }
    // The base call hides the window and sets the result, so it must be reached even when the file
    // could not be written.
    QDialog::done(ergebnis);
}

}  // namespace duzo::shell
