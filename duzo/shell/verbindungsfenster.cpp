/*
 * Builds the five-page connection wizard and turns its buttons, and the calls made for the online
 * client, into orders to the table link. The organiser goes from page 2 over 4 to 5 and waits
 * there, while the client connects from page 3. Role, line states, ports and seats live in the
 * link, which the handlers ask anew each time; the window itself keeps little more than its
 * fields. Without an online client the fields are loaded from the ini file when the window is
 * built and written back when it closes. Every way of giving up puts the link back to start
 * settings or closes its lines.
 */
#include "duzo/shell/verbindungsfenster.h"

#include <array>

#include <QCloseEvent>
#include <QDateTime>
#include <QFont>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/meininifile.h"
#include "common/texte.h"
#include "duzo/network/tcp.h"
#include "duzo/shell/edition.h"
#include "duzo/shell/onlinetisch.h"
#include "duzo/shell/programmboxen.h"
#include "duzo/shell/programmnetzdienste.h"
#include "duzo/shell/tavolinaform.h"
#include "platform/messagebox.h"

namespace duzo::shell {

namespace {

// The order must match TSeite, whose values serve as tab indexes. Titles 1 and 2 are also quoted,
// trimmed, in the information text, so a renamed tab stays in step with it.
const char* const kSeitenTitel[5] = {"  Information  ", "   Als Server verbinden   ",
                                     "   Als Client verbinden   ", "Server : Anzahl MitspielerInnen",
                                     "Server : Warten auf..."};

// A length of 0 keeps Qt's own limit. The object name is more than a label: for the stored fields
// it is the key in the ini file, so renaming a field loses its saved value.
QLineEdit* Feld(QWidget* eltern, const char* name, int laenge, bool nurLesen = false) {
    auto* e = new QLineEdit(eltern);
    e->setObjectName(name);
    if (laenge > 0) e->setMaxLength(laenge);
    e->setReadOnly(nurLesen);
    return e;
}

QPushButton* Knopf(QWidget* eltern, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), eltern);
    b->setObjectName(name);
    return b;
}

QLabel* Text(QWidget* eltern, const std::string& text) {
    auto* l = new QLabel(QString::fromStdString(text), eltern);
    l->setWordWrap(true);
    return l;
}

// Edit fields kept in [TCPInfos] (without an online client).
std::array<QLineEdit*, 9> GespeicherteFelder(TVerbindung& v) {
    // Not all of these survive the load: the constructor afterwards clears Edit3 and Edit4 and
    // refills Edit1 and Edit10 from the link.
    return {v.Edit1, v.Edit2, v.Edit3, v.Edit4, v.Edit5, v.Edit6, v.Edit8, v.Edit9, v.Edit10};
}

}  // namespace

// Widgets and connections come first, then the start of the link inside a try block, so a
// std::exception thrown there leaves a complete window and a report instead of a failed
// constructor. Both references must outlive the window, because its destructor still uses them.
TVerbindung::TVerbindung(TTavolinaForm& form, TProgrammNetzDienste& netz)
    : QDialog(nullptr), F(form), N(netz) {
    setObjectName("Verbindung");
    setWindowTitle("Verbindung mit dem Internet");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(567, 329);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    for (int i = 0; i < 5; ++i) {
        FSeiten[i] = new QWidget;
        // Object names count from 1, tab indexes from 0: index 2 is "TabSheet3", the same as the
        // enum value of that name.
        FSeiten[i]->setObjectName(QString("TabSheet%1").arg(i + 1));
        PageControl1->addTab(FSeiten[i], QString::fromUtf8(kSeitenTitel[i]));
    }
    const std::string produkt = F.Edition.Produktname();

    // Information.
    {
        auto* l = new QVBoxLayout(FSeiten[0]);
        Memo1 = new QPlainTextEdit(FSeiten[0]);
        Memo1->setObjectName("Memo1");
        Memo1->setReadOnly(true);
        Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        versions_label = new QLabel(FSeiten[0]);
        versions_label->setObjectName("versions_label");
        l->addWidget(Memo1, 1);
        l->addWidget(versions_label);
    }
    // Organiser.
    {
        auto* g = new QGridLayout(FSeiten[1]);
        g->addWidget(
            Text(FSeiten[1], "Geben Sie Ihre IP via eMail oder Chat oder... an Ihre MitspielerInnen weiter."),
            0, 0, 1, 4);
        g->addWidget(Text(FSeiten[1], "Ihre IP lautet :"), 1, 0);
        Edit1 = Feld(FSeiten[1], "Edit1", 0, true);
        g->addWidget(Edit1, 1, 1, 1, 2);
        g->addWidget(Text(FSeiten[1], "Port : "), 2, 0);
        // At most four characters, so the highest port that can be typed is 9999.
        Edit10 = Feld(FSeiten[1], "Edit10", 4);
        g->addWidget(Edit10, 2, 1);
        Warnung = Text(FSeiten[1], "Warnung : Sie sind momentan NICHT mit dem Internet verbunden !");
        Warnung->hide();
        g->addWidget(Warnung, 3, 0, 1, 4);
        verbabbruchbutton = Knopf(FSeiten[1], "verbabbruchbutton", "Verbindung abbrechen");
        einfachbutton = Knopf(FSeiten[1], "einfachbutton", "Start");
        QFont fett = einfachbutton->font();
        fett.setBold(true);
        einfachbutton->setFont(fett);
        einfachbutton->setToolTip(
            QString::fromUtf8("Alle Clients sind mit Ihrem PC verbunden.\nFalls das Spiel nicht automatisch "
                              "startet,\ndann drücke \"Start\""));
        // Hidden until Timer2Tick shows it, which happens only when the automatic start is
        // switched off.
        einfachbutton->hide();
        Button10 = Knopf(FSeiten[1], "Button10", "<< Zurück");
        Button2 = Knopf(FSeiten[1], "Button2", "Weiter >>");
        g->setRowStretch(4, 1);
        auto* k = new QHBoxLayout;
        k->addWidget(verbabbruchbutton);
        k->addWidget(einfachbutton);
        k->addStretch(1);
        k->addWidget(Button10);
        k->addWidget(Button2);
        g->addLayout(k, 5, 0, 1, 4);
    }
    // Client.
    {
        auto* g = new QGridLayout(FSeiten[2]);
        g->addWidget(Text(FSeiten[2], "Verbinden Sie mit dem Spielorganisator."), 0, 0, 1, 3);
        g->addWidget(Text(FSeiten[2], "Dazu benötigen Sie die IP des Spielorganisators."), 1, 0, 1, 3);
        g->addWidget(Text(FSeiten[2], "Die IP des Spielorganisators :"), 2, 0);
        Edit5 = Feld(FSeiten[2], "Edit5", 0);
        g->addWidget(Edit5, 2, 1);
        g->addWidget(Text(FSeiten[2], "Port :"), 3, 0);
        Edit9 = Feld(FSeiten[2], "Edit9", 4);
        // Serves as the default on a first start: the load below hands the present text to
        // ReadString as the fallback value.
        Edit9->setText("8000");
        g->addWidget(Edit9, 3, 1);
        g->addWidget(Text(FSeiten[2], "Geben Sie Ihren Namen hier ein : "), 4, 0);
        Edit6 = Feld(FSeiten[2], "Edit6", 11);
        g->addWidget(Edit6, 4, 1);
        Fortschritt = Text(FSeiten[2], "-");
        g->addWidget(Fortschritt, 5, 0, 1, 3);
        g->setRowStretch(6, 1);
        Button6 = Knopf(FSeiten[2], "Button6", "Verbindung abbrechen");
        Button4 = Knopf(FSeiten[2], "Button4", "Verbinden");
        auto* k = new QHBoxLayout;
        k->addWidget(Button6);
        k->addStretch(1);
        k->addWidget(Button4);
        g->addLayout(k, 7, 0, 1, 3);
    }
    // Organiser: number of co-players.
    {
        auto* g = new QGridLayout(FSeiten[3]);
        g->addWidget(Text(FSeiten[3], "Geben Sie die Anzahl der MitspielerInnen auf dem Internet an :"), 0, 0,
                     1, 3);
        g->addWidget(Text(FSeiten[3], "Anzahl MitspielerInnen : "), 1, 0);
        Edit2 = Feld(FSeiten[3], "Edit2", 0, true);
        // Right-aligned to three places, the same form the spin box handler writes.
        Edit2->setText("  1");
        g->addWidget(Edit2, 1, 1);
        UpDown1 = new QSpinBox(FSeiten[3]);
        UpDown1->setObjectName("UpDown1");
        // There are four seats and the organiser takes one, which leaves one to three co-players.
        UpDown1->setRange(1, 3);
        UpDown1->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        g->addWidget(UpDown1, 1, 2);
        g->addWidget(Text(FSeiten[3], "Ihr Name :"), 2, 0);
        Edit8 = Feld(FSeiten[3], "Edit8", 11);
        g->addWidget(Edit8, 2, 1);
        g->setRowStretch(3, 1);
        Button1 = Knopf(FSeiten[3], "Button1", "Verbindung abbrechen");
        Button3 = Knopf(FSeiten[3], "Button3", "<< Zurück");
        Button5 = Knopf(FSeiten[3], "Button5", "Weiter >>");
        auto* k = new QHBoxLayout;
        k->addWidget(Button1);
        k->addStretch(1);
        k->addWidget(Button3);
        k->addWidget(Button5);
        g->addLayout(k, 4, 0, 1, 3);
    }
    // Organiser: waiting.
    {
        auto* g = new QGridLayout(FSeiten[4]);
        g->addWidget(Text(FSeiten[4], "Warten Sie auf die MitspielerInnen aus dem Internet."), 0, 0, 1, 3);
        Edit3 = Feld(FSeiten[4], "Edit3", 0, true);
        g->addWidget(Edit3, 1, 0);
        g->addWidget(Text(FSeiten[4], "Verbindungen sind eingerichtet."), 1, 1, 1, 2);
        g->addWidget(Text(FSeiten[4], "Verbindung eingerichtet mit :"), 2, 0);
        Edit4 = Feld(FSeiten[4], "Edit4", 0, true);
        g->addWidget(Edit4, 2, 1, 1, 2);
        g->setRowStretch(3, 1);
        Button9 = Knopf(FSeiten[4], "Button9", "Verbindung abbrechen");
        auto* k = new QHBoxLayout;
        k->addWidget(Button9);
        k->addStretch(1);
        g->addLayout(k, 4, 0, 1, 3);
    }
    Edit13 = Feld(this, "Edit13", 0, true);
    Button7 = Knopf(this, "Button7", "Abbrechen");
    auto* unten = new QHBoxLayout;
    unten->addWidget(Edit13);
    unten->addStretch(1);
    unten->addWidget(Button7);
    auto* aufbau = new QVBoxLayout(this);
    aufbau->addWidget(PageControl1, 1);
    aufbau->addLayout(unten);

    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { NurSeite(TabSheet2); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    for (QPushButton* b : {verbabbruchbutton, Button1, Button9})
        connect(b, &QPushButton::clicked, this, [this] { AbbruchFrage(); });
    // Unlike the three abort buttons above, this one gives up the set-up without asking.
    connect(Button10, &QPushButton::clicked, this, [this] { VerbindungsAbbruchZuruecksetzen(); });
    connect(einfachbutton, &QPushButton::clicked, this, [this] { N.TischLink().VerbundeneNeuSenden(); });
    // Qt emits valueChanged only for a real change. Setting the number already shown leaves Edit2
    // as it is; a change to 2 writes "  2".
    connect(UpDown1, &QSpinBox::valueChanged, this,
            [this](int n) { Edit2->setText(QString("%1").arg(n, 3)); });
    // Connected after the pages were added, so adding them does not call SeiteWechseln. Page
    // changes from here on do, including those made by the code further down.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) { SeiteWechseln(i); });
    Timer1.OnTimer = [this] {
        if (N.TischLink().NetzSpielAktiv) Edit13->setText(QDateTime::currentDateTime().toString("HH:mm:ss"));
    };
    Timer2.OnTimer = [this] { Timer2Tick(); };

    // FormCreate.
    int schritt = 1;
    // The online client learns why the table cannot be set up; a failure to tell it is logged.
    const auto startProblem = [this](int s, const std::string& text) {
        // Logged before sending, so the entry exists even if the online client cannot be reached.
        F.FehlerLog.FehlerLoggen("Verbindung.Create " + std::to_string(s));
        try {
            N.SendeAnOnlineClient(250, "INITPROBLEM&" + text, false);
        } catch (const std::exception&) {
            F.FehlerLog.FehlerLoggen("Verbindung.Create 3");
        }
    };
    try {
        network::TTcp& t = N.TischLink();
        // The number page and the waiting page appear only when Button2Click and Button5Click move
        // on to them.
        PageControl1->setTabVisible(TabSheet4, false);
        PageControl1->setTabVisible(TabSheet5, false);
        // With an online client the stored values are left alone, since it fills the fields
        // itself.
        if (!OnlineVerbunden() && F.OptionenIni) {
            for (QLineEdit* e : GespeicherteFelder(*this))
                e->setText(QString::fromStdString(F.OptionenIni->ReadString(
                    "TCPInfos", e->objectName().toStdString(), e->text().toStdString())));
        }
        t.ProblemMarke.fill(std::string());
        versions_label->setText("Didorozi Rava-Version 03.99");
        Edit3->clear();
        Edit4->clear();
        std::int64_t n = 1;
        // Accepts 1 to 3 and falls back to 1 for anything else: "  2" is trimmed and gives 2,
        // while "7" or an empty field gives 1.
        if (!common::GanzeZahlLesen(common::Getrimmt(Edit2->text().toStdString()), n) || n < 1 || n > 3)
            n = 1;
        UpDown1->setValue(static_cast<int>(n));
        schritt = 2;
        // The link's sockets and timers come with the window.
        N.TischNetz().Bereitmachen();
        WizardZuruecksetzen();
        // Must follow the reset, which switches the button on when there is no online client.
        // SeiteWechseln enables it again once the organiser's page is opened and no line is
        // connected.
        Button2->setEnabled(false);
        t.AlleVerbunden = false;
        Memo1->setPlainText(QString::fromStdString(
            "Du hast zwei PCs und willst diese direkt miteinander verbinden und jassen? Dann bist du hier "
            "genau "
            "richtig...\n\nSpielen via TCP/IP:\n\nEine der Personen am Tisch wählt \"" +
            std::string(common::Getrimmt(kSeitenTitel[1])) +
            "\" und gibt ihre IP-Adresse und den Port weiter an die MitspielerInnen.\n\nDie anderen "
            "SpielerInnen "
            "wählen \"" +
            std::string(common::Getrimmt(kSeitenTitel[2])) +
            "\" und geben IP-Adresse und Port des Servers ein.\n\nDas Spiel kann beginnen!\n\n( Natürlich "
            "geht "
            "alles noch einfacher, wenn du im Zavudoruderaum von " +
            produkt + " mitspielst. )"));
        // The own address; a PC without another one organises for itself, so the client page
        // offers it too.
        const std::string eigene = t.LokaleAdresse();
        Edit1->setText(QString::fromStdString(eigene));
        if (eigene == "127.0.0.1") Edit5->setText(QString::fromStdString(eigene));
        // Replaces the stored port with the link's own text, so the organiser passes on what the
        // link reports.
        Edit10->setText(QString::fromStdString(t.ListenPortText));
        // Only for the client role under an online client. The command is posted, not called, so
        // it is handled after this constructor has returned to the message loop.
        if (OnlineVerbunden() && !t.OnlineOrganisatorRolle)
            platform::PostMessage(F.Handle, network::WM_ONLINEBEFEHL, 2, 0);
        // Covers a start that failed without an exception: networked play has to be active by now,
        // otherwise the online client is told.
        if (!t.NetzSpielAktiv) startProblem(schritt, "StartEinstellungen");
    } catch (const std::exception& e) {
        startProblem(schritt, e.what());
    }
}

// Changes only what is offered; the page in front and the role stay as they are.
void TVerbindung::ServerUndClientSeitenZeigen() {
    PageControl1->setTabVisible(TabSheet2, true);
    PageControl1->setTabVisible(TabSheet3, true);
}

// Does nothing if Freigeben already ran, for instance with mitLink false at the end of the
// program.
TVerbindung::~TVerbindung() {
    Freigeben();
}

bool TVerbindung::OnlineVerbunden() {
    return N.IstOnlineVerbunden();
}

TVerbindung::TSeite TVerbindung::Seite() const {
    return static_cast<TSeite>(PageControl1->currentIndex());
}

// Hiding the current tab makes Qt pick another one, so the wanted page is selected explicitly at
// the end.
void TVerbindung::NurSeite(TSeite s) {
    for (int i = 0; i < 5; ++i)
        if (i != s) PageControl1->setTabVisible(i, false);
    PageControl1->setTabVisible(s, true);
    PageControl1->setCurrentIndex(s);
}

void TVerbindung::SeiteWechseln(int index) {
    network::TTcp& t = N.TischLink();
    if (!OnlineVerbunden() && t.VerbindungsRolle == 0 && index == TabSheet3) {
        // Selecting the other page calls this method again with TabSheet2, and that call sets the
        // button; hence the return.
        PageControl1->setCurrentIndex(TabSheet2);
        return;
    }
    bool alleZu = true;
    for (int i = 1; i <= 4; ++i) alleZu = alleZu && t.LeitungsZustand(i) != network::wsConnected;
    if (index == TabSheet2) Button2->setEnabled(alleZu);
    if (index == TabSheet3) Button4->setEnabled(alleZu);
}

// Brings the wizard back to its first page after an abort and at the start. With an online client
// only the page of the chosen role remains of the first three; otherwise information, organiser
// and client pages are all offered. It does not close lines, so the abort handlers call
// StartEinstellungen before it.
void TVerbindung::WizardZuruecksetzen() {
    network::TTcp& t = N.TischLink();
    t.AlleVerbunden = false;
    PageControl1->setTabVisible(TabSheet3, true);
    // Any value but 0 lets SeiteWechseln open the client page when there is no online client.
    t.VerbindungsRolle = 2;
    if (OnlineVerbunden()) {
        PageControl1->setTabVisible(TabSheet1, false);
        if (t.OnlineOrganisatorRolle) {
            PageControl1->setTabVisible(TabSheet3, false);
            PageControl1->setTabVisible(TabSheet2, true);
            PageControl1->setCurrentIndex(TabSheet2);
            N.InfoKanalSenden("kvOnline Vorverb kvServer", 0);
        } else {
            PageControl1->setTabVisible(TabSheet2, false);
            PageControl1->setCurrentIndex(TabSheet3);
            N.InfoKanalSenden("kvOnline Vorverb kvClient", 0);
        }
    } else {
        PageControl1->setTabVisible(TabSheet1, true);
        PageControl1->setTabVisible(TabSheet2, true);
        PageControl1->setCurrentIndex(TabSheet1);
        // Set directly, because SeiteWechseln touches this button only when the organiser's page
        // comes to the front.
        Button2->setEnabled(true);
    }
}

// Moves to the number page and settles the port. Without an online client, a positive number that
// differs from the current port restarts listening: with "8000" in use, "8010" is taken over. Text
// that is no number, 0 or an unchanged port keeps the present one.
void TVerbindung::Button2Click() {
    network::TTcp& t = N.TischLink();
    NurSeite(TabSheet4);
    std::int64_t port = 0;
    if (!OnlineVerbunden() && common::GanzeZahlLesen(Edit10->text().toStdString(), port) && port > 0 &&
        std::to_string(port) != t.VerteilerPort) {
        // The chosen port has to be stored before listening restarts; the field is then refilled
        // from the link, which has the last word on the port.
        t.GewaehlterPort = std::to_string(port);
        t.VerteilerGehAufListen(3);
        Edit10->setText(QString::fromStdString(t.ListenPortText));
        return;
    }
    // The notice is for a player at the visible window. It stays away when the online client
    // presses the pages on through MitspielerSetzen.
    if (t.VerteilerPort != std::to_string(t.BasisPort) && isVisible() && !OnlineVerbunden())
        platform::messageBoxInformation(
            kTitelText, "Achtung! Der Default Port " + std::to_string(t.BasisPort) +
                            " ist auf Ihrem PC besetzt\nGeben Sie IP(" + Edit1->text().toStdString() +
                            ") und Port(" + Edit10->text().toStdString() + ") an Ihre\nMistspieler weiter.");
}

void TVerbindung::Button5Click() {
    network::TTcp& t = N.TischLink();
    NurSeite(TabSheet5);
    Edit3->clear();
    Edit4->clear();
    const std::string name = Edit8->text().toStdString();
    // Keeps the own name the same on the client and the organiser page.
    Edit6->setText(Edit8->text());
    if (!name.empty()) F.Fenster.NamensFeldSetzen(name);
    t.AlsOrganisatorWarten(UpDown1->value());
    // The organiser sits on seat 1. The limit counts bytes, not letters: eleven plain letters fit
    // whole, but an umlaut takes two bytes in UTF-8.
    if (!name.empty()) t.SitzNamen[1] = name.substr(0, 14);
    platform::PostMessage(F.Handle, network::WM_ONLINEBEFEHL, 4, 0);
    // Gives the players three seconds before Timer2Tick decides how the game starts.
    Timer2.SetEnabled(true);
}

// Checks the name before anything is changed, so a refused click leaves page and link untouched.
void TVerbindung::Button4Click() {
    const std::string name = Edit6->text().toStdString();
    if (name.empty()) {
        platform::messageBoxInformation(kTitelText, "Sie müssen Ihren Namen eingeben.");
        return;
    }
    // Stops a second click while the connection is being made. SeiteWechseln releases the button
    // when the page is opened again with no line connected.
    Button4->setEnabled(false);
    PageControl1->setTabVisible(TabSheet2, false);
    PageControl1->setTabVisible(TabSheet3, true);
    PageControl1->setCurrentIndex(TabSheet3);
    ClientStarten(name, Edit5->text().toStdString(), Edit9->text().toStdString());
}

// Shared by the Connect button and the online client's command. The command may arrive with any
// page in front and with values not yet in the fields, so page and fields are set here even though
// the button has them already. An empty name leaves the main window's name field alone.
void TVerbindung::ClientStarten(const std::string& name, const std::string& adresse,
                                const std::string& port) {
    network::TTcp& t = N.TischLink();
    PageControl1->setTabVisible(TabSheet3, true);
    PageControl1->setCurrentIndex(TabSheet3);
    // The PC stops listening as organiser before it connects to another one.
    t.VerteilerSchliessen();
    Edit6->setText(QString::fromStdString(name));
    Edit8->setText(QString::fromStdString(name));
    Edit5->setText(QString::fromStdString(adresse));
    Edit9->setText(QString::fromStdString(port));
    if (!name.empty()) F.Fenster.NamensFeldSetzen(name);
    t.AlsClientVerbinden(adresse, port);
}

void TVerbindung::MitspielerSetzen(int anzahl, const std::string& name) {
    // The spin box comes first, because its change signal also writes Edit2. The text then shows
    // the number as received: 0 gives a spin box of 1 and the text "  0". Button5Click waits for
    // the spin box value.
    UpDown1->setValue(std::clamp(anzahl, 1, 3));
    Edit2->setText(QString("%1").arg(std::max(anzahl, 0), 3));
    Edit8->setText(QString::fromStdString(name));
    // Each test asks for the page anew, so one call can walk the whole way: from page 1 to 2,
    // through Button2Click to 4 and through Button5Click to 5. If the client or the waiting page
    // is in front, nothing is pressed.
    if (Seite() == TabSheet1) NurSeite(TabSheet2);
    if (Seite() == TabSheet2) Button2Click();
    if (Seite() == TabSheet4) Button5Click();
}

void TVerbindung::WarteSeiteAktualisieren() {
    network::TTcp& t = N.TischLink();
    int n = 0;
    std::string namen;
    // Starts at 2 because seat 1 is the organiser's own. With Anna on seat 2 and Beat on seat 4
    // the page shows 2 and "Anna, Beat".
    for (int s = 2; s <= 4; ++s)
        if (t.SitzVerbunden[static_cast<std::size_t>(s)]) {
            ++n;
            if (!namen.empty()) namen += ", ";
            namen += t.SitzNamen[static_cast<std::size_t>(s)];
        }
    Edit3->setText(QString::number(n));
    Edit4->setText(QString::fromStdString(common::AnsiZuUtf8(namen)));
}

void TVerbindung::Timer2Tick() {
    // Makes the timer fire once per start; Button5Click arms it again.
    Timer2.SetEnabled(false);
    network::TTcp& t = N.TischLink();
    if (t.VerbindungsPhase == 5) return;
    // Automatic start is the default, also when there is no ini file. Switched off, the player
    // gets the Start button, which makes the same call by hand.
    const bool auto_ = !F.OptionenIni || F.OptionenIni->ReadBool("InternetOptionen", "autoeinfach", true);
    if (auto_)
        t.VerbundeneNeuSenden();
    else
        einfachbutton->show();
}

void TVerbindung::AlleVerbunden() {
    // A pending tick would otherwise send to the linked players again or show the Start button.
    Timer2.SetEnabled(false);
    WarteSeiteAktualisieren();
    // Ends the wait of the main window behind it (set-up by hand).
    accept();
}

void TVerbindung::AbbruchFrage() {
    if (platform::messageBoxYesNo(kTitelText, "Wollen Sie den Verbindungsaufbau abbrechen?"))
        VerbindungsAbbruchZuruecksetzen();
}

// The set-up is given up: new start settings, the first page.
void TVerbindung::VerbindungsAbbruchZuruecksetzen() {
    // The link is reset before the pages. The first argument differs by way of leaving: 5 here, 3
    // in Button6Click and 4 in Button7Click.
    N.TischLink().StartEinstellungen(5, false);
    WizardZuruecksetzen();
    F.Tisch.SetzeStatusBox("Internet-Verbindungen abgebrochen.");
}

// The client's abort, made without a question. It also hides the chat window, which the
// organiser's abort leaves alone.
void TVerbindung::Button6Click() {
    network::TTcp& t = N.TischLink();
    t.VerbindungsRolle = 2;
    PageControl1->setTabVisible(TabSheet2, true);
    t.StartEinstellungen(3, false);
    WizardZuruecksetzen();
    F.Tisch.SetzeStatusBox("Internet-Verbindungen abgebrochen.");
    F.OnlineTisch().ChatFensterVerstecken("Verbindungsabbruch Client");
}

void TVerbindung::Button7Click() {
    network::TTcp& t = N.TischLink();
    t.VerbindungsRolle = 2;
    PageControl1->setTabVisible(TabSheet2, true);
    t.StartEinstellungen(4, false);
    WizardZuruecksetzen();
    // Hidden, not closed: closeEvent does not run, so neither the fields nor the window position
    // are saved here, and the window lives on for the next attempt. The table is then put back to
    // no game.
    hide();
    F.Tisch.Modus = KeinSpiel;
    F.Tisch.set_state(97, Fertig);
}

void TVerbindung::showEvent(QShowEvent* e) {
    Timer1.SetEnabled(true);
    // Without an online client each showing begins at the information page; otherwise the page
    // chosen for the role stays in front.
    if (!OnlineVerbunden()) PageControl1->setCurrentIndex(TabSheet1);
    Edit13->setText(QDateTime::currentDateTime().toString("HH:mm:ss"));
    if (F.OptionenIni) {
        // Where the window stood last time.
        QSize bildschirm(1024, 768);
        // The size of 1024 by 768 remains if Qt knows no primary screen.
        if (const QScreen* s = QGuiApplication::primaryScreen()) bildschirm = s->availableSize();
        const common::TPunkt p =
            common::LadeFensterposition(*F.OptionenIni, "Verbindung", x(), y(), {width(), height()},
                                        {bildschirm.width(), bildschirm.height()});
        move(p.X, p.Y);
    }
    QDialog::showEvent(e);
}

void TVerbindung::closeEvent(QCloseEvent* e) {
    network::TTcp& t = N.TischLink();
    // FormCloseQuery: a set-up that did not link everybody is given up.
    int verbunden = 0;
    // Counts the linked co-players without the own seat. With three expected and only seats 2 and
    // 3 linked beside the own seat 1, 2 differs from 3 and the set-up is given up.
    for (int s = 1; s <= 4; ++s)
        if (s != t.EigenerSitz && t.SitzVerbunden[static_cast<std::size_t>(s)]) ++verbunden;
    // No box while Windows shuts down or while the online client has hidden the program, since
    // nobody might be there to confirm it.
    const bool fragen = F.WindowsShutdownZaehler == 0 && !F.VonOnlineVersteckt && t.NetzSpielAktiv &&
                        verbunden != t.AnzahlMitspieler;
    if (fragen) {
        platform::messageBoxInformation(kTitelText,
                                        "Es wurde nicht zu allen Spielern eine Verbindung hergestellt.");
        t.AlleLeitungenSchliessen();
        t.AlleVerbunden = false;
        F.Tisch.SetzeStatusBox("Internet-Verbindungen abgebrochen.");
        F.OnlineTisch().ChatFensterVerstecken("Verbindungsfenster geschlossen");
        // Only a set-up given up here frees the window; after a complete one it must stay, as it
        // carries the link.
        FormFreigeben = true;
    }
    // FormClose.
    if (!OnlineVerbunden() && F.OptionenIni) {
        // Inside this loop e is the edit field and hides the close event of the same name; after
        // it e means the event again.
        for (QLineEdit* e : GespeicherteFelder(*this))
            F.OptionenIni->WriteString("TCPInfos", e->objectName().toStdString(), e->text().toStdString());
        F.OptionenIni->UpdateFile();
    }
    Timer1.SetEnabled(false);
    if (F.OptionenIni) common::SpeichereFensterposition(*F.OptionenIni, "Verbindung", x(), y());
    QDialog::closeEvent(e);
    // Has to stay the last statement: the window is given up by this call, so no member may be
    // used after it.
    if (FormFreigeben) N.VerbindungsAssistentFreigeben();
}

// FormDestroy: the link's sockets and timers go with the window.
void TVerbindung::Freigeben(bool mitLink) {
    if (FFreigegeben) return;
    // Set before the work, so a call that comes back here while the link is ending returns at
    // once. It is also set when mitLink is false, which keeps the later destructor away from the
    // link.
    FFreigegeben = true;
    Timer1.SetEnabled(false);
    Timer2.SetEnabled(false);
    if (!mitLink) return;
    // The destructor runs through here, and an exception leaving a destructor would end the
    // program, so everything is swallowed.
    try {
        if (N.TischLink().NetzSpielAktiv) {
            N.TischNetz().Beenden();
            F.Fenster.HauptfensterZeigen();
        }
        N.TischLink().NetzSpielAktiv = false;
    } catch (...) {
    }
}

}  // namespace duzo::shell
