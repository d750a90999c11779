/*
 * A settings dialog loads nine check boxes from the section "VServer" of the stored values and
 * writes them back on OK. Ticking a box by hand brings up a notice or a follow-up question, while
 * FGefuellt keeps the code's own changes during loading quiet. OK also carries the choice into the
 * running network object and has it sent. However the dialog is closed, its destructor makes the
 * network object load its values again from the store. The LAN port list is a separate file whose
 * existence decides whether its buttons are shown.
 */
#include "kvonline/shell/vserverform.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>

#include <filesystem>

#include "kvonline/shell/kvonlineform.h"
#include "platform/messagebox.h"

namespace kvonline::shell {

TVServerForm::TVServerForm(TkvOnlineForm& form)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint), F(form) {
    setObjectName("VServerForm");
    // Closing deletes the dialog, so it must be created with new. F has to outlive it, since the
    // destructor still uses it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Server Einstellungen"));
    setFixedSize(470, 420);
    immerCBox =
        Box("immerCBox", QStringLiteral("Mein PC soll als \"PC mit C\" angezeigt werden."), 16, 12, 440);
    conntrigger = Box("conntrigger", QStringLiteral("Verbindungstrigger"), 16, 38, 440);
    lanipportbox = Box("lanipportbox", QStringLiteral("LAN IP Adresse -> Port Liste verwenden"), 16, 64, 270);
    filebutton = new QPushButton(QStringLiteral("LAN IP Portliste anzeigen"), this);
    filebutton->setObjectName("filebutton");
    filebutton->setGeometry(16, 92, 200, 26);
    connect(filebutton, &QPushButton::clicked, this,
            [this] { F.HOpenFile(F.Netz ? F.Netz->PortlisteDatei() : std::string()); });
    listeloeschen = new QPushButton(QStringLiteral("Liste löschen"), this);
    listeloeschen->setObjectName("listeloeschen");
    listeloeschen->setGeometry(228, 92, 140, 26);
    connect(listeloeschen, &QPushButton::clicked, this, [this] { ListeLoeschenClick(); });

    auto* gruppe = new QGroupBox(QStringLiteral(" VServer einschalten  "), this);
    gruppe->setObjectName("GroupBox1");
    gruppe->setGeometry(16, 128, 440, 196);
    // Box creates the check box as a child of the dialog, and moving it into the group changes its
    // parent. Qt hides a widget when its parent changes, hence the explicit show().
    const auto inGruppe = [&](const char* name, const QString& text, int y) {
        QCheckBox* b = Box(name, text, 12, y, 416);
        b->setParent(gruppe);
        b->show();
        return b;
    };
    wirsehenalle =
        inGruppe("wirsehenalle", QStringLiteral("... wenn \"C\" und mit allen direkt verbunden."), 24);
    vserverok = inGruppe("vserverok", QStringLiteral("... immer"), 50);
    autovserver = inGruppe("autovserver", QStringLiteral("... nur bei Verbindungsproblem"), 76);
    serverwillvserver = inGruppe("serverwillvserver", QStringLiteral("... wenn Server"), 102);
    teambox = inGruppe("teambox", QStringLiteral("... nur bei Partnerwahlspielen"), 128);
    pingproblembox = inGruppe("pingproblembox", QStringLiteral("... wenn Server und Pingproblem"), 154);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("Button1");
    ok->setGeometry(16, 374, 100, 28);
    connect(ok, &QPushButton::clicked, this, [this] { OKClick(); });
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName("Button2");
    abbrechen->setGeometry(128, 374, 100, 28);
    connect(abbrechen, &QPushButton::clicked, this, &QWidget::close);
    auto* standard = new QPushButton(QStringLiteral("Standard"), this);
    standard->setObjectName("Button3");
    standard->setGeometry(240, 374, 100, 28);
    connect(standard, &QPushButton::clicked, this, [this] { StandardClick(); });
    auto* adapter = new QPushButton(QStringLiteral("LAN Adapter wählen"), this);
    adapter->setObjectName("Button4");
    adapter->setGeometry(16, 334, 200, 28);
    // AdapterWaehlen is supplied from outside; as long as it is not set, the button does nothing.
    connect(adapter, &QPushButton::clicked, this, [this] {
        if (AdapterWaehlen) AdapterWaehlen();
    });

    // The notices come only for a box the user ticks.
    BeimAnhaken(immerCBox, &TVServerForm::ImmerMitCAngehakt);
    // A null reaction means that BeimAnhaken picks the text by comparing the box itself.
    // wirsehenalle and vserverok have no notice and are not registered.
    BeimAnhaken(conntrigger, nullptr);
    BeimAnhaken(lanipportbox, &TVServerForm::LanIPPortAngehakt);
    BeimAnhaken(autovserver, nullptr);
    BeimAnhaken(serverwillvserver, nullptr);
    BeimAnhaken(teambox, nullptr);
    BeimAnhaken(pingproblembox, nullptr);
    // The port list option goes off together with vserverok. This acts only on a change from
    // ticked to unticked, so lanipportbox can still be ticked later while vserverok is off.
    connect(vserverok, &QCheckBox::toggled, this, [this](bool an) {
        if (!an) lanipportbox->setChecked(false);
    });

    PortlisteKnoepfe();
    auto& w = *F.Werte;
    // The second argument is the value used when the key is missing. vserverok is set before
    // lanipportbox, so the handler above cannot clear a port list tick that has just been loaded.
    wirsehenalle->setChecked(w.ReadBool("VServer", "CWirSehenAlle", true));
    vserverok->setChecked(w.ReadBool("VServer", "Einschalten", false));
    immerCBox->setChecked(w.ReadBool("VServer", "ImmerMitC", false));
    autovserver->setChecked(w.ReadBool("VServer", "AutoVServer4", true));
    conntrigger->setChecked(w.ReadBool("VServer", "ConnTrigger", false));
    lanipportbox->setChecked(w.ReadBool("VServer", "LANIPPortListeVerwenden", false));
    serverwillvserver->setChecked(w.ReadBool("VServer", "ServerWillVServer3", false));
    teambox->setChecked(w.ReadBool("VServer", "NurBeiTeamVServer", false));
    pingproblembox->setChecked(w.ReadBool("VServer", "PingProblem", true));
    // From here on ticks count as the user's. Set any earlier, the flag would no longer cover the
    // loading above.
    FGefuellt = true;
    if (QScreen* s = QApplication::primaryScreen()) move(s->geometry().center() - rect().center());
}

// Runs after Abbrechen as well as after OK. Qt deletes a window closed this way only once control
// is back in the event loop, so OKClick has finished writing by then and the network object loads
// the new values.
TVServerForm::~TVServerForm() {
    if (F.Netz) F.Netz->VServerWerteLaden();
}

QCheckBox* TVServerForm::Box(const char* name, const QString& text, int x, int y, int breite) {
    auto* b = new QCheckBox(text, this);
    b->setObjectName(name);
    b->setGeometry(x, y, breite, 22);
    return b;
}

// Three conditions let a notice through: the box was ticked and not cleared, loading is over, and
// the dialog is visible. A reaction, if given, replaces the texts below. Clearing a box from
// within a reaction calls this handler again, but it returns at the first condition.
void TVServerForm::BeimAnhaken(QCheckBox* box, void (TVServerForm::*reaktion)()) {
    connect(box, &QCheckBox::toggled, this, [this, box, reaktion](bool an) {
        if (!an || !FGefuellt || !isVisible()) return;
        if (reaktion) {
            (this->*reaktion)();
            return;
        }
        const std::string m209 = F.MeldungsText(209);
        if (box == conntrigger)
            Hinweis(
                "TIPP: Hier sollten Sie nur dann einen Haken setzen, wenn Ihr Router\nüber einen "
                "Verbindungstrigger verfügt und dieser eingeschaltet ist.\n\nIn allen anderen Fällen sollte "
                "hier KEIN Haken gesetzt werden.");
        else if (box == autovserver)
            Hinweis("Diese Funktion sollten Sie nur dann einschalten, wenn Sie von \n" + m209 +
                    " dazu aufgefordert werden.");
        else if (box == serverwillvserver)
            Hinweis(
                "Diese Funktion sollten Sie nur dann einschalten, wenn\n- Ihr kvOnline kein C anzeigt\n- Ihr "
                "duzo.exe von einer Firewall auf Ihrem PC blockiert wird\n  oder ein Wiederaufbau der "
                "Leitungen nach einem Unterbruch nicht funktioniert\n  (Firewallproblem).");
        else if (box == teambox)
            Hinweis(
                "Wenn diese Box aktiviert ist, dann übergibt dein Duzo bei "
                "\"NICHT-Partnerwahlspielen\"\r\ndie "
                "Steuerung - sofern möglich - an einen Server an deinem Tisch.");
        else if (box == pingproblembox)
            Hinweis(
                "Wenn diese Box aktiviert ist, dann schaltet dein Duzo automatisch auf VServer um,\r\nwenn "
                "eine Spielerin oder ein Spieler an deinem Tisch ein Verbindungsproblem zu\r\ndeinem Duzo "
                "hat.");
    });
}

void TVServerForm::Hinweis(const std::string& text) {
    platform::messageBoxInformation(F.Edition.Produktname, text);
}

// The tick is already set when the question appears, so a refusal has to take it back. Nothing is
// stored here; that waits for OK.
void TVServerForm::ImmerMitCAngehakt() {
    const std::string m209 = F.MeldungsText(209);
    Hinweis("TIPP: Hier KEINEN Haken setzen, ausser Sie werden von " + m209 + "\n" + "dazu aufgefordert." +
            "\n\n" + "Bei Fragen zu dieser Funktion wenden Sie sich bitte an " + m209 + ".");
    if (!platform::messageBoxYesNo(F.Edition.Produktname, "Soll die Funktion aktiviert werden?", false))
        immerCBox->setChecked(false);
}

// Explains the option, creates the port list and then updates the buttons. Unlike the other
// reactions it writes to the stored values straight away, so this one key stays changed even after
// Abbrechen.
void TVServerForm::LanIPPortAngehakt() {
    Hinweis(
        "Falls Ihr Modem/Router Ihrem PC nicht immer die gleiche LAN IP Adresse vergibt\r\nund Sie keine "
        "feste LAN IP Adressen unter Windows setzen wollen, so können\r\nSie in einer Liste angeben, welcher "
        "Port bei welcher LAN IP verwendet werden\r\nsoll.\r\n\r\nBei guten Modems lässt sich pro PC eine "
        "fixe LAN IP Adresse vergeben oder das Modem merkt\r\nsich, welcher PC jeweils welche LAN IP Adresse "
        "erhält.\r\nMit einem \"normalen\" Modem müssen Sie hier also KEINEN Haken setzen.");
    F.Werte->WriteBool("VServer", "ServerWillVServer3", true);
    F.Werte->UpdateFile();
    // The list must exist before PortlisteKnoepfe looks for the file. If there is no network
    // object or no file came about, that call removes the tick the user has just set.
    if (F.Netz) F.Netz->PortlisteErzeugen();
    PortlisteKnoepfe();
    // If serverwillvserver was off until now, this tick counts like one by the user, and its own
    // notice follows.
    if (!vserverok->isChecked()) serverwillvserver->setChecked(true);
}

// Brings buttons and option in line with the file on disk: without a list there is nothing to show
// or delete, and the option cannot stay ticked. It is called at start, after creating the list and
// after deleting it.
void TVServerForm::PortlisteKnoepfe() {
    const bool da = F.Netz && std::filesystem::exists(F.Netz->PortlisteDatei());
    filebutton->setVisible(da);
    listeloeschen->setVisible(da);
    if (!da) {
        // The flag is lowered around the change and put back to its earlier value instead of to
        // true, because the constructor calls this method while loading is still under way.
        const bool vorher = FGefuellt;
        FGefuellt = false;
        lanipportbox->setChecked(false);
        FGefuellt = vorher;
    }
}

// A failed removal does not throw, thanks to the error code. PortlisteKnoepfe then checks the disk
// again, so the buttons stay if the file is still there.
void TVServerForm::ListeLoeschenClick() {
    std::error_code ec;
    if (F.Netz) std::filesystem::remove(F.Netz->PortlisteDatei(), ec);
    PortlisteKnoepfe();
}

// Changes the boxes only; the values are stored and sent when OK is pressed, and Abbrechen drops
// them.
void TVServerForm::StandardClick() {
    wirsehenalle->setChecked(true);
    vserverok->setChecked(false);
    immerCBox->setChecked(false);
    autovserver->setChecked(true);
    conntrigger->setChecked(false);
    lanipportbox->setChecked(false);
    serverwillvserver->setChecked(true);
    teambox->setChecked(false);
    pingproblembox->setChecked(true);
}

// Writes the boxes, passes them to the running network object and closes. An error on the way is
// logged, and the dialog closes all the same.
void TVServerForm::OKClick() {
    try {
        F.ProtokollZeile(0, "ServerEinstellungen OK geclickt");
        auto& w = *F.Werte;
        w.DeleteKey("VServer", "VSWSAutoEin");
        w.WriteBool("VServer", "CWirSehenAlle", wirsehenalle->isChecked());
        w.WriteBool("VServer", "Einschalten", vserverok->isChecked());
        w.WriteBool("VServer", "ImmerMitC", immerCBox->isChecked());
        w.WriteBool("VServer", "AutoVServer4", autovserver->isChecked());
        w.WriteBool("VServer", "ConnTrigger", conntrigger->isChecked());
        w.WriteBool("VServer", "LANIPPortListeVerwenden", lanipportbox->isChecked());
        w.WriteBool("VServer", "ServerWillVServer3", serverwillvserver->isChecked());
        w.WriteBool("VServer", "NurBeiTeamVServer", teambox->isChecked());
        w.WriteBool("VServer", "PingProblem", pingproblembox->isChecked());
        if (F.Netz) {
            auto& n = *F.Netz;
            n.PingProblemEin = pingproblembox->isChecked() ? 1 : 0;
            // Without a valid own number there is no slot to write to, so the marks of the own
            // player are skipped. The stored values and PingProblemEin are set in either case.
            if (n.EigeneNummerGueltig()) {
                auto& e = n.Spielerinnen[static_cast<std::size_t>(n.EigeneNummer)];
                e.VServer = vserverok->isChecked();
                // CMarke is set here but not cleared: unticking the box changes ImmerMitC and
                // leaves an existing mark alone.
                if (immerCBox->isChecked()) e.CMarke = true;
                n.ImmerMitC = immerCBox->isChecked() ? 1 : 0;
                e.VermittlungsFlag = conntrigger->isChecked();
                // This must follow the line that may set CMarke. With vserverok off and
                // serverwillvserver on, VServer becomes true only if the player has no mark; with
                // immerCBox also ticked, the mark is already set and VServer stays false.
                if (!e.CMarke && serverwillvserver->isChecked()) e.VServer = true;
            }
            // Comes after the fields of the own slot have been set, so that the sending finds the
            // new values there.
            n.VServerEinSenden();
        }
        // The main window's refresh is the mesh's room refresh (kvonline/peer, RefreshAnstossen).
        w.UpdateFile();
        F.ProtokollZeile(0, "Servereinstellung OK Close");
    } catch (...) {
        F.ExceptionProtokollieren("VServerForm.Button1Click");
    }
    close();
}

}  // namespace kvonline::shell
