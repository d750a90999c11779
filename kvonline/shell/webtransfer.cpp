// The web server's lists and pages besides the log-in: the ranking page, the periodic downloads of
// the results file, the promotion list and the club file, and the list of the PCs the client sees.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "common/texte.h"
#include "common/webform.h"
#include "kvonline/shell/edition.h"
#include "kvonline/shell/kvonlineform.h"
#include "kvonline/shell/webzugriff.h"
#include "platform/clock.h"

namespace fs = std::filesystem;

namespace kvonline::shell {

namespace {

// The day number of a list's first line "<key>=<day>" or of its [Fileinfo] Datum.
int ErsteZeileTag(const std::string& datei) {
    // A missing or unreadable file leaves the line empty, so the search for '=' fails and the
    // result is -1. No current day number equals -1, so such a copy does not hold back a download
    // in ListeLaden.
    std::ifstream ein(datei);
    std::string zeile;
    std::getline(ein, zeile);
    const auto p = zeile.find('=');
    int tag = -1;
    // The text after the first '=' is trimmed and must be a whole number: "Datum= 45000" gives
    // 45000, while "Datum=x" gives -1.
    if (p == std::string::npos || !common::GanzeZahlLesen(common::Getrimmt(zeile.substr(p + 1)), tag))
        return -1;
    return tag;
}

// One of the periodic lists: at most every `abstand` days since [<sektion>] Zeit, not when the copy
// carries today's day number; the first source, else the second.
enum class TListe { Uebersprungen, Geladen, Fehlgeschlagen };
// Decides whether a list is due, then tries its sources in order. The result tells a skipped round
// from a failed one, so the callers can write a trace line for just the outcome they care about.
// `tagDerKopie` has to be read by the caller before the call, because the download replaces the
// file.
TListe ListeLaden(TkvOnlineForm& f, const std::string& sektion, double abstand, const std::string& datei,
                  int tagDerKopie, const std::vector<std::string>& quellen) {
    const common::TDateTime jetzt = f.ServerZeitGMT();
    // Three reasons to skip: a file round at most one minute ago, the last attempt less than
    // `abstand` days ago, or a copy that carries today's day. With 0.25 an attempt at 12:00 blocks
    // further ones until 18:00. A section without a time reads as 0, which lies far enough back to
    // pass.
    if (f.MinutenSeitDateiRunde() <= 1 || jetzt - f.Werte->ReadDateTime(sektion, "Zeit", 0) < abstand ||
        tagDerKopie == static_cast<int>(std::floor(jetzt)))
        return TListe::Uebersprungen;
    std::error_code ec;
    // HttpDateiLaden needs an existing folder. With `ec` a failure here does not throw; it shows
    // up in the download, which then cannot open its target.
    fs::create_directories(fs::path(datei).parent_path(), ec);
    const THttpLadeArt art = f.LadeArt();
    bool ok = false;
    for (const auto& quelle : quellen) {
        std::string fehler;
        // The first source that succeeds ends the loop. Success includes the case where the
        // server's file has the same date as the local copy and nothing was fetched, so Geladen
        // can also mean "already up to date".
        if ((ok = HttpDateiLaden(f.httpget, quelle, datei, fehler, art))) break;
    }
    // The time is stored after a failure too, so an unreachable server is asked again after
    // `abstand` days and not at the next call. It is the time taken before the download began.
    f.Werte->WriteDateTime(sektion, "Zeit", jetzt);
    return ok ? TListe::Geladen : TListe::Fehlgeschlagen;
}

}  // namespace

// Bundles the certificate setting and the two callbacks that HttpDateiLaden uses. Both lambdas
// hold `this`, so the returned value must not outlive the form; the callers in this file use it up
// within the same call.
THttpLadeArt TkvOnlineForm::LadeArt() {
    THttpLadeArt art;
    art.CaDatei = Werte->ReadString("Edition", "Zertifikate", "");
    art.Herkunft = [this](const std::string& d) { HerkunftSchreiben(d); };
    art.Protokoll = [this](const std::string& t) { ProtokollZeile(0, t); };
    return art;
}

// Shows the ranking page from the local copy if there is one and fetches it first if there is
// none. The local name comes from message 313 and the web address from message 195, so both can
// change with the message texts.
void TkvOnlineForm::RanglistenAnzeigen() {
    try {
        ProtokollZeile(0, "Ranglisten anzeigen");
        ProtokollZeile(0, "LadeRanglisten aktuell? => kvon check");
        LadeRanglistenVonSpielern(true);
        std::string name = MeldungsText(313);
        // The message text may use backslashes, which are not path separators on Linux: "a\b.htm"
        // becomes "a/b.htm" before it is appended to the data folder.
        std::replace(name.begin(), name.end(), '\\', '/');
        const std::string datei = DatenOrdner() + name;
        const std::string quelle = MeldungsText(195);
        std::error_code ec;
        // An existing copy is shown as it is, without asking the server about a newer one.
        if (fs::exists(datei, ec)) {
            ProtokollZeile(0, "Lokale Datei " + datei + " existiert (" + quelle + ")");
        } else {
            ProtokollZeile(0, datei + " nicht vorhanden; lade " + quelle);
            fs::create_directories(fs::path(datei).parent_path(), ec);
            std::string fehler;
            FVerbindungsfenster->Oeffnen();
            const bool ok = HttpDateiLaden(httpget, quelle, datei, fehler, LadeArt());
            FVerbindungsfenster->Schliessen();
            ProtokollZeile(0, ok ? "Geladen" : "Nicht geladen " + fehler);
        }
        HOpenFile(datei);
    } catch (...) {
        ExceptionProtokollieren("RanglistenAnzeigen");
    }
}

int TkvOnlineForm::MinutenSeitDateiRunde() {
    // Zero means that no file round has taken place yet. The 1440 minutes of a full day then let
    // ListeLaden pass its check for a round at most one minute ago.
    if (LetzteDateiRunde == 0) return 1440;
    const double seit = ServerZeitGMT() - LetzteDateiRunde;
    return static_cast<int>((seit - std::floor(seit)) * 1440);
}

// Fetches spieler.txt at most every 0.25 days, that is six hours. The day of the copy stands in
// its first line, unlike the other two lists, which keep it in [Fileinfo].
void TkvOnlineForm::SpielerResultateLaden() {
    try {
        ProtokollZeile(0, "Spielerresultate laden");
        const std::string datei = DatenOrdner() + "tempFiles/spieler.txt";
        ProtokollZeile(0, "Lade Spieler.txt vom Server");
        if (ListeLaden(*this, "SpielerResLaden", 0.25, datei, ErsteZeileTag(datei),
                       {WebBasis(Edition.HauptServer) + "/resultate/spieler.txt"}) == TListe::Geladen)
            ProtokollZeile(0, "Datei spieler.txt erfolgreich geladen.");
    } catch (...) {
        ExceptionProtokollieren("Exception Spielerresultate");
    }
}

// Fetches the promotion list at most every half day. The address of message 289 is tried if that
// of message 288 fails, and a trace line follows when neither delivered.
void TkvOnlineForm::PromolisteLaden() {
    try {
        ProtokollZeile(0, "Promoliste laden");
        const std::string datei = DatenOrdner() + "promo/list.txt";
        // A missing file or entry yields -1, which matches no current day, so the list counts as
        // not from today.
        const int tag = common::TIniDatei(datei).ReadInteger("Fileinfo", "Datum", -1);
        if (ListeLaden(*this, "PromoLaden", 0.5, datei, tag, {MeldungsText(288), MeldungsText(289)}) ==
            TListe::Fehlgeschlagen)
            ProtokollZeile(0, "Die Promo Liste konnte nicht geladen werden.");
    } catch (...) {
        ExceptionProtokollieren("Exception Promoliste laden");
    }
}

// Works like SpielerResultateLaden with its own section and the same six hours, but takes the
// copy's day from [Fileinfo] Datum.
void TkvOnlineForm::ClubLaden() {
    try {
        ProtokollZeile(0, "Club laden");
        const std::string datei = DatenOrdner() + "tempFiles/club.txt";
        const int tag = common::TIniDatei(datei).ReadInteger("Fileinfo", "Datum", -1);
        ProtokollZeile(0, "Lade club12 vom Server");
        if (ListeLaden(*this, "ClubLaden", 0.25, datei, tag,
                       {WebBasis(Edition.HauptServer) + "/resultate/club.txt"}) == TListe::Geladen)
            ProtokollZeile(0, "Datei club.txt erfolgreich geladen.");
    } catch (...) {
        ExceptionProtokollieren("Exception Club laden");
    }
}

// Builds one text from the slots, grouped by status. Each entry has the form "WanIP-LanIP-Port"
// and is followed by the separator, the last one too: two entries with `kommas` give
// "W1-L1-P1,W2-L2-P2,". Without `kommas` the same '-' separates fields and entries, so a reader
// has to count in threes.
std::string TkvOnlineForm::IPListeBauen(bool kommas, bool reihenfolge) {
    using peer::TStatus;
    const TStatus vorwaerts[] = {TStatus::Warten, TStatus::OffenesSpiel, TStatus::SpielLaeuft};
    const TStatus rueckwaerts[] = {TStatus::SpielLaeuft, TStatus::OffenesSpiel, TStatus::Warten};
    std::string liste;
    // One pass over the slots per status; within a status the slot order stays. If slot 0 is
    // playing and slot 1 is waiting, `reihenfolge` true lists slot 1 first and false lists slot 0
    // first. A slot with another status appears in neither order.
    for (TStatus status : reihenfolge ? vorwaerts : rueckwaerts)
        for (int i = 0; i < peer::kSlots; ++i) {
            const auto& s = Netz->Spielerinnen[static_cast<std::size_t>(i)];
            // The own slot counts without a connection test, so the list can name this PC too.
            // Slots with the C mark are left out.
            if ((i == Netz->EigeneNummer || Netz->SlotVerbunden(i)) && !s.CMarke && s.Status == status)
                liste += s.WanIP + "-" + s.LanIP + "-" + s.Port + (kommas ? "," : "-");
        }
    return liste;
}

// Posts the list to the main server or, with `kommas`, to the backup server, and waits for the
// answer. True means that the server's answer was exactly the expected text; the lines of the
// answer remain in ServerAntwort for the caller.
bool TkvOnlineForm::IPListePosten(bool kommas, const std::string& url, bool reihenfolge) {
    if (ProgrammWirdBeendet) return false;
    // HttpCli1 is shared, so a request still running on it gives way to this one. This happens
    // before the offline check and thus even if nothing is posted afterwards.
    if (HttpCli1.busy()) HttpCli1.abort();
    if (FClientZustand == TState::Offline) return false;
    bool ok = false;
    try {
        // With no PC without the C mark in sight there is nothing useful to announce, and the
        // previous ServerAntwort stays untouched.
        const int gesehen = Netz->AnzahlPCsOhneC();
        if (gesehen == 0) {
            ProtokollZeile(0, "Sieht nur " + std::to_string(gesehen) + " Server. Liste nicht posten.");
            return false;
        }
        ProtokollZeile(0, "PUSH IP Liste");
        ProtokollZeile(0, "Zeit : " + common::DatumZeitText(ServerZeitGMT()));
        ServerAntwort.clear();
        const std::string& raum = Netz->AktuellerRaum;
        // Each value is URL-encoded by itself, so an '&' or '=' in a room name cannot break up the
        // form fields.
        const std::string koerper =
            "IPListe=" + common::UrlKodieren(IPListeBauen(kommas, reihenfolge)) +
            "&Raum=" + common::UrlKodieren(raum) +
            "&AnzahlLeute=" + common::UrlKodieren(std::to_string(Netz->MaxAnzahlLeuteGesehen())) +
            "&HauptRaum=" + common::UrlKodieren(lobby::HauptRaumName(raum)) +
            "&NebenRaumNr=" + common::UrlKodieren(std::to_string(lobby::NebenRaumNummer(raum)));
        const std::string ziel = url.empty() ? CGIURL + "kvanmelden.exe" : url;
        ProtokollZeile(0, "POSTEN URL " + ziel);
        if (AdminFlagge[0]) ProtokollZeile(0, "ADMIN INFO: POSTEN URL " + ziel);
        ProtokollZeile(0, "PARAMS    " + koerper.substr(0, 100));
        platform::HttpRequest anfrage;
        anfrage.url = ziel;
        anfrage.post = true;
        anfrage.body = koerper;
        anfrage.userAgent = "Mozilla/3.0 (compatible)";
        anfrage.timeoutMs = 5000;
        anfrage.maxBytes = lobby::kAntwortHoechstens;
        anfrage.caFile = Werte->ReadString("Edition", "Zertifikate", "");
        const std::uint64_t anfang = platform::tickCount64();
        const platform::HttpResponse a = HttpCli1.run(std::move(anfrage));
        // An answer below 400 brings the state to RefreshState even when its text is not the
        // expected one; `ok` then stays false. So the online state and the result of this method
        // can differ.
        if (a.completed && !a.aborted && a.status < 400) {
            ServerAntwort = lobby::AntwortZeilen(a.body);
            // The comparison covers the whole body including the line end, so "OK" without "\r\n"
            // counts as a failure.
            ok = a.body == (kommas ? "OK\r\n" : "Thank you!\r\n");
            SetzeOnlineState(TState::RefreshState);
        } else {
            const std::string grund = a.reason.empty() ? "keine Antwort" : a.reason;
            ProtokollZeile(0, "Fehler " + grund);
            ServerAntwort = {"Failed : " + grund};
        }
        if (kommas)
            ProtokollZeile(0, ok ? "Verbindung zum Backupserver war erfolgreich."
                                 : "Keine Verbindung zum Backupserver." + ziel);
        else
            ProtokollZeile(
                0, ok ? "Verbindung zum Hauptserver war erfolgreich." : "Keine Verbindung zum Hauptserver.");
        ProtokollZeile(0, "http Verbindung geschlossen.");
        ProtokollZeile(0, "Delta " + std::to_string(platform::tickCount64() - anfang));
    } catch (...) {
        ExceptionProtokollieren("IPListePosten");
    }
    return ok;
}

}  // namespace kvonline::shell
