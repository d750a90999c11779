// The log-in's form posts: the choice between the main server and the second server, the main
// script, the second server's script and the two backups, every reply bounded before the client
// takes it; and the info post to the support address.

#include "common/ansitext.h"
#include "common/geheimnis.h"
#include "common/texte.h"
#include "common/webform.h"
#include "kvonline/lobby/anmeldeformate.h"
#include "kvonline/lobby/serverwahl.h"
#include "kvonline/shell/kvonlineform.h"
#include "platform/clock.h"

namespace kvonline::shell {

namespace {

// The outer bound of one post, beyond the progress window's abort: a reply that never ends.
constexpr int kPostenZeit = 60000;

// A reply counts when it completed, was not aborted and has a status below 400. 401 and 407 also
// pass, so their body is read as the server's answer, while 404 or 500 makes the caller go on to
// its next server.
bool DurchGegangen(const platform::HttpResponse& a) {
    return a.completed && !a.aborted && (a.status < 400 || a.status == 401 || a.status == 407);
}

// Meant for a post that failed: a completed reply with an error status gives for example "503
// Service Unavailable"; otherwise the client's own reason is used, or "keine Antwort" when that is
// empty.
std::string Grund(const platform::HttpResponse& a) {
    if (a.completed && a.status >= 400) return std::to_string(a.status) + " " + a.reason;
    return a.reason.empty() ? std::string("keine Antwort") : a.reason;
}

}  // namespace

// Fills the fields shared by the main and the second server's forms. HauptserverAnmelden adds
// PNum, ZeitzoneTage and Zusatz itself. Name and password are trimmed here just as in
// ServerWahlAnmelden, so the check value there is tested against the same text that is posted.
lobby::THauptFormular TkvOnlineForm::AnmeldeFormular() {
    lobby::THauptFormular f;
    f.Name = std::string(common::Getrimmt(F.AnmeldeName()));
    f.Passwort = std::string(common::Getrimmt(F.AnmeldePasswort()));
    f.Build = EigenerBuild;
    f.LanIP = Netz->GetLANIP();
    f.Port = Netz->ListenPort;
    f.Raum = Netz->AktuellerRaum;
    f.Server = ServerFeld();
    return f;
}

// Common path of the log-in posts. The result says only that a reply arrived and kept its bounds,
// not that the log-in was accepted; the reply's lines, or a single "Failed : ..." line, are left
// in ServerAntwort for the caller.
bool TkvOnlineForm::AnmeldePosten(const std::string& url, const std::string& koerper,
                                  const std::string& fortschritt) {
    // This return comes before ServerAntwort is cleared, so a caller that gets false here still
    // finds the lines of an earlier post in it.
    if (ProgrammWirdBeendet) return false;
    VerbindungsTextSetzen(fortschritt);
    FVerbindungsfenster->Oeffnen();
    ServerAntwort.clear();
    ProtokollZeile(0, "POSTEN URL " + url);
    // The body can carry the password, so the log gets the text made by KoerperFuerProtokoll
    // instead of the body itself.
    ProtokollZeile(0, "PARAMS    " + lobby::KoerperFuerProtokoll(koerper));
    platform::HttpRequest anfrage;
    anfrage.url = url;
    anfrage.post = true;
    anfrage.body = koerper;
    anfrage.userAgent = "Mozilla/3.0 (compatible)";
    anfrage.timeoutMs = kPostenZeit;
    anfrage.maxBytes = lobby::kAntwortHoechstens;
    anfrage.caFile = Werte->ReadString("Edition", "Zertifikate", "");
    ProtokollZeile(0, "Daten werden gesendet.");
    // The request is moved into the call and must not be read afterwards.
    const platform::HttpResponse a = HttpCli1.run(std::move(anfrage));
    ProtokollZeile(0, "Daten wurden gesendet.");
    bool durch = DurchGegangen(a);
    if (!durch) {
        const std::string grund =
            a.tooLarge ? "Antwort länger als " + std::to_string(lobby::kAntwortHoechstens) + " Bytes"
                       : Grund(a);
        // Besides the "Failed" line, the reason is kept in UnbrauchbareAntwort, for replies that
        // were too long or broke the line bounds; plain connection failures leave that field as it
        // was.
        if (a.tooLarge) UnbrauchbareAntwort = grund;
        ProtokollZeile(0, "Fehler " + grund);
        ServerAntwort = {"Failed : " + grund};
    } else {
        // The body is converted from ANSI to UTF-8 before it is split, so the bounds check, the
        // cleaning and the log all work on UTF-8 lines.
        const std::vector<std::string> zeilen = lobby::AntwortZeilen(common::AnsiZuUtf8(a.body));
        const std::string grenze = lobby::AntwortGrenzenFehler(zeilen);
        if (!grenze.empty()) {
            // Nothing of a reply beyond its bounds is taken: the next server is asked.
            ProtokollZeile(0, "Antwort verworfen: " + grenze);
            UnbrauchbareAntwort = grenze;
            ServerAntwort = {"Failed : " + grenze};
            durch = false;
        } else {
            std::vector<std::string> verworfen;
            ServerAntwort = lobby::AntwortBereinigt(zeilen, verworfen);
            for (const auto& v : verworfen) ProtokollZeile(0, "Antwortzeile verworfen: " + v);
            for (const auto& z : ServerAntwort) ProtokollZeile(0, z);
        }
    }
    FVerbindungsfenster->Schliessen();
    return durch;
}

// A non-empty koerper is posted unchanged, and zusatz is then ignored; with an empty one the body
// is built here from the form.
bool TkvOnlineForm::HauptserverAnmelden(const std::string& zusatz, const std::string& koerper) {
    ProtokollZeile(0, "Anmelden Daten senden an S");
    if (ProgrammWirdBeendet) return false;
    std::string k = koerper;
    if (k.empty()) {
        lobby::THauptFormular f = AnmeldeFormular();
        f.PNum = PersoenlicheNummer();
        // Local time minus UTC as a fraction of a day: one hour ahead of UTC gives about 0.0417,
        // and zones behind UTC give a negative value.
        f.ZeitzoneTage = platform::localTime() - platform::systemTimeUtc();
        f.Zusatz = zusatz;
        k = lobby::HauptKoerper(f);
    }
    const bool durch = AnmeldePosten(CGIURL + "kvanmelden.exe", k, "Anmeldung läuft...");
    if (durch) {
        // The final state follows the reply.
        SetzeOnlineState(TState::Online);
        // Keeps AdressBerichtPosten from turning to the backup servers later.
        WebServerErreicht = true;
    }
    ProtokollZeile(
        0, durch ? "Verbindung zum Hauptserver war erfolgreich." : "Keine Verbindung zum Hauptserver.");
    ProtokollZeile(0, "http Verbindung geschlossen.");
    return durch;
}

// Unlike the main server's log-in this does not set the online state, and true does not yet mean
// "OK": ServerWahlAnmelden checks the reply's content.
bool TkvOnlineForm::ZweitServerAnmelden() {
    ProtokollZeile(0, "Anmelden Daten senden an P");
    if (ProgrammWirdBeendet) return false;
    const bool durch =
        AnmeldePosten(MeldungsText(225), lobby::ZweitKoerper(AnmeldeFormular()), "Anmeldung läuft...");
    if (durch) WebServerErreicht = true;
    ProtokollZeile(0, durch ? "Verbindung zu P-Server war erfolgreich." : "Keine Verbindung zum P-Server.");
    return durch;
}

// Leaves WebServerErreicht and the online state untouched, whatever the result.
bool TkvOnlineForm::BackupServerAnmelden(const std::string& url, int eigeneNummer) {
    ProtokollZeile(0, "Backup-Server");
    if (ProgrammWirdBeendet) return false;
    return AnmeldePosten(url,
                         lobby::BackupKoerper(Netz->GetLANIP(), Netz->ListenPort, eigeneNummer,
                                              Netz->AktuellerRaum, ServerFeld()),
                         "Anmeldung Backupserver läuft...");
}

// Asks the server chosen by ErsterServer and, if that fails, the other one. haupt becomes true
// only when the main server's post went through; ServerAntwort then belongs to the server asked
// last.
bool TkvOnlineForm::ServerWahlAnmelden(bool& haupt) {
    haupt = false;
    const std::string name(common::Getrimmt(F.AnmeldeName()));
    const std::string passwort(common::Getrimmt(F.AnmeldePasswort()));
    lobby::TServerWahlLage lage;
    lage.Gmt = ServerZeitGMT();
    lage.Bekannt = common::GeheimnisPruefwertPasst(SchluesselDatei(), Werte->ReadString("Login", name, ""),
                                                   name + passwort);
    lage.LetzteHauptAnmeldung = Werte->ReadDateTime("LastKVLogin", "Login", 0);
    lage.ZweitFehler = Werte->ReadDateTime("LastError", "PJServer", 0);
    lage.Problem = Werte->ReadString("Login", "Problem", "");
    const lobby::TServerWahl wahl = lobby::ErsterServer(lage);
    if (wahl.ZweitFehlerLoeschen) Werte->DeleteKey("LastError", "PJServer");
    if (wahl.Gewechselt)
        ProtokollZeile(0, "Mit Server " + std::to_string(3 - wahl.Erster) +
                              " 0 SpielerInnen gesehen => Server wechseln");
    // The second server counts only with an "OK"; its failure is remembered for an hour.
    const auto zweit = [&] {
        // The reply is examined only after a post that went through, because ServerAntwort may
        // otherwise hold older lines.
        const bool ok = ZweitServerAnmelden() && lobby::AntwortIstOK(ServerAntwort);
        if (!ok) Werte->WriteDateTime("LastError", "PJServer", ServerZeitGMT());
        ZweitServerAngemeldet = ok;
        return ok;
    };
    bool durch = false;
    if (wahl.Erster == 1) {
        durch = HauptserverAnmelden("", "");
        haupt = durch;
        if (!durch) durch = zweit();
    } else {
        durch = zweit();
        if (!durch) {
            durch = HauptserverAnmelden("", "");
            haupt = durch;
        }
    }
    if (!durch)
        Werte->DeleteKey("Login", "Via");
    else
        Werte->WriteString("Login", "Via", haupt ? "1" : "2");
    return durch;
}

// The second backup address is tried only when the first one fails, and neither when a web server
// was already reached.
void TkvOnlineForm::AdressBerichtPosten() {
    try {
        if (!WebServerErreicht && !BackupAnmeldung && Netz->EigeneNummerGueltig()) {
            if (!BackupServerAnmelden(MeldungsText(186), Netz->EigeneNummer))
                BackupServerAnmelden(MeldungsText(187), Netz->EigeneNummer);
        }
    } catch (...) {
        ExceptionProtokollieren("EigeneAdressePosten");
    }
    // Stands after the try block so that the flag is also cleared when a post throws.
    AnmeldungLaeuft = false;
}

// True is also returned when nothing was posted, because the text was blank or another info post
// is still running. A real post overwrites ServerAntwort, which the log-in uses too.
bool TkvOnlineForm::InfoPosten(const std::string& adresse, const std::string& text) {
    const std::string t(common::Getrimmt(text));
    if (t.empty() || feedbackHTTP.busy()) return true;
    if (ProgrammWirdBeendet) return false;
    ServerAntwort.clear();
    platform::HttpRequest anfrage;
    anfrage.url = MeldungsText(271);
    anfrage.post = true;
    // Both values are encoded so that an "&" or "=" in the text cannot split the form's fields.
    anfrage.body = "an=" + common::UrlKodieren(adresse) + "&info=" + common::UrlKodieren(t) +
                   "&jt=" + common::UrlKodieren("1");
    anfrage.timeoutMs = kPostenZeit;
    anfrage.maxBytes = lobby::kAntwortHoechstens;
    anfrage.caFile = Werte->ReadString("Edition", "Zertifikate", "");
    const platform::HttpResponse a = feedbackHTTP.run(std::move(anfrage));
    const bool durch = DurchGegangen(a);
    if (durch) {
        ServerAntwort = lobby::AntwortZeilen(common::AnsiZuUtf8(a.body));
        for (const auto& z : ServerAntwort) ProtokollZeile(0, z);
    } else {
        ProtokollZeile(0, "Fehler " + Grund(a));
        ServerAntwort = {"Failed : " + Grund(a)};
    }
    ProtokollZeile(0, durch ? "Verbindung zu P-Server war erfolgreich." : "Keine Verbindung zum P-Server.");
    ProtokollZeile(0, "http Verbindung geschlossen.");
    return durch;
}

}  // namespace kvonline::shell
