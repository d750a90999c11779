#pragma once
// The game program's side of the update road: the question whether to look for a newer build,
// the installer kept in the program and data folders, and the hand-over of a package to the
// installer through update.txt, after which the program closes. Beside it four small services
// of the link to the online client (hello, leaving an internet table, two menu switches).

#include <cstdint>
#include <string>
#include <vector>
#include "common/meininifile.h"
#include "duzo/engine/umgebung/onlinelink.h"
#include "duzo/engine/umgebung/tischlink.h"
#include "duzo/shell/befehl.h"
#include "duzo/shell/shelldienste.h"
#include "duzo/shell/updatedienste.h"

namespace duzo::shell {

class TShellDienste;
class TFehlerSenke;

// What the hand-over needs of the program around it: its boxes (titled with the edition's name),
// the process start, the table state, the window and the link to the online client.
class TUpdateUmgebung : public duzo::TNetzLage,
                        public duzo::TOnlineLink,
                        public duzo::TMeldungsBoxen,
                        public duzo::TBefehlsPost,
                        public TDeinstallListe {
  public:
    virtual ~TUpdateUmgebung() = default;
    bool JaNeinFrage(const std::string& text) override = 0;
    void FehlerMeldung(const std::string& text) override = 0;
    void InfoMeldung(const std::string& text) override = 0;
    void WarnMeldung(const std::string& text) override = 0;
    // Starts a program without parameters, shown, without waiting; 0 or the system's error code.
    virtual int ProgrammStarten(const std::string& pfad) = 0;

    virtual bool VomOnlineClientGestartet() = 0;
    virtual int WindowsShutdownZaehler() = 0;
    // The newest build on the update server, -1 when it cannot be learned.
    virtual int BuildAufServer() = 0;
    virtual void TischStatusSetzen(int status, int aufrufer) = 0;
    virtual void HauptfensterMinimieren() = 0;
    virtual void ProgrammBeenden() = 0;
    // A dropped picture becomes the table's background; a dropped text file is checked.
    virtual void HintergrundBildLaden(const std::string& datei) = 0;
    virtual void TextDateiPruefen(const std::string& datei) = 0;
    virtual void MenuSichtbar(const std::string& caption, bool sichtbar) = 0;
    virtual void PersoenlicheSchieberMelden() = 0;
    // Leaving an internet table: the abort dialog's flag, the closing question, the seats.
    virtual void TurnierAbbruchZuruecksetzen() = 0;
    virtual void BeendeOnlineVerbindungFrage() = 0;
    virtual bool TurnierSpielVerlassen() = 0;
    virtual int SitzeOnlineBeiTurnierStart() = 0;
};

// The hand-over's boxes: the platform's, titled with the edition's name.
bool UpdateJaNeinFrage(const std::string& text);
void UpdateFehlerMeldung(const std::string& text);
void UpdateInfoMeldung(const std::string& text);
void UpdateWarnMeldung(const std::string& text);
// The platform's process start; 0 or the system's error code.
int UpdateProgrammStarten(const std::string& pfad);

// Shown when a package to be installed lacks the publisher's signature or does not match it.
extern const char* const kPaketUnsigniert;

// Table states of the hand-over; the commands it posts to the main window are those of befehl.h.
constexpr int TISCH_WARTE_MIT_SCHLIESSEN = 102;
constexpr int TISCH_UPDATE_WIRD_INSTALLIERT = 93;

class TUpdateUebergabe {
  public:
    // `programmDatei`: this program's file; the folders come from the services; the download of a
    // newer build goes through `update`.
    TUpdateUebergabe(common::TMeinIniFile& optionenIni, TShellDienste& dienste, TUpdateUmgebung& umgebung,
                     TUpdateDienste& update, TFehlerSenke& log, std::string programmVersion,
                     std::string programmDatei);

    // "kv" + the version without its dots + ".upd": the package that upgrades this version.
    std::string VersionsPaketName() const;

    bool EventuellGibtEsEinUpdate();
    void UpdateProgrammFestlegen();
    void UpdateProgrammInDenDatenOrdnerKopieren();
    void UpdateProgrammStarten();
    void WendeUpdateDateiAn(bool neustart, const std::string& paket, const std::string& programm);
    void UpdateInstallieren(bool neustart, const std::string& datei);
    void EventuellesUpdateInstallieren(bool beimStart);
    // The handler of WM_EVENTUELLUPDATEN: wParam 1 = at start.
    void WmEventuellUpdaten(std::int64_t wParam);
    bool IstUpdateBereit();
    void DropFileTarget1Drop(const std::vector<std::string>& dateien);

    void OnlineHallo();
    void InternetVerbindungAbbrechen(int aufrufer);
    void WeitereSpieleMenuSetzen(std::uint8_t an);

    std::string PatcherDateiName;
    int BuildNummer = 0;
    bool UpdateLaeuft = false;
    bool UpdaterGestartet = false;
    bool UpdateAbmeldungGesendet = false;
    bool UebergabeLaeuft = false;
    bool InstallationLaeuft = false;
    bool ShellExecGemeldet = false;

  private:
    std::string Produktname() const;

    common::TMeinIniFile& OptionenIni;
    TShellDienste& Dienste;
    TUpdateUmgebung& Umgebung;
    TUpdateDienste& Update;
    TFehlerSenke& Log;
    std::string ProgrammVersion;
    std::string ProgrammDatei;
};

}  // namespace duzo::shell
