#pragma once
// The program's update road: the hand-over of a package to the installer (TUpdateUebergabe)
// reached from the program object at start, on the update message and command 24, and at close.
// The hand-over's boxes, its process start, the table state, the posted commands and the close
// all go through the program object. A package waiting for the start is installed by the update
// message that the start posts last, so nothing is installed earlier in the start.

#include <functional>
#include <memory>
#include <string>
#include "common/meininifile.h"

#include "duzo/shell/updatedienste.h"

namespace duzo::shell {

class TTavolinaForm;
class TUpdateUebergabe;

// The update download window: it fetches a package from the update server and leaves it ready
// for the hand-over. There is at most one.
class TUpdateFenster {
  public:
    virtual ~TUpdateFenster() = default;
    virtual bool Offen() = 0;
    // Makes the window; false when it cannot be made.
    virtual bool Erzeugen() = 0;
    // `autoStart`: hidden, the download starts at once; otherwise shown in normal size, the
    // user starts the download.
    virtual void Zeigen(bool autoStart) = 0;
    // The shown window's next step of the setup road for this build.
    virtual void SetupReparieren() = 0;
};

class TProgrammUpdateDienste : public TUpdateDienste {
  public:
    // Only remembers the program object: its members are not built yet when it makes this.
    explicit TProgrammUpdateDienste(TTavolinaForm& form);
    ~TProgrammUpdateDienste() override;

    // At start: the installer in the program folder, and a copy of it in the data folder.
    void UpdateProgrammFestlegen() override;
    void UpdateVorStartInstallieren() override;
    void EventuellesUpdateInstallieren(bool jetzt) override;
    // A package named on the command line: handed over as it is, this program restarted after it.
    void WendeUpdateDateiAn(const std::string& datei) override;
    // Opens the download window shown, unless the installer is being started or the window is
    // already open; the main window goes to the task bar.
    bool UpdateHerunterladen() override;
    bool UpdateAngebot() override;
    // Unless the installer is being started or the window is open: the window made hidden, its
    // procedure run at once.
    bool UpdateImHintergrundHerunterladen() override;
    bool DateiTypVerbinden(const std::string& endung) override;
    void DateienFallengelassen(const std::vector<std::string>& dateien) override;
    bool InstallerGestartet() override;
    bool IstUpdateBereit() override;
    void OnlineHallo() override;
    // Nothing while the installer is being started or the window is open.
    void SetupReparieren() override;

    // The hand-over, built on optionen.txt once the start opened it; nullptr before the start
    // and after the settings were freed.
    TUpdateUebergabe* Uebergabe();

    // Starts the installer; 0 or the system's error code. Empty: the platform's process start.
    std::function<int(const std::string&)> ProgrammStarten;
    // The download window; none: the download cannot be offered.
    TUpdateFenster* DownloadFenster = nullptr;

  private:
    class TUmgebung;
    // The program's own download window, when none was given.
    std::unique_ptr<TUpdateFenster> FDownloadFenster;
    void Uebergeben(const std::function<void(TUpdateUebergabe&)>& uebergabe);
    TTavolinaForm& F;
    std::unique_ptr<TUmgebung> FUmgebung;
    std::unique_ptr<TUpdateUebergabe> FUebergabe;
    const common::TMeinIniFile* FOptionen = nullptr;  // the settings object FUebergabe was built on
};

}  // namespace duzo::shell
