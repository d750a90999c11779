// The deferred procedures: work posted to the main window as WM_APP + 0x197 with a number, run
// one at a time when the loop comes to it.

#include "kvonline/shell/kvonlineform.h"

#include "common/meininifile.h"
#include "common/texte.h"

namespace kvonline::shell {

void TkvOnlineForm::Procausfuehren(platform::WPARAM nummer, platform::LPARAM arg) {
    if (nummer < 7) ProtokollZeile(0, "Procausführen : " + std::to_string(nummer));
    try {
        switch (nummer) {
            case 1:
                AbmeldenEinleiten(3, false, false);
                break;
            case 3:
                AbmeldenEinleiten(4, false, false);
                break;
            case 4:
                AbmeldenEinleiten(5, false, false);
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
            case 11:
                AnmeldenAusloesen(1);
                break;
            case 12:
                AnmeldenAusloesen(2);
                break;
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
            case 43:
                PingSchleifenSchritt(arg);
                break;
            case 44:  // further blocks: the community
            case 45:  // back to the start room: the lobby (kvonline/lobby rooms, ZurueckZumEingang)
                break;
            case 46:
                F.VerbindungsQualitaetOeffnen();
                break;
            case 47:  // the table view: the lobby
            case 48:  // the mini online window: the community
                break;
            case 49:
                Verbindungsinfo();
                break;
            case 50:  // the conflict protection anew: the community
            case 51:  // fewer conflicts: the community
                break;
            case 53:
                StarteDasSpiel(static_cast<int>(arg), false);
                break;
            case 54:
                AbmeldenEinleiten(6, true, false);
                break;
            case 55:
                AbmeldenEinleiten(7, false, true);
                break;
            case 56:
                JetztAnmelden();
                break;
            case 57:
                AbmeldenEinleiten(8, false, true);
                break;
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
            case 67:
                AbmeldenEinleiten(9, true, false);
                break;
            case 68:
                // The name's visibility is the community's (kvonline/community, NameUeberMenuEinAusblenden).
                AnmeldenAusloesen(3);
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
                // The local link broke: online the client logs off and closes, offline it closes.
                if (ClientZustand() == TState::Online)
                    AbmeldenEinleiten(14, true, false);
                else
                    F.Schliessen();
                break;
            case 73:  // automatic joining of tables: the lobby (kvonline/lobby)
                break;
            case 74:
                if (!F.IstAktiv()) OnlineFensterInVordergrund(4);
                break;
            case 75: {
                const std::string name(common::Getrimmt(F.AnmeldeName()));
                const std::string passwort(common::Getrimmt(F.AnmeldePasswort()));
                if (!name.empty() && !passwort.empty() && GespeichertesPasswort(name) == passwort)
                    AnmeldenAusloesen(4);
                break;
            }
            case 76:  // the tournament overview: the lobby (kvonline/lobby)
                break;
            case 77:
                RanglistenAnzeigen();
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

// One step of the ping loop over the slots: the slot after the last one visited is pinged when its
// link is slower than the own mean and 250 ms; then the loop goes on to the next slot, a message
// each, and ends after slot 99.
void TkvOnlineForm::PingSchleifenSchritt(platform::LPARAM vorher) {
    if (vorher < -1 || vorher >= peer::kSlots) return;
    const int n = static_cast<int>(vorher) + 1;
    if (Netz && Netz->EigeneNummerGueltig() && peer::TPeerNetz::IstGueltigeNummer(n) &&
        Netz->SlotVerbunden(n)) {
        const auto& sp = Netz->Spielerinnen[static_cast<std::size_t>(n)];
        const auto& ich = Netz->Spielerinnen[static_cast<std::size_t>(Netz->EigeneNummer)];
        if (sp.Ping > ich.MittelPing && sp.Ping > 250) Netz->Anpingen(true, false, sp.Name);
    }
    if (n < peer::kSlots) ProzedurPosten(43, n);
}

}  // namespace kvonline::shell
