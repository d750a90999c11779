/*
 * Builds the client's main window from Qt widgets with fixed positions and turns menu choices and
 * clicks into calls on TkvOnlineForm, which holds the program's logic. Control also runs the other
 * way: the form sets texts, buttons, lists, the tray icon and the web panel through the window's
 * methods. ProgrammAufbauen makes the window first, then the form on top of it, joins them with
 * FormSetzen and only then starts the form. Helper windows are made on demand, work on the same
 * form and have to be gone before it is destroyed. Handlers therefore look at FForm at the moment
 * they fire and do nothing while it is null.
 */
#include "kvonline/shell/kvonlinefenster.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTextBrowser>
#include <QUrl>
#include <QWindowStateChangeEvent>

#include <functional>

#include "kvonline/shell/kleinedienste.h"
#include "platform/messagebox.h"
#include "platform/sockets.h"

namespace kvonline::shell {

// A trail of start-up steps as letters; ProgrammAufbauen appends "C" when it begins.
std::string ProgrammSchritt;

namespace {

// The picture takes 702 by 421 pixels below the menu bar. The 540 also count from below the menu
// bar, so 119 remain for the log-in panel; its lowest row starts 76 below the picture and is 24
// high, which leaves 19 pixels under it.
constexpr int kBildBreite = 702, kBildHoehe = 421, kFensterHoehe = 540;

// The built-in start picture: the green cloth with the product's name.
QPixmap StartBild() {
    QPixmap bild(kBildBreite, kBildHoehe);
    QPainter p(&bild);
    QLinearGradient verlauf(0, 0, 0, kBildHoehe);
    verlauf.setColorAt(0, QColor(18, 96, 52));
    verlauf.setColorAt(1, QColor(8, 54, 28));
    p.fillRect(bild.rect(), verlauf);
    p.setPen(QColor(240, 220, 140));
    QFont f = p.font();
    f.setPointSize(34);
    f.setBold(true);
    p.setFont(f);
    // Both texts are centred within x 0 to 530 instead of the full 702, because the player list
    // covers the picture from x = 544 on.
    p.drawText(QRect(0, 40, 530, 80), Qt::AlignCenter, QStringLiteral("Tavolina!! Online"));
    f.setPointSize(13);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(230, 230, 230));
    p.drawText(QRect(0, 250, 530, 40), Qt::AlignCenter,
               QStringLiteral("Jassen mit Spielerinnen und Spielern im Internet"));
    return bild;
}

// A plain sign of b by h pixels in one colour with a bold, centred text. It serves as the built-in
// picture of clickandplaybit and schildname until EditionsBildLaden finds a file to replace it.
QPixmap Schild(int b, int h, QColor farbe, const QString& text) {
    QPixmap bild(b, h);
    bild.fill(farbe);
    QPainter p(&bild);
    p.setPen(QColor(20, 40, 20));
    QFont f = p.font();
    f.setBold(true);
    p.setFont(f);
    p.drawText(bild.rect(), Qt::AlignCenter, text);
    return bild;
}

// The tray's picture: a green table with a white card.
QIcon TrayBild() {
    QPixmap bild(32, 32);
    // A new QPixmap holds undefined pixels, so it has to be cleared before drawing; otherwise the
    // corners outside the circle would show whatever was in memory.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(18, 96, 52));
    p.setPen(QColor(240, 220, 140));
    p.drawEllipse(1, 1, 30, 30);
    p.setBrush(Qt::white);
    p.setPen(QColor(20, 40, 20));
    p.drawRoundedRect(11, 7, 11, 17, 2, 2);
    p.setPen(QColor(200, 30, 30));
    p.drawText(QRect(11, 7, 11, 17), Qt::AlignCenter, QStringLiteral("♥"));
    return QIcon(bild);
}

// The delete dialog of the main menu: four boxes with the last choice, "Löschen" and "Abbrechen".
class TloeschenForm : public QDialog {
  public:
    // The boxes start with the choice the form remembers, or with a default TLoeschWahl when there
    // is no form.
    TloeschenForm(QWidget* eltern, TkvOnlineForm* form) : QDialog(eltern), FForm(form) {
        setObjectName("loeschenForm");
        // The dialog frees itself when it closes, so nobody keeps a pointer to it.
        // LoeschenDialogOeffnen finds an open one by the object name set above, and the two places
        // must use the same name.
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QStringLiteral("Löschen"));
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint);
        setFixedSize(333, 302);
        QFont schrift(QStringLiteral("MS Sans Serif"));
        // A size in pixels rather than points keeps the letters in step with the fixed pixel
        // geometry of the boxes and buttons, whatever the screen's resolution setting.
        schrift.setPixelSize(16);
        const TLoeschWahl w = form ? form->LoeschenStartwerte() : TLoeschWahl{};
        auto box = [&](const char* name, const char* text, int oben, bool an) {
            // The text arrives as a plain char pointer and is read as UTF-8. The returned box is
            // owned by the dialog through its parent; the members only point to it.
            auto* b = new QCheckBox(QString::fromUtf8(text), this);
            b->setObjectName(name);
            b->setFont(schrift);
            b->setGeometry(40, oben, 250, 24);
            b->setChecked(an);
            return b;
        };
        bildbox = box("bildbox", "Bilder", 32, w.Bilder);
        meldungenbox = box("meldungenbox", "Meldungen", 72, w.Meldungen);
        dateienbox = box("dateienbox", "Dateien", 112, w.Dateien);
        tischbox = box("tischbox", "Tischchats", 152, w.Tisch);
        auto* loeschen = new QPushButton(QStringLiteral("Löschen"), this);
        loeschen->setObjectName("Button2");
        loeschen->setFont(schrift);
        loeschen->setGeometry(40, 208, 107, 25);
        auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
        abbrechen->setObjectName("Button1");
        abbrechen->setFont(schrift);
        abbrechen->setGeometry(168, 208, 115, 25);
        // "Löschen" reaches the form twice: LoeschenAusfuehren with the choice, then, through
        // close() and closeEvent, LoeschenSchliessen with the same choice. "Abbrechen" causes only
        // the second call, so a changed choice is handed over even when nothing is deleted.
        connect(loeschen, &QPushButton::clicked, this, [this] {
            if (FForm) FForm->LoeschenAusfuehren(Wahl());
            close();
        });
        connect(abbrechen, &QPushButton::clicked, this, [this] { close(); });
    }

  protected:
    // The one exit for both buttons, the title bar and Escape, so LoeschenSchliessen learns the
    // last choice in each case. QDialog::closeEvent is deliberately not called: it would call
    // reject(), which leads back to close().
    void closeEvent(QCloseEvent* e) override {
        if (FForm) FForm->LoeschenSchliessen(Wahl());
        e->accept();
    }
    // QDialog calls reject() on Escape and would end the dialog by itself there. Turning it into
    // close() sends Escape through closeEvent as well.
    void reject() override { close(); }

  private:
    // The values are matched by position, so their order has to stay that of TLoeschWahl:
    // pictures, messages, files, table chats. That is also the order of the boxes on the dialog.
    TLoeschWahl Wahl() const {
        return {bildbox->isChecked(), meldungenbox->isChecked(), dateienbox->isChecked(),
                tischbox->isChecked()};
    }
    // Not owned and possibly null; without a form the dialog still opens and closes but deletes
    // nothing.
    TkvOnlineForm* FForm;
    QCheckBox *bildbox, *meldungenbox, *dateienbox, *tischbox;
};

}  // namespace

// Creates all menus and controls before a form is attached. The lambdas capture the window and not
// the form, so they see whatever FormSetzen has stored when the user clicks. Controls made with
// this window as parent are freed by Qt together with it.
TkvOnlineFenster::TkvOnlineFenster() {
    setObjectName("kvOnlineForm");
    setWindowTitle(QStringLiteral("kvOnline"));
    FMenu = new QMenuBar(this);
    QMenu* programm = FMenu->addMenu(QStringLiteral("&kvOnline"));
    // What the client keeps: pictures, messages, table chats, files and the players' statistics.
    QMenu* infoMenu = FMenu->addMenu(QStringLiteral("Info"));
    infoMenu->setObjectName("Info1");
    QAction* loeschen = infoMenu->addAction(QStringLiteral("Löschen"));
    // LobbyMenusAnlegen compares this name literally when the menu opens, as it does for
    // "WievieleSpielewurdenzuEndegespielt1", "Alias1" and "Qualittsinfo1". A changed name here
    // would leave the item's visibility unmanaged without any error.
    loeschen->setObjectName("Lschen2");
    connect(loeschen, &QAction::triggered, this, [this] { LoeschenDialogOeffnen(); });
    QAction* user = programm->addAction(QStringLiteral("Zusätzliche User"));
    user->setObjectName("MehrereregistrierteUser1");
    QAction* reset = programm->addAction(QStringLiteral("kvOnline Reset"));
    reset->setObjectName("kvOnlineResetAlphaVersion1");
    reset->setVisible(false);
    // The statistics files the peer layer keeps.
    QAction* werWieOft = infoMenu->addAction(QStringLiteral("Wer spielte wie oft?"));
    werWieOft->setObjectName("WievieleSpielewurdenzuEndegespielt1");
    connect(werWieOft, &QAction::triggered, this, [this] {
        if (FForm) FForm->Netz->WerSpielteWieOftZeigen();
    });
    QAction* alias = infoMenu->addAction(QStringLiteral("Alias"));
    alias->setObjectName("Alias1");
    connect(alias, &QAction::triggered, this, [this] {
        if (FForm) FForm->Netz->AliasZeigen();
    });
    QAction* qualitaet = infoMenu->addAction(QStringLiteral("Leitungs-/Fertigspielqualität"));
    qualitaet->setObjectName("Qualittsinfo1");
    connect(qualitaet, &QAction::triggered, this, [this] {
        if (FForm) FForm->QualitaetsInfoZeigen();
    });
    QAction* chat = programm->addAction(QStringLiteral("Chatten mit allen"));
    chat->setObjectName("Chattenmitallen1");
    connect(chat, &QAction::triggered, this, [this] {
        if (FForm) FForm->RaumChatZeigen();
    });
    // The administrator's view of the routes to the players seen only through others.
    QAction* ccRouting = programm->addAction(QStringLiteral("CC-Routing (ADMIN)"));
    ccRouting->setObjectName("CCRouting1");
    ccRouting->setVisible(false);
    connect(ccRouting, &QAction::triggered, this, [this] {
        if (FForm) FForm->Netz->CRouten.CCRoutingTable();
    });
    // Decided anew each time the menu opens, because no form exists yet at this point and its
    // AdminFlagge[0] may change later. Without a form the item stays hidden.
    connect(programm, &QMenu::aboutToShow, this,
            [this, ccRouting] { ccRouting->setVisible(FForm && FForm->AdminFlagge[0]); });
    QAction* schnell = programm->addAction(QStringLiteral("Welcher PC ist wie schnell im Netz?"));
    schnell->setObjectName("WelcherPCistwieschnell1");
    connect(schnell, &QAction::triggered, this, [this] {
        if (!FForm) return;
        // Made at the first request and used again as long as it exists. It refers to the form,
        // which is why UnterfensterSchliessen deletes it before the form goes.
        if (!FSurf) FSurf = new TSurfSpeedForm(*FForm);
        FSurf->show();
        FSurf->raise();
    });
    QAction* quali = programm->addAction(QStringLiteral("Meine Verbindungsqualität zu"));
    quali->setObjectName("MeineVerbindungsqualitaet1");
    connect(quali, &QAction::triggered, this, [this] { VerbindungsQualitaetOeffnen(); });
    QAction* winEinst = programm->addAction(QStringLiteral("Windows Einstellungen"));
    winEinst->setObjectName("WindowsEinstellungen1");
    connect(winEinst, &QAction::triggered, this, [this] {
        if (!FForm) return;
        if (!FWinEinst) FWinEinst = new TWindowsEinst(*FForm);
        FWinEinst->show();
    });
    QAction* server = programm->addAction(QStringLiteral("Server Einstellungen"));
    server->setObjectName("ServerButton");
    connect(server, &QAction::triggered, this, [this] {
        if (!FForm) return;
        // The settings open only in the state Online. In any other state the user gets text 245
        // and nothing else happens; when online, text 244 appears as a warning before the window
        // does.
        if (FForm->ClientZustand() != TState::Online) {
            platform::messageBoxInformation(FForm->Edition.Produktname, FForm->MeldungsText(245));
            return;
        }
        platform::messageBoxWarning(FForm->Edition.Produktname, FForm->MeldungsText(244));
        if (!FVServer) {
            FVServer = new TVServerForm(*FForm);
            // Set once, when the window is made. The adapter choice requested there takes the same
            // path as the menu item below, message first and then the adapter window.
            FVServer->AdapterWaehlen = [this] { LANAdapterHinweis(); };
        }
        FVServer->show();
        FVServer->raise();
        // Asking a peer to link back and the refresh are the lobby's and the community's
        // (kvonline/lobby RueckverbindungAnfordern, kvonline/community RefreshAnstossen).
    });
    QAction* adapter = programm->addAction(QStringLiteral("LAN Adapter wählen"));
    adapter->setObjectName("LANAdapterwhlen1");
    connect(adapter, &QAction::triggered, this, [this] { LANAdapterHinweis(); });
    programm->addSeparator();
    QAction* beenden = programm->addAction(QStringLiteral("Beenden"));
    beenden->setObjectName("Schliessen1");
    connect(beenden, &QAction::triggered, this, [this] {
        if (FForm) FForm->Schliessen1Click();
    });
    // The tournament tables of the game menus.
    const auto spielEintrag = [this](QMenu* menu, const char* text, const char* name, int spielTyp) {
        QAction* a = menu->addAction(QString::fromUtf8(text));
        a->setObjectName(name);
        // The number is captured by value: the click comes long after this helper has returned,
        // when a reference to its parameter would be dangling. The two items below hand 36 and 37
        // to StarteDasSpiel.
        connect(a, &QAction::triggered, this, [this, spielTyp] {
            if (FForm) FForm->StarteDasSpiel(spielTyp, false);
        });
    };
    spielEintrag(FMenu->addMenu(QStringLiteral("Turnier (VOV)")), "Misère Molotow einzeln ohne Handweis",
                 "MisreMolotoweinzelnohneHandweis1", 36);
    QMenu* turnierVUR = FMenu->addMenu(QStringLiteral("Turnier (VUR)"));
    spielEintrag(turnierVUR, "Schieber ohne Weisen", "SchieberohneWeisen1", 37);
    QMenu* proto = FMenu->addMenu(QStringLiteral("Verbindungsprotokoll"));
    QAction* anzeigen = proto->addAction(QStringLiteral("anzeigen"));
    anzeigen->setObjectName("anzeigen1");
    connect(anzeigen, &QAction::triggered, this, [this] {
        if (FForm) FForm->anzeigen1Click();
    });
    QAction* info = proto->addAction(QStringLiteral("Verbindungsinfo"));
    info->setObjectName("Verbindungsinfo1");
    connect(info, &QAction::triggered, this, [this] {
        if (FForm) FForm->ProzedurPosten(49);
    });
    // Kept as a member because MenuTexteSetzen rewrites the text once the edition's domain is
    // known.
    FMailen = proto->addAction(QStringLiteral("an eMailen"));
    FMailen->setObjectName("eMailen1");
    connect(FMailen, &QAction::triggered, this, [this] {
        if (FForm) FForm->ProtokollMailen();
    });
    QMenu* hilfe = FMenu->addMenu(QStringLiteral("Hilfe"));
    QAction* neu = hilfe->addAction(QStringLiteral("Was ist neu in dieser Version?"));
    neu->setObjectName("WasistneuindieserVersion1");
    connect(neu, &QAction::triggered, this, [this] {
        if (FForm) FForm->WasIstNeuAnzeigen(true);
    });
    QAction* start = hilfe->addAction(QStringLiteral("Startseite"));
    start->setObjectName("Startseite1");
    connect(start, &QAction::triggered, this, [this] {
        if (FForm) FForm->StartseiteOeffnen();
    });
    QAction* ranglisten = hilfe->addAction(QStringLiteral("Ranglisten laden"));
    ranglisten->setObjectName("Ranglisten1");
    connect(ranglisten, &QAction::triggered, this, [this] {
        if (FForm) FForm->LadeRanglistenVonSpielern(true);
    });
    // Has to come before the height of the menu bar is taken below, since it adds the "Spiel" menu
    // to the bar.
    LobbyMenusAnlegen(infoMenu, hilfe, turnierVUR);
    // Opened by PopupMenuZeigen at the mouse position and not attached to the tray icon, so the
    // form decides when it appears.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    QAction* zeigen = PopupMenu1->addAction(QStringLiteral("Anzeigen"));
    connect(zeigen, &QAction::triggered, this, [this] {
        if (FForm) FForm->AusTrayHolen();
    });
    QAction* verstecken = PopupMenu1->addAction(QStringLiteral("In den Tray"));
    connect(verstecken, &QAction::triggered, this, [this] {
        if (FForm) FForm->InTrayVerstecken();
    });
    PopupMenu1->addSeparator();
    QAction* ende = PopupMenu1->addAction(QStringLiteral("Beenden"));
    connect(ende, &QAction::triggered, this, [this] {
        if (FForm) FForm->Schliessen1Click();
    });
    // The window has no layout manager, so every control below is placed by hand and shifted down
    // by this height. A control added without it would slide under the menu bar.
    const int oben = FMenu->sizeHint().height();

    // Created before the sign, the name plate and the player list that lie on it: Qt stacks later
    // siblings above earlier ones, so moving this further down would cover them.
    kvimage = new QLabel(this);
    kvimage->setObjectName("kvimage");
    kvimage->setGeometry(0, oben, kBildBreite, kBildHoehe);
    kvimage->setPixmap(StartBild());
    clickandplaybit = new QLabel(this);
    clickandplaybit->setObjectName("clickandplaybit");
    clickandplaybit->setGeometry(9, oben + 178, 149, 27);
    clickandplaybit->setPixmap(Schild(149, 27, QColor(200, 160, 40), QStringLiteral("Click & Play")));
    schildname = new QLabel(this);
    schildname->setObjectName("schildname");
    schildname->setGeometry(168, oben + 120, 24, 24);
    schildname->setPixmap(Schild(24, 24, QColor(240, 220, 140), QStringLiteral("N")));

    onlinebox = new QListWidget(this);
    onlinebox->setObjectName("onlinebox");
    onlinebox->setGeometry(544, oben + 10, 150, 370);
    // The list measures one line and assumes its size for all, which is quick with many players
    // but only correct while no line needs a height of its own.
    onlinebox->setUniformItemSizes(true);
    onlinebox->installEventFilter(this);
    // The rooms the log-in may choose; the room list itself comes with the log-in.
    raumwahlcombo = new QComboBox(this);
    raumwahlcombo->setObjectName("raumwahlcombo");
    raumwahlcombo->setGeometry(544, oben + 386, 150, 24);
    // RaumWaehlen compares the whole text, so a room has to be entered here exactly as it is later
    // asked for.
    raumwahlcombo->addItems({QStringLiteral("Turnier 2"), QStringLiteral("Plausch")});

    nameLabel = new QLabel(QStringLiteral("Name:"), this);
    nameLabel->setGeometry(10, oben + kBildHoehe + 14, 70, 24);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    // The limit applies to text set by the program too: a name of 15 characters passed to
    // AnmeldeFelderSetzen keeps its first 12.
    Edit1->setMaxLength(12);
    Edit1->setGeometry(80, oben + kBildHoehe + 14, 160, 24);
    // textChanged fires for typed text and for setText alike, so AnmeldeFelderSetzen also makes
    // the form work out the log-in panel again. The password field has no such connection.
    connect(Edit1, &QLineEdit::textChanged, this, [this] {
        if (FForm) FForm->LoginPanelAktualisieren();
    });
    auto* passwortLabel = new QLabel(QStringLiteral("Passwort:"), this);
    passwortLabel->setGeometry(10, oben + kBildHoehe + 44, 70, 24);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName("Edit2");
    Edit2->setEchoMode(QLineEdit::Password);
    Edit2->setMaxLength(11);
    Edit2->setGeometry(80, oben + kBildHoehe + 44, 160, 24);
    anmeld = new QPushButton(QStringLiteral("Anmelden"), this);
    anmeld->setObjectName("anmeld");
    anmeld->setGeometry(256, oben + kBildHoehe + 14, 120, 54);
    connect(anmeld, &QPushButton::clicked, this, [this] {
        if (FForm) FForm->AnmeldenClick();
    });
    // The rest of the log-in panel: the stored users, the name's visibility, the forgotten password,
    // and the buttons of the online client.
    const int zeile3 = oben + kBildHoehe + 76;
    allespielerinnenButton = new QPushButton(QStringLiteral(".."), this);
    allespielerinnenButton->setObjectName("allespielerinnenButton");
    allespielerinnenButton->setGeometry(241, oben + kBildHoehe + 14, 14, 24);
    // Off until LoginPanelSetzen switches it on through PunktAktiv.
    allespielerinnenButton->setEnabled(false);
    // Picking a stored user is the community's (kvonline/community, TMehrereUserForm).
    nameverloren = new QLabel(QStringLiteral("<a href=\"#\">Passwort vergessen? Click hier!</a>"), this);
    nameverloren->setObjectName("nameverloren");
    nameverloren->setGeometry(10, zeile3, 240, 24);
    nameverloren->hide();
    // The "#" only makes the text clickable. A QLabel does not open links by itself unless told
    // to, so the click arrives here as a signal and no page is opened.
    connect(nameverloren, &QLabel::linkActivated, this, [this] {
        if (FForm) FForm->PasswortVergessenClick();
    });
    Button7 = new QPushButton(QStringLiteral("Ein"), this);
    Button7->setObjectName("Button7");
    Button7->setGeometry(256, zeile3, 40, 24);
    Button7->hide();
    connect(Button7, &QPushButton::clicked, this, [this] {
        if (FForm) FForm->anzeigenlabelClick();
    });
    anzeigenlabel = new QLabel(this);
    anzeigenlabel->setObjectName("anzeigenlabel");
    anzeigenlabel->setGeometry(300, zeile3, 96, 24);
    // A QLabel has no clicked signal, so eventFilter watches for the mouse press and calls the
    // same handler as Button7.
    anzeigenlabel->installEventFilter(this);
    raumzurueckbutton = new QPushButton(QStringLiteral("Zurück zum Eingang"), this);
    raumzurueckbutton->setObjectName("raumzurueckbutton");
    raumzurueckbutton->setGeometry(490, zeile3, 106, 24);
    raumzurueckbutton->hide();
    connect(raumzurueckbutton, &QPushButton::clicked, this, [this] {
        if (FForm) FForm->ProzedurPosten(45);
    });
    Button2 = new QPushButton(QStringLiteral("Mini"), this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(600, zeile3, 44, 24);
    Button2->hide();
    connect(Button2, &QPushButton::clicked, this, [this] {
        if (FForm) FForm->ProzedurPosten(48);
    });
    refreshbutton = new QPushButton(QStringLiteral("Refresh"), this);
    refreshbutton->setObjectName("refreshbutton");
    refreshbutton->setGeometry(648, zeile3, 50, 24);
    refreshbutton->hide();
    connect(refreshbutton, &QPushButton::clicked, this, [this] {
        // Posted as a message to the form's Handle and not called directly, unlike most buttons
        // here.
        if (FForm) platform::PostMessage(FForm->Handle, WM_REFRESH, 0, 0);
    });
    // The operators' hidden test buttons of single protocol steps.
    for (int nummer : {9, 11, 12, 13, 14, 15, 16, 18, 36}) {
        // The number makes both the caption and the object name, so 9 becomes "Button9", and it is
        // what TestKnopfClick receives. It is captured by value, since the loop variable is gone
        // when a click comes.
        auto* b = new QPushButton(QStringLiteral("Button%1").arg(nummer), this);
        b->setObjectName(QStringLiteral("Button%1").arg(nummer));
        b->hide();
        connect(b, &QPushButton::clicked, this, [this, nummer] {
            if (FForm) FForm->TestKnopfClick(nummer);
        });
    }
    passwortbutton = new QPushButton(QStringLiteral("?"), this);
    passwortbutton->setObjectName("passwortbutton");
    passwortbutton->setGeometry(241, oben + kBildHoehe + 44, 14, 24);
    connect(passwortbutton, &QPushButton::clicked, this, [this] {
        if (FForm) FForm->passwortbuttonClick();
    });
    // The file exchange's buttons, hidden until offers or received files wait.
    WDDButton = new QPushButton(QStringLiteral("?"), this);
    WDDButton->setObjectName("WDDButton");
    WDDButton->setGeometry(400, oben + kBildHoehe + 76, 36, 24);
    WDDButton->hide();
    connect(WDDButton, &QPushButton::clicked, this, [this] {
        if (FForm) FForm->WDDButtonClick();
    });
    datButton = new QPushButton(QStringLiteral("DAT"), this);
    datButton->setObjectName("datButton");
    datButton->setGeometry(440, oben + kBildHoehe + 76, 48, 24);
    datButton->hide();
    connect(datButton, &QPushButton::clicked, this, [this] {
        if (FForm) FForm->P2PFileOeffnenSpeichernFrage();
    });
    // A hidden diagnostic button: the links that still hold unsent data are closed.
    auto* button29 = new QPushButton(QStringLiteral("Button29"), this);
    button29->setObjectName("Button29");
    button29->hide();
    connect(button29, &QPushButton::clicked, this, [this] {
        if (FForm && FForm->Netz) FForm->Netz->SchliessenNotAllSentVerbindungen();
    });
    FZustand = new QLabel(this);
    FZustand->setObjectName("zustand");
    FZustand->setGeometry(400, oben + kBildHoehe + 14, 290, 24);
    FLink = new QLabel(this);
    // The Tverbindung window bears the same object name. IstFormOffen looks at top-level windows
    // only, so this label is not taken for that window.
    FLink->setObjectName("verbindung");
    FLink->setGeometry(400, oben + kBildHoehe + 44, 290, 24);
    // The web panel covers the table view, hidden until a page is shown.
    FWebPanel = new QWidget(this);
    // As wide and high as the whole picture, so a shown page also hides the player list and the
    // room choice on its right side.
    FWebPanel->setObjectName("WebPanel");
    FWebPanel->setGeometry(0, oben, kBildBreite, kBildHoehe);
    FWebPanel->hide();
    // A fixed single-border window.
    setFixedSize(kBildBreite, oben + kFensterHoehe - kBildHoehe + kBildHoehe);
}

// Only children go with the window here. The separate windows named in UnterfensterSchliessen must
// be deleted earlier, which an accepted close or FormSetzen(nullptr) does.
TkvOnlineFenster::~TkvOnlineFenster() = default;

// Adds the items whose handlers are methods of the form, and decides which of them are visible
// each time a menu opens. The "Info" menu passed in already holds items from the constructor, and
// these are switched here as well.
void TkvOnlineFenster::LobbyMenusAnlegen(QMenu* info, QMenu* hilfe, QMenu* turnierVUR) {
    // A pointer to a form method without parameters fits std::function<void(TkvOnlineForm&)>, so
    // an item names its method directly and f(*FForm) calls it on the form attached at that time.
    // The action is returned for callers that switch its visibility.
    const auto eintrag = [this](QMenu* menu, const char* text, const char* name,
                                std::function<void(TkvOnlineForm&)> f) {
        QAction* a = menu->addAction(QString::fromUtf8(text));
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, f = std::move(f)] {
            if (FForm) f(*FForm);
        });
        return a;
    };
    // "Info": the items show only what exists.
    QAction* liste = eintrag(info, "Liste aller Spielerinnen und Spieler", "Werwarzuletztonline1",
                             &TkvOnlineForm::Werwarzuletztonline1Click);
    QMenu* bilder = info->addMenu(QStringLiteral("Bilder"));
    eintrag(bilder, "Ordner öffnen", "Ordnerffnen1", &TkvOnlineForm::Ordnerffnen1Click);
    eintrag(bilder, "Anzeigen", "Anzeigen2", &TkvOnlineForm::Anzeigen2Click);
    eintrag(bilder, "Alle Bilder löschen", "AlleBilderlschen1", &TkvOnlineForm::AlleBilderlschen1Click);
    QMenu* meldungen = info->addMenu(QStringLiteral("Meldungen"));
    eintrag(meldungen, "Anzeigen", "Anzeigen", &TkvOnlineForm::MeldungenAnzeigenClick);
    eintrag(meldungen, "Alle anzeigen", "Dialoge1", &TkvOnlineForm::Dialoge1Click);
    eintrag(meldungen, "Alle Meldungen löschen", "Allelschen1", &TkvOnlineForm::Allelschen1Click);
    QMenu* tischchats = info->addMenu(QStringLiteral("Tischchats"));
    eintrag(tischchats, "Anzeigen", "Anzeigen3", &TkvOnlineForm::Anzeigen3Click);
    eintrag(tischchats, "Löschen", "Lschen1", &TkvOnlineForm::Lschen1Click);
    QAction* dateien = eintrag(info, "Dateien", "Dateien1", &TkvOnlineForm::DateienOrdnerOeffnen);
    eintrag(info, "Mein Ordner", "MyDrive1", &TkvOnlineForm::MyDrive1Click)->setVisible(false);
    connect(info, &QMenu::aboutToShow, this, [this, info, liste, bilder, meldungen, tischchats, dateien] {
        if (!FForm) return;
        // Asked once per opening, so all items follow the same snapshot and new pictures or
        // messages show up at the next opening. Without a form the items stay as they were.
        const TInfoMenu m = FForm->InfoMenuSichtbarkeit();
        liste->setVisible(m.Liste);
        // A submenu appears in its parent through its menuAction; hiding the QMenu itself would
        // leave the entry standing.
        bilder->menuAction()->setVisible(m.Bilder);
        meldungen->menuAction()->setVisible(m.Meldungen);
        tischchats->menuAction()->setVisible(m.Tischchats);
        dateien->setVisible(m.Dateien);
        // These items were made in the constructor and no pointer to them reaches this method, so
        // they are picked out by object name.
        for (QAction* a : info->actions()) {
            if (a->objectName() == "Lschen2") a->setVisible(m.Loeschen);
            if (a->objectName() == "Qualittsinfo1") a->setVisible(m.Qualitaet);
            if (a->objectName() == "WievieleSpielewurdenzuEndegespielt1") a->setVisible(m.WerWieOft);
            if (a->objectName() == "Alias1") a->setVisible(false);
        }
    });
    // "Hilfe": the names and passwords of the service.
    QMenu* namen = hilfe->addMenu(QStringLiteral("Name und Passwort"));
    eintrag(namen, "Name anmelden", "anmelden1", &TkvOnlineForm::anmelden1Click);
    eintrag(namen, "Name abmelden", "Nameabmelden1", &TkvOnlineForm::Nameabmelden1Click);
    eintrag(namen, "Name oder Passwort vergessen", "oderPasswortvergessen1",
            &TkvOnlineForm::PasswortVergessenClick);
    eintrag(namen, "\"Revo 1\" - Anmeldung", "Revo1Anmeldung1", &TkvOnlineForm::Revo1Anmeldung1Click);
    // "Spiel": the rooms, the stake, the log-off and the administrators' items.
    QMenu* spiel = FMenu->addMenu(QStringLiteral("Spiel"));
    spiel->setObjectName("Spiel1");
    eintrag(spiel, "Jassräume anzeigen", "Jassrumeanzeigen1", &TkvOnlineForm::Jassrumeanzeigen1Click);
    eintrag(spiel, "Mein Einsatz", "mitEinsatz1", &TkvOnlineForm::mitEinsatz1Click);
    eintrag(spiel, "Konflikte abbauen", "Konflikteabbauen1", &TkvOnlineForm::Konflikteabbauen1Click);
    QAction* admin =
        eintrag(spiel, "Admin Server (ADMIN)", "AdminServerADMIN1", &TkvOnlineForm::AdminServerADMIN1Click);
    QAction* bmode = eintrag(spiel, "BMode (ADMIN)", "BMode1", &TkvOnlineForm::BMode1Click);
    spiel->addSeparator();
    eintrag(spiel, "Abmelden", "Abmelden1", &TkvOnlineForm::Abmelden1Click);
    // The two items depend on different flags: AdminFlagge[0] shows the server item,
    // AdminFlagge[2] the BMode item. Both are read at each opening, so a flag that changes takes
    // effect the next time the menu is opened.
    connect(spiel, &QMenu::aboutToShow, this, [this, admin, bmode] {
        admin->setVisible(FForm && FForm->AdminFlagge[0]);
        bmode->setVisible(FForm && FForm->AdminFlagge[2]);
    });
    admin->setVisible(false);
    bmode->setVisible(false);
    eintrag(turnierVUR, "Gerechter Schieber", "GerechterSchieber1", &TkvOnlineForm::GerechterSchieber1Click);
}

void TkvOnlineFenster::FormSetzen(TkvOnlineForm* form) {
    // The helper windows work on the form that is about to be detached, so they are deleted while
    // it is still alive. After that FForm is null and every click that still comes in is ignored.
    if (!form) UnterfensterSchliessen();
    FForm = form;
}

void TkvOnlineFenster::WDDKnopfZeigen(bool an) {
    WDDButton->setVisible(an);
}

void TkvOnlineFenster::DatKnopfZeigen(bool an) {
    datButton->setVisible(an);
}

std::string TkvOnlineFenster::GewaehlterRaum() {
    // Empty when no room is chosen; otherwise the visible text itself is the room's name.
    return raumwahlcombo->currentIndex() < 0 ? std::string() : raumwahlcombo->currentText().toStdString();
}

void TkvOnlineFenster::OnlineListeSchriftSetzen(int hoehe, int farbe, const std::string& name, int stil) {
    QFont f(QString::fromStdString(name));
    // 1 stands for 12 points and 0 keeps Qt's default size. Any other value is a size in pixels
    // whose sign does not matter: -13 and 13 both give 13 pixels.
    if (hoehe == 1)
        f.setPointSize(12);
    else if (hoehe != 0)
        f.setPixelSize(hoehe < 0 ? -hoehe : hoehe);
    // Each style is one bit: 1 bold, 2 italic, 4 underlined, 8 struck out. So 5 gives bold and
    // underlined, 0 a plain font.
    f.setBold((stil & 1) != 0);
    f.setItalic((stil & 2) != 0);
    f.setUnderline((stil & 4) != 0);
    f.setStrikeOut((stil & 8) != 0);
    onlinebox->setFont(f);
    QPalette p = onlinebox->palette();
    // Red sits in the lowest byte, then green, then blue, the reverse of the usual RRGGBB
    // notation: 0x0000FF is pure red and 0xFF0000 pure blue. Bits above the 24th are ignored.
    p.setColor(QPalette::Text, QColor(farbe & 0xFF, (farbe >> 8) & 0xFF, (farbe >> 16) & 0xFF));
    onlinebox->setPalette(p);
    // Has to follow setFont, since the line height is measured from the font the list has at that
    // moment.
    OnlineBoxZeilenhoeheSetzen();
}

void TkvOnlineFenster::OnlineBoxZeilenhoeheSetzen() {
    // Every line as high as the font's tallest letters.
    OnlineBoxZeilenhoehe = QFontMetrics(onlinebox->font()).boundingRect(QStringLiteral("AjyÖ")).height() + 1;
    for (int i = 0; i < onlinebox->count(); ++i)
        onlinebox->item(i)->setSizeHint(QSize(-1, OnlineBoxZeilenhoehe));
}

bool TkvOnlineFenster::eventFilter(QObject* o, QEvent* e) {
    if (o == onlinebox && e->type() == QEvent::MouseButtonPress) OnlineBoxZeilenhoeheSetzen();
    // Only watches: the event still goes on to the base class below, so the label also gets its
    // normal handling.
    if (o == anzeigenlabel && e->type() == QEvent::MouseButtonPress && FForm) FForm->anzeigenlabelClick();
    return QWidget::eventFilter(o, e);
}

// Deletes at once and not with deleteLater, because the form these windows refer to may be
// destroyed right afterwards. A window that was never opened is null, and deleting null does
// nothing. It runs both on close and on detaching the form; the guarded pointers become null with
// their windows, so the second run finds nothing to do.
void TkvOnlineFenster::UnterfensterSchliessen() {
    delete FVerbindung.data();
    delete FSurf.data();
    delete FVerbQ.data();
    delete FWinEinst.data();
    delete FVServer.data();
    delete FLanAdapter.data();
}

void TkvOnlineFenster::LANAdapterHinweis() {
    if (!FForm) return;
    platform::messageBoxWarning(FForm->Edition.Produktname, FForm->MeldungsText(149));
    // The machine's addresses are collected only when the window is made; a window that already
    // exists is just brought to the front again.
    if (!LANAdapterFenster()) FLanAdapter = new TLANAdapterForm(*FForm, platform::localAddresses());
    LANAdapterFenster()->show();
    LANAdapterFenster()->raise();
}

void TkvOnlineFenster::NachVorn() {
    // show() alone would leave a minimised window minimised, so it is restored first.
    if (isMinimized()) showNormal();
    show();
    raise();
}

int TkvOnlineFenster::BildschirmBreite() {
    const QScreen* s = QGuiApplication::primaryScreen();
    // The full size of the primary screen, task bar included. Without any screen, this and
    // BildschirmHoehe assume 1024 by 768.
    return s ? s->geometry().width() : 1024;
}

int TkvOnlineFenster::BildschirmHoehe() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 768;
}

void TkvOnlineFenster::EditionsBildLaden(const std::string& komponente, const std::string& datei) {
    QPixmap bild(QString::fromStdString(datei));
    // A missing or unreadable file leaves the built-in picture in place, and an unknown component
    // name is passed over too. The label keeps its size, so a picture larger than the label is cut
    // off.
    if (bild.isNull()) return;
    if (auto* ziel = findChild<QLabel*>(QString::fromStdString(komponente))) ziel->setPixmap(bild);
}

void TkvOnlineFenster::AnmeldeFelderSetzen(const std::string& name, const std::string& passwort) {
    Edit1->setText(QString::fromStdString(name));
    Edit2->setText(QString::fromStdString(passwort));
}

std::string TkvOnlineFenster::AnmeldeName() {
    return Edit1->text().toStdString();
}

std::string TkvOnlineFenster::AnmeldePasswort() {
    return Edit2->text().toStdString();
}

// Carries a complete state from the form to the controls. Nothing is decided here except the
// fallback caption, so the panel's rules can be changed in the form alone.
void TkvOnlineFenster::LoginPanelSetzen(const TLoginPanel& p) {
    Button2->setVisible(p.MiniSichtbar);
    refreshbutton->setVisible(p.RefreshSichtbar);
    anmeld->setVisible(p.AnmeldenSichtbar);
    anmeld->setEnabled(p.AnmeldenAktiv);
    allespielerinnenButton->setEnabled(p.PunktAktiv);
    Edit1->setEnabled(p.FelderAktiv);
    Edit2->setEnabled(p.FelderAktiv);
    raumwahlcombo->setEnabled(p.RaumwahlAktiv);
    Button7->setVisible(p.Button7Sichtbar);
    // The button would be blank with an empty caption, so "Ein", its text from the constructor, is
    // put back.
    Button7->setText(QString::fromStdString(p.Button7Text.empty() ? "Ein" : p.Button7Text));
    Button7->setToolTip(QString::fromStdString(p.Button7Hinweis));
    anzeigenlabel->setText(QString::fromStdString(p.NameIstText));
    nameverloren->setVisible(p.PasswortVergessenSichtbar);
    nameLabel->setVisible(p.NameLabelSichtbar);
}

void TkvOnlineFenster::TitelSetzen(const std::string& titel) {
    setWindowTitle(QString::fromStdString(titel));
}

void TkvOnlineFenster::RaumZurueckKnopfZeigen(bool an) {
    raumzurueckbutton->setVisible(an);
}

void TkvOnlineFenster::OnlineListeLeeren(const std::string& zeile) {
    onlinebox->clear();
    // A non-empty text becomes the single line of the cleared list, a notice in place of the
    // players; an empty one leaves the list empty.
    if (!zeile.empty()) onlinebox->addItem(QString::fromStdString(zeile));
}

int TkvOnlineFenster::RaumwahlIndex() {
    return raumwahlcombo->currentIndex();
}

void TkvOnlineFenster::RaumWaehlen(const std::string& raum) {
    const int i = raumwahlcombo->findText(QString::fromStdString(raum), Qt::MatchExactly);
    // findText gives -1 for a room that is not offered. Setting that index would clear the
    // selection, so the current choice is kept instead.
    if (i >= 0) raumwahlcombo->setCurrentIndex(i);
}

void TkvOnlineFenster::VerbindungsfensterZeigen(const std::string& text) {
    // The text counts only for a newly made window. One that is already open keeps its label,
    // which is changed through VerbindungsfensterLabel.
    if (!FVerbindung) FVerbindung = new Tverbindung(FForm, text);
    FVerbindung->show();
    FVerbindung->raise();
}

void TkvOnlineFenster::VerbindungsfensterLabel(const std::string& text) {
    if (FVerbindung) FVerbindung->LabelSetzen(text);
}

void TkvOnlineFenster::VerbindungsfensterAbbrechenZeigen() {
    if (FVerbindung) FVerbindung->AbbrechenZeigen();
}

void TkvOnlineFenster::VerbindungsfensterFortschritt(int position, int maximum) {
    if (FVerbindung) FVerbindung->Fortschritt(position, maximum);
}

void TkvOnlineFenster::VerbindungsfensterSchliessen() {
    if (!FVerbindung) return;
    // Freed once the loop comes back (its own button may be what closes it); the next request makes
    // a new one.
    FVerbindung->setObjectName(QString());
    // The object lives on until the event loop runs again. It is out of sight at once, and with
    // its name emptied above IstFormOffen no longer finds it in the meantime.
    FVerbindung->hide();
    FVerbindung->deleteLater();
    FVerbindung = nullptr;
}

// Has no parent, so it is a window of its own that stays on top, and it must be deleted explicitly
// by VerbindungsfensterSchliessen or UnterfensterSchliessen. CustomizeWindowHint with only the
// title hint leaves out the usual title bar buttons.
Tverbindung::Tverbindung(TkvOnlineForm* form, const std::string& text)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      FForm(form) {
    setObjectName("verbindung");
    setWindowTitle(QStringLiteral("Verbinden...."));
    setFixedSize(300, 110);
    Label1 = new QLabel(QString::fromStdString(text), this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(16, 12, 268, 24);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setGeometry(16, 42, 268, 16);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setValue(0);
    Button1 = new QPushButton(QStringLiteral("Abbrechen"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(100, 70, 100, 28);
    // Hidden until AbbrechenZeigen, so a request cannot be cancelled from this button before the
    // form allows it.
    Button1->hide();
    connect(Button1, &QPushButton::clicked, this, [this] {
        // The window does not close itself; it only reports the wish to cancel.
        if (FForm) FForm->Verbindungsfenster().Button1Click();
    });
    move(20, 20);
}

void Tverbindung::LabelSetzen(const std::string& text) {
    Label1->setText(QString::fromStdString(text));
}

void Tverbindung::AbbrechenZeigen() {
    Button1->show();
}

void Tverbindung::Fortschritt(int position, int maximum) {
    // The range comes first because QProgressBar ignores a value outside it: position 50 would be
    // dropped while the maximum is still 10. With a maximum of 0 Qt shows a busy bar without a
    // percentage.
    ProgressBar1->setRange(0, maximum);
    ProgressBar1->setValue(position);
}

void Tverbindung::closeEvent(QCloseEvent* e) {
    // Closed by the user: the request ends as with "Abbrechen".
    e->ignore();
    // The close event was refused above, so the window stays until the program closes or deletes
    // it. Without a form the attempt has no effect at all.
    if (FForm) FForm->Verbindungsfenster().Button1Click();
}

void TkvOnlineFenster::AnmeldenAktiv(bool an) {
    anmeld->setEnabled(an);
}

void TkvOnlineFenster::ZustandZeigen(const std::string& zustand, const std::string& link) {
    FZustand->setText(QString::fromStdString(zustand));
    FLink->setText(QString::fromStdString(link));
}

// Can be called repeatedly with the same value: an icon is made only when there is none and
// removed only when there is one.
void TkvOnlineFenster::TrayIconZeigen(bool an) {
    if (an && !FTray) {
        FTray = new QSystemTrayIcon(TrayBild(), this);
        FTray->setObjectName("TrayIcon");
        // With a menu of its own the icon would open it by itself. Left without one, the right
        // click is reported as Context below and the form can answer it.
        FTray->setContextMenu(nullptr);
        connect(FTray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason grund) {
            if (!FForm) return;
            // A single click is passed on as 514, a context request as 517. Other activations,
            // such as a double or middle click, are dropped.
            if (grund == QSystemTrayIcon::Trigger) FForm->TrayNachricht(514);
            if (grund == QSystemTrayIcon::Context) FForm->TrayNachricht(517);
        });
        FTray->show();
    } else if (!an && FTray) {
        FTray->hide();
        delete FTray;
        // TrayTipAnzeigen and the next call test this pointer, so it must not keep pointing at the
        // deleted icon.
        FTray = nullptr;
    }
}

void TkvOnlineFenster::TrayTipAnzeigen(const std::string& tip) {
    if (FTray) FTray->setToolTip(QString::fromStdString(tip));
}

void TkvOnlineFenster::InTrayVerbergen() {
    // Minimised before it is hidden, so that the state change reaches the form through
    // changeEvent; hiding alone does not change the window state.
    showMinimized();
    hide();
}

void TkvOnlineFenster::AusTrayZeigen() {
    // Undoes the minimising from InTrayVerbergen; with show() alone the window would come back
    // minimised.
    showNormal();
    show();
    raise();
    activateWindow();
}

void TkvOnlineFenster::PopupMenuZeigen() {
    // popup() returns at once and does not wait for a choice, so the caller is not held up while
    // the menu is open.
    PopupMenu1->popup(QCursor::pos());
}

bool TkvOnlineFenster::WebPanelZeigen(const std::string& seite) {
    if (!FBrowser) {
        FBrowser = new QTextBrowser(FWebPanel);
        FBrowser->setObjectName("WebBrowser");
        FBrowser->setGeometry(0, 0, FWebPanel->width(), FWebPanel->height());
        // The browser must not follow links itself; it then only reports them through
        // anchorClicked, and the page shown stays where it is.
        FBrowser->setOpenLinks(false);
        // A link in the page goes to the desktop's browser through the program's opener, encoded.
        connect(FBrowser, &QTextBrowser::anchorClicked, this, [this](const QUrl& ziel) {
            // Only these three schemes are passed on; a click on any other link does nothing. QUrl
            // keeps the scheme in lower case, so "HTTP" matches as well.
            if (FForm && (ziel.scheme() == "http" || ziel.scheme() == "https" || ziel.scheme() == "mailto"))
                FForm->HOpenURL(ziel.toString(QUrl::FullyEncoded).toStdString());
        });
    }
    const QString s = QString::fromStdString(seite);
    // Only a text beginning with "/" is loaded, as a local file. Anything else is not fetched: the
    // panel shows it as a link to itself, to be opened by a click. The escaping keeps characters
    // such as "&", "<" or a double quote in it from being read as markup.
    if (s.startsWith('/'))
        FBrowser->setSource(QUrl::fromLocalFile(s));
    else
        FBrowser->setHtml(QStringLiteral("<p><a href=\"%1\">%1</a></p>").arg(s.toHtmlEscaped()));
    FWebPanel->show();
    FWebPanel->raise();
    return true;
}

void TkvOnlineFenster::WebPanelAus() {
    FWebPanel->hide();
    // Deleted and not just hidden, so the next page starts with a fresh browser without the old
    // content. Deleting null is harmless when no page was ever shown.
    delete FBrowser;
    FBrowser = nullptr;
}

void TkvOnlineFenster::LoeschenDialogOeffnen() {
    // Only one delete dialog at a time: a second request brings the open one to the front. It is
    // found by name because the dialog frees itself and no pointer is kept.
    if (auto* offen = findChild<QDialog*>("loeschenForm")) {
        offen->raise();
        return;
    }
    auto* d = new TloeschenForm(this, FForm);
    // Centred on the primary screen. At 1920 by 1080 the middle is (959, 539), and half of the 333
    // by 302 dialog is (166, 151), which puts its corner at (793, 388). Without a screen it goes
    // to (0, 0).
    d->move(QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().center() -
                                                   QPoint(d->width() / 2, d->height() / 2)
                                             : QPoint(0, 0));
    d->show();
}

bool TkvOnlineFenster::IstFormOffen(const std::string& name) {
    const QString gesucht = QString::fromStdString(name);
    // Finds any top-level window that exists under the name, upper and lower case alike, even if
    // it is hidden at the moment.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName().compare(gesucht, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void TkvOnlineFenster::changeEvent(QEvent* e) {
    if (e->type() == QEvent::WindowStateChange && FForm) {
        const bool vorher = static_cast<QWindowStateChangeEvent*>(e)->oldState() & Qt::WindowMinimized;
        // Only the change into or out of the minimised state is reported. Going from normal to
        // maximised, for instance, also raises this event, but both values are then false and the
        // form hears nothing.
        if (isMinimized() != vorher) FForm->MinimiertSetzen(isMinimized());
    }
    QWidget::changeEvent(e);
}

// The window has no parent and frees itself on closing. The bar and the percentage are not kept in
// members; DownloadFortschritt looks them up by their names.
void TkvOnlineFenster::DownloadFensterOeffnen() {
    FDownload = new QWidget(nullptr, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    FDownload->setObjectName("dateidownloadform");
    FDownload->setAttribute(Qt::WA_DeleteOnClose);
    FDownload->setWindowTitle(QStringLiteral("Dateidownload"));
    FDownload->setFixedSize(289, 111);
    FDownload->setWindowOpacity(200.0 / 255.0);
    auto* balken = new QProgressBar(FDownload);
    balken->setObjectName("ProgressBar1");
    balken->setGeometry(16, 24, 201, 16);
    balken->setRange(0, 100);
    balken->setValue(0);
    balken->setTextVisible(false);
    auto* label = new QLabel(QStringLiteral("0%"), FDownload);
    label->setObjectName("Label1");
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(222, 24, 50, 16);
    // The user can close this window at any time, which destroys it. The pointer is then null, so
    // DownloadFortschritt and DownloadFensterSchliessen skip the missing window while the transfer
    // goes on.
    connect(FDownload, &QObject::destroyed, this, [this] { FDownload = nullptr; });
    FDownload->move(10, 10);
    FDownload->show();
}

void TkvOnlineFenster::DownloadFortschritt(int prozent) {
    if (!FDownload) return;
    // The names must match those given in DownloadFensterOeffnen. The search starts at FDownload,
    // so the equally named controls of Tverbindung are not touched.
    if (auto* b = FDownload->findChild<QProgressBar*>("ProgressBar1")) b->setValue(prozent);
    if (auto* l = FDownload->findChild<QLabel*>("Label1")) l->setText(QString::number(prozent) + "%");
}

void TkvOnlineFenster::DownloadFensterSchliessen() {
    if (FDownload) FDownload->close();
}

void TkvOnlineFenster::FensterZentrieren(const std::string& aufloesung) {
    // Covers every top-level window, hidden ones too, and places each by its own size on a screen
    // of the given resolution.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const TFensterPlatz p = FensterZentriertPlatz(aufloesung, w->width(), w->height());
        w->move(p.links, p.oben);
    }
}

std::string TkvOnlineFenster::FormsText() {
    std::string t;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Windows without a name could not be told apart in the text and are left out. That
        // includes a connection window already closed but not yet freed, whose name was emptied.
        if (w->objectName().isEmpty()) continue;
        t += w->objectName().toStdString() + "\r\n";
        t += "Left=" + std::to_string(w->x()) + ", Top=" + std::to_string(w->y()) +
             ", Wdith=" + std::to_string(w->width()) + ", Height=" + std::to_string(w->height()) + "\r\n";
        t += std::string("Visible=") + (w->isVisible() ? "1" : "0") + "\r\n\r\n";
    }
    return t;
}

void TkvOnlineFenster::MenuTexteSetzen(const std::string& dienstDomain) {
    FMailen->setText(QString::fromStdString("an " + dienstDomain + " eMailen"));
}

void TkvOnlineFenster::closeEvent(QCloseEvent* e) {
    // Set once a close has been accepted. Later close events pass straight through, so
    // FormCloseQuery and FormClose are not run a second time.
    if (FGeschlossen) {
        e->accept();
        return;
    }
    // The form may refuse. Nothing has been torn down by then, so the window simply carries on;
    // without a form nobody is asked and the window closes.
    if (FForm && !FForm->FormCloseQuery()) {
        e->ignore();
        return;
    }
    FGeschlossen = true;
    // The helper windows go before FormClose, so none of them is left working on a form that has
    // already shut down.
    UnterfensterSchliessen();
    if (FForm) FForm->FormClose();
    e->accept();
}

void TkvOnlineFenster::VerbindungsListenAuffrischen(bool erzwingen) {
    // Refreshes only the windows that exist; it never opens one.
    if (FSurf) FSurf->ZeigeSurfSpeed(erzwingen);
    if (FVerbQ) FVerbQ->QualitaetAnzeigen(erzwingen);
}

void TkvOnlineFenster::VerbindungsQualitaetOeffnen() {
    if (!FForm) return;
    if (!FVerbQ) FVerbQ = new TVerbindungsQ(*FForm);
    // A minimised window comes back at its normal size.
    FVerbQ->showNormal();
    FVerbQ->raise();
}

// The order matters. FormDestroy runs while form and window both still exist; FormSetzen(nullptr)
// then deletes the helper windows that refer to the form. The form is freed before the window,
// because it was built with a reference to it. Each step tests for null, so a program that was
// only partly built can be torn down too.
TkvOnlineProgramm::~TkvOnlineProgramm() {
    if (Form) Form->FormDestroy();
    if (Fenster) Fenster->FormSetzen(nullptr);
    Form.reset();
    Fenster.reset();
}

// The window comes first because the form's constructor takes a reference to it. FormSetzen
// precedes FormCreate, so events of the window during the start already reach the form.
void ProgrammAufbauen(TkvOnlineProgramm& p, std::vector<std::string> parameter,
                      TNichtDoppeltStarten* einzelstart) {
    ProgrammSchritt += "C";
    p.Fenster = std::make_unique<TkvOnlineFenster>();
    p.Form = std::make_unique<TkvOnlineForm>(std::move(parameter), *p.Fenster, einzelstart);
    p.Fenster->FormSetzen(p.Form.get());
    p.Form->FormCreate();
    // Replaces the constructor's plain "kvOnline" title. Edition is read here only after
    // FormCreate has run, and the same holds for the domain in the menu text.
    p.Fenster->setWindowTitle(QString::fromStdString(p.Form->Edition.Produktname + " Online"));
    p.Fenster->MenuTexteSetzen(p.Form->Edition.DienstDomain);
}

}  // namespace kvonline::shell
