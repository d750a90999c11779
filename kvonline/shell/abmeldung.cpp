// The log-off: asked for from many places, run at once when the client logs in again, else 500 ms
// later from Timer1. The peers learn it from the closed links, the room server from its LOGOFF job,
// the game program from the state; nothing goes to the web server.

#include "kvonline/shell/kvonlineform.h"

namespace kvonline::shell {

void TkvOnlineForm::AbmeldenEinleiten(int grund, bool schliessen, bool neuAnmelden) {
    try {
        if (FClientZustand != TState::Online || !Netz->EigeneNummerGueltig()) return;
        // From now on no peer takes this PC as a relay.
        Netz->Spielerinnen[static_cast<std::size_t>(Netz->EigeneNummer)].Servermodus = 2;
        Netz->GlobalSendeBefehl(98, "SM&2");
        AbmeldungAnstehend = {true, schliessen, neuAnmelden, grund};
        if (neuAnmelden) {
            Timer1.SetEnabled(false);
            spielerinabmelden(grund, schliessen, neuAnmelden);
        } else {
            Timer1.SetInterval(500);
            Timer1.SetEnabled(true);
        }
    } catch (...) {
        ExceptionProtokollieren("AbmeldenEinleiten g=" + std::to_string(grund));
    }
}

void TkvOnlineForm::spielerinabmelden(int grund, bool schliessen, bool neuAnmelden) {
    std::string schritt;
    try {
        ProtokollZeile(0, "spielerinabmelden g=" + std::to_string(grund) + " s=" + (schliessen ? "1" : "0") +
                              " a=" + (neuAnmelden ? "1" : "0"));
        AbmeldungLaeuft = true;
        schritt += "1";
        if (Netz->EigeneNummerGueltig() && FClientZustand == TState::Online) {
            const bool c = Netz->Spielerinnen[static_cast<std::size_t>(Netz->EigeneNummer)].CMarke;
            Werte->WriteDateTime("Logoff", c ? "Client" : "Server", ServerZeitGMT());
        }
        schritt += "2";
        // The room-chat log's log-off mark is the community's (kvonline/community, ChatProtokollSchreiben).
        Netz->VS.InfoClearVServerInit(1);
        if (!schliessen) F.RaumZurueckKnopfZeigen(false);
        schritt += "3";
        Netz->SchliesseAlleVerbindungen();
        schritt += "4";
        RaumServer->RaumServerLogoff();
        if (FClientZustand != TState::Offline && !ProgrammWirdBeendet) {
            TimerBeenden();
            SetzeOnlineState(TState::Offline);
            // The room chat window closes with it (kvonline/community, Tchatfenster).
            schritt += "5";
            if (schliessen) {
                ProtokollZeile(0, "Fenster schliessen");
                Netz->ListenerSchliessen();
            }
            ProtokollZeile(0, "Spielerdaten initialisieren");
            Netz->SpielerinInitialisieren(-1);
            if (!schliessen) {
                ProtokollZeile(0, "Anzeige aktualisieren");
                // The online list and the table view are rebuilt by their owners (kvonline/community
                // OnlineBoxAktualisieren, kvonline/lobby SpielfeldAnzeigen).
            }
            schritt += "6";
            if (schliessen) {
                ProtokollZeile(0, "\"Schliessen\" an Duzo melden");
                HttpCli1.abort();
                feedbackHTTP.abort();
                HttpAbbrechen();
                if (!DuzoTcpVerbindung) SendeAnDuzo(249, "WM_COPYDATA CLOSE");
                if (FTavolina) FTavolina->Close();
                // The room server's socket and the info channel close with the client (SchliesseSockets).
                ProzedurPosten(10);
            }
            if (neuAnmelden) {
                ProtokollZeile(0, "und neu anmelden...");
                ProzedurPosten(11);
            }
        }
        schritt += "7";
        if (!schliessen) {
            ProtokollZeile(0, "Verbindungsqualität aktualisieren");
            Netz->TimerOnlineBox.SetEnabled(true);
            F.VerbindungsListenAuffrischen(true);
        }
        if (schliessen) ProgrammWirdBeendet = true;
        SpeichereVerbProto(EigenerName, 4);
        ProtokollZeile(0, "spielernabmelden END s=" + schritt);
    } catch (...) {
        ExceptionProtokollieren("spielerinabmelden u1=" + std::string(schliessen ? "1" : "0") +
                                " u2=" + (neuAnmelden ? "1" : "0") + " step=" + schritt);
    }
    AbmeldungLaeuft = false;
}

}  // namespace kvonline::shell
