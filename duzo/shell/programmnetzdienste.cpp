/*
 * Joins the program to the networked table: it opens and closes the connection wizard, carries out
 * commands from the online client, and turns local moves and announcements into messages for the
 * other players and theirs back into table values. The table link holds the lines, seats and
 * roles, FTischNetz the helpers for names, texts, rules and rounds. The organiser fixes the seat
 * order first and then starts a game, whose log records that order. Calls that read from the
 * network do not wait: they answer with 0, false or an empty optional until the data is there.
 * Seats, positions and hand slots count from 1, so 0 is free to mean none.
 */
#include "duzo/shell/programmnetzdienste.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include "common/ansitext.h"
#include "common/datumzeit.h"
#include "common/texte.h"
#include "duzo/shell/befehl.h"
#include "duzo/shell/programmboxen.h"
#include "duzo/shell/startpanelsteuerung.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/shell/verbindungsfenster.h"
#include "duzo/table/serverwaehlt.h"
#include "platform/dialoge.h"
#include "platform/messagebox.h"

namespace duzo::shell {

TProgrammNetzDienste::~TProgrammNetzDienste() {
    // The program ends: the link goes with the program, not with the window.
    if (FAssistent) FAssistent->Freigeben(false);
    delete FAssistent;
}

// A new networked table: the connection wizard comes up with the link's sockets and timers; by
// hand it is shown and the main window waits behind it, for the online client it takes the role
// the client gave.
void TProgrammNetzDienste::JetztVerbinden(int schritt, int zeigen, int vserver) {
    // Gains a letter after each finished stage and goes into the error log, so an entry with s=ab
    // means the wizard stage was passed and the failure came while showing it or telling the user.
    std::string spur;
    try {
        InfoKanalSenden("JetztVerbinden BEGIN", 0);
        InfoKanalSenden(
            "JetztVerbinden Zeige Fenster:" + std::to_string(zeigen) + " VServer:" + std::to_string(vserver),
            0);
        network::TTcp& t = TischLink();
        F.Tisch.Timer1Ein();
        t.NetzSpielAktiv = true;
        if (vserver == 0) t.VServerRolle = network::VSKein;
        t.VServerModusAktiv = vserver != 0;
        spur += "a";
        // The member is emptied before the old wizard is deleted. If the constructor below throws,
        // FAssistent therefore stays null, which the other methods test for, and does not point at
        // a deleted window.
        delete std::exchange(FAssistent, nullptr);
        // A failure here does not leave the method. It only switches NetzSpielAktiv off, which
        // selects the error box below and keeps the ready message from going to the online client.
        try {
            FAssistent = new TVerbindung(F, *this);
        } catch (const std::exception&) {
            F.FehlerLog.FehlerLoggen("proc JetztVerbinden a=" + std::to_string(schritt) + " z=" +
                                     std::to_string(zeigen) + " v=" + std::to_string(vserver) + " s=" + spur);
            t.NetzSpielAktiv = false;
        }
        spur += "b";
        if (t.NetzSpielAktiv) {
            InfoKanalSenden("tcp ist OK", 0);
            F.Tisch.SetzeStatusBox("Einrichten einer Verbindung via Internet.");
            const bool online = IstOnlineVerbunden();
            InfoKanalSenden(std::string("kvOnline Mode = ") + (online ? "1" : "0"), 0);
            if (!online) {
                // The main window waits behind the wizard until it closes.
                InfoKanalSenden(F.Edition.Produktname() + " Form verstecken", 0);
                F.Fenster.Verstecken();
                // Connected before the wizard is shown, so that no close can be missed. The wizard
                // is also the connection's context object, so Qt drops the connection when the
                // wizard is destroyed.
                QObject::connect(FAssistent, &QDialog::finished, FAssistent,
                                 [this] { F.Fenster.HauptfensterZeigen(); });
                platform::showDialog(*FAssistent);
            } else if (zeigen) {
                // With the online client connected the main window is not hidden, and the wizard
                // stays invisible when zeigen is 0, although it exists and works.
                FAssistent->show();
            }
        } else {
            platform::messageBoxError(
                kTitelText,
                "Ihr Windows-System wurde nicht für Internetverbindungen\nkonfiguriert.\nODER\nDas "
                "tcp-PC-Verbindungsprogramm konnte nicht gestartet werden.");
            InfoKanalSenden("tcpok = FALSE!!", 0);
        }
        spur += "c";
        if (t.VServerModusAktiv) {
            if (t.NetzSpielAktiv) {
                // The game the online client named for this table, else the table's own.
                std::string spiel = F.OnlineTisch().VServerSpielName;
                if (spiel.empty()) spiel = SpielartName(F.Tisch.Modus);
                SendeAnOnlineClient(250, "VSERVER INTERNETBEREIT&" + spiel, false);
                InfoKanalSenden("Internet bereit " + spiel, 0);
            } else {
                InfoKanalSenden("Jetzt verbinden - KEIN OK!!", 0);
            }
        }
        InfoKanalSenden("JetztVerbinden END", 0);
    } catch (const std::exception&) {
        F.FehlerLog.FehlerLoggen("JetztVerbinden a=" + std::to_string(schritt) + " z=" +
                                 std::to_string(zeigen) + " v=" + std::to_string(vserver) + " s=" + spur);
    }
}

// Networked play ends or a set-up was given up: the wizard goes with the link's sockets.
void TProgrammNetzDienste::VerbindungsAssistentFreigeben() {
    if (!FAssistent) return;
    TVerbindung* w = FAssistent;
    // Cleared before the wizard is taken apart, so code that runs during the next steps and asks
    // for FAssistent finds none, not one that is half closed.
    FAssistent = nullptr;
    w->hide();
    w->Freigeben();
    // Deletion waits for the event loop, so this method may be reached from one of the wizard's
    // own handlers, which can still return into a living object.
    w->deleteLater();
}

// The wizard's and the link's states for the online client (window message 0x8192).
void TProgrammNetzDienste::OnlineServerMeldung(std::uint64_t art) {
    if (!IstOnlineVerbunden()) return;
    network::TTcp& t = TischLink();
    switch (art) {
        case 1: {
            const std::string basis = FTischNetz->Einstellung("Internet", "Basis Port", "8000");
            InfoKanalSenden("201, SERVER: auf Listen auf Port=" + t.ListenPortText, 0);
            // The fields are the listening port, the configured base port and a flag that tells
            // whether they differ: listening on 8001 with base 8000 gives "8001&8000&1". The ports
            // are compared as text, not as numbers.
            SendeAnOnlineClient(
                201, t.ListenPortText + "&" + basis + "&" + (t.ListenPortText != basis ? "1" : "0"), false);
            break;
        }
        case 2:
            SendeAnOnlineClient(214, "", false);
            break;
        case 4:
            SendeAnOnlineClient(204, "", false);
            break;
        case 7:
            SendeAnOnlineClient(207, "", false);
            break;
        default:
            break;
    }
}

// True means the command belongs here, even when there was nothing to do, as with 203 or 205 while
// no wizard exists. False tells the caller that neither the number nor, for 249, the leading word
// is known to this method.
bool TProgrammNetzDienste::TischLinkBefehl(int befehl, const std::vector<std::string>& felder,
                                           const std::string& text) {
    network::TTcp& t = TischLink();
    // Reads a missing field as an empty string, so a command with too few fields cannot index past
    // the end of the vector.
    auto feld = [&](std::size_t i) { return i < felder.size() ? felder[i] : std::string(); };
    switch (befehl) {
        case 200:
            t.OnlineOrganisatorRolle = true;
            FTischNetz->OnlineNameWert = feld(0);
            F.MeldungsfensterSchliessenAnfordern(4);
            return true;
        case 202:
            t.OnlineOrganisatorRolle = false;
            // Address and port are only stored here; command 205 connects with them later, so 202
            // has to arrive before 205.
            FOrganisatorAdresse = feld(0);
            FOrganisatorPort = feld(1);
            FTischNetz->OnlineNameWert = feld(2);
            F.MeldungsfensterSchliessenAnfordern(4);
            return true;
        case 203: {
            // Only while the wizard is open: the co-player counter, and the organiser's pages pressed on.
            if (!FAssistent) return true;
            // The game's identifier is an optional second field; without it the one already stored
            // stays in force.
            if (felder.size() > 1) F.OnlineTisch().OnlineSpielKennung = feld(1);
            std::int64_t n = 0;
            // Text that is no number and values outside 0 to 3 count as 0 co-players; a 4 is not
            // cut down to 3. Three is the limit because the table has four seats.
            if (!common::GanzeZahlLesen(common::Getrimmt(feld(0)), n) || n < 0 || n > 3) n = 0;
            FAssistent->MitspielerSetzen(static_cast<int>(n), FTischNetz->OnlineName());
            F.OnlineTisch().AnzahlMitspieler = static_cast<int>(n);
            return true;
        }
        case 205:
            if (FAssistent)
                FAssistent->ClientStarten(FTischNetz->OnlineName(), FOrganisatorAdresse, FOrganisatorPort);
            return true;
        case 242:
            // Texts are UTF-8 inside the program and ANSI on the wire, so each one is converted on
            // its way to the link.
            FTischNetz->Texte().WeiterleitenAnAlle(common::Utf8ZuAnsi(text));
            return true;
        case 244:
            F.FensterWiederherstellen();
            FTischNetz->Texte().AnOrganisatorSenden(common::Utf8ZuAnsi(text));
            return true;
        case 226:
            t.SendeBasisPorts();
            return true;
        case 231:
            t.SendeListenPort(feld(0), feld(1));
            return true;
        case 233:
            t.ClientVerbindeMit(feld(0), feld(1));
            return true;
        case 241:
            F.FensterWiederherstellen();
            t.VerbindungPruefenAnfordern(true);
            return true;
        case 249:
            break;
        default:
            return false;
    }
    const std::string wort = feld(0);
    if (wort == "VSDATA IN") {
        // The packet's bytes as they came: the text after the word, back in the wire's code page.
        const std::size_t a = text.find('&');
        // Cut from the whole text and not taken from the fields, because the packet may contain
        // '&' itself and must stay in one piece: "VSDATA IN&a&b" delivers "a&b". Without a
        // separator nothing is passed on.
        if (a != std::string::npos) t.VsDatenEmpfangen(common::Utf8ZuAnsi(text.substr(a + 1)));
    } else if (wort == "STARTKNOPF PROBLEM: RESET") {
        InfoKanalSenden("STARTKNOPF PROBLEM: RESET durch " + feld(1), 0);
        t.JetztVerbindungResetten();
    } else if (wort == "MELDUNGVIAONLINE") {
        // The start is capped at the text's length because substr throws when it begins beyond the
        // end. The bare word without a separator thus gives an empty message; the fast3 branch
        // does the same.
        FTischNetz->Seitenkanal().MeldungViaOnlineBearbeiten(
            text.substr(std::min(text.size(), wort.size() + 1)));
    } else if (wort == "fast3") {
        // A card's fast copy another player's program sent through the online clients.
        NetzSpiel().SchnellKopieEmpfangen(
            common::Utf8ZuAnsi(text.substr(std::min(text.size(), wort.size() + 1))));
    } else if (wort == "DuzoProblem") {
        t.ProblemMarkeSetzen(feld(1) + "&" + feld(2));
    } else if (wort == "WiederaufbauTimer anhalten") {
        InfoKanalSenden(wort, 0);
        t.WiederaufbauTimerAnhalten();
    } else {
        return false;
    }
    return true;
}

void TProgrammNetzDienste::SchreibeTurnierResultat(const ProSitz<std::int32_t>& punkte,
                                                   const ProSitz<std::int32_t>& raenge) {
    // The table counts seats from 1, the receiver takes plain arrays from 0: seat 1 goes to index
    // 0, seat 4 to index 3.
    std::int32_t p[4], r[4];
    for (int s = 1; s <= 4; ++s) {
        p[s - 1] = punkte[s];
        r[s - 1] = raenge[s];
    }
    F.OnlineTisch().SchreibeTurnierResultat(p, r);
}

void TProgrammNetzDienste::MeldeSpielBeimServerAn() {
    F.OnlineTisch().MeldeSpielBeimServerAn();
}

void TProgrammNetzDienste::TurnierRang4Merken(int runde, int kartenGespielt) {
    F.OnlineTisch().TurnierRang4Merken(runde, kartenGespielt);
}

void TProgrammNetzDienste::TechInfosSenden(int nummer, const std::string& weg) {
    F.OnlineTisch().TechInfosSenden(nummer, weg);
}

std::string TProgrammNetzDienste::StatusblattVerbindungen() {
    std::string s = TischLink().Statusblatt();
    for (const auto& m : FTischNetz->Zugestellt) s += "MELD " + m + "\r\n";
    return s;
}

void TProgrammNetzDienste::BModeEreignisseAbarbeiten() {
    F.OnlineTisch().BModeEreignisseAbarbeiten();
}

// Networked play ends: this program leaves the table and the link closes its sockets.
void TProgrammNetzDienste::InternetAbbruch(int grund) {
    network::TTcp& t = TischLink();
    // The user's own "Verbindung abbrechen" without the online client asks first.
    if (t.VerbindungBereit() &&
        (grund != 1 || platform::messageBoxYesNo(kTitelText, "Sollen alle Verbindungen geschlossen werden?")))
        TischAbbauen(grund);
    // Runs in each case: after the table was taken down, after the question was answered with no,
    // and when no connection was ready to begin with.
    FTischNetz->VerbindungsStatusZeigen();
}

// The table link goes down: the others learn it, the lines close, the wizard goes and the
// program plays offline again.
void TProgrammNetzDienste::TischAbbauen(int grund) {
    network::TTcp& t = TischLink();
    InfoKanalSenden("Internet Abbruch. Grund " + std::to_string(grund), 259);
    // Has to come before the loop below, since the notice travels over the lines which that loop
    // closes.
    if (t.IstNetzSpiel()) t.LeitungGeschlossenMelden(grund);
    for (int l = 1; l <= 4; ++l)
        if (t.Leitungen[static_cast<std::size_t>(l)].LeitungsStatus != network::VGeschlossen)
            t.VStatusSetzen(l, network::VGeschlossen, 259);
    if (F.StartPanelRolle) F.StartPanelRolle->NamenBoxVerbergen();
    FTischNetz->Beenden();
    const bool sichtbar = FAssistent && FAssistent->isVisible();
    if (sichtbar) {
        F.Tisch.SetzeStatusBox(F.Edition.Produktname() + "   Version " + F.ProgrammVersion);
        FAssistent->WizardZuruecksetzen();
        FAssistent->ServerUndClientSeitenZeigen();
    }
    // Cleared before the message box, so anything that runs while the box is open already finds
    // the networked game switched off.
    t.NetzSpielAktiv = false;
    if (grund == 4)
        platform::messageBoxInformation(kTitelText,
                                        "Sie müssen updaten, bevor Sie via Internet spielen können.\n"
                                        "Sie benutzen die Netzjass-Version 03.99\n"
                                        "Andere am Tisch benutzen neuere Versionen.");
    // FAssistent is tested again because sichtbar was taken earlier: events handled while the
    // message box was open can have released the wizard in the meantime.
    if (sichtbar && FAssistent) {
        try {
            FAssistent->hide();
            F.BefehlPosten(HWM_VERBINDUNGSCHLIESSEN, 0);
        } catch (const std::exception&) {
            F.FehlerLog.FehlerLoggen("Internet_Abbrechen grund=" + std::to_string(grund) +
                                     " Verbindung.Close");
        }
    }
    if (t.VServerRolle != network::VSKein || t.VServerModusAktiv) {
        InfoKanalSenden("VServer Modus beendet", 0);
        t.VServerRolle = network::VSKein;
        t.VServerModusAktiv = false;
    }
    SendeAnOnlineClient(250, "ABBRUCH WIEDER WARTEN", false);
    F.Ablaufcode.SpielCode.clear();
}

// ---------------------------------------------------------------- networked game

// The organiser's choice: a new game's first deal, then the variant to the clients.
void TProgrammNetzDienste::SendeSpielGestartet() {
    NetzSpiel().SendeSpielGestartet();
    FTischNetz->Sitze().SendeProtokollVersion();
}

void TProgrammNetzDienste::SendeSpielerName(const std::string& name) {
    FTischNetz->Sitze().SendeSpielerName(common::Utf8ZuAnsi(name));
}

// Starts a game on the organiser's side. Old seat shifts, loaded names and announcements are
// cleared, the first deal is made and the game code built, and only then is the variant announced,
// because that call carries the code. The log lines come last. On a client the method does
// nothing.
void TProgrammNetzDienste::ServerWaehltSpiel(int nummer) {
    if (!IstServer()) return;
    FTischNetz->Sitze().SendeProtokollVersion();
    TTisch& tisch = F.Tisch;
    tisch.SitzVersatz = 0;
    FTischNetz->GeladeneNamen = {};
    NetzSpiel().DiffAnsagenZuruecksetzen();
    tisch.Geber.Verteilungen.NeuesSpiel();
    // Refreshed after the reset and before the deal, because the deal is generated from this
    // context.
    tisch.GebenKontextAuffrischen(tisch.GebenKontext);
    tisch.Geber.Verteilungen.KartenverteilungErzeugen(1, -1, tisch.Spiel, tisch.RegelnAktuell(),
                                                      tisch.GebenKontext);
    const common::TDatumTeile t = common::DecodeDateTime(F.Uhr.SystemzeitUTC());
    char code[32];
    // Zero padding keeps the stamp at 16 characters, well within the buffer: 09:05:02 is written
    // as 090502. The time is UTC, so the organiser's time zone plays no part. The online name
    // appended below completes the code.
    std::snprintf(code, sizeof code, "%04d%02d%02d-%02d%02d%02d-", t.Jahr, t.Monat, t.Tag, t.Stunde, t.Minute,
                  t.Sekunde);
    FTischNetz->SpielCode = code + FTischNetz->OnlineName();
    FTischNetz->WeisRegelnAbgleichen();
    NetzSpiel().ServerWaehltSpiel(nummer, tisch.TurnierSpielNummer, FTischNetz->SpielCode,
                                  F.Uhr.GetTickCount());
    // The organiser keeps the game's log under its code; the seats that play it are named in it.
    F.Ablaufcode.SpielCode = FTischNetz->SpielCode;
    tisch.Programm().AblaufcodeZeileMerken("KVCODE=" + FTischNetz->SpielCode);
    network::TTcp& link = TischLink();
    // This loop goes by link seat and lists only the own seat and connected ones, while the Sitz
    // lines further down go by table position and are written for all four.
    for (int s = 1; s <= 4; ++s)
        if (s == link.EigenerSitz || link.IstAndererSitzVerbunden(s))
            tisch.Programm().AblaufcodeZeileMerken("TCPNamen" + std::to_string(s) + "=" +
                                                   common::AnsiZuUtf8(link.SitzNamen[s]));
    // The seat order the game is played in (fixed just before, message 18), and who sits where: a
    // resumed game sets the people out again by these names.
    if (link.SitzordnungFest) tisch.Programm().AblaufcodeZeileMerken("TCPToDelta=" + link.SitzordnungText);
    // PositionSitz leads from the table position to the link seat. If position 3 belongs to a seat
    // nobody is connected to, or whose name is empty, the line takes the table's own name for
    // position 3, so no position is left without an entry in the log.
    for (int p = 1; p <= 4; ++p) {
        const int s = link.PositionSitz[static_cast<std::size_t>(p)];
        const bool amTisch = s == link.EigenerSitz || link.IstAndererSitzVerbunden(s);
        const std::string name = amTisch ? common::AnsiZuUtf8(link.SitzNamen[s]) : std::string();
        tisch.Programm().AblaufcodeZeileMerken("Sitz" + std::to_string(p) + "=" +
                                               (name.empty() ? tisch.Name(p) : name));
    }
    tisch.Programm().AblaufcodeZeileMerken("Turnierspielnummer=" + std::to_string(tisch.TurnierSpielNummer));
    tisch.Programm().AblaufcodeZeileMerken(std::string("kvOnlineModus=") +
                                           (IstOnlineVerbunden() ? "1" : "0"));
}

std::string TProgrammNetzDienste::NetzSitzName(int position) {
    return IstNetzSpiel() ? FTischNetz->NetzSitzName(position) : std::string();
}

// Decides who sits where before a game, on the organiser's side only. There are three ways: a
// running series keeps its order, the organiser may arrange the seats in a dialog, or the draw
// decides. Whichever applies, the result is stored as fixed and sent to the others.
void TProgrammNetzDienste::SitzordnungFestlegen(bool gleichErlaubt) {
    network::TTcp& t = TischLink();
    if (!t.IstServer()) return;
    try {
        TTisch& tisch = F.Tisch;
        const auto& s = tisch.Schieber();
        // A side has decided the series once it holds more than half of the games. With BestOf 5,
        // three wins give 6 > 5 and end it, while two give 4 and leave it open.
        const bool entschieden = 2 * s.BestOfSiege[1] > s.BestOf || 2 * s.BestOfSiege[2] > s.BestOf;
        // A series counts as running only after a first win and before the decision, so its first
        // game still gets a fresh order even when gleichErlaubt is set.
        const bool serie = s.BestOf > 1 && !entschieden && (s.BestOfSiege[1] > 0 || s.BestOfSiege[2] > 0);
        const bool gleich = gleichErlaubt && serie;
        InfoKanalSenden(std::string("Gleich=") + (gleich ? "1" : "0"), 252);
        bool verb = false;
        for (int sitz = 1; sitz <= 4; ++sitz) verb = verb || t.IstAndererSitzVerbunden(sitz);
        InfoKanalSenden(std::string("Verb=") + (verb ? "1" : "0"), 252);
        // Without an options file, or without the entry, the organiser may choose.
        const bool serverDarf =
            !F.OptionenIni || F.OptionenIni->ReadBool("InternetOptionen", "serverdarf", true);
        InfoKanalSenden(std::string("ServerDarf=") + (serverDarf ? "1" : "0"), 252);
        const int nr = tisch.TurnierSpielNummer;
        // These numbers open the organiser's branch even when serverdarf is off, and they allow
        // the dialog while the online client is connected. Note the gaps: 36 and 41 do not belong
        // to them.
        const bool vur = (nr >= 31 && nr <= 35) || nr == 37 || (nr >= 42 && nr <= 45);
        InfoKanalSenden(std::string("VUR=") + (vur ? "1" : "0"), 252);
        InfoKanalSenden("TurnierNummer=" + std::to_string(nr), 252);
        auto ziehen = [&] {
            // The remainder runs from 0 to 5, one value for each of the 3! = 6 ways to seat three
            // others around the fixed own seat. Second 47 gives 5.
            const int sekunde = common::DecodeDateTime(F.Uhr.SystemzeitUTC()).Sekunde;
            t.SitzPosition = network::SitzordnungZiehen(sekunde % 6, t.EigenerSitz);
            // PositionSitz is the reverse of SitzPosition and must be rebuilt after each change to
            // it; ServerWaehltSpiel reads it to name the positions in the log.
            t.PositionSitzNeu();
        };
        if (verb && gleich) {
            InfoKanalSenden("Verb and gleich", 252);
        } else if (verb && (serverDarf || vur)) {
            // Drawn only for the first game. Later games start from the order last in force, which
            // the dialog below may then change.
            if (tisch.NetzSpielNummer == 1) ziehen();
            InfoKanalSenden("ServerDarf", 252);
            InfoKanalSenden(std::string("kvOnlineMode=") + (IstOnlineVerbunden() ? "1" : "0") +
                                " Turnierspielnummer=" + std::to_string(nr),
                            252);
            const bool brett =
                tisch.Modus == Sternhalma || tisch.Modus == FuenfGewinnt || tisch.Modus == Muehle;
            // Without the online client the dialog comes up for each game that is not one of the
            // three board games. With it, a positive tournament number suppresses the dialog
            // unless vur holds: 12 keeps the order as it is, 31 asks.
            if (!brett && (!IstOnlineVerbunden() || nr <= 0 || vur)) {
                table::TSitzordnung ordnung = table::TSitzordnung::Aus(t.SitzPosition);
                std::array<std::string, 5> namen;
                for (int sitz = 1; sitz <= 4; ++sitz)
                    namen[static_cast<std::size_t>(sitz)] = common::AnsiZuUtf8(t.SitzNamen[sitz]);
                table::Tserverwaehlt dialog(ordnung, namen,
                                            [&t](int position) { return t.IstPositionVerbunden(position); });
                platform::execDialog(dialog);
                // The dialog works on the local copy. What it holds afterwards is taken over
                // without asking how the dialog was closed, so a dialog closed without changes
                // leaves the order as it was.
                t.SitzPosition = ordnung.LinieZuPosition;
                t.PositionSitzNeu();
            }
        } else {
            // Reached when nobody else is connected, or when the organiser may not choose and vur
            // does not hold. Unlike the branch above, this one draws again for each game.
            InfoKanalSenden("Der Zufall entscheidet über die Sitzordnung", 252);
            ziehen();
        }
        // The own seat sits at position 1 (the draw turned the order so); the others take the text.
        const std::string text = network::SitzordnungsText(t.EigenerSitz, t.SitzPosition);
        // The flag and the text are kept as well as sent: ServerWaehltSpiel writes the order into
        // the log only when the flag is set, so it must run after this method.
        t.SitzordnungFest = true;
        t.SitzordnungText = text;
        t.SendeSitzordnung(text);
        FTischNetz->VerbindungsStatusZeigen();
    } catch (const std::exception& e) {
        F.FehlerLog.FehlerLoggen(std::string("SitzordnungFestlegen ") + e.what());
    }
}

// Cards as the wire codes them: (suit + 1) * 10 + rank.
void TProgrammNetzDienste::SendeKarte(const TSpielSituation& spiel, int runde, int slot) {
    const int p = spiel.AmZug;
    // Only cards of positions played at this program go out. A card that came in over the network
    // is stopped here and not sent back.
    if (!IstSitz(p) || !IstSlot(slot) || !NetzSpiel().LokalePosition(p)) return;
    const TKarte& k = spiel.Hand[p][slot];
    // With colour index 2 and rank 7 the code is (2 + 1) * 10 + 7 = 37. The last argument counts
    // the card being sent, so the first card of a round goes out as number 1.
    NetzSpiel().SendeKarte(p, spiel.StichNr, runde, (k.Farbe + 1) * 10 + k.Wert, spiel.KartenGespielt + 1);
}

// Returns the hand slot of the card the player to move has laid at another program, or 0 if there
// is none to play. It is meant to be asked repeatedly: a 0 for a missing card simply means the
// caller tries again later.
int TProgrammNetzDienste::FremdeKarte(const TSpielSituation& spiel) {
    const int p = spiel.AmZug;
    if (!IstSitz(p)) return 0;
    const int code = NetzSpiel().Karte(p, spiel.StichNr, F.Tisch.Runde);
    if (code == 0) {
        // Still missing: after 10 s the table is asked for it again.
        NetzSpiel().KarteNachfordern(F.Tisch.Runde, spiel.StichNr, p, F.Tisch.NetzSpielNummer);
        return 0;
    }
    NetzSpiel().KarteGenommen();
    for (int slot = 1; slot <= 9; ++slot) {
        const TKarte& k = spiel.Hand[p][slot];
        // Reverses the coding of SendeKarte: 37 is split into 3, the colour index plus one, and
        // rank 7. This works because ranks have a single digit. Slots already played are skipped.
        if (!k.Gespielt && k.Farbe + 1 == code / 10 && k.Wert == code % 10) return slot;
    }
    F.FehlerLog.FehlerLoggen("FremdeKarte: Karte " + std::to_string(code) + " nicht in der Hand von " +
                             std::to_string(p));
    return 0;
}

void TProgrammNetzDienste::SendeTrumpfAnsage(int position, int trumpf) {
    // The closing 0 says that no Coiffeur row belongs to this announcement; SendeCoiffeurTrumpf
    // puts its row there and otherwise sends the same message.
    NetzSpiel().SendeTrumpfAnsage(position, trumpf, F.Tisch.RundenKennung(), 0);
}

// A Coiffeur row is the seat's trump announcement of the round, its row as the value.
void TProgrammNetzDienste::SendeCoiffeurTrumpf(int position, int trumpf, int zeile) {
    NetzSpiel().SendeTrumpfAnsage(position, trumpf, F.Tisch.RundenKennung(), zeile);
}

// Does not block: it reports whether all players have reached this game and round, and otherwise
// shows in the status box whom the table is waiting for. Offline there is nobody to wait for, so
// the answer is true at once.
bool TProgrammNetzDienste::AlleRundeGemeldet(TTisch& tisch) {
    if (!IstNetzSpiel()) return true;
    const auto fehlen = FTischNetz->Runden().NichtGleich(tisch.NetzSpielNummer, tisch.Runde);
    if (fehlen.empty()) return true;
    std::string namen;
    for (int sitz : fehlen) {
        if (!namen.empty()) namen += ", ";
        // The missing players come as link seats, whereas names are kept by table position, hence
        // the conversion.
        namen += tisch.Name(PositionVonLinkSitz(sitz));
    }
    tisch.SetzeStatusBox("Warten auf " + namen + ".");
    return false;
}

bool TProgrammNetzDienste::AlleRundeGleich(TTisch& tisch) {
    return NetzSpiel().AlleRundeGleich(tisch.Runde);
}

int TProgrammNetzDienste::RundenMeldungVonSitz(int sitz) {
    return F.Tisch.TrumpfAnsageLesen(sitz);
}

bool TProgrammNetzDienste::OnlineSchliesstDuzo() {
    return F.OnlineTisch().MitOnlineClientSchliessen;
}

}  // namespace duzo::shell

namespace duzo::shell {

// ---------------------------------------------------------------- Weis and Sidi Barrani

void TProgrammNetzDienste::SendeWeisKartenWahl(const std::string& wort) {
    // Searching backwards from index 0 makes this a pure prefix test. The three letters are
    // dropped before sending, so "MWK3738" goes out as "3738"; other words are ignored.
    if (IstNetzSpiel() && wort.rfind("MWK", 0) == 0) FTischNetz->Regeln().SendeWeisKartenWahl(wort.substr(3));
}

std::string TProgrammNetzDienste::NetzWeisText(int position) {
    const network::TNetzRegeln& r = FTischNetz->Regeln();
    std::string karten;
    // Each card takes exactly two digits, so the codes can stand without separators: 37 and 38
    // become "3738". A round below 0 is written as 0 further down.
    for (int k : r.WeisKarten(position)) karten += std::to_string(k / 10) + std::to_string(k % 10);
    const auto macht = r.WeisMacht(position);
    return "r=" + std::to_string(std::max(macht.Runde, 0)) +
           " h=" + std::to_string(r.WeisHoehe(position).Wert) + " WM=" + std::to_string(macht.Wert) +
           " K=" + karten;
}

void TProgrammNetzDienste::SendeSidiGebot(int runde, int nr, int sitz, const TSidiNetzGebot& gebot) {
    // The organiser may send a bid for any valid seat, a client only for positions played at its
    // own program. Other calls are dropped silently.
    if (!IstNetzSpiel() || !IstSitz(sitz) || (!IstServer() && !NetzSpiel().LokalePosition(sitz))) return;
    network::TNetzSidiGebot g;
    g.Position = sitz;
    g.Runde = runde;
    g.Nr = nr;
    // The message carries no negative points, so a bid below zero goes out as 0.
    g.Punkte = std::max(gebot.Gebot.Punkte, 0);
    g.Trumpf = gebot.Gebot.Trumpf;
    g.Misere = gebot.Gebot.Misere != 0;
    g.Richtung = gebot.Richtung;
    FTischNetz->Regeln().SendeSidiGebot(g);
}

// Returns nothing while offline or as long as this bid has not come in. Round, bid number and seat
// together pick the bid, so the answer cannot belong to an earlier one.
std::optional<TTischLink::TSidiNetzGebot> TProgrammNetzDienste::SidiGebotVon(int runde, int nr, int sitz) {
    if (!IstNetzSpiel()) return std::nullopt;
    const auto g = FTischNetz->Regeln().SidiGebot(runde, nr, sitz);
    if (!g) return std::nullopt;
    TSidiNetzGebot n;
    n.Gebot.Sitz = sitz;
    n.Gebot.Punkte = g->Punkte;
    n.Gebot.Trumpf = static_cast<byte>(g->Trumpf);
    n.Gebot.Misere = g->Misere ? 1 : 0;
    n.Richtung = static_cast<byte>(g->Richtung);
    return n;
}

void TProgrammNetzDienste::SendeSidiKontrakt(int runde, const TSidiNetzKontrakt& kontrakt) {
    const TSidiGebot& k = kontrakt.Kontrakt;
    // Contracts flow one way: the organiser sends them here and clients read them through
    // SidiKontraktVon, which for that reason returns nothing on the organiser's side.
    if (!IstNetzSpiel() || !IstServer() || !IstSitz(k.Sitz)) return;
    network::TNetzSidiGebot g;
    g.Position = k.Sitz;
    g.Runde = runde;
    g.Nr = std::max(k.GebotNr, 0);
    g.Punkte = std::max(k.Punkte, 0);
    g.Trumpf = k.Trumpf;
    g.Misere = k.Misere != 0;
    network::TNetzRegeln& regeln = FTischNetz->Regeln();
    // A doubler that is no valid seat is sent as 0, meaning nobody; SidiKontraktVon applies the
    // same rule when reading.
    regeln.SendeSidiKontrakt(g, k.Gedoppelt != 0, IstSitz(kontrakt.Doppler) ? kontrakt.Doppler : 0);
    // The round's trump follows in a message of its own because it is held separately from the
    // trump named in the contract.
    regeln.SendeSidiRundenTrumpf(runde, kontrakt.RundenTrumpf);
}

std::optional<TTischLink::TSidiNetzKontrakt> TProgrammNetzDienste::SidiKontraktVon(int runde) {
    if (!IstNetzSpiel() || IstServer()) return std::nullopt;
    const auto k = FTischNetz->Regeln().SidiKontrakt(runde);
    // A contract without a valid declarer is treated like one that has not arrived, so the caller
    // never gets a seat outside 1 to 4.
    if (!k || !IstSitz(k->Declarer)) return std::nullopt;
    TSidiNetzKontrakt n;
    n.Kontrakt.Sitz = k->Declarer;
    n.Kontrakt.Punkte = k->Punkte;
    n.Kontrakt.Trumpf = static_cast<byte>(k->Trumpf);
    n.Kontrakt.Gedoppelt = k->Gedoppelt ? 1 : 0;
    n.Kontrakt.Misere = k->Misere ? 1 : 0;
    n.RundenTrumpf = static_cast<byte>(k->RundenTrumpf);
    n.Doppler = IstSitz(k->Doppler) ? k->Doppler : 0;
    return n;
}

}  // namespace duzo::shell
