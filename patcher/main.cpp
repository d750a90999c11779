// The update installer: with two or more parameters it runs batch mode and ends; without,
// it shows its window and takes the game program's hand-over.

#include <QApplication>
#include <iostream>
#include <memory>

#include "common/anwendungsdatendir.h"
#include "patcher/updatefenster.h"
#include "patcher/updatesystem.h"
#include "platform/messagebox.h"
#include "platform/threads.h"

using namespace patcher;

// Builds the display, the system access and the patcher, then lets RunBatchUpdate settle the run
// if the parameters ask for it; the exit code is then 1 after a shown box or a failed update.
// Otherwise a display is required, and the form waits in Qt's event loop. FormDestroy, which may
// start another program, runs once the window is gone and before the worker threads end.
int main(int argc, char** argv) {
    // Copied before QApplication is built, since that removes the options it recognises from argv.
    const std::vector<std::string> parameter(argv + 1, argv + argc);
    const bool mitFenster = platform::hasDisplay();
    std::unique_ptr<QApplication> app;
    if (mitFenster) {
        app = std::make_unique<QApplication>(argc, argv);
        QApplication::setApplicationName("Update");
    }
    const std::string eigenerOrdner = common::ProgrammOrdner();
    FensterAnzeige anzeige(mitFenster);
    LinuxUpdateSystem system;
    TPatcher patcher(anzeige, system, eigenerOrdner);

    if (patcher.RunBatchUpdate(parameter)) return patcher.BatchMeldungGezeigt || patcher.UpdateFailed ? 1 : 0;
    if (!mitFenster) {
        anzeige.Meldung(
            "Das Updateprogramm braucht einen Bildschirm; ohne ihn läuft es nur mit Parametern:\n"
            "patcher Paket Zielordner [Zähler] [Programm]",
            MeldungsArt::Fehler);
        return 1;
    }
    TUpdateForm form(patcher, PatcherDatenVerzeichnis(eigenerOrdner));
    int ergebnis = 0;
    {
        UpdateFenster fenster(form);
        anzeige.HauptfensterSetzen(&fenster);
        fenster.show();
        ergebnis = QApplication::exec();
        // The display outlives the window, so it must not keep the pointer.
        anzeige.HauptfensterSetzen(nullptr);
    }
    form.FormDestroy();
    platform::endWorkerThreads();
    return ergebnis;
}
