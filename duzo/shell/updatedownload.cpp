/*
 * Finds, downloads and checks an update of the program and leaves it for installation. A run first
 * checks the conditions and the download count, then tries a package from another player, the one
 * for the running version and the general one, and may end by offering the full setup. Downloads
 * share one routine that sets the sizes, the progress and the address whose signature is fetched
 * next, so a package must be checked before another download starts. Settings keyed by the running
 * build remember what was tried, and closing the window passes a checked package on.
 */
#include "duzo/shell/updatedownload.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/dateiersetzen.h"
#include "common/inetdate.h"
#include "common/inidatei.h"
#include "common/md5.h"
#include "common/signatur.h"
#include "common/texte.h"
#include "duzo/shell/shelldienste.h"
#include "platform/http.h"

namespace duzo::shell {

namespace fs = std::filesystem;

namespace {

bool Da(const std::string& datei) {
    std::error_code ec;
    return !datei.empty() && fs::is_regular_file(datei, ec);
}

// The server's date becomes the file's time without a zone shift: the date-time counts as UTC.
void DateiZeitSetzen(const std::string& datei, common::TDateTime zeit) {
    // A date-time counts days from 30 December 1899, and 25569 is 1 January 1970 on that scale. So
    // 25570.5 gives 1.5 * 86400 = 129600 seconds after the Unix epoch. A failure is ignored and
    // the file keeps the time it has.
    const auto sekunden = std::chrono::seconds(std::llround((zeit - 25569.0) * 86400.0));
    std::error_code ec;
    fs::last_write_time(datei, std::chrono::file_clock::from_sys(std::chrono::sys_seconds(sekunden)), ec);
}

bool Kopieren(const std::string& von, const std::string& nach) {
    std::error_code ec;
    fs::create_directories(fs::path(nach).parent_path(), ec);
    return fs::copy_file(von, nach, fs::copy_options::overwrite_existing, ec);
}

std::string Name(const std::string& pfad) {
    return fs::path(pfad).filename().string();
}

// A whole number read from a server's text; anything else gives the default.
int Zahl(const std::string& text, int vorgabe) {
    // Accepts -1 to 999999999: -1 passes because callers use it for unknown, and the upper limit
    // keeps the cast to int in range. "2710" gives 2710, while "-5" gives the default.
    std::int64_t n = 0;
    return common::GanzeZahlLesen(common::Getrimmt(text), n) && n >= -1 && n < 1'000'000'000
               ? static_cast<int>(n)
               : vorgabe;
}

// Names the running request's client for "Abbrechen" and the close while it runs; the one named
// before comes back afterwards.
class TLaufenderClient {
  public:
    TLaufenderClient(platform::HttpClient*& platz, platform::HttpClient& client)
        : FPlatz(platz), FVorher(platz) {
        FPlatz = &client;
    }
    // Restoring the earlier pointer instead of null matters when one request starts while another
    // waits: the outer one can still be cancelled after the inner one ends. This also happens on
    // an exception, so no pointer to a dead local client stays behind.
    ~TLaufenderClient() { FPlatz = FVorher; }
    TLaufenderClient(const TLaufenderClient&) = delete;
    TLaufenderClient& operator=(const TLaufenderClient&) = delete;

  private:
    platform::HttpClient*& FPlatz;
    platform::HttpClient* FVorher;
};

const char* const kUnsigniert =
    "Die heruntergeladene Datei ist nicht vom Hersteller signiert oder ihre Signatur stimmt nicht.\n"
    "Sie wird deshalb nicht verwendet.";

}  // namespace

TUpdateDownload::TUpdateDownload(std::string datenVerzeichnis, common::TMeinIniFile& optionen,
                                 TUpdateDownloadUmgebung& umgebung, TUpdateAdressen adressen,
                                 std::string programmVersion, int buildNummer)
    : FDaten(std::move(datenVerzeichnis)),
      FOptionen(optionen),
      FUmgebung(umgebung),
      FAdr(std::move(adressen)),
      FVersion(std::move(programmVersion)),
      FBuildNummer(buildNummer),
      FAnzeigeTick(SystemUhr().MonotonMs()) {
    if (!FVersion.empty()) {
        UpdateAdressenSetzen();
    } else {
        FUmgebung.FehlerMeldung(FAdr.Produkt + " Version not found.");
    }
}

TUpdateDownload::~TUpdateDownload() = default;

std::string TUpdateDownload::LogText() const {
    std::string t;
    for (const auto& z : Log) t += z + "\r\n";
    return t;
}

void TUpdateDownload::AutoStartSetzen(bool an) {
    AutoStart = an;
    if (an) UpdateProzedur();
}

void TUpdateDownload::UpdateAdressenSetzen() {
    // The package is named after the running version: 4.0.1.2700 becomes kv4012700.upd. The
    // default files carry no version and serve as the fallback. UpdateProzedur may replace name
    // and address with those of a package entered by hand; calling this again brings the version's
    // own back.
    std::string ziffern = FVersion;
    std::erase(ziffern, '.');
    const std::string basis = FAdr.Homepage + "/updates/";
    UpdateDateiName = "kv" + ziffern + ".upd";
    UpdateAdresse = basis + UpdateDateiName;
    DefaultTxtAdresse = basis + "default.txt";
    DefaultUpdAdresse = basis + "default.upd";
}

int TUpdateDownload::BuildAusVersion() const {
    // Cuts up to three dotted parts from the front, so 4.0.1.2700 leaves 2700. A shorter version
    // such as 4.2 leaves its last part, 2, and a rest that is no number gives -1.
    std::string rest = FVersion;
    for (int i = 0; i < 3; ++i) {
        const auto punkt = rest.find('.');
        if (punkt == std::string::npos) break;
        rest.erase(0, punkt + 1);
    }
    std::int64_t n = 0;
    return common::GanzeZahlLesen(rest, n) ? static_cast<int>(n) : -1;
}

bool TUpdateDownload::DateiHerunterladen(const std::string& adresse, const std::string& lokal,
                                         bool kopieBehalten) {
    // Cleared first, or a reply without Content-Length would be measured against the size of the
    // download before. FLetzteAdresse keeps its value after the return, because UpdateDateiPruefen
    // fetches the signature for that address.
    ErwarteteGroesse = -1;
    EmpfangeneBytes = 0;
    ServerDateiZeit = 0;
    FDownloadStartTick = SystemUhr().MonotonMs();
    FLetzteAdresse = adresse;
    L("Download " + adresse);
    L("Speichern " + lokal);
    // The data go straight to the file's temporary copy; it replaces the file only when complete.
    std::error_code ordnerFehler;
    fs::create_directories(fs::path(lokal).parent_path(), ordnerFehler);
    common::TSichererSchreiber schreiber(lokal);
    platform::HttpClient client;
    platform::HttpRequest r;
    r.url = adresse;
    r.userAgent = "Mozilla/3.0 (compatible)";
    // The whole download, however slowly it comes.
    r.timeoutMs = 120000;
    r.maxBytes = FAdr.MaxGroesse;
    r.sink = [&schreiber](std::string_view teil) { return schreiber.Schreiben(teil); };
    r.onHeader = [this](const std::string& name, const std::string& wert) {
        // Stays -1 without a usable Content-Length, and the size check below then fails: a file
        // counts as complete only when the server told its length.
        if (common::GleichOhneGross(name, "Content-Length")) ErwarteteGroesse = Zahl(wert, -1);
        if (common::GleichOhneGross(name, "Last-Modified")) {
            try {
                ServerDateiZeit = common::InternetDatumLesen(wert);
            } catch (const std::invalid_argument&) {
                ServerDateiZeit = 0;
            }
        }
    };
    r.onData = [this](long long n, long long) { DatenEmpfangen(n); };
    platform::HttpResponse a;
    {
        TLaufenderClient laeuft(FClient, client);
        a = client.run(r);
    }
    if (a.tooLarge) {
        L("Die Datei ist grösser als " + std::to_string(FAdr.MaxGroesse) + " Bytes und wird nicht geladen.");
        FUmgebung.InfoKanalSenden("Download " + adresse + " zu gross", 167);
        return false;
    }
    if (a.completed) {
        L("Empfangen " + std::to_string(a.received) + " bytes");
        // The total also counts replies such as an error page, since their bytes were transferred
        // too. It starts again from 0 once the Downloads section is erased for a new build.
        const long long gesamt = FOptionen.ReadInteger("Downloads", "Bytes", 0) + a.received;
        FOptionen.WriteString("Downloads", "Bytes", std::to_string(gesamt));
        L("Downloads insgesamt " + std::to_string(gesamt) + " Bytes");
        // A reply with another status (the server's "not found" page) is no download of the file.
        if (a.status == 200) L("Download erfolgreich.");
    } else {
        L("Failed : " + std::to_string(a.status) + " " + a.reason);
    }
    const int status = a.completed ? a.status : 0;
    // Success needs status 200 and the exact length. Only then does Abschliessen put the temporary
    // copy in the file's place, so partial data don't replace an existing file.
    if (a.status == 200 && a.received == ErwarteteGroesse) {
        FUmgebung.InfoKanalSenden("Download " + adresse + " OK", 168);
        L("File überprüft - i.O.");
        if (!schreiber.Abschliessen()) return false;
        // The copy under kvOnline gets its mark only when its MD5 equals that of the downloaded
        // file; a differing copy is deleted. With kopieBehalten false, copy and mark are removed
        // again below.
        const std::string kopie = D("kvOnline/tempFiles/Updates/" + Name(lokal));
        const bool kopiert = Kopieren(lokal, kopie);
        if (ServerDateiZeit != 0) {
            DateiZeitSetzen(lokal, ServerDateiZeit);
            if (kopiert) DateiZeitSetzen(kopie, ServerDateiZeit);
        }
        if (kopiert) {
            if (common::MD5VonDatei(kopie) != common::MD5VonDatei(lokal)) {
                DateiLoeschen(kopie);
            } else {
                PruefMarkeSchreiben(kopie);
            }
        }
        if (!kopieBehalten) {
            PruefMarkeLoeschen(kopie);
            DateiLoeschen(kopie);
        }
        return true;
    }
    if (a.status == 200) {
        std::error_code ec;
        const auto groesse = Da(lokal) ? fs::file_size(lokal, ec) : 0;
        FUmgebung.InfoKanalSenden("File " + adresse + " hat nicht korrekte Grösse - Erwartet : " +
                                      std::to_string(ErwarteteGroesse) + " Filegrösse " +
                                      std::to_string(groesse),
                                  167);
        L("File hat nicht korrekte Grösse - Erwartet : " + std::to_string(ErwarteteGroesse) + " Filegrösse " +
          std::to_string(groesse));
        return false;
    }
    FUmgebung.InfoKanalSenden("Download " + adresse + " Error " + std::to_string(status), 166);
    if (status != 0) L("Datei nicht gefunden. HTTP Fehler " + std::to_string(status));
    // Unlike the returns for a file that is too large or has the wrong size, this one also removes
    // a file left at the target by an earlier run.
    DateiLoeschen(lokal);
    return false;
}

void TUpdateDownload::DatenEmpfangen(long long empfangen) {
    EmpfangeneBytes = empfangen;
    // Without a known size there is no percentage and no remaining time to work out, and the
    // window isn't redrawn from here.
    if (ErwarteteGroesse <= 0) return;
    Fortschritt = static_cast<int>(static_cast<double>(EmpfangeneBytes) / ErwarteteGroesse * 100 + 0.5);
    const std::uint64_t jetzt = SystemUhr().MonotonMs();
    if (jetzt - FAnzeigeTick > 700) {
        if (EmpfangeneBytes <= 0) {
            RestZeit = "-";
        } else {
            const auto vergangen = static_cast<long long>(jetzt - FDownloadStartTick);
            // Projects the total time from the share received. With 250000 of 1000000 bytes after
            // 10000 ms the estimate is 40000 ms; 30000 remain, the added second makes 31000, and
            // the label shows 31 seconds. That extra second keeps the label from showing 0 while
            // data are still due.
            const auto schaetzung = static_cast<long long>(static_cast<double>(ErwarteteGroesse) /
                                                           static_cast<double>(EmpfangeneBytes) * vergangen);
            long long rest = vergangen < schaetzung ? schaetzung - vergangen + 1000 : 0;
            if (EmpfangeneBytes >= ErwarteteGroesse) rest = 0;
            const long long sekunden = rest / 1000;
            // Only a drop, or a rise by more than a second, changes the label: it does not flicker.
            if (sekunden < FAngezeigteSekunden || std::llabs(sekunden - FAngezeigteSekunden) > 1) {
                // From 31, a new value of 32 is skipped, while 33 or 30 is shown. The tick moves
                // only with the label, so after a skipped value the next data are looked at again
                // without another wait of 700 ms.
                RestZeit = ZeitText(static_cast<double>(sekunden) / 86400.0);
                FAngezeigteSekunden = sekunden;
                FAnzeigeTick = jetzt;
            }
        }
    }
    FUmgebung.Anzeigen();
}

// Fetches the signature from the download address plus ".sig" and checks it against the file's
// bytes as they now lie on disk. A server that can't be reached, a missing signature and a wrong
// one all give false, so callers must treat the file as unusable whenever the result isn't true.
bool TUpdateDownload::SignaturPruefen(const std::string& adresse, const std::string& datei, bool behalten) {
    platform::HttpClient client;
    platform::HttpRequest r;
    r.url = adresse + ".sig";
    r.userAgent = "Mozilla/3.0 (compatible)";
    r.timeoutMs = 20000;
    r.maxBytes = 4096;
    platform::HttpResponse a;
    {
        TLaufenderClient laeuft(FClient, client);
        a = client.run(r);
    }
    const std::string signatur =
        a.completed && a.status == 200 ? common::SignaturBytes(a.body) : std::string();
    if (signatur.empty()) {
        L("Keine Signatur gefunden: " + r.url);
        return false;
    }
    if (!common::SignaturGueltig(common::DateiLesen(datei).value_or(std::string()), signatur,
                                 FAdr.Schluessel)) {
        L("Die Signatur von " + datei + " stimmt nicht.");
        return false;
    }
    L("Signatur geprüft - i.O.");
    // With behalten the signature must also be stored beside the file. If that fails the whole
    // check fails, so a package doesn't pass without its signature file.
    if (behalten && !common::DateiSicherErsetzen(common::SignaturDatei(datei), signatur)) {
        L("Die Signatur von " + datei + " kann nicht gespeichert werden.");
        return false;
    }
    return true;
}

// Decides by the first nine bytes whether the download is a package, too short, or other content.
// istPaket becomes true only when the signature of a package passes, and the path that FormDestroy
// hands on is set at the same place. The signature is looked up under FLetzteAdresse, so that
// address must belong to this file when the method is called.
void TUpdateDownload::UpdateDateiPruefen(const std::string& datei, bool& istPaket) {
    Button1Aktiv = true;
    FUmgebung.Anzeigen();
    istPaket = false;
    bool bestanden = false;
    char kopf[9] = {};
    std::ifstream ein(datei, std::ios::binary);
    ein.read(kopf, 9);
    const bool neunBytes = ein.gcount() == 9;
    // Closed before the file may be renamed or deleted below, which Windows refuses while this
    // stream holds it open.
    ein.close();
    if (!neunBytes) {
        if (!AutoStart) FUmgebung.FehlerMeldung("Fehler beim Download.");
    } else if (std::string(kopf, 9) == "Update-32") {
        if (SignaturPruefen(FLetzteAdresse, datei, true)) {
            bestanden = true;
            DownloadZaehlen();
            istPaket = true;
            HeruntergeladenesUpdate = datei;
        } else {
            FUmgebung.InfoKanalSenden("Update-Signatur ungültig: " + FLetzteAdresse, 0);
            if (!AutoStart) FUmgebung.FehlerMeldung(kUnsigniert);
        }
    } else if (!AutoStart) {
        // Content that is no package is taken for the server's error page: it gets an .htm name
        // and is opened for the user to read. Automatic runs skip this.
        const std::string fehlerSeite = D("updateerror.htm");
        DateiLoeschen(fehlerSeite);
        FUmgebung.TempDateiMerken(fehlerSeite);
        std::error_code ec;
        fs::rename(datei, fehlerSeite, ec);
        FUmgebung.DateiOeffnen(fehlerSeite);
    }
    if (!bestanden) {
        FUmgebung.TempDateiMerken(datei);
        // An unchecked package is never left where the installer would take it.
        if (neunBytes && std::string(kopf, 9) == "Update-32") DateiLoeschen(datei);
    }
    // An automatic run closes the window whatever the result. By hand it stays open after a
    // failure, with the button active again for another try, and Erfolg isn't written.
    if (bestanden || AutoStart) {
        FOptionen.WriteBool("AutoDownload", "Erfolg", bestanden);
        Schliessen = true;
    }
}

// The mark is an ini file beside the package with the last letter replaced: kv4012700.upd has
// kv4012700.up_. Its section is the MD5 of the path in capitals and its key the MD5 of the
// content, so the mark no longer fits once the file is changed or moved. PruefMarkeSchreiben must
// build all three in the same way.
std::string TUpdateDownload::PruefMarkeLesen(const std::string& datei) {
    if (datei.empty()) return {};
    std::string marke = datei;
    marke.back() = '_';
    common::TIniDatei ini(marke);
    return ini.ReadString(common::MD5VonText(common::GrossText(datei)), common::MD5VonDatei(datei), "");
}

void TUpdateDownload::PruefMarkeSchreiben(const std::string& datei) {
    if (!Da(datei)) return;
    std::string marke = datei;
    marke.back() = '_';
    common::TIniDatei ini(marke);
    ini.WriteString(common::MD5VonText(common::GrossText(datei)), common::MD5VonDatei(datei), "Y");
    ini.UpdateFile();
}

void TUpdateDownload::PruefMarkeLoeschen(const std::string& datei) {
    if (datei.empty()) return;
    std::string marke = datei;
    marke.back() = '_';
    DateiLoeschen(marke);
}

// Counts packages per running build. With 2700 running and another build stored, the first package
// erases the section and makes Anz 1. A second one while 2700 still runs makes it 2, and the
// warning goes out, since the first brought no new build. Build is written before ZuVieleDownloads
// reads it, or that call would erase the new count.
void TUpdateDownload::DownloadZaehlen() {
    if (FOptionen.ReadInteger("Downloads", "Build", -1) != BuildAusVersion())
        FOptionen.EraseSection("Downloads");
    FOptionen.WriteInteger("Downloads", "Anz", FOptionen.ReadInteger("Downloads", "Anz", 0) + 1);
    FOptionen.WriteInteger("Downloads", "Build", BuildAusVersion());
    if (ZuVieleDownloads()) FUmgebung.InfoKanalSenden("Updateproblem!!", 165);
}

// More than a query: a changed build erases the section, and a count above 1 sends reports and,
// outside automatic runs, shows the hint and opens the help page. Callers use it as a gate, so two
// packages without a new build already block the next run.
bool TUpdateDownload::ZuVieleDownloads() {
    if (FOptionen.ReadInteger("Downloads", "Build", -1) != BuildAusVersion()) {
        FOptionen.EraseSection("Downloads");
        return false;
    }
    const int anzahl = FOptionen.ReadInteger("Downloads", "Anz", 0);
    if (anzahl <= 1) return false;
    if (!AutoStart) {
        FUmgebung.InfoMeldung("Hinweis\n\nDein " + FAdr.Produkt +
                              " hat wiederholt die gleiche Updatedatei heruntergeladen." + "\n\n" +
                              "Tipp: Schalte während dem Updateprozess allfällige Virenscanner, welche das "
                              "Update eventuell stören "
                              "aus." +
                              "\n" + "Schalte direkt nach dem Updateprozess die Sacanner wieder ein." +
                              "\n\n" + "Falls das Problem weiterhin besteht, dann nimm Kontakt mit " +
                              FAdr.InfoMail + " auf.");
        FUmgebung.ImBrowserOeffnen(FAdr.HilfeAdresse);
    }
    FUmgebung.InfoKanalSenden("Zu viele Downloads!! " + std::to_string(anzahl), 164);
    ProblemBeimUpdatenMelden();
    return true;
}

void TUpdateDownload::ProblemBeimUpdatenMelden() {
    FUmgebung.InfoKanalSenden("PROBLEM BEIM UPDATEN", 163);
    FUmgebung.SendeAnOnlineClient(250, "PROBLEM BEIM UPDATEN");
}

bool TUpdateDownload::UpdateVoraussetzungenPruefen() {
    // Each run starts with an empty log, so lines written before this call, such as those of
    // Button1Click, are not in it.
    Log.clear();
    if (FUmgebung.OnlineModus()) {
        L("Zavudorudemodus - Updaten");
        return true;
    }
    bool ergebnis = true;
    const int anzahl = FOptionen.ReadInteger("Downloads", "Anz", 0);
    L("Download Nummer " + std::to_string(anzahl));
    if (AutoStart && anzahl > 5) {
        FUmgebung.InfoKanalSenden(
            "Dein Jassprogramm kann die Updatedatei nicht installieren.\r\nInstalliere die "
            "Updatedatei von Hand über das Menu Hilfe -> Download Update",
            169);
        ProblemBeimUpdatenMelden();
        // Not returned at once: the installer file is still looked for and fetched below, so that
        // an update by hand can use it.
        ergebnis = false;
    }
    const std::string patcher = D(FAdr.PatcherDateiName);
    // The local copy is tried first; the server is asked only when the file is still missing
    // afterwards.
    if (!Da(patcher)) FUmgebung.InstallerKopieren();
    if (!Da(patcher)) {
        L("Fehler! - Die Datei " + FAdr.PatcherDateiName + " fehlt auf deinem System.");
        L("Tipp: Lösche NIE Dateien aus dem Programmordner von " + FAdr.Produkt + ".");
        L(FAdr.Produkt + " versucht nun die Datei vom Server herunterzuladen.");
        const std::string adresse = FAdr.Homepage + "/downloads/" + FAdr.PatcherDateiName;
        // The installer runs with the user's rights: one that is not signed counts as missing.
        bool geholt = DateiHerunterladen(adresse, patcher, true);
        if (geholt && !SignaturPruefen(adresse, patcher)) {
            DateiLoeschen(patcher);
            geholt = false;
        }
        if (geholt) {
            L(patcher +
              (Da(patcher) ? " konnte heruntergeladen werden." : " konnte NICHT herunter geladen werden."));
            std::error_code ec;
            fs::permissions(patcher, fs::perms::owner_exec, fs::perm_options::add, ec);
        } else {
            FUmgebung.FehlerMeldung(FAdr.Produkt + " versuchte erfolglos die Datei " + FAdr.PatcherDateiName +
                                    " vom Server herunter zu laden." + "\n" + "Die Datei " +
                                    FAdr.PatcherDateiName + " fehlt in deinem " + FAdr.Produkt +
                                    " Programmordner" + "\n" +
                                    "Du kannst deshalb momentan keine Updates durchführen.");
            L("Die Datei " + patcher + " fehlt auf deinem System.");
            L("Diese Datei wurde mit " + FAdr.Produkt +
              " installiert und ist notwendig, um Updates zu installieren.");
            L("Weil die Datei \"" + FAdr.PatcherDateiName +
              "\" fehlt, kann KEIN Update durchgeführt werden.");
            ProblemBeimUpdatenMelden();
            return false;
        }
    }
    return ergebnis;
}

// Clears .upd files in the listed folders, not in their subfolders, and compares names without
// regard to case. The name in behalten must be the package just fetched, which would otherwise go
// with the old ones.
void TUpdateDownload::AlteUpdatesLoeschen(const std::string& behalten) {
    FUmgebung.InfoKanalSenden(
        "default.upd runtergeladen - Lösche ältere Updatedateien - nur nicht " + behalten, 172);
    // An exception, for instance from a folder that can't be read, ends the clearing early but not
    // the update that called it.
    try {
        for (const std::string& ordner :
             {D("kvOnline/tempFiles/Updates/"), D("kvOnline/netupdate/"), FDaten}) {
            FUmgebung.InfoKanalSenden("Lösche in " + ordner, 173);
            std::error_code ec;
            if (!fs::is_directory(ordner, ec)) continue;
            // Paths are collected first and deleted afterwards, so the folder doesn't change under
            // the iterator.
            std::vector<std::string> weg;
            for (const auto& e : fs::directory_iterator(ordner)) {
                const std::string n = e.path().filename().string();
                if (common::GrossText(e.path().extension().string()) == ".UPD" &&
                    common::GrossText(n) != common::GrossText(behalten))
                    weg.push_back(e.path().string());
            }
            for (const auto& p : weg) {
                PruefMarkeLoeschen(p);
                DateiLoeschen(p);
            }
        }
    } catch (...) {
    }
}

std::string TUpdateDownload::ProzedurStarten() {
    Button1Aktiv = false;
    // The mode is kept as it was at the start, because the setup offer and FormDestroy go by it
    // even if AutoStart changes meanwhile. The old package path is cleared below, so a run that
    // finds nothing hands nothing on.
    AutoModusBeimStart = AutoStart;
    const common::TDateTime start = SystemUhr().LokaleZeit();
    const std::string jetzt = DatumText(start) + ", " + ZeitText(start);
    HeruntergeladenesUpdate.clear();
    L("Update Prozedur gestartet.");
    L("Datum : " + jetzt);
    return jetzt;
}

// Tries the sources in a fixed order: a player's package, the one for this version, then
// default.txt and, if that names a higher build, default.upd. A file downloaded from the server as
// the version's package ends the search even if it fails its check, while a rejected player's copy
// falls through to the server.
void TUpdateDownload::UpdateProzedur() {
    if (!UpdateVoraussetzungenPruefen() || ZuVieleDownloads()) return;
    const std::string jetzt = ProzedurStarten();
    std::string n = Name(UpdateDateiName);
    bool setupAngebot = false;
    bool fertig = false;
    // A package the online client received from another player.
    const std::string netz = D("kvOnline/netupdate/" + n);
    FUmgebung.InfoKanalSenden("Prüfe Net-Update " + n, 174);
    if (Da(netz)) {
        FUmgebung.InfoKanalSenden(n + " existiert.", 175);
        // Without a fitting mark the copy may have changed since it was marked, so it is deleted
        // and the server is asked instead.
        if (PruefMarkeLesen(netz) != "Y") {
            DateiLoeschen(netz);
            FUmgebung.InfoKanalSenden("Net Update nicht OK - Datei gelöscht", 181);
        } else {
            FUmgebung.InfoKanalSenden("Net-Update OK", 176);
            int b = 0;
            {
                std::ifstream ein(netz, std::ios::binary);
                char etikett[32] = {};
                // A text with its length in front starts at offset 47: the bytes 4, '2', '7', '0',
                // '1' give "2701" and so build 2701. The length is limited to the 31 characters
                // that fit behind it, and a file that ends before this offset gives 0.
                ein.seekg(47);
                ein.read(etikett, 32);
                const int laenge =
                    ein.gcount() > 0 ? std::min<int>(static_cast<unsigned char>(etikett[0]), 31) : 0;
                b = Zahl(std::string(etikett + 1, static_cast<std::size_t>(laenge)), 0);
            }
            // With NetzUpdateBuild at 0 both build tests are left out. With 2710 there, a copy of
            // 2705 is too old; one of 2710 passes here but is deleted by the next test if 2720 is
            // already running.
            if (NetzUpdateBuild != 0 && b < NetzUpdateBuild) {
                FUmgebung.InfoKanalSenden("Net-Datei=" + std::to_string(b) + " kvOnlineUpdate=" +
                                              std::to_string(NetzUpdateBuild) + " => Net-Datei löschen",
                                          177);
                DateiLoeschen(netz);
            } else if (NetzUpdateBuild != 0 && b < FBuildNummer) {
                FUmgebung.InfoKanalSenden("duzo.exe Build " + std::to_string(FBuildNummer) +
                                              " Net-Datei nur " + std::to_string(b) + " => Net-Datei löschen",
                                          178);
                DateiLoeschen(netz);
            } else {
                FUmgebung.InfoKanalSenden(
                    "Net-Datei=" + std::to_string(b) + " kvOnlineUpdate=" + std::to_string(NetzUpdateBuild),
                    179);
                const std::string ziel = D(n);
                Kopieren(netz, ziel);
                bool paket = false;
                // Another player's copy is checked against the publisher's signature of the server's package.
                FLetzteAdresse = UpdateAdresse;
                UpdateDateiPruefen(ziel, paket);
                // The result of Kopieren isn't looked at, so this comparison catches a failed
                // copy: an older file at ziel could pass the signature check on its own. If either
                // test fails, fertig stays false and the server download takes over.
                if (paket && common::MD5VonDatei(ziel) == common::MD5VonDatei(netz)) {
                    if (VonHandGestartet)
                        FOptionen.WriteInteger("AutoDownload", "VonHandBuild", BuildAusVersion());
                    PruefMarkeSchreiben(ziel);
                    FOptionen.WriteString("AutoDownload", "Zeit", jetzt);
                    FOptionen.WriteString("AutoDownload", "URL", DefaultUpdAdresse);
                    FOptionen.WriteString("AutoDownload", "LocalFile", ziel);
                    FOptionen.WriteString("AutoDownload", "NetUpdate", jetzt);
                    FOptionen.WriteString("AutoDownload", "NetUpdate-File", n);
                    FUmgebung.SendeAnOnlineClient(250, "UPDATE VORHANDEN");
                    FUmgebung.InfoKanalSenden("NetUpdate " + ziel, 180);
                    Fortschritt = 100;
                    fertig = true;
                }
                DateiLoeschen(netz);
            }
        }
    }
    // A package named in the hidden field instead of the version package.
    if (const std::string e(common::Getrimmt(Edit1Text)); !fertig && !e.empty()) {
        // The entered name picks the package on the server, while the local file is called
        // default.upd. Both members keep these values after the run until UpdateAdressenSetzen is
        // called again.
        UpdateAdresse = FAdr.Homepage + "/updates/" + e + ".upd";
        UpdateDateiName = "default.upd";
        n = UpdateDateiName;
    }
    if (!fertig) {
        bool paket = false;
        // If the server has the version's package, the general files aren't asked for. Time,
        // address and local file are stored even when the package fails its check, but only one
        // that passes gets a mark and is announced to the online client.
        if (DateiHerunterladen(UpdateAdresse, D(n), true)) {
            UpdateDateiPruefen(D(n), paket);
            FOptionen.WriteString("AutoDownload", "Zeit", jetzt);
            FOptionen.WriteString("AutoDownload", "URL", UpdateAdresse);
            FOptionen.WriteString("AutoDownload", "LocalFile", D(n));
            if (paket) {
                PruefMarkeSchreiben(D(n));
                FUmgebung.SendeAnOnlineClient(250, "UPDATE VORHANDEN");
                if (VonHandGestartet)
                    FOptionen.WriteInteger("AutoDownload", "VonHandBuild", BuildAusVersion());
            }
        } else if (!DateiHerunterladen(DefaultTxtAdresse, D("default.txt"), true)) {
            L("Datei default.txt nicht gefunden.");
            setupAngebot = true;
        } else {
            // A default.txt without a readable Build gives -1 and so counts as nothing newer. With
            // 2700 running, 2700 on the server ends the search and 2710 leads on to default.upd.
            const int s = Zahl(common::TIniDatei(D("default.txt")).ReadString("Default", "Build", "-1"), -1);
            if (BuildAusVersion() >= s) {
                L("Build auf Server" + std::to_string(s));
                L("Build von Duzo  " + std::to_string(BuildAusVersion()));
                L("Sie müssen nicht updaten.");
            } else {
                L("Build auf Server   " + std::to_string(s));
                L("Build " + FAdr.Produkt + " " + std::to_string(BuildAusVersion()));
                L("Download Updatedatei...");
                if (!DateiHerunterladen(DefaultUpdAdresse, D(n), true)) {
                    L("Datei " + n + " nicht gefunden.");
                    setupAngebot = true;
                } else {
                    UpdateDateiPruefen(D(n), paket);
                    if (paket) {
                        PruefMarkeSchreiben(D(n));
                        // The general package was stored under n, which may be the version's file
                        // name, so that is the name to spare.
                        AlteUpdatesLoeschen(n);
                        const std::string xdefault = D("kvOnline/tempFiles/updates/xdefault.upd");
                        if (Kopieren(D(n), xdefault)) PruefMarkeSchreiben(xdefault);
                        Kopieren(D("default.txt"), D("kvOnline/tempFiles/updates/default.txt"));
                        if (VonHandGestartet)
                            FOptionen.WriteInteger("AutoDownload", "VonHandBuild", BuildAusVersion());
                    }
                    const common::TDateTime nun = SystemUhr().LokaleZeit();
                    FOptionen.WriteString("AutoDownload", "Zeit", DatumText(nun) + ", " + ZeitText(nun));
                    FOptionen.WriteString("AutoDownload", "URL", DefaultUpdAdresse);
                    FOptionen.WriteString("AutoDownload", "LocalFile", D(n));
                    if (paket) FUmgebung.SendeAnOnlineClient(250, "UPDATE VORHANDEN");
                }
            }
        }
    }
    L("Update Prozedur beendet.");
    FUmgebung.InfoKanalSenden(LogText(), 182);
    // Offered only in a run started by hand, and only when default.txt or the default.upd it
    // called for couldn't be downloaded. The question is put here, so SetupAngebot is told not to
    // ask again.
    if (setupAngebot && !AutoModusBeimStart &&
        FUmgebung.JaNeinFrage("Dein " + FAdr.Produkt + " hat momentan keinen Kontakt zum Updateserver." +
                              "\r\n" + "Soll dein " + FAdr.Produkt + " versuchen, die neuste Setup-Datei" +
                              "\r\n" + "vom Server zu laden?"))
        SetupAngebot(false);
}

// Goes straight to the general package, without the version's own and without a player's copy. A
// program that is up to date may still download it after a question. If default.txt can't be had,
// the run ends with the log alone.
void TUpdateDownload::DefaultUpdateHerunterladen() {
    if (!UpdateVoraussetzungenPruefen() || ZuVieleDownloads()) return;
    const std::string start = ProzedurStarten();
    // A name with a slash is taken as a complete path; otherwise only its last part is used.
    const std::string ziel =
        UpdateDateiName.find('/') != std::string::npos ? UpdateDateiName : D(Name(UpdateDateiName));
    if (DateiHerunterladen(DefaultTxtAdresse, D("default.txt"), true)) {
        const int s = Zahl(common::TIniDatei(D("default.txt")).ReadString("Default", "Build", "-1"), -1);
        bool weiter = true;
        if (BuildAusVersion() < s) {
            L("Build auf Server   " + std::to_string(s));
            L("Build " + FAdr.Produkt + " " + std::to_string(BuildAusVersion()));
            L("Download Updatedatei...");
        } else {
            L("Build auf Server" + std::to_string(s));
            L("Build von Duzo  " + std::to_string(BuildAusVersion()));
            L("Sie müssen nicht updaten.");
            weiter = FUmgebung.JaNeinFrage("Sie müssen nicht updaten.\nBuild auf Server" + std::to_string(s) +
                                           "\n" + "Build von Duzo  " + std::to_string(BuildAusVersion()) +
                                           "\n\n" + "Wollen Sie trotzdem Build " + std::to_string(s) +
                                           " vom Server herunterladen?");
        }
        if (weiter && DateiHerunterladen(DefaultUpdAdresse, ziel, false)) {
            bool paket = false;
            UpdateDateiPruefen(ziel, paket);
            if (paket) {
                L(ziel + " ist eine Updatedatei.");
                FOptionen.WriteString("AutoDownload", "Zeit", start);
                FOptionen.WriteString("AutoDownload", "URL", DefaultUpdAdresse);
                FOptionen.WriteString("AutoDownload", "LocalFile", ziel);
                FUmgebung.SendeAnOnlineClient(250, "UPDATE VORHANDEN");
            } else {
                L(ziel + " ist keine Updatedatei.");
            }
        }
    }
    L("Update Prozedur beendet.");
    FUmgebung.InfoKanalSenden(LogText(), 171);
}

int TUpdateDownload::BuildAufServer() {
    // The running request's sizes and progress are not to be overwritten.
    if (Laeuft()) return -1;
    UpdateAdressenSetzen();
    // A file of its own, so this query leaves the default.txt of an update run alone. The result
    // -1 stands for a running request, a failed download and an unreadable build alike.
    const std::string datei = D("kvOnline/tempFiles/buildcheck.txt");
    if (!DateiHerunterladen(DefaultTxtAdresse, datei, false)) return -1;
    return Zahl(common::TIniDatei(datei).ReadString("Default", "Build", ""), -1);
}

void TUpdateDownload::Button1Click() {
    // The window's events run while a request waits: a second procedure would run inside the first.
    if (Laeuft()) return;
    VonHandGestartet = true;
    FUmgebung.InfoKanalSenden("User wählt den Button \"Download Update\"", 187);
    L("Download Update");
    // VonHandBuild holds the build that was running when a package was last fetched by hand. If it
    // is 2700 and 2700 still runs, that package brought no new build and the full setup is next.
    // If 2710 runs now, the normal way is open again.
    if (FOptionen.ReadString("AutoDownload", "VonHandBuild", "") != std::to_string(BuildAusVersion())) {
        if (ZuVieleDownloads()) {
            L("Starte Setup Download");
            SetupStufe();
        } else {
            L("Starte Download");
            UpdateProzedur();
        }
    } else {
        L("Setup laden, weil .upd-Update nicht funktioniert hat.");
        FUmgebung.InfoKanalSenden("Setup laden, weil das Updaten via .upd nicht funktioniert hat.", 188);
        SetupStufe();
    }
}

// Moves on one step once the step before is recorded for the running build: first the setup
// download, then the browser, then only a message and the help page. A declined or failed setup
// download records nothing and is offered again. With a new build the stored values no longer
// match and the steps begin anew.
void TUpdateDownload::SetupStufe() {
    const std::string build = std::to_string(BuildAusVersion());
    if (FOptionen.ReadString("AutoDownload", "VonHandBuildSetup", "") != build) {
        SetupAngebot(true);
    } else if (FOptionen.ReadString("AutoDownload", "HOPEN_BuildSetup", "") != build) {
        SetupUeberBrowser(true);
    } else {
        FUmgebung.InfoKanalSenden(
            "Setup wurde bereits heruntergeladen; Installation funktionierte nicht => Kein "
            "weiterer Download => Verweis auf Webseite",
            186);
        FUmgebung.FehlerMeldung(
            "Das Update konnte nicht installiert werden.\r\nWahrscheinlich blockiert ein "
            "Sicherheitsprogramm die Installation.\r\nBeende alle Sicherheitsprogramme und lade "
            "danach die neuste Version von der Webseite herunter.");
        FUmgebung.ImBrowserOeffnen(FAdr.HilfeAdresse);
    }
}

void TUpdateDownload::SetupAngebot(bool fragen) {
    // With fragen false nothing is asked here: UpdateProzedur has put its own question, and
    // SetupReparieren goes ahead without one.
    if (!fragen || FUmgebung.JaNeinFrage(FAdr.Produkt + " empfiehlt dir eine Neuinstallation." + "\r\n" +
                                         FAdr.Produkt + " kann dir dabei helfen. Bist du bereit?")) {
        FUmgebung.InfoKanalSenden("User will das Setup herunterladen.", 183);
        SetupHerunterladen();
    } else {
        FUmgebung.InfoKanalSenden("User will das Setup nicht herunterladen.", 184);
    }
}

void TUpdateDownload::SetupUeberBrowser(bool fehlerZeigen) {
    FUmgebung.InfoKanalSenden("Setup via _HOPENURL runterladen.", 185);
    if (fehlerZeigen)
        FUmgebung.FehlerMeldung(
            "Setup wurde heruntergeladen; die Installation wurde jedoch von deinem System "
            "verhindert.\r\nSchalte während der Installation Sicherheitsprogramme aus und drücke "
            "danach <OK>.");
    // Noted before the browser is tried, so the step counts as used even if the address can't be
    // opened, and the next SetupStufe goes on to the help page.
    FOptionen.WriteInteger("AutoDownload", "HOPEN_BuildSetup", BuildAusVersion());
    if (FUmgebung.ImBrowserOeffnen(FAdr.SetupAdresse[0])) {
        Schliessen = true;
        FUmgebung.BefehlPosten(32, 0);
    } else {
        FUmgebung.FehlerMeldung("Setup kann nicht heruntergeladen werden.");
    }
}

// Fetches the setup or reuses the one already there, checks its signature and starts it. The
// result is also false when the setup has started but an online game is running; the user is then
// asked to close the program and command 22 isn't posted.
bool TUpdateDownload::SetupHerunterladen() {
    const std::string ziel = D("kvOnline/tempFiles/Setup.exe");
    const std::string build = std::to_string(BuildAusVersion());
    std::string adresse = FAdr.SetupAdresse[0];
    // Stored build, stored path and the file itself must all fit before the download is left out.
    // The signature is checked again in either case.
    const bool vorhanden = FOptionen.ReadString("SetupEXE", "Build", "") == build &&
                           FOptionen.ReadString("SetupEXE", "File", "") == ziel && Da(ziel);
    if (!vorhanden) {
        bool geholt = DateiHerunterladen(adresse, ziel, true);
        if (!geholt && !FAdr.SetupAdresse[1].empty()) {
            adresse = FAdr.SetupAdresse[1];
            geholt = DateiHerunterladen(adresse, ziel, true);
        }
        if (!geholt) return false;
        if (!Da(ziel)) {
            FUmgebung.FehlerMeldung("Die Setup-Datei konnte nicht unter \n\n" + ziel +
                                    " gespeichert werden.");
            return false;
        }
        FOptionen.WriteString("SetupEXE", "Build", build);
        FOptionen.WriteString("SetupEXE", "File", ziel);
    }
    // The setup runs with the user's rights: it starts only with the publisher's signature.
    if (!SignaturPruefen(adresse, ziel) && (adresse == FAdr.SetupAdresse[1] || FAdr.SetupAdresse[1].empty() ||
                                            !SignaturPruefen(FAdr.SetupAdresse[1], ziel))) {
        DateiLoeschen(ziel);
        FOptionen.DeleteKey("SetupEXE", "Build");
        FUmgebung.FehlerMeldung(kUnsigniert);
        return false;
    }
    std::error_code ec;
    fs::permissions(ziel, fs::perms::owner_exec, fs::perm_options::add, ec);
    FUmgebung.ProgrammStarten(ziel);
    // Recorded only after the start, so a failed download or signature leaves the first step of
    // SetupStufe open.
    if (VonHandGestartet) FOptionen.WriteString("AutoDownload", "VonHandBuildSetup", build);
    if (FUmgebung.SpielLaeuftOnline()) {
        FUmgebung.InfoMeldung("Schliessen Sie " + FAdr.Produkt + " bevor Sie updaten.");
        return false;
    }
    FUmgebung.BefehlPosten(22, 0);
    return true;
}

// Reopens only the way by .upd package; the records of the setup steps stay, unlike in
// ResetDownloads1Click.
void TUpdateDownload::DownloadsZuruecksetzen() {
    FOptionen.DeleteKey("AutoDownload", "VonHandBuild");
    FOptionen.EraseSection("Downloads");
    FOptionen.UpdateFile();
}

void TUpdateDownload::Button2Click() {
    Button1Aktiv = true;
    // FClient points to the local client of the routine waiting in run() and is null when none is
    // named, so it is only told to abort and not freed.
    if (FClient) FClient->abort();
    FUmgebung.Anzeigen();
}

void TUpdateDownload::Label1Click() {
    if (Laeuft()) return;
    if (FUmgebung.JaNeinFrage("Soll " + FAdr.Produkt + " neu heruntergeladen werden?"))
        DefaultUpdateHerunterladen();
}

namespace {

std::string NurWennNoetig(const std::string& frage) {
    return "Wähle dieses Menu nur aus, wenn das automatische Updaten nicht funktioniert und\r\n"
           "wenn das Update über den Knopf \"Download Update\" nicht installiert werden kann.\r\n\r\n" +
           frage;
}

}  // namespace

void TUpdateDownload::DownloadUpdatedatei1Click() {
    if (Laeuft()) return;
    // With too many downloads the setup takes the package's place without a further question here.
    if (ZuVieleDownloads()) {
        SetupHerunterladen();
    } else if (FUmgebung.JaNeinFrage(NurWennNoetig("Soll das Update nun heruntergeladen werden?"))) {
        DefaultUpdateHerunterladen();
    }
}

// Works like SetupStufe, but with its own keys and with FBuildNummer as the build. Each key is
// written before its step, so a step that fails isn't repeated: the first call fetches the setup,
// the second uses the browser, and the third closes the window and opens the help page. A new
// build starts over.
void TUpdateDownload::SetupReparieren() {
    const std::string build = std::to_string(FBuildNummer);
    if (FOptionen.ReadString("SetupRepair", "SRP1", "") != build) {
        FOptionen.WriteString("SetupRepair", "SRP1", build);
        SetupAngebot(false);
    } else if (FOptionen.ReadString("SetupRepair", "SRP2", "") != build) {
        FOptionen.WriteString("SetupRepair", "SRP2", build);
        SetupUeberBrowser(false);
    } else {
        FUmgebung.InfoMeldung(
            "Setup wird von deinem System blockiert.\r\nTipp: Installiere das Programm neu.");
        Schliessen = true;
        FUmgebung.InfoKanalSenden(
            "Download funktionierte bei SRP1 und SRP2 nicht. => User muss von Webseite installieren. Öffne " +
                FAdr.HilfeAdresse,
            189);
        FUmgebung.ImBrowserOeffnen(FAdr.HilfeAdresse);
    }
}

void TUpdateDownload::DownloadSetupexe1Click() {
    if (Laeuft()) return;
    if (FUmgebung.JaNeinFrage(NurWennNoetig("Soll die Setup Datei nun heruntergeladen werden?")))
        SetupHerunterladen();
}

void TUpdateDownload::ResetDownloads1Click() {
    // Clears the records of both ladders, SetupStufe and SetupReparieren, so each begins at its
    // first step. From the Downloads section only the count and its build are deleted here; the
    // byte total stays.
    FOptionen.DeleteKey("AutoDownload", "VonHandBuild");
    FOptionen.DeleteKey("AutoDownload", "VonHandBuildSetup");
    FOptionen.DeleteKey("AutoDownload", "HOPEN_BuildSetup");
    FOptionen.DeleteKey("SetupRepair", "SRP1");
    FOptionen.DeleteKey("SetupRepair", "SRP2");
    FOptionen.DeleteKey("Downloads", "Anz");
    FOptionen.DeleteKey("Downloads", "Build");
    FUmgebung.InfoMeldung("Download Reset");
}

void TUpdateDownload::About1Click() {
    // Opening this text also clears the download count and VonHandBuild, so the button it
    // recommends starts with a package again rather than with the setup.
    DownloadsZuruecksetzen();
    FUmgebung.InfoMeldung(
        "So können Sie updaten: Drücken Sie den Knopf \"Download Update\".\r\nWenn es nicht klappt, dann "
        "überprüfen Sie Ihre Firewall Einstellungen.\r\nÜberprüfen Sie auch Virenscanner und schalten Sie "
        "diese während dem Updaten\r\neventuell aus.\r\n\r\nFalls wiederholt Probleme auftreten beim "
        "Downloaden oder Installieren der\r\nUpdatedatei, so versucht " +
        FAdr.Produkt + " automatisch die Setup-Datei" + "\r\n" + "herunterzuladen und zu installieren." +
        "\r\n\r\n" + "Falls auch der Download der Setup-Datei nicht klappt, dann laden Sie" + "\n" +
        "die neuste Version direkt von der Webseite herunter:" + "\n" + FAdr.Webseite + ".");
}

void TUpdateDownload::FormDestroy() {
    AnsiSchreiben(D("downloadproto.txt"), LogText());
    // The test covers a run without a package, whose path is empty, and a file that has gone
    // since. The entries are written out by UpdateFile before JetztUpdaten is called; after an
    // automatic run they are only left in the settings.
    if (Da(HeruntergeladenesUpdate)) {
        FOptionen.WriteString("UpdateBeiStart", "UpdateDatei", HeruntergeladenesUpdate);
        FOptionen.WriteString("UpdateBeiStart", "ProgrammStarten", FUmgebung.NeustartProgramm());
        FOptionen.UpdateFile();
        if (!AutoModusBeimStart) FUmgebung.JetztUpdaten();
    }
}

}  // namespace duzo::shell
