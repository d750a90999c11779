// The game program duzo. The single-instance guard runs before anything else: a second start
// hands over to the running program and ends without ever opening a window.

#include <string>
#include <vector>

#include "anwendungsdatendir.h"
#include "hauptfenster.h"
#include "kommandozeile.h"
#include "nichtdoppeltstarten.h"

int main(int argc, char** argv) {
    TKommandozeile kommandozeile(std::vector<std::string>(argv + 1, argv + argc));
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
