// The online client kvOnline. The single-instance guard runs before anything else: a second
// start of the same user shows the running client and ends without a window.

#include <QApplication>
#include <QSessionManager>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "common/anwendungsdatendir.h"
#include "kvonline/shell/kvonlinefenster.h"
#include "kvonline/shell/nichtdoppeltstarten.h"
#include "platform/messagebox.h"
#include "platform/messages.h"
#include "platform/sitzungsende.h"
#include "platform/threads.h"
#include "platform/translations.h"

using namespace kvonline::shell;

namespace {

bool Gesetzt(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> parameter;
    for (int i = 1; i < argc; ++i) parameter.emplace_back(argv[i]);
    // The user decides the data folder, and with it the guard.
    if (parameter.size() == 1) {
        const std::string& p = parameter[0];
        if (p.rfind("USER", 0) == 0)
            common::OnlineBenutzerSetzen(p.substr(4));
        else if (const auto u = p.find("/USER:"); u != std::string::npos)
            common::OnlineBenutzerSetzen(p.substr(u + 6));
    }
    // Without a screen the window system's library would end the program with a text of its own.
    if (!Gesetzt("DISPLAY") && !Gesetzt("WAYLAND_DISPLAY") && !Gesetzt("QT_QPA_PLATFORM")) {
        std::fprintf(stderr, "%s\n",
                     StartFehlerText("Es ist keine Anzeige vorhanden (DISPLAY ist nicht gesetzt).").c_str());
        return 1;
    }
    TNichtDoppeltStarten einzelstart;
    if (einzelstart.EinzelstartPruefen(common::ProgrammDatei()) != TEinzelstart::Weiter) return 0;

    ProgrammSchritt.clear();
    int ergebnis = 0;
    ProgrammSchritt += "I";
    QApplication app(argc, argv);
    platform::SetGuiThread();
    platform::loadGermanTranslations();
    ProgrammSchritt += "T";
    QApplication::setApplicationName("kvOnline");
    {
        TkvOnlineProgramm programm;
        bool schleifeLaeuft = false;
        // The end of the desktop session closes the client at once, without logging off, as a
        // Windows session's end did; caught before the first box of the start.
        const auto sitzungBeenden = [&] {
            if (programm.Form) programm.Form->SitzungEndet();
        };
        platform::TSitzungsEnde sitzungsEnde([&] {
            if (schleifeLaeuft) sitzungBeenden();
        });
        QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
                         [&](QSessionManager&) { sitzungBeenden(); });
        try {
            ProgrammAufbauen(programm, parameter, &einzelstart);
            programm.Fenster->show();
            ProgrammSchritt += "R";
            schleifeLaeuft = true;
            if (sitzungsEnde.Angekommen())
                QMetaObject::invokeMethod(&app, sitzungBeenden, Qt::QueuedConnection);
            ergebnis = app.exec();
            ProgrammSchritt += "E";
        } catch (const std::exception& e) {
            StartFehlerMelden(programm, e.what());
            ergebnis = 1;
        } catch (...) {
            StartFehlerMelden(programm, "Unerwarteter Fehler.");
            ergebnis = 1;
        }
    }
    // Qt's own worker threads end while the application object still stands.
    platform::endWorkerThreads();
    ProgrammSchritt.clear();
    return ergebnis;
}
