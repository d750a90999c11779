#include "duzo/shell/hauptfenster.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include <QSocketNotifier>

#include <csignal>
#include <cstdio>

#include <sys/socket.h>
#include <unistd.h>

#include "common/anwendungsdatendir.h"
#include "duzo/shell/befehl.h"
#include "duzo/shell/kommandozeile.h"
#include "duzo/shell/nichtdoppeltstarten.h"
#include "duzo/shell/programmstart.h"
#include "duzo/shell/resultatanbindung.h"
#include "duzo/shell/startpanelsteuerung.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/table/tischfenster.h"
#include "platform/messagebox.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "platform/screenshot.h"
#include "platform/translations.h"
#include "platform/windoworder.h"

namespace duzo::shell {

using duzo::table::TRechteck;

THauptfenster::THauptfenster() {
    setFixedSize(duzo::table::TischBreite, duzo::table::TischHoehe);
}

THauptfenster::~THauptfenster() = default;

void THauptfenster::FormSetzen(TTavolinaForm* form) {
    FForm = form;
}

duzo::table::TTischMaler* THauptfenster::Maler() {
    return FTischFenster ? &FTischFenster->Maler : nullptr;
}

void THauptfenster::FlagsAbgleichen() {
    auto* maler = Maler();
    if (!maler || !FForm) return;
    maler->SchliessenBegonnen = FForm->SchliessenBestaetigt || FForm->Geschlossen;
    maler->SitzungsEndeAnfragen = FForm->WindowsShutdownZaehler;
}

void THauptfenster::NeuZeichnen() {
    FlagsAbgleichen();
    if (FTischFenster && FForm && !FForm->MalenUnterdrueckt) FTischFenster->Flaeche->GanzNeuMalen();
}

void THauptfenster::VersionsAnzeigeSetzen(const std::string&) {
    // The start screen: the background with the table.
    auto* maler = Maler();
    if (!maler) return;
    maler->HintergrundAufbauen(4, false, true);
    maler->AufTischZeichnen(0, 0, maler->TischBild);
}

void THauptfenster::TrumpfZeichenZeigen(int trumpf, int art) {
    FlagsAbgleichen();
    if (FTischFenster) FTischFenster->AnzeigeRolle->TrumpfZeichenZeigen(trumpf, art);
}

bool THauptfenster::VerlaufSichtbar() {
    return FTischFenster && FTischFenster->AnzeigeRolle->VerlaufSichtbar();
}

void THauptfenster::Verlauf1Click() {
    if (!FTischFenster || !FForm) return;
    FTischFenster->AnzeigeRolle->VerlaufBuildZeile =
        FForm->Edition.Produktname() + " Build " + FForm->BuildNummer;
    FTischFenster->AnzeigeRolle->Verlauf1Click();
}

void THauptfenster::FehlerLoggen(const std::string& text) {
    if (FForm) FForm->FehlerLog.FehlerLoggenText(text, text);
}

// The program's clock, the one the table's deal tick comes from.
std::uint32_t THauptfenster::TickZahl() {
    return FForm ? FForm->Uhr.GetTickCount() : TTickUhr::TickZahl();
}

std::optional<std::string> THauptfenster::EinstellungLesen(const std::string& abschnitt,
                                                           const std::string& schluessel) {
    if (!FForm || !FForm->OptionenIni || !FForm->OptionenIni->ValueExists(abschnitt, schluessel))
        return std::nullopt;
    return FForm->OptionenIni->ReadString(abschnitt, schluessel, "");
}

bool THauptfenster::EinstellungSchreiben(const std::string& abschnitt, const std::string& schluessel,
                                         const std::string& wert) {
    if (!FForm || !FForm->OptionenIni) return false;
    FForm->OptionenIni->WriteString(abschnitt, schluessel, wert);
    return true;
}

void THauptfenster::EinstellungLoeschen(const std::string& abschnitt, const std::string& schluessel) {
    if (FForm && FForm->OptionenIni) FForm->OptionenIni->DeleteKey(abschnitt, schluessel);
}

void THauptfenster::FehlerMeldung(const std::string& text) {
    platform::messageBoxError(kTitelText, text);
}

void THauptfenster::AblaufcodeZeileMerken(const std::string& zeile) {
    if (FForm) FForm->Ablaufcode.AblaufcodeZeileMerken(zeile);
}

void THauptfenster::DeinstallDateiMerken(const std::string& name) {
    if (FForm) FForm->Daten.DeinstallDateiMerken(name);
}

std::string THauptfenster::DatenVerzeichnis() {
    return FForm ? FForm->DatenVerzeichnis : std::string();
}

std::string THauptfenster::ProgrammOrdner() {
    return FForm ? FForm->Dienste.ProgrammOrdner() : std::string();
}

void THauptfenster::PanelWarten() {
    if (FForm) FForm->Dienste.PanelWarten();
}

void THauptfenster::ProzessPrioritaetSetzen(int klasse) {
    if (FForm) FForm->Dienste.SetzeProzessPrioritaet(klasse);
}

std::string THauptfenster::Produktname() {
    return FForm ? FForm->Edition.Produktname() : "Duzo";
}

void THauptfenster::FensterAktualisieren(const TRechteck& r) {
    if (FTischFenster) FTischFenster->Flaeche->Aktualisieren(r);
}

void THauptfenster::FensterSofortZeigen(const TRechteck& r) {
    if (FTischFenster) FTischFenster->Flaeche->SofortZeigen(r);
}

int THauptfenster::BildschirmBreite() {
    auto* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

int THauptfenster::BildschirmHoehe() {
    auto* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
}

void THauptfenster::ImmerObenSetzen(bool oben) {
    const bool sichtbar = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, oben);
    // Changing a window flag hides the window; it comes back as it was.
    if (sichtbar) show();
}

bool THauptfenster::DokumentOeffnen(const std::string& pfad) {
    return platform::openDocument(pfad);
}

std::vector<unsigned char> THauptfenster::FensterBildJpeg(const std::vector<std::string>& zeilen) {
    return platform::windowPictureJpeg(*this, zeilen);
}

void THauptfenster::Schliessen() {
    // Queued: the close query may ask questions, which must not run inside the command that asked.
    QMetaObject::invokeMethod(
        this, [this] { close(); }, Qt::QueuedConnection);
}

void THauptfenster::DuzoFensterWiederherstellen() {
    showNormal();
    raise();
    activateWindow();
}

void THauptfenster::DuzoFensterHinterOnlineClient() {
    if (!FForm || FForm->OnlineFensterHandle <= 0) return;
    // Where the desktop lets no program order its windows against another's (Wayland), the
    // window stays where the desktop put it.
    if (platform::placeBehind(*this, FForm->OnlineFensterHandle) == platform::WindowOrder::NoSuchWindow)
        FehlerLoggen("DuzoFensterHinterOnlineClient h=" + std::to_string(FForm->OnlineFensterHandle));
}

void THauptfenster::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (FForm) FForm->FormShow();
    if (FTischFenster && FForm && !FKartensatzGeladen) {
        FKartensatzGeladen = true;
        FTischFenster->Maler.KartensatzLaden(5, FForm->Kartensatz);
        FTischFenster->MenuHaken(FForm->Kartensatz == 2 ? "DeutscheKarten1" : "FranzsischeKarten1");
        FTischFenster->Maus.FranzoesischeKarten = FForm->Kartensatz != 2;
    }
}

void THauptfenster::closeEvent(QCloseEvent* e) {
    if (!FForm || FForm->Close()) {
        e->accept();
    } else {
        e->ignore();
    }
}

namespace {

int gSignalPaar[2] = {-1, -1};

void SignalEmpfangen(int) {
    char c = 1;
    [[maybe_unused]] auto n = write(gSignalPaar[0], &c, 1);
}

// The end of the desktop session (SIGTERM, SIGHUP) and Ctrl+C close the program as the end of a
// Windows session did: no questions, the close trail written, the files put away.
std::unique_ptr<QSocketNotifier> SitzungsEndeAbfangen(TTavolinaForm& form) {
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalPaar) != 0) return nullptr;
    struct sigaction sa {};
    sa.sa_handler = SignalEmpfangen;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) sigaction(sig, &sa, nullptr);
    auto notifier = std::make_unique<QSocketNotifier>(gSignalPaar[1], QSocketNotifier::Read);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, [&form] {
        char c;
        [[maybe_unused]] auto n = read(gSignalPaar[1], &c, 1);
        if (form.WindowsShutdownZaehler == 0) form.WMQueryEndSession();
    });
    return notifier;
}

}  // namespace

table::TTischFenster* TischFensterEinbetten(THauptfenster& fenster, TTavolinaForm& form) {
    const int dxf = form.OptionenIni ? form.OptionenIni->ReadInteger("Einstellungen", "dxf", 0) : 0;
    auto* tischFenster =
        new table::TTischFenster(form.Tisch, nullptr, form.Edition.Produktname(), &fenster, dxf);
    tischFenster->setWindowFlags(Qt::Widget);
    auto* lage = new QVBoxLayout(&fenster);
    lage->setContentsMargins(0, 0, 0, 0);
    lage->addWidget(tischFenster);
    fenster.setFixedSize(duzo::table::TischBreite,
                         duzo::table::TischHoehe + tischFenster->menuBar()->sizeHint().height());
    tischFenster->TimerAbgleichenExtern = [&form] { form.TimerAbgleichen(); };
    tischFenster->Einbetten(fenster);
    fenster.TischFensterSetzen(tischFenster);
    return tischFenster;
}

int Hauptprogramm(int argc, char** argv, TKommandozeile& kommandozeile, TNichtDoppeltStarten& einzelstart) {
    HauptprogrammSchritt.assign(1, '0');
    HauptprogrammSchritt += "I";
    QApplication app(argc, argv);
    // Messages sent from the worker threads must run here, not on the sender's thread.
    platform::SetGuiThread();
    platform::loadGermanTranslations();
    HauptprogrammSchritt += "T";
    QApplication::setApplicationDisplayName("Tavolina!!");
    QApplication::setQuitOnLastWindowClosed(true);

    std::unique_ptr<THauptfenster> fenster;
    std::unique_ptr<TTavolinaForm> form;
    table::TTischFenster* tischFenster = nullptr;
    std::unique_ptr<TStartPanelSteuerung> startPanel;
    std::unique_ptr<table::TResultatAnzeige> resultate;
    int ergebnis = 0;
    try {
        HauptprogrammSchritt += "U";
        TAnzeige anzeige;
        if (auto* s = QGuiApplication::primaryScreen()) {
            anzeige.Farbtiefe = s->depth();
            anzeige.Breite = s->geometry().width();
            anzeige.Hoehe = s->geometry().height();
        }
        // Before the program object: its services are not there yet, failures go to standard error.
        if (AnzeigePruefen(anzeige, common::AnwendungsDatenVerzeichnis(), common::TOptionenDienste{})) {
            HauptprogrammSchritt += "C";
            fenster = std::make_unique<THauptfenster>();
            TTavolinaFormDienste dienste;
            dienste.Fenster = fenster.get();
            dienste.Einzelstart = &einzelstart;
            form = std::make_unique<TTavolinaForm>(kommandozeile, dienste);
            fenster->FormSetzen(form.get());
            tischFenster = TischFensterEinbetten(*fenster, *form);
            // The window answers a second start; nothing else may reach it from outside.
            einzelstart.KanalOeffnen(form->Handle);
            // Caught before the window is recorded in mh2.dat; handled once the message loop runs.
            auto sitzungsEnde = SitzungsEndeAbfangen(*form);
            form->Tisch.set_state(271, StartStatus, true);
            form->FormCreate();
            QObject::connect(&app, &QGuiApplication::commitDataRequest, [&] { form->WMQueryEndSession(); });
            fenster->setWindowTitle(QString::fromStdString(form->Edition.Produktname()));
            // The program opens with the start panel over the table.
            startPanel = std::make_unique<TStartPanelSteuerung>(*form, *tischFenster, *fenster);
            form->StartPanelRolle = startPanel.get();
            resultate = ResultatAnzeigeAnbinden(*fenster, *form, *tischFenster);
            if (!form->BeendenAngefordert) {
                fenster->show();
                HauptprogrammSchritt += "R";
                ergebnis = app.exec();
                // What the closing posted (the update on the way out) still runs.
                platform::ProcessMessages();
            }
        } else {
            HauptprogrammSchritt += "T";
        }
    } catch (...) {
        if (form) {
            form->FehlerLog.FehlerLoggen("Application START Duzo s=" + HauptprogrammSchritt);
            form->Tisch.Timer1Aus();
            form->TimerAbgleichen();
        } else {
            std::fprintf(stderr, "Application START Duzo s=%s\n", HauptprogrammSchritt.c_str());
        }
        platform::messageBoxError(
            "Tavolina!!",
            "  Es ist ein nicht behebbarer Fehler aufgetreten.\nTavolina!! wird beendet.\nWenn das Problem "
            "weiterhin besteht, dann sollten Sie Tavolina!! neu installieren.");
        ergebnis = 1;
    }
    if (form) {
        fenster->TischFensterSetzen(nullptr);
        form->StartPanelRolle = nullptr;
        startPanel.reset();
        form->Tisch.Wertung.Anzeige = nullptr;
        resultate.reset();
        delete tischFenster;
        form->FormDestroy();
        fenster->FormSetzen(nullptr);
        form.reset();
    }
    HauptprogrammSchritt.clear();
    return ergebnis;
}

}  // namespace duzo::shell
