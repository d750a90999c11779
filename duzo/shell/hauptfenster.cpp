#include "duzo/shell/hauptfenster.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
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
#include "duzo/shell/tavolinaform.h"
#include "duzo/table/tischfenster.h"
#include "platform/messagebox.h"

namespace duzo::shell {

THauptfenster::THauptfenster() {
    setFixedSize(794, 530);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int THauptfenster::BildschirmBreite() {
    auto* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

int THauptfenster::BildschirmHoehe() {
    auto* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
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

void THauptfenster::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(240, 240, 255));
    if (!FForm || FForm->MalenUnterdrueckt || FForm->SchliessenBestaetigt) return;
    p.fillRect(rect().adjusted(0, 0, 0, -30), QColor(0, 110, 50));
    p.setPen(Qt::black);
    p.setFont(QFont("Arial", 11));
    p.drawText(rect().adjusted(8, height() - 30, -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
               QString::fromStdString(FForm->Tisch.StatusBox));
}

void THauptfenster::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (FForm) FForm->FormShow();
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

int Hauptprogramm(int argc, char** argv, TKommandozeile& kommandozeile, TNichtDoppeltStarten& einzelstart) {
    HauptprogrammSchritt.assign(1, '0');
    HauptprogrammSchritt += "I";
    QApplication app(argc, argv);
    HauptprogrammSchritt += "T";
    QApplication::setApplicationDisplayName("Tavolina!!");
    QApplication::setQuitOnLastWindowClosed(true);

    std::unique_ptr<THauptfenster> fenster;
    std::unique_ptr<TTavolinaForm> form;
    table::TTischFenster* tischFenster = nullptr;
    int ergebnis = 0;
    try {
        HauptprogrammSchritt += "U";
        TAnzeige anzeige;
        if (auto* s = QGuiApplication::primaryScreen()) {
            anzeige.Farbtiefe = s->depth();
            anzeige.Breite = s->geometry().width();
            anzeige.Hoehe = s->geometry().height();
        }
        if (AnzeigePruefen(anzeige, common::AnwendungsDatenVerzeichnis())) {
            HauptprogrammSchritt += "C";
            fenster = std::make_unique<THauptfenster>();
            TTavolinaFormDienste dienste;
            dienste.Fenster = fenster.get();
            dienste.Einzelstart = &einzelstart;
            form = std::make_unique<TTavolinaForm>(kommandozeile, dienste);
            fenster->FormSetzen(form.get());
            // The table window with its menus, playing surface and dialogs fills the main window.
            tischFenster = new table::TTischFenster(form->Tisch, nullptr, form->Edition.Produktname());
            tischFenster->setWindowFlags(Qt::Widget);
            auto* lage = new QVBoxLayout(fenster.get());
            lage->setContentsMargins(0, 0, 0, 0);
            lage->addWidget(tischFenster);
            fenster->setFixedSize(794, 530 + tischFenster->menuBar()->sizeHint().height());
            tischFenster->TimerAbgleichenExtern = [&form] { form->TimerAbgleichen(); };
            tischFenster->Einbetten(*fenster);
            form->FensterDialoge = &tischFenster->DialogRolle;
            form->FensterAnzeige = &tischFenster->AnzeigeRolle;
            // The window answers a second start; nothing else may reach it from outside.
            platform::ExposeWindow(form->Handle,
                                   [](std::uint32_t msg, platform::WPARAM w, platform::LPARAM l) {
                                       return msg == WM_BEFEHL && w == HWM_ZEIGEN && l == 0;
                                   });
            // Caught before the window is recorded in mh2.dat; handled once the message loop runs.
            auto sitzungsEnde = SitzungsEndeAbfangen(*form);
            form->Tisch.set_state(271, StartStatus, true);
            form->FormCreate();
            QObject::connect(&app, &QGuiApplication::commitDataRequest, [&] { form->WMQueryEndSession(); });
            fenster->setWindowTitle(QString::fromStdString(form->Edition.Produktname()));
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
        form->FensterDialoge = nullptr;
        form->FensterAnzeige = nullptr;
        delete tischFenster;
        form->FormDestroy();
        fenster->FormSetzen(nullptr);
        form.reset();
    }
    HauptprogrammSchritt.clear();
    return ergebnis;
}

}  // namespace duzo::shell
