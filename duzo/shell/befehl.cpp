// The main window's private messages: the command message WM_BEFEHL and the update, message-box
// and all-connected messages. They run on the GUI thread only, one at a time, in queue order.

#include "duzo/shell/befehl.h"

#include <filesystem>

#include "duzo/shell/edition.h"
#include "duzo/shell/nichtdoppeltstarten.h"
#include "duzo/shell/tavolinaform.h"
#include "platform/messagebox.h"

namespace duzo::shell {

// Returns 1 for a message handled here and 0 for one that is not. TimerAbgleichen runs after each
// handled message, whatever the branch did, but not for a message passed over with 0.
platform::LRESULT TTavolinaForm::WndProc(std::uint32_t msg, platform::WPARAM wParam,
                                         platform::LPARAM lParam) {
    switch (msg) {
        case WM_BEFEHL:
            BefehlAbarbeiten(wParam, lParam);
            break;
        case WM_UPDATEMELDUNG:
            EventuellUpdaten(wParam);
            break;
        case WM_MELDUNGSFENSTERSCHLIESSEN:
            MeldungsfensterSchliessen(wParam);
            break;
        case WM_ALLEVERBUNDEN:
            AlleVerbundenMeldung(wParam);
            break;
        case WM_ONLINESERVERMELDUNG:
            Netz.OnlineServerMeldung(wParam);
            break;
        case network::WM_NAECHSTERONLINEBEFEHL:
            Netz.OnlineBefehlAbarbeiten(lParam);
            break;
        case WM_RUNDE0X8190:
            // "Ab hier!", as if its button had been pressed.
            try {
                // An exception is logged and stops here, so the timers are still brought into line
                // below.
                Tisch.Button5Click();
            } catch (...) {
                FehlerLog.FehlerLoggen("Button5Click");
            }
            break;
        default:
            return 0;
    }
    TimerAbgleichen();
    return 1;
}

// Passes one command through a chain. RolleMerken sees it before the link gets its turn, so it
// also learns of commands that TischLinkBefehl then takes for itself; a true result there ends the
// chain. Command 223 is not used up by the greeting and runs through the later steps as well.
void TTavolinaForm::OnlineBefehlAusfuehren(int befehl, const std::vector<std::string>& felder,
                                           const std::string& text) {
    // The online client's greeting ("Hello" + its name) once its end of the link is up.
    if (befehl == 223) Update.OnlineHallo();
    OnlineTisch().RolleMerken(befehl, felder);
    // The set-up and the repair of the table link.
    if (Netz.TischLinkBefehl(befehl, felder, text)) return;
    // Every other command of the online client and its text words.
    OnlineTisch().Befehl(befehl, felder, text, TBefehlsWeg::LokalerLink);
}

// Carries out one command posted to the window. The low byte of wParam selects the branch, and
// lParam means something different in each: a table state, a seat, a packed receipt or a plain
// number. Since the message waited in the queue, the table may have moved on, which is why several
// branches test the current state first and do nothing if it no longer fits.
void TTavolinaForm::BefehlAbarbeiten(platform::WPARAM wParam, platform::LPARAM lParam) {
    const int code = static_cast<int>(wParam & 0xFF);
    // Codes 0..3 carry the table state to put back first; 260 is not below 4, though its low byte is 4.
    if (static_cast<std::int64_t>(wParam) < 4) {
        // Only the low byte of lParam is the state. The test above uses the whole wParam, so 258
        // selects code 2 but leaves the state alone.
        Tisch.set_state(95, static_cast<status>(lParam & 0xFF));
    }
    // Runs a step and logs an exception under the given tag, so that a failure in it does not
    // leave the message handler.
    auto aktion = [&](const char* tag, auto&& f) {
        try {
            f();
        } catch (...) {
            FehlerLog.FehlerLoggen(tag);
        }
    };
    switch (code) {
        case HWM_MAUSKLICK:
        case HWM_RUNDESTARTEN:
        case HWM_RUNDEFORTSETZEN:
            // The state is set above; -1 keeps the table from setting it again.
            aktion("BefehlAbarbeiten Tisch", [&] { Tisch.TischBefehl(code, -1); });
            break;
        case HWM_SCHLIESSEN:
            SchliessenProtokollieren("TavolinaForm.Close");
            Fenster.Schliessen();
            break;
        case HWM_TURNIERSPIELSTARTEN:
            Netz.StarteTurnierSpiel();
            break;
        case HWM_JASSDATENSENDEN:
            // lParam is the seat whose name appears in the question; a value outside 1 to 4 is
            // ignored without asking.
            if (lParam >= 1 && lParam <= 4) {
                const std::string web = EditionsText(Edition.Edition, 7);
                const bool perMail = platform::messageBoxYesNo(
                    kTitelText,
                    Netz.LinkSitzName(static_cast<int>(lParam)) + " sendet die Jassdaten an " + web +
                        " ein.\nSende deine Daten bitte auch per eMail an " + web +
                        ". Herzlichen Dank.\n\nDaten einsenden?",
                    true);
                // No sends nothing.
                if (perMail) Daten.TechInfoDateienSenden("email", false);
            }
            break;
        case HWM_SCHAETZUNG:
            Fenster.SchaetzungEingeben(-1);
            break;
        case HWM_ONLINESOCKETVERBINDEN:
            Netz.OnlineSocketVerbinden();
            break;
        case HWM_ZEIGEN:
            Netz.SendeAnOnlineClient(250, "SHOW", false);
            FensterWiederherstellen();
            VonOnlineVersteckt = false;
            break;
        case HWM_RECHTSKLICK:
            // The click counts only in these two table states; in another state it is dropped, not
            // kept for later.
            if (Tisch.TischStatus == StatusNimmVomTisch_NachWeisen ||
                Tisch.TischStatus == statusNimmvomtisch) {
                aktion("BefehlAbarbeiten HWM_RECHTSKLICK", [&] { Tisch.StichReinKlick(); });
            }
            break;
        case HWM_WEISOK:
            if (Tisch.TischStatus == WeisWirdGezeigt) Fenster.WeisOkDruecken();
            break;
        case HWM_RESULTATEPOSTEN:
            // A request that comes while a posting is running is dropped, not queued.
            if (!Daten.ResultatePostenLaeuft()) Daten.ResultatePostenStarten(static_cast<int>(lParam));
            break;
        case HWM_FENSTERNACHVORN:
            Fenster.BringeAlleModalenFensterInFront();
            break;
        case HWM_VERBINDUNGRESET:
            Netz.VerbindungZuruecksetzen("BA");
            break;
        case HWM_KARTEAUSABLAUFCODE:
            Ablaufcode.KarteAusAblaufcodeSpielen(lParam);
            break;
        case HWM_CHATNACHVORN:
            Fenster.ChatFensterNachVorn();
            break;
        case HWM_ERNEUTFEHLER:
            Netz.InfoKanalSenden("RESET_ERNEUTFEHLER", 246);
            Netz.JetztVerbindungResetten();
            break;
        case HWM_NACHFORDERUNG:
            Netz.SendeNachforderung(lParam);
            break;
        case HWM_QUITTUNG:
            // lParam packs three values: bit 0 is the flag, bits 1 and 2 hold the first argument
            // less one, and the rest is the number. For 85 the flag is set, (42 & 3) + 1 gives 3,
            // and 85 / 8 gives 10. The sender must pack them in the same way.
            Netz.SendeQuittung(static_cast<int>(((lParam >> 1) & 3) + 1), lParam / 8, (lParam & 1) != 0);
            break;
        case HWM_NOCHMALPARSEN:
            Netz.PaketEmpfangen(static_cast<int>(lParam), 7);
            break;
        case HWM_UPDATEBEENDEN:
            // The state is set before the close, so code that runs during closing already finds
            // it.
            Tisch.set_state(96, UpdateWirdInstalliert);
            Fenster.Schliessen();
            break;
        case HWM_FORMULARESCHLIESSEN:
            Fenster.OffeneFormulareSchliessen(1);
            break;
        case HWM_PROGRAMMAUFRUFDURCH_UPDCHECK: {
            const std::string datei = Kommandozeile.ParameterVerbunden();
            std::error_code ec;
            // With the error code, a path that cannot be examined counts as no file instead of
            // throwing.
            if (!datei.empty() && std::filesystem::is_regular_file(datei, ec))
                Update.WendeUpdateDateiAn(datei);
            break;
        }
        case HWM_WETTBEWERBSRUNDE:
            Netz.WettbewerbRundeStarten(static_cast<int>(lParam));
            break;
        case HWM_TRUMPFGESCHOBEN:
        case HWM_TRUMPFTHREADBEENDEN:
        case HWM_NAECHSTESSPIELBERECHNEN:
            // The trump thread belongs to the table's computer player.
            aktion("BefehlAbarbeiten Trumpf", [&] { Tisch.TischBefehl(code, static_cast<int>(lParam)); });
            break;
        case HWM_ZEIGENONLINE:
            Netz.SendeAnOnlineClient(250, "TAVOLINA.SHOW", false);
            break;
        case HWM_INTERNETABBRUCH:
            Netz.InternetAbbruch(25);
            break;
        case HWM_UPDATENSCHLIESSEN:
            Netz.SendeAnOnlineClient(250, "UPDATEN CLOSE", false);
            SchliessenProtokollieren("TavolinaForm.Close");
            // Set before Schliessen, so that the closing steps can already tell this close from an
            // ordinary one.
            FuerUpdateSchliessen = true;
            Fenster.Schliessen();
            break;
        case HWM_ONLINECLIENTSTARTEN:
            // The online client may start a game program of its own: our guard must not refuse it.
            if (!Netz.IstOnlineVerbunden()) {
                // The guard is released before the client starts, because a game program started
                // by the client could otherwise meet it still held. Einzelstart may be empty,
                // hence the test.
                if (Einzelstart) Einzelstart->EinzelstartFreigeben();
                Netz.OnlineClientStarten();
            }
            break;
        case HWM_VERBINDUNGSCHLIESSEN:
            aktion("BefehlAbarbeiten HWM_VERBINDUNGSCHLIESSEN",
                   [&] { Netz.VerbindungsAssistentFreigeben(); });
            break;
        case HWM_TIMERSCHNELL:
            // lParam 1 goes on with vorhandtrumpf, any other value with geschobentrumpf; 97 and 98
            // tell the two calls apart. The timer then takes up the new state after 30 ms, so the
            // state has to be set before the timer is switched on.
            Tisch.set_state(lParam == 1 ? 97 : 98, lParam == 1 ? vorhandtrumpf : geschobentrumpf);
            Tisch.Timer1.Interval = 30;
            Tisch.Timer1Ein();
            break;
        case HWM_STATUSZEILELOESCHEN:
            // Repaints the status strip from the table's background; the status box text stays.
            Fenster.NeuZeichnen();
            break;
        case HWM_STARTKNOPF:
        case HWM_STARTKNOPF2:
            Fenster.StartKnopfDruecken();
            break;
        case HWM_FEHLERINFO: {
            const std::string letzte = FehlerLog.LetzteFehlermeldung();
            // With no error recorded, nothing is sent, so the asking side gets no empty answer
            // from here.
            if (!letzte.empty()) Netz.InfoKanalSenden(letzte, 247);
            break;
        }
        case HWM_AUTOPLAYFERTIG:
            // Only while the table still waits for the answer: a late wake-up changes nothing.
            if (Tisch.TischStatus != WarteAufAutoPlayGeschobenTrumpf || !Spieler.AutoplayTischWartet()) break;
            // Goes on just as HWM_TIMERSCHNELL does for geschobentrumpf, but with 99 as the caller
            // number.
            Tisch.set_state(99, geschobentrumpf);
            Tisch.Timer1.Interval = 30;
            Tisch.Timer1Ein();
            break;
        case HWM_AUTOPLAYSTARTEN:
            Spieler.StarteAutoplayThread();
            break;
        case HWM_BMODEEREIGNISSE:
            Netz.BModeEreignisseAbarbeiten();
            break;
        case HWM_TECHINFOSSENDEN:
            Netz.TechInfosSenden(1, "WebServer");
            break;
        case HWM_SIDIBIETEN:
            Spieler.SidiBietSchritt(static_cast<int>(lParam));
            break;
        case HWM_UPDATEHERUNTERLADEN:
            Update.UpdateHerunterladen();
            break;
        default:
            // An unknown code does nothing, yet WndProc still reports the message as handled.
            break;
    }
}

// Does nothing once a Windows shutdown has been counted, so no installation starts during it. Only
// wParam 1, the value JetztVielleichtUpdaten posts, passes true to the installer step.
void TTavolinaForm::EventuellUpdaten(platform::WPARAM wParam) {
    if (WindowsShutdownZaehler > 0) return;
    Netz.InfoKanalSenden("EventuellUpdaten", 0);
    Update.EventuellesUpdateInstallieren(wParam == 1);
}

// Closes the message boxes, then makes the connection attempt that the number asks for. Number 1
// calls JetztVerbinden(1, 1, 0), 4 and 5 pass themselves with 0, 0, and 8 and 9 pass themselves
// with 0, 1; other numbers only close the boxes. A failure while closing is logged and does not
// hold up the connection. Once the program is ending, neither step happens.
void TTavolinaForm::MeldungsfensterSchliessen(platform::WPARAM wParam) {
    if (BeendenAngefordert) return;
    try {
        Fenster.MessageFormsSchliessen();
    } catch (...) {
        FehlerLog.FehlerLoggen("MessageFormsSchliessen Hide&Close s=1");
    }
    Netz.InfoKanalSenden("Schliesse Message Forms Proc Nr " + std::to_string(wParam), 0);
    switch (wParam) {
        case 1:
            Netz.JetztVerbinden(1, 1, 0);
            break;
        case 4:
        case 5:
            Netz.JetztVerbinden(static_cast<int>(wParam), 0, 0);
            break;
        case 8:
        case 9:
            Netz.JetztVerbinden(static_cast<int>(wParam), 0, 1);
            break;
        default:
            break;
    }
}

void TTavolinaForm::AlleVerbundenMeldung(platform::WPARAM wParam) {
    // The message may arrive after the networked table is gone, and is then ignored.
    if (Netz.IstNetzSpiel()) Netz.AlleVerbundenPruefen(wParam != 0);
}

// Only queues the request: the boxes are still open on return, and MeldungsfensterSchliessen runs
// when the message loop reaches it. The result tells whether the message was queued, not whether
// anything was closed.
bool TTavolinaForm::MeldungsfensterSchliessenAnfordern(int n) {
    return platform::PostMessage(Handle, WM_MELDUNGSFENSTERSCHLIESSEN, static_cast<platform::WPARAM>(n), 0);
}

// Posts instead of calling EventuellUpdaten directly, so the caller's work finishes before an
// update can begin.
void TTavolinaForm::JetztVielleichtUpdaten() {
    Netz.InfoKanalSenden("JetztVielleichtUpdaten", 240);
    platform::PostMessage(Handle, WM_UPDATEMELDUNG, 1, 0);
}

void TTavolinaForm::FensterWiederherstellen() {
    Fenster.DuzoFensterWiederherstellen();
    // The online client puts its own window in front of the table again.
    if (Fenster.Sichtbar())
        Netz.SendeAnOnlineClient(250, "KVONLINE_VOR_DUZO_FENSTER&" + std::to_string(Fenster.FensterKennung()),
                                 false);
}

}  // namespace duzo::shell
