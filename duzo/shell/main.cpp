// The game program duzo. The single-instance guard runs before anything else: a second start
// hands over to the running program and ends without ever opening a window.

#include <string>
#include <utility>
#include <vector>

#include "anwendungsdatendir.h"
#include "hauptfenster.h"
#include "kommandozeile.h"
#include "nichtdoppeltstarten.h"

int main(int argc, char** argv) {
    // A start through exec with an empty argument list has no program name either.
    std::vector<std::string> parameter;
    for (int i = 1; i < argc; ++i) parameter.emplace_back(argv[i]);
    TKommandozeile kommandozeile(std::move(parameter));
    kommandozeile.VonOnlineGestartet();
    if (!kommandozeile.Benutzer.empty()) OnlineBenutzerSetzen(kommandozeile.Benutzer);

    TNichtDoppeltStarten einzelstart;
    switch (einzelstart.EinzelstartPruefen(kommandozeile, ProgrammDatei())) {
        case TEinzelstart::Weiter:
            break;
        case TEinzelstart::Uebergeben:
            return 0;
        case TEinzelstart::KeinFenster:
            return 3;
        case TEinzelstart::KeineAntwort:
            return 4;
    }
    return Hauptprogramm(argc, argv, kommandozeile, einzelstart);
}
