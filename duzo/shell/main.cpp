// The game program duzo. The single-instance guard runs before anything else: a second start
// hands over to the running program and ends without opening the table (a box says so when the
// running program could not be shown).

#include <string>
#include <utility>
#include <vector>

#include "common/anwendungsdatendir.h"
#include "duzo/shell/hauptfenster.h"
#include "duzo/shell/kommandozeile.h"
#include "duzo/shell/nichtdoppeltstarten.h"

using namespace duzo::shell;

int main(int argc, char** argv) {
    // A start through exec with an empty argument list has no program name either.
    std::vector<std::string> parameter;
    for (int i = 1; i < argc; ++i) parameter.emplace_back(argv[i]);
    TKommandozeile kommandozeile(std::move(parameter));
    kommandozeile.VonOnlineGestartet();
    if (!kommandozeile.Benutzer.empty()) common::OnlineBenutzerSetzen(kommandozeile.Benutzer);

    TNichtDoppeltStarten einzelstart;
    const TEinzelstart einzel = einzelstart.EinzelstartPruefen(kommandozeile, common::ProgrammDatei());
    if (const std::string meldung = ZweitstartMeldung(einzel); !meldung.empty())
        ZweitstartMelden(argc, argv, meldung);
    switch (einzel) {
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
