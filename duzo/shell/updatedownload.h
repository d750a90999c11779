#pragma once
// The update download: fetches the package for the running version from the update server (or
// takes over the one the online client received), checks it and leaves it in the data folder for
// the hand-over to the installer; when packages keep failing it falls back to the setup program.
// Nothing fetched is handed on or started unless its detached Ed25519 signature (the address +
// ".sig") matches the publisher's key of the settings. Every step goes to the window's log.

#include <cstdint>
#include <string>
#include <vector>

#include "common/datumzeit.h"
#include "common/meininifile.h"

namespace platform {
class HttpClient;
}

namespace duzo::shell {

// What the download needs of the program.
class TUpdateDownloadUmgebung {
  public:
    virtual ~TUpdateDownloadUmgebung() = default;
    virtual void InfoKanalSenden(const std::string& text, int quelle) = 0;
    virtual bool SendeAnOnlineClient(int befehl, const std::string& text) = 0;
    virtual void FehlerMeldung(const std::string& text) = 0;
    virtual void InfoMeldung(const std::string& text) = 0;
    virtual bool JaNeinFrage(const std::string& text) = 0;
    // http(s) only, as one argument to the desktop's handler.
    virtual bool ImBrowserOeffnen(const std::string& adresse) = 0;
    virtual void DateiOeffnen(const std::string& datei) = 0;
    // Starts a program (the setup) without parameters; false when it could not be started.
    virtual bool ProgrammStarten(const std::string& pfad) = 0;
    virtual bool BefehlPosten(int code, std::int64_t argument) = 0;
    // After a download in the shown window the package is installed at once.
    virtual void JetztUpdaten() = 0;
    virtual void TempDateiMerken(const std::string& datei) = 0;
    // The online client is linked and online (state 1 of command 237).
    virtual bool OnlineModus() = 0;
    // The online client is linked and the table is in none of its resting states.
    virtual bool SpielLaeuftOnline() = 0;
    // Copies the installer from the program folder into the data folder when it is missing there.
    virtual void InstallerKopieren() = 0;
    virtual std::string NeustartProgramm() = 0;
    // The window shows the log, the progress, the remaining time and the buttons as they stand.
    virtual void Anzeigen() = 0;
};

// The settings and addresses of the download.
struct TUpdateAdressen {
    std::string Homepage;         // the update server (update base: + "/updates/")
    std::string Webseite;         // the edition's homepage as the user is told it
    std::string HilfeAdresse;     // the page that explains updating
    std::string SetupAdresse[2];  // first and second setup address
    std::string Schluessel;       // the publisher's public key, 64 hex digits
    std::string Produkt;          // product name
    std::string InfoMail;
    std::string PatcherDateiName = "patcher";
    // The longest file taken from the server, in bytes: no package or setup comes near it.
    long long MaxGroesse = kMaxDownloadGroesse;
    static constexpr long long kMaxDownloadGroesse = 256LL * 1024 * 1024;
};

class TUpdateDownload {
  public:
    // `datenVerzeichnis` ends with "/".
    TUpdateDownload(std::string datenVerzeichnis, common::TMeinIniFile& optionen,
                    TUpdateDownloadUmgebung& umgebung, TUpdateAdressen adressen, std::string programmVersion,
                    int buildNummer);
    ~TUpdateDownload();

    // The window's log (Memo1).
    std::vector<std::string> Log;
    bool AutoStart = false;
    bool VonHandGestartet = false;
    bool AutoModusBeimStart = false;
    std::string HeruntergeladenesUpdate;
    int NetzUpdateBuild = 0;
    long long ErwarteteGroesse = -1, EmpfangeneBytes = 0;
    int Fortschritt = 0;                    // the progress bar, 0..100
    common::TDateTime ServerDateiZeit = 0;  // Last-Modified of the running download; 0 without one
    bool Schliessen = false;                // the window closes once the running procedure has returned
    // "Download Update" can be pressed; "Abbrechen" only while it cannot.
    bool Button1Aktiv = true;
    // The remaining time of the running download (Label2), "-" when it cannot be told.
    std::string RestZeit;
    // The hidden field: a package to fetch instead of the version package.
    std::string Edit1Text;

    void AutoStartSetzen(bool an);
    void UpdateAdressenSetzen();
    void UpdateProzedur();
    void DefaultUpdateHerunterladen();
    // The server's newest build, -1 when it cannot be learned.
    int BuildAufServer();
    bool DateiHerunterladen(const std::string& adresse, const std::string& lokal, bool kopieBehalten);
    void UpdateDateiPruefen(const std::string& datei, bool& istPaket);
    bool UpdateVoraussetzungenPruefen();
    bool ZuVieleDownloads();
    void DownloadZaehlen();
    int BuildAusVersion() const;

    std::string PruefMarkeLesen(const std::string& datei);
    void PruefMarkeSchreiben(const std::string& datei);
    void PruefMarkeLoeschen(const std::string& datei);
    void AlteUpdatesLoeschen(const std::string& behalten);

    // "Download Update" and the setup road.
    void Button1Click();
    void SetupStufe();
    void SetupAngebot(bool fragen);
    void SetupUeberBrowser(bool fehlerZeigen);
    bool SetupHerunterladen();
    // The online client's repair: per build first the setup download, then the setup address in
    // the browser, then the help page with the advice to install again.
    void SetupReparieren();
    void DownloadsZuruecksetzen();

    // The window closes: the log is kept, a checked package waits for the installer.
    void FormDestroy();

    // "Abbrechen": the running request ends, "Download Update" can be pressed again.
    void Button2Click();
    // A request is running.
    bool Laeuft() const { return FClient != nullptr; }
    // "Download File :": the generic package after the user's yes.
    void Label1Click();
    // The window's menu "Infos".
    void DownloadUpdatedatei1Click();
    void DownloadSetupexe1Click();
    void ResetDownloads1Click();
    void About1Click();

    std::string UpdateDateiName, UpdateAdresse, DefaultTxtAdresse, DefaultUpdAdresse;

  private:
    std::string D(const std::string& name) const { return FDaten + name; }
    void L(const std::string& zeile) {
        Log.push_back(zeile);
        FUmgebung.Anzeigen();
    }
    // Bytes arrived: the progress and, at most every 700 ms, the remaining time.
    void DatenEmpfangen(long long empfangen);
    // The start of a procedure: the button, the mode, the log's head; the start time as text.
    std::string ProzedurStarten();
    std::string LogText() const;
    // The signature of the file fetched from that address, checked against the settings' key.
    // `behalten`: the signature is kept beside the file (common::SignaturDatei), so that the
    // hand-over to the installer can check the file again.
    bool SignaturPruefen(const std::string& adresse, const std::string& datei, bool behalten = false);
    void ProblemBeimUpdatenMelden();

    std::string FDaten;
    common::TMeinIniFile& FOptionen;
    TUpdateDownloadUmgebung& FUmgebung;
    TUpdateAdressen FAdr;
    std::string FVersion;
    int FBuildNummer;
    std::string FLetzteAdresse;               // the address the last download came from
    platform::HttpClient* FClient = nullptr;  // the running request's client
    std::uint64_t FDownloadStartTick = 0, FAnzeigeTick = 0;
    long long FAngezeigteSekunden = 0;
};

}  // namespace duzo::shell
