// The log-in, from the button to the room: the button's checks, the deferred stage with the
// settings, the ban and the password's form, the stage that fetches the prerequisites and asks the
// servers, and the hand-over of the room's member list to the peer mesh. Every stage is posted, so
// the window stays responsive between them.

#include <cmath>
#include <filesystem>
#include <random>

#include "common/geheimnis.h"
#include "common/texte.h"
#include "kvonline/lobby/anmeldeformate.h"
#include "kvonline/lobby/voraussetzung.h"
#include "kvonline/shell/kvonlineform.h"
#include "kvonline/shell/webzugriff.h"
#include "platform/clock.h"
#include "platform/messagebox.h"

namespace fs = std::filesystem;

namespace kvonline::shell {

namespace {

// The log shows flags as 1 or 0, the same form in which AutoAbmelden is stored and compared.
std::string ZahlText(bool b) {
    return b ? "1" : "0";
}

}  // namespace

// Sealing, opening and the check value for a name are all given this one file. Changing its name
// or folder would part the stored values from the key they were sealed with.
std::string TkvOnlineForm::SchluesselDatei() {
    return DatenOrdner() + "werte.key";
}

// Without settings or a name the result is empty. AnmeldungAusfuehren uses it twice: to fill an
// empty password field, and to tell whether the typed password differs from the stored one.
std::string TkvOnlineForm::GespeichertesPasswort(const std::string& name) {
    if (!Werte || name.empty()) return {};
    return common::GeheimnisOeffnen(SchluesselDatei(), Werte->ReadString("UserNames", name, ""));
}

// An empty result from the sealing counts as failure and ends the method before the first write,
// so an earlier stored password survives. The entry under UserNames belongs to the name and is the
// one GespeichertesPasswort reads back; the BenutzerIn entries hold the name and password stored
// last.
void TkvOnlineForm::PasswortSpeichern(const std::string& name, const std::string& passwort) {
    if (!Werte || name.empty() || passwort.empty()) return;
    const std::string versiegelt = common::GeheimnisVersiegeln(SchluesselDatei(), passwort);
    if (versiegelt.empty()) return;
    Werte->WriteString("UserNames", name, versiegelt);
    Werte->WriteString("BenutzerIn", "Name", name);
    Werte->WriteString("BenutzerIn", "Passwort", common::GeheimnisVersiegeln(SchluesselDatei(), passwort));
}

bool TkvOnlineForm::ServerFeld() {
    return Werte && Werte->ReadBool("Server", "YES", false);
}

// Up to three copies of the number exist: in the settings, in the registry, and under Anonym for
// the current name, so EigenerName must be set first. The lobby function compares them and says
// which of the first two needs rewriting. What is written is Groesser, while the caller gets
// Ergebnis; the two are separate values and need not agree.
int TkvOnlineForm::PersoenlicheNummer() {
    const lobby::TPersNummer n = lobby::PersoenlicheNummer(Werte->ReadInteger("Einstellungen", "PNum", -1),
                                                           ReadFromRegistry("PNum", "PersoenlicheNummer"),
                                                           Werte->ReadInteger("Anonym", EigenerName, -1));
    if (n.EinstellungSchreiben) Werte->WriteInteger("Einstellungen", "PNum", n.Groesser);
    if (n.RegistrySchreiben) WriteToRegistry("PNum", std::to_string(n.Groesser), "PersoenlicheNummer");
    return n.Ergebnis;
}

// Addresses in the settings win over the built-in ones from the message texts. This has to run
// before the prerequisites are fetched, since that download is built from WebServerURL. The room
// is filled in only when empty, so a private or side room chosen by JetztAnmelden is not replaced
// by the one in the room list.
void TkvOnlineForm::AdressenSetzen() {
    WebServerURL = Werte->ReadString("WebServer2", "Adresse", MeldungsText(184));
    CGIURL = Werte->ReadString("WebServer3", "CGIDir", MeldungsText(185));
    if (Netz->AktuellerRaum.empty()) Netz->AktuellerRaum = GewaehlterRaum();
    ProtokollZeile(0, "Adressen gesetzt");
    ProtokollZeile(0, WebServerURL);
    ProtokollZeile(0, CGIURL);
}

// ---------------------------------------------------------------- the button

void TkvOnlineForm::AnmeldenClick() {
    try {
        ProtokollZeile(0, "AnmeldClick");
        // The room-chat log's log-in mark is the community's (kvonline/community, ChatProtokollSchreiben).
        AbmeldungAnstehend.Anstehend = false;
        // The one-time questions about abort and conflict protection are the community's
        // (kvonline/community, FragenNachAnmeldung).
        if (Werte && (techproblemupdaten() || errorfeedbackUpdaten())) return;
        // Leaving here happens before the button is switched off, so the user can simply press it
        // again once the log-off is through.
        if (FClientZustand == TState::AbmeldenLaeuft) {
            ProtokollZeile(0, "AbmeldenLaeuft läuft - Nicht ausführen");
            return;
        }
        // A yes clears both the stored setting and the running flag; with only one of them
        // changed, debug mode would last until the next start or come back with it.
        if (DebugModus && platform::messageBoxYesNo(Titel(), MeldungsText(398), true)) {
            Werte->WriteBool("Einstellungen", "Debug", false);
            DebugModus = false;
        }
        // The trimmed name goes back into the field so that the display and EigenerName agree; the
        // name serves as a key in several settings sections, where a stray blank would make a
        // different entry.
        const std::string name(common::Getrimmt(F.AnmeldeName()));
        F.AnmeldeFelderSetzen(name, F.AnmeldePasswort());
        // From here the button stays off across the posted stages. The catch below turns it on
        // again, otherwise an exception would leave the user without a way to retry.
        AnmeldenKnopfAktiv(false);
        Dateitausch->JobsLaden();
        // Read once per click; AnmeldungAusfuehren later decides by it whether
        // BeiVerbindungsProblemUmschalten is asked at all.
        VerbindungsproblemCheck = Werte->ReadBool("Einstellungen", "verbproblem", true);
        ProtokollZeile(0, "Verbindungsproblem-Check " + ZahlText(VerbindungsproblemCheck));
        AutoAbmeldenErlaubt = Werte->ReadString("Einstellungen", "AutoAbmelden", "1") == "1";
        ProtokollZeile(0, "autoabmeldenerlaubt = " + ZahlText(AutoAbmeldenErlaubt));
        EigenerName = name;
        // voraussetzungen_OK passes this value into the build check and stores the result back, so
        // the reset makes each click start without the highest build of an earlier try.
        HoechsterBuild = -1;
        // One automatic full log-in is allowed after a fast one that reaches nobody.
        Netz->FastconnWiederholt = false;
        AbmeldungLaeuft = false;
        Portfreigabe->EventuellUPnPEinschalten(2);
        ProzedurPosten(56);
    } catch (...) {
        ExceptionProtokollieren("anmeldClick");
        AnmeldenKnopfAktiv(true);
    }
}

// Lets code start the same log-in as the button, with the same refusals. The number only marks the
// caller in the log.
void TkvOnlineForm::AnmeldenAusloesen(int aufrufer) {
    ProtokollZeile(0, "AClick g=" + std::to_string(aufrufer));
    AnmeldenClick();
}

// ---------------------------------------------------------------- the deferred stage

void TkvOnlineForm::JetztAnmelden() {
    // Kept up to date through the numbered steps so that the catch at the end can report how far
    // the log-in came.
    std::string schritt = "0";
    bool gepostet = false, reparatur = false;
    // Every return below goes through this tail first. It reads gepostet and reparatur by
    // reference, so they must be set before the call. The button comes back only if no further
    // stage was posted; otherwise a second click could start another log-in beside the posted one.
    // The catch does not use the tail and turns the button on itself.
    const auto ende = [&] {
        if (Werte && Werte->ReadBool("Einstellungen", "VerbindungQZeigen", false)) {
            ProtokollZeile(0, "User will VerbindungsQ-Form sehen");
            ProzedurPosten(46);
        }
        // The results window after the log-in is the community's (kvonline/community,
        // ResultatfensterZeigen).
        ProtokollZeile(0, "Ende der Anmeldeprozedur");
        ProtokollZeile(0, "==================================");
        if (reparatur) {
            ProtokollZeile(0, "SetupRepair gestartet => kvOnline beenden.");
            F.Schliessen();
        }
        if (Werte) Werte->UpdateFile();
        if (!gepostet) AnmeldenKnopfAktiv(true);
        ProtokollZeile(0, std::string("JetztAnmelden END ") + lobby::StateName(FClientZustand));
    };
    try {
        // 1.-2.
        ProtokollZeile(0, std::string("JetztAnmelden BEGIN ") + lobby::StateName(FClientZustand));
        ProtokollZeile(0, "I/O=0");
        schritt = "2";
        ProtokollZeile(0, "Auf Spielfeld anzeigen");
        ProtokollZeile(0,
                       "Logoff Server " + common::DatumZeitText(Werte->ReadDateTime("Logoff", "Server", 0)));
        ProtokollZeile(0,
                       "Logoff Client " + common::DatumZeitText(Werte->ReadDateTime("Logoff", "Client", 0)));
        // 3. Busy clients end; the relay state of the last session goes.
        schritt = "3";
        ProtokollZeile(0, "http schliessen");
        HttpCli1.abort();
        feedbackHTTP.abort();
        Netz->CRouten.CCClear();
        Netz->VS.InfoClearVServerInit(0);
        // 4.
        schritt = "4";
        const std::uint64_t ms = platform::tickCount64();
        char uptime[64];
        // Each part is the whole count of its unit, less what the next larger unit already covers.
        // For 93784000 ms: 1 day, 26 % 24 = 2 hours, 1563 % 60 = 3 minutes, 93784 % 60 = 4
        // seconds, printed as "1 Tage 2:03:04". The casts are there because %llu expects exactly
        // that type.
        std::snprintf(uptime, sizeof uptime, "PC Start : %llu Tage %llu:%02llu:%02llu",
                      static_cast<unsigned long long>(ms / 86400000),
                      static_cast<unsigned long long>(ms / 3600000 % 24),
                      static_cast<unsigned long long>(ms / 60000 % 60),
                      static_cast<unsigned long long>(ms / 1000 % 60));
        ProtokollZeile(0, uptime);
        ProtokollZeile(0, "* * * *  ANMELDEN  * * * * ");
        ProtokollZeile(0, "==================================");
        ProtokollZeile(0, "Start der Anmeldeprozedur");
        ProtokollZeile(0, "Duzo Version : " + DuzoVersion + ", kvOnline Version : " + ProgrammVersion);
        // 5. A silence order of an administrator still in force.
        schritt = "5";
        // The end is stored as a whole day number, and rounding the time down makes the order last
        // through that day. With 45000 stored, 45000.9 still sends the command, 45001.0 no longer
        // does. Without an entry the 0 lies far in the past.
        const int silence = Werte->ReadInteger("Sil", "bis", 0);
        if (silence >= static_cast<int>(std::floor(ServerZeitGMT()))) SendeAnDuzo(249, "SILENCE&1");
        ProtokollZeile(0, "Sil " + std::to_string(silence));
        // 6.
        schritt = "6";
        DuzoAnpingen();
        const int standard = common::TIniDatei(DatenOrdner() + "tempFiles/updates/default.txt")
                                 .ReadInteger("Default", "Build", -1);
        ProtokollZeile(0, "Default Update Build " + std::to_string(standard));
        // 7.
        schritt = "7";
        if (FVerbindungsfenster->Offen()) {
            ProtokollZeile(0, "VerbindungsInfoFenster schliessen");
            FVerbindungsfenster->Schliessen();
        }
        if (AdminFlagge[1]) {
            Werte->EraseSection("Exception");
            ProtokollZeile(0, "ADMIN2 Exceptions gelöscht (damit immer alles im Debugger läuft)");
        }
        // 8. Game program and client of different builds: the repair is offered first.
        schritt = "8";
        if (SetupReparaturPruefen()) {
            ProtokollZeile(0, "User will sich Infos zum Updaten anzeigen lassen.");
            // Must be set before the tail runs, which closes the form when it sees the flag.
            reparatur = true;
            ende();
            return;
        }
        // 9. A failed update the game program reported.
        schritt = "9";
        ProtokollZeile(0, "Prüfe auf Updateproblem");
        const std::string problem = Werte->ReadString("UpdateProblem", "Build", "");
        if (!problem.empty()) {
            ProtokollZeile(0, "Duzo meldet ein Problem beim Updaten bei Versionen " + problem);
            // The report holds build and version joined as "build, version", for example "120,
            // 7.1", and this text has to be put together in the same way. If either part has
            // changed since, the report is out of date and is deleted. If both still match, it
            // stays, and help is offered again at the next log-in; a user who declines goes on
            // logging in.
            const std::string paar = std::to_string(EigenerBuild) + ", " + DuzoVersion;
            if (problem != paar) {
                ProtokollZeile(
                    0, "Jetzt installiert: Online:" + std::to_string(EigenerBuild) + " Duzo:" + DuzoVersion);
                Werte->DeleteKey("UpdateProblem", "Build");
            } else {
                ProtokollZeile(
                    0,
                    "Es ist immer noch diese Version installiert => Problem besteht immer noch. => "
                    "Support anbieten");
                if (OeffneUpdateSeite()) {
                    ProtokollZeile(0, "Kein Login, weil User Hilfe zum Updaten will.");
                    ende();
                    return;
                }
            }
        } else {
            ProtokollZeile(0, "Alles OK");
        }
        // 10. The service's password form.
        schritt = "10";
        ProtokollZeile(0, "Passwort Check");
        // Checked before the room server's session, the IP list and the sockets are reset, so a
        // password of the wrong form costs none of them.
        if (!lobby::PasswortFormOK(std::string(common::Getrimmt(F.AnmeldePasswort())))) {
            ProtokollZeile(0, "PW Check " + EigenerName);
            Melde(298, false);
            ende();
            return;
        }
        // 11. The session's lists start anew.
        schritt = "11";
        ProtokollZeile(0, "IPListe posten - Reset");
        ProtokollZeile(0, "Block Code Reset");
        // The block list and the conflicts are the community's (kvonline/community, Sperrliste).
        // 12. The club room's nickname is the community's (kvonline/community, ClubNameLoginEinsetzen).
        // 13.
        schritt = "13";
        Werte->WriteString("RaumInfo", "LastLogin", GewaehlterRaum());
        // Only logged here, whether or not the ban is still in force; the decision falls in step
        // 18.
        if (Werte->ValueExists("Ban", "Ziel")) {
            ProtokollZeile(0, "BT=" + common::DatumZeitText(Werte->ReadDateTime("Ban", "Ziel", 0)));
            ProtokollZeile(0, "GR=" + Werte->ReadString("Ban", "Grund", ""));
            ProtokollZeile(0, "MI=" + Werte->ReadString("Ban", "Min", ""));
            ProtokollZeile(0, "PE=" + Werte->ReadString("Ban", "Pers", ""));
        }
        // 14. The room server's session and the IP-list duty start anew.
        schritt = "14";
        ProtokollZeile(0, "Httpcli1.Abort");
        HttpCli1.abort();
        ProtokollZeile(0, "Raumdaten Init");
        RaumServer->RaumServerSitzungZuruecksetzen();
        IPListe->Zuruecksetzen();
        // 15.
        schritt = "15";
        ProtokollZeile(0, "Zeit codieren");
        // Written only while the entry is empty, so later log-ins leave the first time stamp as it
        // is.
        if (Werte->ReadString("Einstellungen", "TimCo", "").empty())
            Werte->WriteString("Einstellungen", "TimCo", peer::SystemZeitText(ServerZeitGMT()));
        ProtokollZeile(0, "Raumwahl Index " + std::to_string(F.RaumwahlIndex()));
        Werte->WriteInteger("Einstellungen", "RaumwahlIndex", F.RaumwahlIndex());
        // 16.
        schritt = "16";
        // Asked before the password goes to the game program and before the old sockets are
        // closed; a true result ends this log-in with nothing posted.
        if (Netz->UpdateInstallierenFrage(UpdateGeladen)) {
            ende();
            return;
        }
        // 17. The game program keeps the password for its own posts (never logged).
        schritt = "17";
        AnmeldenKnopfAktiv(false);
        const std::string passwort(common::Getrimmt(F.AnmeldePasswort()));
        // The log has to know the password before it is handed on, so that lines written from then
        // on can be kept free of it.
        Protokoll.GeheimnisMerken(passwort);
        SendeAnDuzo(249, "5" + passwort);
        F.RaumZurueckKnopfZeigen(false);
        // 18. A ban that ends within a day refuses the log-in.
        schritt = "18";
        ProtokollZeile(0, "Test B");
        const common::TDateTime ziel = Werte->ReadDateTime("Ban", "Ziel", 0);
        const common::TDateTime gmt = ServerZeitGMT();
        if (lobby::IstGesperrt(ziel, gmt)) {
            ProtokollZeile(0, "Fehler beim Anmelden (B)");
            std::random_device zufall;
            ProtokollZeile(
                0, "C = " + lobby::CodeVerschleiern(Werte->ReadString("Ban", "Pers", ""),
                                                    [&](int n) { return static_cast<int>(zufall() % n); }));
            const std::string grund = Werte->ReadString("Ban", "Grund", "");
            ProtokollZeile(0, "G = " + grund);
            // Times count in days, so a difference times 1440 gives minutes: 0.25 days left are
            // logged as 360. The cast drops a started minute.
            ProtokollZeile(0, "M = " + std::to_string(static_cast<long long>((ziel - gmt) * 1440)));
            ProzedurPosten(1);
            const std::string text = MeldungsText(96) + (grund.empty() ? "" : "\r\n\r\n" + grund);
            platform::messageBoxError(Titel(), text);
            // While the flag is set, further refused tries still show the box but post no second
            // report.
            if (!Netz->BanGemeldet) {
                Netz->BanGemeldet = true;
                InfoPosten(Edition.InfoAdresse, EigenerName + "\r\nError 96Meldung=" + text);
            }
            ende();
            return;
        }
        // 19. Not banned: the mesh's sockets anew, the room, the fields, the data folder.
        schritt = "19";
        // The chat panel, the tournament-player flag, the room-change timer and the table view's
        // records are the community's and the tables' (kvonline/community, kvonline/lobby tables).
        ProtokollZeile(0, "* * * * L O G I N * * * *");
        ProtokollZeile(0, EigenerName);
        ProtokollZeile(0, "Login Ende");
        ProtokollZeile(0, "minTick=" + std::to_string(platform::GetTickCount() / 60000));
        ProtokollZeile(0, "Socket schliessen");
        Netz->ListenerSchliessen();
        ProtokollZeile(0, "SocketsCreaten");
        Netz->SocketsErzeugen(true, -1);
        ProtokollZeile(0, "Initialisieren");
        Netz->SpielerinInitialisieren(-1);
        WebServerErreicht = false;
        ProtokollZeile(0, "ListenAufDieAnderen");
        Netz->ListenAufDieAnderen();
        // The next click clears this flag, as do a failed log-in and a successful one over a
        // backup script at the end of AnmeldungAusfuehren. After an OK from the main server or the
        // fast path that function leaves it set.
        AnmeldungLaeuft = true;
        // A private room comes before a side room, and both before the room list. The side room is
        // emptied a few lines on and so counts for one log-in, while the private code stays.
        Netz->AktuellerRaum = !PrivatRaumCode.empty()  ? PrivatRaumCode
                              : !NebenraumZiel.empty() ? NebenraumZiel
                                                       : GewaehlterRaum();
        // A private room's password never reaches a log.
        if (const auto p = PrivatRaumCode.find('_'); p != std::string::npos)
            Protokoll.GeheimnisMerken(PrivatRaumCode.substr(p + 1));
        // The room name can be the full private code, so its password must be registered before
        // this line is written. The password is what follows the first underscore: "tisch_a_b"
        // registers "a_b".
        ProtokollZeile(0, "Wir sind im Raum " + Netz->AktuellerRaum);
        NebenraumZiel.clear();
        Netz->AnpingenTimer.SetInterval(10000);
        PingTimer.SetEnabled(false);
        Netz->AnpingenTimer.SetEnabled(false);
        // Set to true again only if SchnellVerbinden succeeds in the next stage.
        Netz->ExpressAnmeldung = false;
        ProtokollZeile(0, "Trim Eingabe");
        F.AnmeldeFelderSetzen(std::string(common::Getrimmt(F.AnmeldeName())), passwort);
        // EigenerName dates from the click, the password from step 17. Either one empty stops the
        // log-in here, before anything is sent to a server.
        if (EigenerName.empty() || passwort.empty()) {
            ProtokollZeile(0, "...evt verloren...");
            Melde(78, true);
            ende();
            return;
        }
        ProtokollZeile(0, "Aufruf Zugriffstest");
        Zugriffstest(3);
        if (ZugriffsProblem) {
            ProtokollZeile(0, "Kann nicht starten");
            std::string text = MeldungsText(84);
            // Only the first ### in the message is replaced by the game's folder.
            if (const auto p = text.find("###"); p != std::string::npos) text.replace(p, 3, DuzoOrdner);
            platform::messageBoxError(Titel(), text);
            ende();
            return;
        }
        // Cleared for each try, because AnmeldungAusfuehren sets it when it turns to the backup
        // scripts and its last step reads it.
        BackupAnmeldung = false;
        F.OnlineListeLeeren("Verbinde...");
        ProtokollZeile(0, "Sende Name >" + EigenerName + "< an Duzo.");
        SendeAnDuzo(249, "OnlineName&" + EigenerName);
        ProtokollZeile(0, "PostMessage Verbinde!");
        // The servers are asked in a stage of their own, so this one can return first. gepostet
        // then tells the tail to leave the button off, as the next stage takes charge of it.
        platform::PostMessage(Handle, WM_ANMELDESCHRITT, 0, 0);
        gepostet = true;
        ende();
    } catch (...) {
        ExceptionProtokollieren("anmeld1click " + schritt + "\r\nProtokoll:\r\n" + Protokoll.ProtokollKurz);
        AnmeldenKnopfAktiv(true);
    }
}

// ---------------------------------------------------------------- the servers

int TkvOnlineForm::voraussetzungen_OK() {
    // The result stays 0 until the very end, so an exception on the way lets the log-in go on. The
    // caller stops only at 1; a 2 is logged and passed over.
    int code = 0;
    try {
        DeinstallListeErgaenzen("voraussetzung.txt");
        const lobby::TVoraussetzung v = lobby::VoraussetzungLesen(DatenOrdner() + "voraussetzung.txt");
        const bool beta = Werte->ReadBool("Einstellungen", "Beta", false);
        const lobby::TBuildPruefung p =
            lobby::BuildPruefen(v, beta, EigenerBuild, HoechsterBuild, UpdatePruefungAnstehend);
        // Stored back so that a later check in the same log-in starts from this value;
        // AnmeldenClick sets it to -1 again.
        HoechsterBuild = p.Hoechster;
        OKBuild = v.OKBuild;
        const std::string produkt = Edition.Produktname;
        ProtokollZeile(0, produkt + " Build überprüfen - eventuell aktualisieren");
        SendeAnDuzo(249, "BETAMAXBUILD&" + std::to_string(v.BetaMaxBuild));
        ProtokollZeile(0, beta ? "BETA Test ein" : "BETA Test aus");
        ProtokollZeile(0, "Testen ob Update vorhanden.");
        ProtokollZeile(
            0, "Build:" + std::to_string(EigenerBuild) + ", Minbuild:" + std::to_string(p.MinBuild) +
                   ", Maxbuild:" + std::to_string(p.MaxBuild) + ", OKBuild:" + std::to_string(v.OKBuild));
        ProtokollZeile(0, "LowerMinBuild " + std::to_string(p.LowerMinBuild));
        if (UpdatePruefungAnstehend) {
            // Cleared before the dialogs, so the user is asked once for each time the flag is set,
            // even if one of the following calls throws. BuildPruefen has already run with the old
            // value, which its verdict may depend on.
            UpdatePruefungAnstehend = false;
            if (p.Urteil == lobby::TBuildUrteil::MussUpdaten) {
                ProtokollZeile(
                    0, "Muss updaten " + std::to_string(EigenerBuild) + ", " + std::to_string(p.MinBuild));
                // The verdict and the return code are separate: this branch informs the user and
                // the game program, but whether the log-in stops depends on p.Code alone.
                Melde(1, true);
                if (!v.UpdateUrl.empty()) HOpenURL(v.UpdateUrl);
                F.Minimieren();
                ProtokollZeile(0, "Sende " + produkt + " es soll updaten.");
                SendeAnDuzo(220, "");
            } else if (p.Urteil == lobby::TBuildUrteil::ImHintergrund) {
                ProtokollZeile(0, "Im Hintergrund updaten Mom Build:" + std::to_string(EigenerBuild) +
                                      ", Max Build:" + std::to_string(p.MaxBuild));
                // With automatic updates on, the download is ordered without a question. Only with
                // the setting off is the user asked, and a no leaves just the note in the log.
                bool ja = true;
                if (!Werte->ReadBool("Einstellungen", "AutoUpdateNeu2", true)) {
                    ProtokollZeile(0, "Automatisches Updaten auf AUS. User wird gefragt: Download Update?");
                    ja = platform::messageBoxYesNo(Titel(), MeldungsText(116), true);
                }
                if (ja) {
                    SendeAnDuzo(229, std::to_string(p.MaxBuild));
                    ProtokollZeile(0, produkt + " soll im Hintergrund updaten.");
                } else {
                    ProtokollZeile(
                        0,
                        "Unter \"Optionen -> Programmeinstellungen -> Automatisches Updaten\" : NEIN "
                        "eingestellt");
                    ProtokollZeile(0, "Das Update wird deshalb nicht automatisch heruntergeladen.");
                }
            } else {
                ProtokollZeile(0, "Kein Update vorhanden.");
            }
        }
        code = p.Code;
        if (code == 2) ProtokollZeile(0, "Kein Kontakt zum " + Edition.HauptServer + " Spielserver");
    } catch (...) {
        ExceptionProtokollieren("voraussetzungen_OK");
    }
    return code;
}

// Each step leaves its result for the next: the fast path, the servers or the backup scripts fill
// ServerAntwort, step 15 acts on that reply alone, and the closing block acts on erfolg and
// abschliessen. A return inside the first try leaves the whole method and skips the closing block,
// so such an exit must do for itself whatever it needs from there.
void TkvOnlineForm::AnmeldungAusfuehren() {
    std::string schritt = "1";
    bool erfolg = false;
    bool abschliessen = true;  // command 211 and the end's state
    try {
        // 1.-2.
        HttpCli1.abort();
        for (auto& e : Netz->ReconnectEintraege) e = {};
        Netz->ReconnectIndex = 1;
        // A posted step that arrives while the client is already connecting or online goes no
        // further.
        if (FClientZustand != TState::Offline) return;
        // 3.-5. The name's checks and the local link.
        if (EigenerName.find('&') != std::string::npos) {
            Melde(63, true);
            // JetztAnmelden left the button off, and this exit skips the closing block, so it has
            // to be turned on here; the same holds for the switch-over below.
            AnmeldenKnopfAktiv(true);
            return;
        }
        if (VerbindungsproblemCheck) {
            ProtokollZeile(0, "verbproblemcheck=1");
            if (BeiVerbindungsProblemUmschalten()) {
                ProtokollZeile(0, "beiVerbindungsProblemUmschalten=true");
                AnmeldenKnopfAktiv(true);
                return;
            }
            ProtokollZeile(0, "beiVerbindungsProblemUmschalten=false");
        } else {
            ProtokollZeile(0, "verbproblemcheck=0");
        }
        SetzeOnlineState(TState::AnmeldenGedrueckt);
        schritt = "5";
        if (EigenerName == "?") {
            Melde(61, true);
            SetzeOnlineState(TState::Offline);
            return;
        }
        // 6.-8.
        schritt = "6";
        for (auto& a : Netz->VerbindungsAnfragen) a = {};
        Netz->EigeneNummer = -1;
        std::string passwort(common::Getrimmt(F.AnmeldePasswort()));
        // JetztAnmelden posts nothing with an empty password, so this matters only if the field
        // was emptied before this stage ran. The stored password then goes back into the field,
        // because AnmeldungAngenommen reads it from there when saving.
        if (passwort.empty()) {
            passwort = GespeichertesPasswort(EigenerName);
            F.AnmeldeFelderSetzen(EigenerName, passwort);
        }
        Protokoll.GeheimnisMerken(passwort);
        AdressenSetzen();
        // Both must be empty before the servers are asked. A reply left from the last try would be
        // judged as the new one in steps 13 and 15, and an old rejection would show the wrong
        // message in step 14.
        UnbrauchbareAntwort.clear();
        ServerAntwort.clear();
        Netz->ListenAufDieAnderen();
        SetzeOnlineState(TState::Connecting);
        // 9. The prerequisites, at most every four hours.
        schritt = "9";
        ProtokollZeile(0, "Lade Voraussetzungen herunter");
        VerbindungsTextSetzen("Version wird überprüft...");
        const std::string vdatei = DatenOrdner() + "voraussetzung.txt";
        std::error_code ec;
        // A sixth of a day is four hours. Loaded at 45000.50, the file is kept at 45000.60 (2.4
        // hours) and fetched again at 45000.70 (4.8 hours). The absolute value also makes a stamp
        // more than four hours in the future count as old, as after a clock change. A missing file
        // is fetched whatever its stamp; the error code keeps exists from throwing.
        if (std::fabs(ServerZeitGMT() - VoraussetzungGeladen) <= 1.0 / 6 && fs::exists(vdatei, ec)) {
            ProtokollZeile(0, "Voraussetzung wird nicht erneut geladen (4h Limite)");
        } else {
            FVerbindungsfenster->Oeffnen();
            std::string fehler;
            const bool geladen =
                HttpDateiLaden(httpget, WebServerURL + "voraussetzung.txt", vdatei, fehler, LadeArt());
            FVerbindungsfenster->Schliessen();
            // A failed download leaves the old stamp, so the next log-in tries again instead of
            // waiting out the four hours. The key has to keep its odd spelling, or stamps already
            // stored would no longer be found.
            if (geladen) {
                VoraussetzungGeladen = ServerZeitGMT();
                Werte->WriteDateTime("Conn", "VorausstzungGeladen", VoraussetzungGeladen);
            }
        }
        // Asked after the download, during which the program may have begun to close; the build
        // check with its dialogs must not start then.
        if (ProgrammWirdBeendet) return;
        // 10.
        schritt = "10";
        const int code = voraussetzungen_OK();
        if (code == 1) {
            SetzeOnlineState(TState::Offline);
            // This exit skips the closing block, so the command that block would send is sent
            // here.
            SendeAnDuzo(211, "");
            return;
        }
        // 11.-12. The fast path with the last connection list, or the servers.
        schritt = "12";
        ProtokollZeile(0, "Anmeldung beim WebServer");
        // haupt says whether the marks of a full log-in may be touched: it stays false when the
        // fast path succeeds and is true after the slow one. durch only says that a way through
        // was found; the reply itself is judged in step 13.
        bool haupt = false, durch = false;
        // The stamp is kept for each room, so the fast path needs a connection to this very room
        // less than an hour ago (1/24 day). A difference of 0.03 days, about 43 minutes, is fast;
        // 0.05 days, 72 minutes, is not. A room without a stamp reads as 0 and takes the slow way.
        const common::TDateTime zuletzt = Werte->ReadDateTime("Conn", "Last_" + Netz->AktuellerRaum, 0);
        if (std::fabs(ServerZeitGMT() - zuletzt) < 1.0 / 24) {
            ProtokollZeile(0, "schnell = true");
            // Also true if no password is stored for the name yet, since the comparison is then
            // with an empty text.
            const bool neuerBenutzer = GespeichertesPasswort(EigenerName) != passwort;
            if (Netz->SchnellVerbinden(neuerBenutzer)) {
                ProtokollZeile(0, "fastconn = true");
                Netz->ExpressAnmeldung = true;
                // The fast path brings its reply from the mesh. Copied here, it passes through the
                // same checks and the same hand-over as one from a server.
                ServerAntwort = Netz->ServerAntwort;
                SetzeOnlineState(TState::Online);
                durch = true;
            } else {
                ProtokollZeile(0, "fastconn = false");
                durch = ServerWahlAnmelden(haupt);
                Werte->WriteBool("Conn", "Success", durch);
            }
        } else {
            ProtokollZeile(0, "schnell = false");
            durch = ServerWahlAnmelden(haupt);
            Werte->WriteBool("Conn", "Success", durch);
            haupt = true;
        }
        // 13. Only "OK" or "ERROR" counts as an answer.
        schritt = "13";
        // A connection that worked but brought neither OK nor ERROR stays false here and is
        // treated in step 14 like no answer.
        bool antwort = false;
        if (durch) {
            ProtokollZeile(0, "hauptok = true");
            antwort = lobby::AntwortIstOK(ServerAntwort) || lobby::AntwortIstError(ServerAntwort);
            ProtokollZeile(0, "hauptok = " + ZahlText(antwort));
        }
        if (antwort && lobby::AntwortIstError(ServerAntwort)) {
            ProtokollZeile(0, "Hauptserver meldet ERROR");
            // Kept beyond this session: as long as it is set, a later log-in that gets no answer
            // is not passed to the backup scripts. The next OK clears it.
            Werte->WriteBool("Einstellungen", "BupSErr", true);
            if (haupt) {
                Werte->DeleteKey("LastKVLogin", "Login");
                Werte->DeleteKey("Login", EigenerName);
                Werte->DeleteKey("LoginKV_OK", EigenerName);
            }
        } else if (antwort) {
            ProtokollZeile(0, "Hauptserver meldet OK");
            Werte->WriteBool("Einstellungen", "BupSErr", false);
            Werte->WriteFloat("Einstellungen", "BupLT", ServerZeitGMT());
            if (haupt) Werte->WriteDateTime("LastKVLogin", "Login", ServerZeitGMT());
            // Name and password go into one check value, stored under the name in place of the
            // password. If none can be made, the earlier entry stays.
            const std::string pruef = common::GeheimnisPruefwert(SchluesselDatei(), EigenerName + passwort);
            if (!pruef.empty()) Werte->WriteString("Login", EigenerName, pruef);
            // Written only if absent, so it keeps the time of the first OK from a full log-in; an
            // ERROR from one deletes it, and the count begins anew.
            if (haupt && !Werte->ValueExists("LoginKV_OK", EigenerName))
                Werte->WriteDateTime("LoginKV_OK", EigenerName, ServerZeitGMT());
        }
        // 14. No answer: the backup scripts, unless the main server refused us last time.
        schritt = "14";
        if (!antwort) {
            ProtokollZeile(0, "HS Delta : " + std::to_string(ServerZeitGMT() -
                                                             Werte->ReadFloat("Einstellungen", "BupLT", 0)));
            if (Werte->ReadBool("Einstellungen", "BupSErr", false)) {
                ProtokollZeile(0, "Benutzer kann nicht angemeldet werden. Hauptserver meldet ERROR");
                // Command 211 is left out in this case. The emptied reply gives step 15 nothing to
                // act on, and erfolg stays false, so the closing block sets the client offline.
                abschliessen = false;
                ServerAntwort.clear();
            } else {
                ProtokollZeile(0, "Backup Server, da sich Hauptserver momentan nicht meldet");
                BackupAnmeldung = true;
                ServerAntwort.clear();
                // The reply is looked at only if the call itself succeeded, and the second script
                // is asked only if the first brought no OK.
                bool backup =
                    BackupServerAnmelden(MeldungsText(186), -1) && lobby::AntwortIstOK(ServerAntwort);
                if (!backup)
                    backup =
                        BackupServerAnmelden(MeldungsText(187), -1) && lobby::AntwortIstOK(ServerAntwort);
                if (backup) {
                    Werte->WriteBool("Conn", "Success", true);
                } else {
                    // A backup script's ERROR counts as no log-in at all. Left in place, it would
                    // reach step 15, which would show it as a refusal and delete stored entries.
                    ServerAntwort.clear();
                    if (!ProgrammWirdBeendet) {
                        // A reply refused for its size or form says so; else no server answered at all.
                        if (!UnbrauchbareAntwort.empty())
                            platform::messageBoxError(
                                Titel(), "Die Antwort des Servers war unbrauchbar und wurde verworfen (" +
                                             UnbrauchbareAntwort +
                                             ").\r\n\r\nBitte versuche es später noch einmal.");
                        else
                            platform::messageBoxInformation(Titel(),
                                                            lobby::KeinServerText(Edition.Produktname));
                    }
                    SetzeOnlineState(TState::Offline);
                }
            }
        }
        // 15. The reply.
        schritt = "15";
        if (lobby::AntwortIstOK(ServerAntwort)) {
            // Speaks for the reply, not for the hand-over: AnmeldungAngenommen catches its own
            // exceptions, so trouble there does not change this value.
            erfolg = true;
            AnmeldungAngenommen(ServerAntwort);
        } else if (lobby::AntwortIstError(ServerAntwort)) {
            // Set before the message box, which waits for the user; the client is already offline
            // while it is open.
            SetzeOnlineState(TState::Offline);
            F.OnlineListeLeeren("");
            AnmeldungLaeuft = false;
            ProtokollZeile(0, "Fehler bei der Anmeldung");
            Werte->DeleteKey("Login", EigenerName);
            const std::string text = MeldungsText(60) + "\n\n" + lobby::FehlerText(ServerAntwort);
            ProtokollZeile(0, text);
            platform::messageBoxError(Titel(), text);
            SetzeOnlineState(TState::Offline);
            ProtokollZeile(0, "Wir sind offline.");
            const int nummer = lobby::FehlerNummer(ServerAntwort);
            // Errors 6 to 9 also remove the stored password, so it is not filled in again; with 5
            // or 10 it stays.
            if (nummer >= 6 && nummer <= 9 && !EigenerName.empty() && !passwort.empty())
                Werte->DeleteKey("UserNames", EigenerName);
        }
    } catch (...) {
        ExceptionProtokollieren("AnmeldungAusfuehren " + schritt);
    }
    // 16.-17.
    try {
        // A try of its own, so that this part also runs after an exception above. erfolg is then
        // usually still false, and the client ends up offline with an empty list.
        if (abschliessen) SendeAnDuzo(211, "");
        if (!erfolg) {
            SetzeOnlineState(TState::Offline);
            F.OnlineListeLeeren("");
            AnmeldungLaeuft = false;
        } else if (BackupAnmeldung) {
            AnmeldungLaeuft = false;
        }
        if (Werte) Werte->UpdateFile();
    } catch (...) {
        ExceptionProtokollieren("AnmeldungAusfuehren Ende");
    }
}

// ---------------------------------------------------------------- the hand-over

void TkvOnlineForm::AnmeldungAngenommen(const std::vector<std::string>& antwort) {
    try {
        // The fast path has already set the state to online; the check keeps the change from being
        // made twice.
        if (FClientZustand != TState::Online) SetzeOnlineState(TState::Online);
        StartRaum = Netz->AktuellerRaum;
        Raeume->StartRaum = StartRaum;
        Raeume->ImStartRaum = true;
        formtitel();
        ProtokollZeile(0, "Startraum " + StartRaum);
        ProtokollZeile(0, "tcp Verbinde mit der Liste");
        VerbindungsStartTick = platform::tickCount64();
        EintrittsListeLeeren();
        Netz->MitgliederListeUebernehmen(antwort);
        // Taking over the list can end the online state. In that case the room server is not
        // joined, the timer stays as it was and the password is not saved.
        if (FClientZustand != TState::Online) return;
        ProtokollZeile(0, "Fertig. Wir sind online.");
        RaumServer->RaumServerLogon();
        SendeAnDuzo(206, EigenerName + "&");
        Netz->TimerOnlineBox.SetEnabled(true);
        const std::string passwort(common::Getrimmt(F.AnmeldePasswort()));
        // Saved only after an OK, so a password that was refused does not replace the stored one.
        if (!EigenerName.empty() && !passwort.empty()) PasswortSpeichern(EigenerName, passwort);
        Werte->WriteDateTime("LastKVLogin", "Zeit", ServerZeitGMT());
        Werte->UpdateFile();
    } catch (...) {
        ExceptionProtokollieren("AnmeldungAngenommen");
    }
}

}  // namespace kvonline::shell
