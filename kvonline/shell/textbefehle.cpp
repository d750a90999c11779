// The game program's text words (its command 250): the link's handshake, the game's state,
// diagnostics and window handling. Words that forward to other players go on as routed packets
// of the peer mesh; those are named with their owner.

#include <algorithm>
#include <cstdint>

#include "common/anwendungsdatendir.h"
#include "common/texte.h"
#include "kvonline/shell/kleinedienste.h"
#include "kvonline/shell/kvonlineform.h"
#include "platform/messagebox.h"

namespace kvonline::shell {

namespace {

platform::HWND AlsHandle(const std::string& feld) {
    std::int64_t h = 0;
    return common::GanzeZahlLesen(feld, h) ? h : 0;
}

}  // namespace

void TkvOnlineForm::DuzoTextBefehl(const std::string& eingang) {
    std::string rest = eingang;
    const std::string wort = NaechstesFeld(rest);
    auto feld = [&rest] { return NaechstesFeld(rest); };
    if (wort == "myHandle") {
        const platform::HWND h = AlsHandle(feld());
        if (DuzoGestartet && h != 0) {
            DuzoFensterHandle = h;
            F.NachVorn();
        }
    } else if (wort == "TAVOLINAHANDLE") {
        DuzoFensterHandle = AlsHandle(feld());
        if (DuzoFensterHandle != 0) SendeAnDuzo(249, "WM COPYDATA INIT");
    } else if (wort == "WM COPYDATA INIT") {
        WMVerbindungAktiv = true;
        DuzoVerbunden = true;
        SendeAnDuzo(249, "WM KVONLINE HANDLE&" + std::to_string(Handle));
        LinkHallo();
    } else if (wort == "WM_COPYDATA CLOSE") {
        DuzoVerbunden = false;
        ProzedurPosten(52);
    } else if (wort == "TAVOLINA APPNAME") {
        if (DuzoTcpVerbindung) return;
        const platform::HWND h = AlsHandle(feld());
        const std::string pfad = feld();
        ProtokollZeile(0, "WM Verbindung : Duzo h=" + std::to_string(h) + " d=" + pfad);
        // Only the game program of this installation, in the folder right above ours.
        if (h != 0 && SpielOrdnerUeberUns(pfad, common::ProgrammOrdner())) AppNameSenden(h);
    } else if (wort == "TAVOLINA.SHOW") {
        F.NachVorn();
    } else if (wort == "SHOW") {
        ProzedurPosten(19);
    } else if (wort == "KVONLINE_VOR_DUZO_FENSTER") {
        // The window order is the window system's; the modal windows follow.
        if (AlsHandle(feld()) != 0) ProzedurPosten(30, 4);
    } else if (wort == "MKFVISI") {
        if (F.Sichtbar()) F.NachVorn();
    } else if (wort == "KVUPDATE MINIMIZE") {
        F.Minimieren();
    } else if (wort == "CHRES") {
        try {
            F.FensterZentrieren(rest);
        } catch (...) {
            ExceptionProtokollieren("AenderePosition");
        }
    } else if (wort == "KVPONG") {
        DuzoPongVerarbeiten(rest);
    } else if (wort == "KVKVTESTR") {
        // The link test's window belongs to the community (kvonline/community).
    } else if (wort == "WMQueryEndSession") {
        WindowsShutdownZaehler = 1;
    } else if (wort == "KVSTKN OK") {
        SpielBestaetigt = 1;
    } else if (wort == "START") {
        if (!DuzoSpielLaeuft) ProtokollZeile(250, "Duzo START gedrückt => spiellaeuftflag setzen");
        DuzoSpielLaeuft = true;
        // The names at the own running table: the lobby (kvonline/lobby).
    } else if (wort == "STOP") {
        if (DuzoSpielLaeuft) ProtokollZeile(250, "Duzo SPIELENDE => spiellaeuftflag löschen");
        DuzoSpielLaeuft = false;
    } else if (wort == "DUZO.EXE BUILD") {
        DuzoVersion = feld();
        ProtokollZeile(0, "Duzo.exe Version " + DuzoVersion);
    } else if (wort == "INITPROBLEM") {
        ProtokollZeile(0, "Duzo.exe > tcp - InitProblem");
        ProtokollZeile(0, rest);
        const bool anzeigen = !Werte || Werte->ReadBool("Einstellungen", "InitProblem", true);
        if (StartProblemIgnorieren) ProtokollZeile(0, "User will den Fehler ignorieren.");
        if (anzeigen) ProtokollZeile(0, "User will sich Startprobleme anzeigen lassen.");
        if (!StartProblemIgnorieren && anzeigen) {
            // Leaving the open table and the room chat belong to the lobby and the community.
            ProtokollZeile(0, "Wir gehen wieder ins Warten.");
            const std::string text = PlatzhalterFuellen(EigenerName + "&" + rest, MeldungsText(323));
            if (platform::messageBoxYesNo(Titel(), text, true)) {
                ProtokollZeile(0, "JA geclickt");
            } else {
                ProtokollZeile(0, "NEIN geclickt");
                StartProblemIgnorieren = true;
            }
        }
    } else if (wort == "UPDATE VORHANDEN") {
        ProtokollZeile(0, Edition.Produktname + " hat ein Update herunter geladen.");
        UpdateGeladen = true;
        // The package goes on to other players only when approved on this PC (the net update exchange of
        // kvonline/lobby offers what this approves).
        if (NetUpdateFreigabe(NetUpdateDateiName()) == "Y") ProtokollZeile(0, "NetUpdate freigegeben");
        // Message 253 in the room chat: the community (kvonline/community, ChatMeldungIn).
        Netz->UpdateInstallierenFrage(UpdateGeladen);
    } else if (wort == "PROBLEM BEIM UPDATEN") {
        ProzedurPosten(37);
    } else if (wort == "Abmelden und Updaten") {
        ProzedurPosten(54);
    } else if (wort == "UPDATEN CLOSE") {
        F.Schliessen();
    } else if (wort == "GetProto dann TechInfosSenden") {
        // The list of the client's forms is the window's; the main window is always there.
        SendeAnDuzo(249, "Hier Proto nun TechInfos senden&" + Protokoll.ProtokollSpeicher + "\r\n" +
                             "kvOnline Forms:\r\nkvOnlineForm\r\n");
    } else if (wort == "D") {
        DebugAblauf(rest);
    } else if (wort == "TP") {
        if (Werte) {
            Werte->WriteDateTime("TechProb", "D", ServerZeitGMT());
            Werte->UpdateFile();
        }
    } else if (wort == "STACKPROBLEM") {
    } else if (wort == "GETFSR") {
        FertigSpielRatenAnDuzo(rest);
    } else if (wort == "STARTKNOPF OK") {
        ProtokollZeile(250, "StartKnopf OK VServer=" + feld());
        StartKnopfTimer.SetEnabled(false);
        if (Werte) {
            Werte->WriteInteger("Start", "OK", Werte->ReadInteger("Start", "OK", 0) + 1);
            Werte->UpdateFile();
        }
    } else if (wort == "SENDEDATEI") {
        const std::string spieler = feld();
        int n = 0;
        common::GanzeZahlLesen(feld(), n);
        if (n > 0) {
            const std::string datei = rest.substr(0, static_cast<std::size_t>(n));
            ProtokollZeile(0, "Lese die Datei " + datei);
            SendeDieDatei(datei, spieler);
        }
    } else if (wort == "fast3") {
        // The whole word goes on as command 99: on the link, else rerouted through a relay.
        feld();
        const std::string name = feld();
        const int slot = Netz->SpielerNummerVon(name);
        if (slot >= 0 && slot != Netz->EigeneNummer)
            Netz->SendeBefehlAn(99, slot, eingang);
        else
            Netz->Routen.ReRouteBefehl(99, name, eingang);
    } else if (wort == "WILLSPIELVERLASSEN" || wort == "DATA RER") {
        // The game program speaks for its own player only: the packets go in the own name.
        if (!Netz->EigeneNummerGueltig()) return;
        const auto& e = Netz->Spielerinnen[static_cast<std::size_t>(Netz->EigeneNummer)];
        const std::string f1 = feld(), f2 = feld();
        if (wort == "WILLSPIELVERLASSEN") {
            Netz->Routen.SendeDatenPaketAn(e.Name, f2, "WILLSPIELVERLASSENINFO&" + rest, true, false);
        } else {
            const std::string ziel = feld();
            Netz->Routen.SendeDatenPaketAn(
                e.Name, ziel, "VSDATE KVONKVON2&" + e.SpielNummer + "&" + f1 + "&&" + rest, true, false);
        }
    } else if (wort == "TAVOLINACHAT" || wort == "SENDEMELDUNG" || wort == "VERLASSEDASSPIEL" ||
               wort == "Hat jemand das Spiel verlassen?" || wort == "SpielerImWartenFrage" ||
               wort == "ABBRUCH WIEDER WARTEN" || wort == "Spielabbruch" ||
               wort == "RESET KVONLINE VERBINDUNG" || wort == "GlobalReset" || wort == "VServerRestart" ||
               wort == "VSERVER INTERNETBEREIT" || wort == "VSERVER ALLES INITIALISIERT" ||
               wort == "TCPDATEN ERHALTEN" || wort == "VSDATA" || wort == "2VSDATA") {
        // Words for other players and the relay server's table: the peer mesh (kvonline/peer) and the lobby
        // (kvonline/lobby).
        ProtokollZeile(250, "Duzo " + wort + " ohne Raum");
    } else if (wort == "AbbruchInfo" || wort == "Abbruchliste" || wort == "PersSchieber") {
        // The abort report, the block functions' list and the personal Schieber menu: the community and the
        // lobby.
    }
}

}  // namespace kvonline::shell
