// A test-only program for looking at the table: the real program window with its program object,
// a Schieber match in which the computer plays every seat, held still once a given number of
// cards of the round is played, so that a screenshot shows a running game. Arguments: the round,
// the cards to play (default 14), the seconds to stay open (default 30), "dt" for the German
// cards, "diff" for an open Differenzler instead of the Schieber.

#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <string>
#include <vector>

#include "duzo/shell/hauptfenster.h"
#include "duzo/shell/kommandozeile.h"
#include "duzo/shell/nichtdoppeltstarten.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/table/tischfenster.h"

using namespace duzo;
using namespace duzo::shell;

int main(int argc, char** argv) {
    const int runde = argc > 1 ? std::atoi(argv[1]) : 2;
    const int karten = argc > 2 ? std::atoi(argv[2]) : 14;
    const int sekunden = argc > 3 ? std::atoi(argv[3]) : 30;
    const bool deutsch = argc > 4 && std::string(argv[4]) == "dt";
    const bool differenzler = argc > 5 && std::string(argv[5]) == "diff";
    QApplication app(argc, argv);
    TKommandozeile kommandozeile(std::vector<std::string>{});
    TNichtDoppeltStarten einzelstart;
    THauptfenster fenster;
    TTavolinaFormDienste dienste;
    dienste.Fenster = &fenster;
    dienste.Einzelstart = &einzelstart;
    TTavolinaForm form(kommandozeile, dienste);
    fenster.FormSetzen(&form);
    auto* tischFenster = TischFensterEinbetten(fenster, form);
    form.Tisch.set_state(271, StartStatus, true);
    form.FormCreate();
    fenster.show();

    TTisch& tisch = form.Tisch;
    QTimer::singleShot(500, [&] {
        if (deutsch) fenster.Maler()->KartensatzLaden(1, 2);
        tisch.SpielWaehlen(differenzler ? Differenzler : AlveraSchieber);
        tisch.Wertung.DiffOffen = differenzler;
        tisch.HButton1Click();
        form.TimerAbgleichen();
    });
    // Seat 1's moves, as the human would make them; the match stops at the chosen card.
    QTimer spieler;
    QObject::connect(&spieler, &QTimer::timeout, [&] {
        if (tisch.Runde >= runde && tisch.Spiel.KartenGespielt >= karten && tisch.TischStatus == Im_Spiel) {
            tisch.Timer1Aus();
        } else if (differenzler && tisch.TischStatus == Warte_auf_Eingabe) {
            tisch.SchaetzungEingeben(tisch.Diff().EmpfohlenVon);
        } else if (tisch.TischStatus == Im_Spiel && tisch.Spiel.AmZug == 1 && !tisch.Timer1.Enabled) {
            tisch.MenschKarteWaehlen(
                tisch.Spieler().ComputerKarteWaehlen(tisch.Spiel, tisch.RegelnAktuell()));
        } else if (tisch.TischStatus == statusNimmvomtisch ||
                   tisch.TischStatus == StatusNimmVomTisch_NachWeisen) {
            tisch.StichReinKlick();
        } else if (tisch.TischStatus == WarteAufGeben && tisch.WeiterAngefordert) {
            tisch.NaechstesSpielAnstossen();
        }
        form.TimerAbgleichen();
    });
    spieler.start(60);
    QTimer::singleShot(sekunden * 1000, [&] {
        form.SchliessenBestaetigt = true;
        app.quit();
    });
    const int ergebnis = app.exec();
    fenster.TischFensterSetzen(nullptr);
    delete tischFenster;
    form.FormDestroy();
    fenster.FormSetzen(nullptr);
    return ergebnis;
}
