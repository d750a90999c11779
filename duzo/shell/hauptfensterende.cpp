// The main window's closing: the close rules and the good-bye question, the clean-up, the close
// trail in optionen.txt, and the end of the session.

#include <cmath>
#include <filesystem>

#include "common/anwendungsdatendir.h"
#include "duzo/shell/befehl.h"
#include "duzo/shell/nichtdoppeltstarten.h"
#include "duzo/shell/tavolinaform.h"
#include "platform/messagebox.h"

namespace duzo::shell {

namespace fs = std::filesystem;

namespace {

// Clean-up steps whose failure must not keep the program from ending.
template <class F>
void Still(F&& f) {
    // A throw ends f at that point and goes no further: the caller continues with its next
    // statement, and whatever f had already done stays done.
    try {
        f();
    } catch (...) {
    }
}

}  // namespace

// The bands include their upper limit: 3 minutes still gets the first text, 4 the second, 46 the
// fourth. Above 10000 minutes, just under seven days, the last text drops the shouting; a wrapped
// negative time lands there too.
std::string AbschiedsFrage(std::uint32_t minuten) {
    const std::string q = "\"";
    if (minuten <= 3) return "Wollen Sie " + q + "Tavolina!!" + q + " wirklich schon wieder verlassen ?";
    if (minuten <= 15)
        return "Das war aber nur ein kurzes Vergnügen! \nWollen Sie das Spiel wirklich schon beenden ?";
    if (minuten <= 45) {
        return "Danke, dass Sie so lange mit " + q + "Tavolina!!" + q + " gespielt haben!\nWollen Sie " + q +
               "Duzo" + q + " beenden?";
    }
    if (minuten <= 10000) return "DANKE fürs Spielen !!!!!!!\nWollen Sie " + q + "Duzo" + q + " beenden?";
    return "Danke fürs Spielen! \nWollen Sie " + q + "Duzo" + q + " beenden?";
}

// An empty step wipes the trail in memory and in the file. Other steps are appended to both,
// joined by "-" in the file, so steps A and B read "-A-B" there.
void TTavolinaForm::SchliessenProtokollieren(const std::string& schritt) {
    try {
        if (schritt.empty()) {
            SchliessenProto.clear();
            if (OptionenIni) OptionenIni->DeleteKey("Duzo", "Schliessen");
        } else {
            // Memory comes first, so the step is still in SchliessenProto for the error log when
            // writing the file throws.
            SchliessenProto += "\r\n" + schritt;
            if (OptionenIni) {
                OptionenIni->WriteString("Duzo", "Schliessen",
                                         OptionenIni->ReadString("Duzo", "Schliessen", "") + "-" + schritt);
            }
        }
        // Flushed at each step, so that the trail on disk shows how far the closing got if the
        // process ends midway.
        if (OptionenIni) OptionenIni->UpdateFile();
    } catch (...) {
        // The trail is a diagnosis; losing a step must not stop the closing.
    }
}

// Returns false when the query refuses, and then nothing has been torn down. Once Geschlossen is
// set, further calls return true without asking or cleaning up again.
bool TTavolinaForm::Close() {
    if (Geschlossen) return true;
    if (!FormCloseQuery()) return false;
    FormClose();
    return true;
}

// Decides whether the program may close. SchliessGrund carries the verdict: as long as it stays
// GrundKeiner the close is allowed, and a refusal restores the timer and the closing flags. A
// Windows shutdown bypasses the questions and goes straight to closing the connections.
bool TTavolinaForm::FormCloseQuery() {
    bool kannSchliessen = true;
    InSchliessHandler = true;
    SchliessGrund = GrundKeiner;
    TimerAbgleichen();
    try {
        SchliessenProtokollieren("CloseQueryBegin");
        // Read before Timer1Aus below, because a refused close has to restart the timer only if it
        // was running.
        const bool timerLief = Timer1An();
        if (WindowsShutdownZaehler > 0) {
            SchliessenProtokollieren("WindowsShutDown=" + std::to_string(WindowsShutdownZaehler));
        } else {
            Timer1Aus();
            const byte status = Tisch.TischStatus;
            // In these two states closing is already settled, so no check or question applies and
            // kannSchliessen stays true.
            if (status != UpdateWirdInstalliert && status != ProgrammSchliesst) {
                // The first matching branch wins, and each one before the final else refuses this
                // close, even if the user agrees to abort something. The program then closes only
                // on a later request.
                if (status == WarteMitSchliessen) {
                    SchliessGrund = GrundWarteMitSchliessen;
                } else if (Fenster.VerlaufSichtbar()) {
                    Fenster.Verlauf1Click();
                    SchliessGrund = GrundVerlauf;
                } else if (Netz.IstNetzSpiel() && Netz.NetzSpielGestartet()) {
                    const std::string name = Fenster.NamensFeldText();
                    const std::string text =
                        name + " will das Jassprogramm schliessen. Das Spiel läuft aber noch.";
                    // Without a name the players get no message; the channel still gets the text.
                    if (!name.empty()) Netz.InfoAnAlle(text);
                    Netz.InfoKanalSenden(text, 256);
                    SchliessGrund = GrundNetzSpiel;
                } else if (Netz.TurnierServerModus()) {
                    if (platform::messageBoxYesNo(
                            kTitelText, "Ein Turnier läuft.\nWollen Sie das Turnier verlassen?", false)) {
                        Netz.TurnierAbbrechen("FensterSchliessen");
                        platform::messageBoxInformation(kTitelText, "Das Turnier wurde abgebrochen.");
                    }
                    // Set for both answers: a yes ends the tournament but leaves the program open.
                    SchliessGrund = GrundTurnierServer;
                } else if (Daten.ResultatePostenLaeuft()) {
                    const common::TDateTime jetzt = Dienste.JetztUTC();
                    const common::TDateTime zuletzt =
                        OptionenIni ? OptionenIni->ReadFloat("ResultatMelden", "beimSchliessen", 0) : 0;
                    // Times count in days, so 0.5 is twelve hours. Asked at 45000.25 and closed
                    // again at 45000.5, the difference is 0.25 and posting is aborted without a
                    // question. A missing entry reads as 0 and therefore asks.
                    if (std::fabs(jetzt - zuletzt) > 0.5) {
                        if (platform::messageBoxYesNo(
                                kTitelText,
                                "Dein Duzo meldet momentan Turnierresultate an die Server.\r\nWillst du "
                                "diesen Vorgang abbrechen?",
                                false)) {
                            Daten.ResultatePostenAbbrechen();
                        }
                        // Stored after a no as well, so the next close within twelve hours aborts
                        // the posting unasked.
                        if (OptionenIni) OptionenIni->WriteFloat("ResultatMelden", "beimSchliessen", jetzt);
                    } else {
                        Daten.ResultatePostenAbbrechen();
                    }
                    SchliessGrund = GrundResultatePosten;
                } else if (Netz.OnlineTurnierSpielLaeuft() && Netz.IstNetzSpiel() && !VonOnlineVersteckt &&
                           (Tisch.Runde > 1 || Tisch.Spiel.KartenGespielt > 4)) {
                    // Reached only beyond the opening of a game: from round two on, or in round
                    // one once a fifth card has been played.
                    Netz.InfoAnAlle(Fenster.NamensFeldText() +
                                    " wollte soeben das Jassprogramm schliessen.\r\n" +
                                    "Das Jassprogramm hat dies nicht erlaubt.");
                    platform::messageBoxInformation(
                        kTitelText,
                        "Ein VOV Turnierspiel läuft.\nVerlassen Sie zuerst den Spieltisch und "
                        "schliessen Sie danach " +
                            Edition.Produktname());
                    SchliessGrund = GrundOnlineTurnier;
                } else if (Fenster.IstFensterOffen("updateform")) {
                    platform::messageBoxError(kTitelText, "Schliessen Sie zuerst das Updatefenster");
                    Fenster.FensterZeigen("updateform");
                    SchliessGrund = GrundUpdateFenster;
                } else {
                    // Set before the good-bye box opens, so code running meanwhile sees a close in
                    // progress; a refusal takes it back below.
                    SchliessenImGang = true;
                    if (status != Spiel_beendet && status != Fertig && status != WarteAufStart &&
                        !VonOnlineVersteckt) {
                        // Unsigned subtraction survives the wrap of the tick counter: from
                        // 4294967000 to 704 gives 1000 ms. The two flags keep a tick that was
                        // never set from counting as recent.
                        const std::uint32_t jetzt = Uhr.GetTickCount();
                        const bool kuerzlichAngefragt =
                            SchliessAnfrageDa && jetzt - SchliessAnfrageTick < 10000;
                        const bool kuerzlichGefragt = FrageGestellt && jetzt - FrageTick < 5000;
                        // The question is on by default; it is also on when there is no options
                        // file. Where it is skipped, the close goes on as if answered with yes.
                        const bool frageAn = !OptionenIni || OptionenIni->ReadBool("Anzeige", "C4", true);
                        if (!kuerzlichAngefragt && !kuerzlichGefragt && frageAn) {
                            // Minutes played, unsigned: a clock set back counts as very long.
                            const double tage = Dienste.SystemzeitUTC() - StartZeit;
                            // 1440 minutes make a day. The small addition absorbs rounding:
                            // 0.0020833333 days gives 2.99999995, which would otherwise floor to 2
                            // instead of 3. The step through int64 is needed because converting a
                            // negative double straight to unsigned is undefined; -5 becomes
                            // 4294967291.
                            const auto minuten = static_cast<std::uint32_t>(
                                static_cast<std::int64_t>(std::floor(tage * 1440.0 + 1e-6)));
                            const bool ja =
                                platform::messageBoxYesNo(kTitelText, AbschiedsFrage(minuten), true);
                            // Taken after the box returns, so the five seconds run from the answer
                            // and not from the opening of the box.
                            FrageTick = Uhr.GetTickCount();
                            FrageGestellt = true;
                            if (!ja) SchliessGrund = GrundNein;
                        }
                    }
                    // Only a close not refused so far concerns the online client. With status 1 it
                    // gets message 248 and this close is refused, unless an installer has started,
                    // in which case the close proceeds without a message. With another status the
                    // message goes out and the close continues.
                    if (SchliessGrund == GrundKeiner && Netz.IstOnlineVerbunden()) {
                        if (Netz.OnlineClientStatus() == 1) {
                            if (!Update.InstallerGestartet()) {
                                Netz.SendeAnOnlineClient(248, "1", false);
                                SchliessGrund = GrundOnlineClient;
                            }
                        } else {
                            Netz.SendeAnOnlineClient(248, "1", false);
                        }
                    }
                }
                kannSchliessen = SchliessGrund == GrundKeiner;
            }
            if (kannSchliessen) {
                SchliessenBestaetigt = true;
            } else {
                // Undoes what the query changed, so that the game goes on as before the request.
                if (timerLief) Tisch.Timer1Ein();
                TimerAbgleichen();
                SchliessenImGang = false;
                SchliessenBestaetigt = false;
                SchliessenLaeuft = false;
            }
            SchliessenProtokollieren(std::string("CanClose=") + (kannSchliessen ? "1" : "0"));
        }
        // A Windows shutdown arrives here as well, with kannSchliessen still true from the start.
        if (kannSchliessen) {
            SchliessenProtokollieren("Close Sockets HTTPClients");
            Daten.ResultatePostenAbbrechen();
            Netz.OnlineSocketSchliessen();
            Tisch.set_state(249, ProgrammSchliesst);
        } else {
            SchliessenProtokollieren("Canclose=false  grund=" + std::to_string(SchliessGrund));
        }
    } catch (...) {
        // An exception during the checks leaves kannSchliessen at its initial true, so a failing
        // check does not keep the program open.
        FehlerLog.FehlerLoggen("CloseQuery " + SchliessenProto);
    }
    // Outside the try, so the handler flag is cleared and the timers are matched again after an
    // exception too.
    InSchliessHandler = false;
    TimerAbgleichen();
    return kannSchliessen;
}

// Runs after a granted query: hides the window, cuts the connections, stores the options and backs
// up the data. Setting Geschlossen at the end makes later Close calls return at once.
void TTavolinaForm::FormClose() {
    InSchliessHandler = true;
    try {
        SchliessenProtokollieren("FormClose Begin");
        Fenster.Verstecken();
        Block("FormClose - IAbb 12", [&] { Netz.InternetAbbruch(12); });
        SchliessenBestaetigt = true;
        Timer1Aus();
        SchliessenLaeuft = true;
        SchliessenProtokollieren("FormClose kvOnlineSocket.Close");
        Block("FormClose SocketClose", [&] { Netz.OnlineSocketSchliessen(); });
        Block("FormClose speichereoptionen", [&] {
            // Leaves only this lambda; the rest of FormClose still runs.
            if (!OptionenIni) return;
            common::TAnzeigeOptionen o;
            // The table window stores the set it switches to; the form only read it at the start.
            Kartensatz = OptionenIni->ReadInteger("Kartensatz", "Nummer", Kartensatz);
            o.Kartensatz = Kartensatz;
            o.ImmerOben = ImmerOben;
            // The background window's entry keeps the setting while the program runs.
            o.Hintergrund = OptionenIni->ReadBool("Einstellungen", "Hintergrund", false);
            common::SpeichereOptionen(*OptionenIni, o);
        });
        Block("FormClose HintergrundFree", [&] { Fenster.HintergrundFreigeben(); });
        if (OptionenIni) OptionenIni->WriteBool("Proto", "Karten", false);
        Block("FormClose ResultatForm", [&] { Fenster.ResultatFormSchliessen(); });
        AufraeumenBeimSchliessen();
        // With an installer started the backup pack is deleted. Otherwise options and data are
        // backed up, unless the data has been deleted, when neither happens.
        if (Update.InstallerGestartet()) {
            Daten.BackupPackLoeschen();
        } else if (!Daten.DatenGeloescht()) {
            std::error_code ec;
            // Flushed before the copy, so that optionen.old receives the values written during
            // this close.
            if (OptionenIni) OptionenIni->UpdateFile();
            // The error code overload reports a failed copy without throwing, so the backup pack
            // is still written.
            fs::copy_file(DatenVerzeichnis + "optionen.txt", DatenVerzeichnis + "optionen.old",
                          fs::copy_options::overwrite_existing, ec);
            Daten.BackupPackSchreiben();
        }
        platform::PostMessage(Handle, WM_UPDATEMELDUNG, 0, 0);
        SchliessenProtokollieren("FormCloseAbgeschlossen");
    } catch (...) {
        FehlerLog.FehlerLoggen("FormClose " + SchliessenProto);
    }
    // Set even after an exception above, so a failed clean-up is not repeated by another Close.
    Geschlossen = true;
    InSchliessHandler = false;
    TimerAbgleichen();
}

// Each group of steps has its own Still: a throw skips the rest of that group, and the next group
// still runs. The order keeps the option writes ahead of the flush in FormClose.
void TTavolinaForm::AufraeumenBeimSchliessen() {
    Still([&] { Daten.TempDateienLoeschen(); });
    Still([&] {
        Daten.DateiImDatenordnerLoeschen("rang_form16.bmp");
        for (int n = 1; n <= 4; ++n) Daten.DateiImDatenordnerLoeschen("tempBR" + std::to_string(n) + ".bmp");
        // Deletes the file named like the program file with a 2 appended.
        DateiLoeschen(common::ProgrammDatei() + "2");
    });
    Still([&] { Daten.WertungenSchreiben(); });
    Still([&] {
        const std::uint32_t jetzt = Uhr.GetTickCount();
        // If the tick counter has wrapped below StartTick, this session is left out of the total
        // instead of adding a huge unsigned difference.
        if (OptionenIni && jetzt > StartTick) {
            const std::string abschnitt = Edition.Produktname();
            // Adds whole seconds to the stored total: 90500 ms count as 90.
            OptionenIni->WriteInteger(abschnitt, "Appl_TIME",
                                      OptionenIni->ReadInteger(abschnitt, "Appl_TIME", 0) +
                                          static_cast<int>((jetzt - StartTick) / 1000));
        }
    });
    Still([&] {
        if (OptionenIni)
            common::SpeichereFensterposition(*OptionenIni, "TavolinaForm", Fenster.Links(), Fenster.Oben());
    });
    Still([&] {
        if (OptionenIni) OptionenIni->WriteString("Allgemein", "Name", Fenster.NamensFeldText());
    });
}

// Releases what FormClose left standing. The options are flushed before OptionenIni is released,
// and the file copy or deletion comes after that; Zerstoert makes a second call harmless.
void TTavolinaForm::FormDestroy() {
    if (Zerstoert) return;
    Zerstoert = true;
    Still([&] { Spieler.TrumpfThreadBeenden(7); });
    // Has to come before OptionenIni is released, since later steps would reach only the trail in
    // memory.
    SchliessenProtokollieren("Optionen.txtSchliessen");
    Still([&] {
        if (OptionenIni) OptionenIni->UpdateFile();
    });
    SchieberDatenLoesen();
    FWettbewerb.reset();
    OptionenIni.reset();
    Timer1.SetEnabled(false);
    automatischstichreintimer.SetEnabled(false);
    turniertimer.SetEnabled(false);
    if (!Daten.Deinstalliert()) {
        std::error_code ec;
        // The whole part of the time is the day number, so 45000.75 gives optionen45000.txt. Each
        // later exit on the same day overwrites that copy.
        const int tag = static_cast<int>(std::floor(Uhr.LokaleZeit()));
        fs::create_directories(DatenVerzeichnis + "oldoptionen", ec);
        fs::copy_file(DatenVerzeichnis + "optionen.txt",
                      DatenVerzeichnis + "oldoptionen/optionen" + std::to_string(tag) + ".txt",
                      fs::copy_options::overwrite_existing, ec);
    }
    if (Einzelstart) Einzelstart->FensterHandleDateiLoeschen();
    // After an uninstall the options file goes too. OptionenIni is already released here, so
    // nothing in this method writes the file again.
    if (Daten.Deinstalliert()) DateiLoeschen(DatenVerzeichnis + "optionen.txt");
}

// The shutdown is reported before the window is closed: the counter is then above zero, and a
// close query skips its questions.
void TTavolinaForm::WMQueryEndSession() {
    SchliessenProtokollieren("=> WMQueryEndSession");
    WindowsEndeMelden();
    Fenster.Schliessen();
}

void TTavolinaForm::WindowsEndeMelden() {
    ++WindowsShutdownZaehler;
    Netz.SendeAnOnlineClient(250, "WMQueryEndSession", false);
    AllesAbbrechenBeiShutdown();
    // Repeats the state set in AllesAbbrechenBeiShutdown, because a throw there can end the steps
    // before they reach it.
    Tisch.set_state(259, ProgrammSchliesst);
}

void TTavolinaForm::AllesAbbrechenBeiShutdown() {
    try {
        Timer1Aus();
        // The flags are set ahead of the message boxes and network calls, so they hold even if one
        // of those throws.
        SchliessenImGang = true;
        SchliessenBestaetigt = true;
        SchliessenLaeuft = true;
        MeldungsfensterSchliessenAnfordern(7);
        if (Netz.IstNetzSpiel()) Netz.InfoAnAlle(Fenster.NamensFeldText() + " fährt Windows herunter.");
        Netz.InternetAbbruch(21);
        // The table keeps timer switches of its own besides the form's Timer1; TimerAbgleichen
        // follows once all of them are off.
        Tisch.Timer1Aus();
        Tisch.turniertimer.Enabled = false;
        Tisch.autoplaytimer.Enabled = false;
        Tisch.automatischstichreintimer.Enabled = false;
        Tisch.SpielBeendetTimer.Enabled = false;
        TimerAbgleichen();
        Daten.ResultatePostenAbbrechen();
        Tisch.set_state(258, ProgrammSchliesst);
    } catch (...) {
    }
}

// Asks only during a network game; a no returns before SchliessenLaeuft is set and before the
// close command is posted.
void TTavolinaForm::FrageObSchliessen() {
    if (Netz.IstNetzSpiel()) {
        SchliessenProtokollieren("FrageObSchliessen");
        if (!platform::messageBoxYesNo(kTitelText, "Soll " + Edition.Produktname() + " geschlossen werden?",
                                       true))
            return;
    }
    SchliessenProtokollieren("Meldung4Posten");
    SchliessenLaeuft = true;
    // The close is posted as a command rather than run here, so the caller can finish first.
    BefehlPosten(HWM_SCHLIESSEN, 0);
}

void TTavolinaForm::OnlineVerbindungGeschlossen() {
    // During a shutdown the window is not brought back and nothing is asked; the close command is
    // posted directly.
    if (WindowsShutdownZaehler > 0) {
        SchliessenLaeuft = true;
        BefehlPosten(HWM_SCHLIESSEN, 0);
        return;
    }
    // A left edge at or past the screen width means the window lies out of view, as x = 1920 on a
    // screen 1920 wide. It goes back to the position stored under the same section that the
    // clean-up writes.
    if (Fenster.Links() >= Fenster.BildschirmBreite() && OptionenIni) {
        auto pos = common::LadeFensterposition(*OptionenIni, "TavolinaForm", -1, -1, {794, 530},
                                               {Fenster.BildschirmBreite(), Fenster.BildschirmHoehe()});
        Fenster.Platzieren(pos.X, pos.Y);
    }
    Fenster.HauptfensterZeigen();
    // Comes after the window is shown, so a question from FrageObSchliessen appears with the main
    // window visible.
    if (Netz.OnlineSchliesstDuzo()) {
        SchliessenProtokollieren("kvOnlineSchliesstDuzo");
        FrageObSchliessen();
    }
}

// Stops the timer before the box, so no timer step runs while it is open. Closing then follows
// without a choice for the user.
void TTavolinaForm::ZuwenigSpeicherMelden() {
    Timer1Aus();
    platform::messageBoxError(
        kTitelText,
        "Tavolina!! hat zuwenig Arbeitsspeicher zur Verfügung.\n\nSchliessen Sie andere Anwendungen und "
        "starten\nSie Tavolina!! dann erneut.");
    SchliessenLaeuft = true;
    BefehlPosten(HWM_SCHLIESSEN, 0);
}

}  // namespace duzo::shell
