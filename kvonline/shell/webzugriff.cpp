/*
 * Fetches one file over HTTP and replaces the local copy once the answer has passed its checks.
 * The local file's time is read first; the header callback compares it with the server's date, and
 * the body callback stops the transfer if they match, or else passes the data to the writer. The
 * three share their state through local variables, so everything happens within one call. Status
 * and length are checked before the writer is closed, and the server's date is then stored as the
 * file's time for the next comparison.
 */
#include "kvonline/shell/webzugriff.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "common/dateiersetzen.h"
#include "common/inetdate.h"
#include "common/texte.h"
#include "kvonline/lobby/anmeldeformate.h"
#include "kvonline/shell/kleinedienste.h"
#include "platform/http.h"

namespace kvonline::shell {

namespace {

// Ten seconds as a date-time.
constexpr double kGleicheZeit = 10.0 / 86400;

}  // namespace

bool HttpDateiLaden(platform::HttpClient& client, const std::string& adresse, const std::string& ziel,
                    std::string& fehler, const THttpLadeArt& art) {
    const auto log = [&](const std::string& t) {
        if (art.Protokoll) art.Protokoll(t);
    };
    fehler.clear();
    // A busy client is left alone: the call fails at once with `fehler` empty, and the trace log
    // alone has the reason.
    if (client.busy()) {
        log("HTTP ist nicht bereit zum Laden von " + lobby::DateiNameAusURL(adresse));
        return false;
    }
    common::TDateTime referenz = 0, erstellt = 0, zugriff = 0;
    // Zero stands for "no local copy" and switches off the date comparison below.
    if (!DateiZeitenLesen(ziel, erstellt, zugriff, referenz)) referenz = 0;
    // Opened before the request, so an unwritable target is reported without any network traffic.
    common::TSichererSchreiber schreiber(ziel);
    if (!schreiber.Offen()) {
        fehler = "Datei " + ziel + " kann nicht geschrieben werden";
        return false;
    }
    platform::HttpRequest anfrage;
    anfrage.url = adresse;
    anfrage.timeoutMs = kDownloadZeit;
    anfrage.maxBytes = kDownloadHoechstens;
    anfrage.caFile = art.CaDatei;
    common::TDateTime serverZeit = 0;
    bool gleicheDatei = false;
    anfrage.onHeader = [&](const std::string& name, const std::string& wert) {
        if (common::GrossText(name) != "LAST-MODIFIED") return;
        try {
            serverZeit = common::InternetDatumLesen(wert);
        } catch (const std::invalid_argument&) {
            // An unreadable date leaves `serverZeit` at 0: the file is then fetched in full and
            // keeps the time of its writing.
            return;
        }
        // The tolerance works in both directions: a server date 4 s before or after the local one
        // is the same file, one 15 s away is not.
        if (referenz != 0 && std::fabs(serverZeit - referenz) <= kGleicheZeit) {
            log("HTTP Download abgebrochen, da File bereits vorhanden ist.");
            gleicheDatei = true;
        }
    };
    bool geschrieben = true;
    anfrage.sink = [&](std::string_view daten) {
        // The same file: nothing more is read.
        if (gleicheDatei) return false;
        geschrieben = schreiber.Schreiben(daten);
        return geschrieben;
    };
    log("Lade die Datei " + lobby::DateiNameAusURL(adresse));
    const platform::HttpResponse antwort = client.run(std::move(anfrage));
    // Must come before the check of `completed`, because the body callback has stopped this
    // transfer itself and that is no failure.
    if (gleicheDatei) return true;
    if (!antwort.completed || antwort.aborted) {
        fehler = antwort.reason.empty() ? "keine Antwort" : antwort.reason;
        log("Fehler " + fehler);
        return false;
    }
    // This branch fills `fehler` but does not return; the length or status check below ends the
    // call. 401 and 407 leave `fehler` empty.
    if (antwort.status >= 400 && antwort.status != 401 && antwort.status != 407) {
        fehler = std::to_string(antwort.status) + " " + antwort.reason;
        log("Fehler " + fehler);
    }
    log("HTTP Antwort " + std::to_string(antwort.status));
    // -1 stands for a missing or unreadable Content-Length. Such an answer is refused even with
    // status 200, since a cut-off file could not be recognised.
    long long angekuendigt = -1;
    const std::string laenge = antwort.header("Content-Length");
    if (std::int64_t l = 0; common::GanzeZahlLesen(common::Getrimmt(laenge), l)) angekuendigt = l;
    if (angekuendigt < 0 || antwort.received != angekuendigt) {
        log("Dateigrösse " + std::to_string(antwort.received) + " erwartet " + std::to_string(angekuendigt));
        return false;
    }
    if (antwort.status != 200) {
        log("HTTP Error " + std::to_string(antwort.status));
        return false;
    }
    if (!geschrieben || !schreiber.Abschliessen()) {
        fehler = "Datei " + ziel + " kann nicht geschrieben werden";
        return false;
    }
    // Only a saved file of the announced size counts.
    if (DateiGroesse(ziel) != angekuendigt) {
        fehler = "Datei " + ziel + " hat " + std::to_string(DateiGroesse(ziel)) + " statt " +
                 std::to_string(angekuendigt) + " Bytes";
        std::error_code ec;
        std::filesystem::remove(ziel, ec);
        return false;
    }
    // This date is what the next call reads as `referenz`; without it the same file would be
    // fetched again.
    if (serverZeit > 0) DateiZeitenSetzen(ziel, serverZeit, serverZeit, serverZeit);
    if (art.Herkunft) art.Herkunft(ziel);
    return true;
}

}  // namespace kvonline::shell
