// The deferred procedures: work posted to the main window as WM_APP + 0x197 with a number, run
// one at a time when the loop comes to it.

#include "kvonline/shell/kvonlineform.h"

#include "common/meininifile.h"

namespace kvonline::shell {

void TkvOnlineForm::Procausfuehren(platform::WPARAM nummer, platform::LPARAM arg) {
    if (nummer < 7) ProtokollZeile(0, "Procausführen : " + std::to_string(nummer));
    try {
        switch (nummer) {
            case 1:  // log-off, reason 3: the lobby (kvonline/lobby, AbmeldenEinleiten)
            case 3:  // log-off, reason 4: the lobby
            case 4:  // log-off, reason 5: the lobby
                break;
            case 7:
            case 8:
                F.VerbindungsListenAuffrischen(nummer == 8);
                break;
            case 10:
            case 22:
            case 26:
            case 52:
                F.Schliessen();
                break;
            case 11:  // log in: the community (kvonline/community, AnmeldenAusloesen)
            case 12:  // log in: the community
            case 14:  // the mini online window: the community
            case 15:  // the window of running games: the lobby (kvonline/lobby)
                break;
            case 16:
                ListenAufforderung(!VonDuzoGestartet());
                break;
            case 17:
                DuzoStarten();
                break;
            case 18:  // into the side room: the peer mesh (kvonline/peer, InNebenraumWechseln)
                break;
            case 19:
                if (ImTrayVersteckt) AusTrayHolen();
                F.NachVorn();
                break;
            case 23:  // the name-choice window: the community (kvonline/community)
            case 24:  // the menu command "Neu": the lobby (kvonline/lobby)
            case 25:  // the online list: the community (kvonline/community)
            case 27:  // the table view: the lobby (kvonline/lobby, SpielfeldAnzeigen)
            case 28:  // relay server of the own table: the lobby (kvonline/lobby, VServerStart)
                break;
            case 29:
                Raeume->RaumInfoSenden();
                break;
            case 30:
                // The visible modal windows follow the main window; the Qt window keeps them above it.
                break;
            case 31:
                OffenesSpielVerlassen();
                break;
            case 32:  // back to the entrance: the lobby
            case 33:  // the tournament-abort form: the community (kvonline/community)
            case 34:  // the conflict protection: the community
            case 35:  // relay server after a failed direct link: the lobby (kvonline/lobby)
            case 36:  // the block list to the web server: the community
                break;
            case 37:
                if (Werte) {
                    Werte->WriteString("UpdateProblem", "Build",
                                       std::to_string(EigenerBuild) + ", " + DuzoVersion);
                    Werte->UpdateFile();
                }
                break;
            case 38:
                // The start button first begins the month's start counts anew; the rest of the start
                // is the lobby's (kvonline/lobby, startbuttonClick).
                if (Netz && Netz->EigeneNummerGueltig()) StartDatumPruefen();
                break;
            case 39:
                LadeWebRangliste(static_cast<int>(arg));
                break;
            case 40:
                LadeRanglistenAusWeb();
                break;
            case 41:
                Netz->CRouten.CCPingNow();
                break;
            case 42:
                Netz->CRouten.CCCheckGatewayNow();
                break;
            case 43:  // the ping loop over the slots: the peer mesh
            case 44:  // further blocks: the community
            case 45:  // back to the start room: the lobby (kvonline/lobby)
            case 46:
                F.VerbindungsQualitaetOeffnen();
                break;
            case 47:  // the table view: the lobby
            case 48:  // the mini online window: the community
            case 49:
                Verbindungsinfo();
                break;
            case 50:  // the conflict protection anew: the community
            case 51:  // fewer conflicts: the community
                break;
            case 53:
                StarteDasSpiel(static_cast<int>(arg), false);
                break;
            case 54:  // log-off, reason 6, then close: the lobby
            case 55:  // log-off, reason 7, log in again: the lobby
            case 56:  // log in now: the lobby
            case 57:  // log-off, reason 8, log in again: the lobby
            case 59:
                LadeInfoWebSeite();
                break;
            case 60:  // a chunk request is answered as it arrives
            case 61:  // each chunk that arrives asks for the next at once
                break;
            case 62:
                if (arg / 2 == P2PZaehler[2]) Dateitausch->Downloaden(arg % 2 == 1);
                break;
            case 63:
                if (arg == P2PZaehler[3]) P2PSendeDieDateiJetzt();
                break;
            case 64:
                F.WDDKnopfZeigen(Dateitausch->DownloadDateiListe(true));
                break;
            case 65:
                if (Dateitausch->DownloadDateiListe(false))
                    ProzedurPosten(65);
                else {
                    ProzedurPosten(64);
                    P2PDownloadAnstossen(true);
                }
                break;
            case 66:
                ShellHOpenURL(Dateitausch->Ordner() + "rec/");
                break;
            case 67:  // log-off, reason 9, then close: the lobby (kvonline/lobby)
            case 68:  // the name's visibility, then log in: the community (kvonline/community)
                break;
            case 69:
                P2PSendeDateiFrage();
                break;
            case 70:
                SucheNachDatei(static_cast<int>(arg));
                break;
            case 71:
                // A peer is asked to call through the new mapping.
                if (Portfreigabe->UPnPThreadEnde()) Rueckverbindung->RueckverbindungAnfordern(-1);
                break;
            case 72:
                // Logging off (reason 14) belongs to the lobby; offline the client closes.
                if (ClientZustand != TClientZustand::Online) F.Schliessen();
                break;
            case 73:  // automatic joining of tables: the lobby (kvonline/lobby)
                break;
            case 74:
                if (!F.IstAktiv()) OnlineFensterInVordergrund(4);
                break;
            case 75:  // log in with the stored pair: the community (kvonline/community)
            case 76:  // the tournament overview: the lobby (kvonline/lobby)
            case 77:  // the rankings: the community
                break;
            case 78:
                OnlineFensterInVordergrund(5);
                break;
            default:
                break;
        }
    } catch (...) {
        ExceptionProtokollieren("Procausfuehren " + std::to_string(nummer) + " " + std::to_string(arg));
    }
}

}  // namespace kvonline::shell
