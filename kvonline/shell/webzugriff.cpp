#include "kvonline/shell/webzugriff.h"

#include <filesystem>

#include "common/dateiersetzen.h"
#include "common/texte.h"
#include "kvonline/shell/kleinedienste.h"
#include "platform/http.h"

namespace kvonline::shell {

bool HttpDateiLaden(platform::HttpClient& client, const std::string& adresse, const std::string& ziel,
                    std::string& fehler) {
    fehler.clear();
    common::TSichererSchreiber schreiber(ziel);
    if (!schreiber.Offen()) {
        fehler = "Datei " + ziel + " kann nicht geschrieben werden";
        return false;
    }
    platform::HttpRequest anfrage;
    anfrage.url = adresse;
    anfrage.timeoutMs = kDownloadZeit;
    anfrage.maxBytes = kDownloadHoechstens;
    bool geschrieben = true;
    anfrage.sink = [&](std::string_view daten) {
        geschrieben = schreiber.Schreiben(daten);
        return geschrieben;
    };
    const platform::HttpResponse antwort = client.run(std::move(anfrage));
    if (!antwort.completed || antwort.aborted) {
        fehler = antwort.reason.empty() ? "keine Antwort" : antwort.reason;
        return false;
    }
    if (antwort.status != 200) {
        fehler = "Status " + std::to_string(antwort.status) + " " + antwort.reason;
        return false;
    }
    long long angekuendigt = -1;
    const std::string laenge = antwort.header("Content-Length");
    if (std::int64_t l = 0; common::GanzeZahlLesen(common::Getrimmt(laenge), l)) angekuendigt = l;
    if (angekuendigt < 0 || antwort.received != angekuendigt) {
        fehler = "Größe " + std::to_string(antwort.received) + " statt " + std::to_string(angekuendigt);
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
    return true;
}

}  // namespace kvonline::shell
