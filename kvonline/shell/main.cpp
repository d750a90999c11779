// The online client kvOnline. The single-instance guard runs before anything else: a second
// start of the same user shows the running client and ends without a window.

#include <QApplication>

#include <string>
#include <vector>

#include "common/anwendungsdatendir.h"
#include "kvonline/shell/kvonlinefenster.h"
#include "kvonline/shell/nichtdoppeltstarten.h"
#include "platform/messages.h"
#include "platform/translations.h"

using namespace kvonline::shell;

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
    TNichtDoppeltStarten einzelstart;
    if (einzelstart.EinzelstartPruefen(common::ProgrammDatei()) != TEinzelstart::Weiter) return 0;

    ProgrammSchritt.clear();
    int ergebnis = 0;
    TkvOnlineProgramm programm;
    try {
        ProgrammSchritt += "I";
        QApplication app(argc, argv);
        platform::SetGuiThread();
        platform::loadGermanTranslations();
        ProgrammSchritt += "T";
        QApplication::setApplicationName("kvOnline");
        ProgrammAufbauen(programm, parameter, &einzelstart);
        programm.Fenster->show();
        ProgrammSchritt += "R";
        ergebnis = app.exec();
        ProgrammSchritt += "E";
        programm.Form->FormDestroy();
        programm.Form.reset();
        programm.Fenster.reset();
        ProgrammSchritt.clear();
    } catch (...) {
        if (programm.Form)
            programm.Form->ExceptionProtokollieren("Application INIT-RUN s=" + ProgrammSchritt);
        return 1;
    }
    return ergebnis;
}
