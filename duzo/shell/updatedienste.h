#pragma once
// What the program object needs of the update road: installing a waiting package, handing one
// over, the download window and the file association.

#include <string>
#include <vector>

namespace duzo::shell {

class TUpdateDienste {
  public:
    virtual ~TUpdateDienste() = default;
    virtual void UpdateProgrammFestlegen() = 0;
    virtual void UpdateVorStartInstallieren() = 0;
    virtual void EventuellesUpdateInstallieren(bool jetzt) = 0;
    virtual void WendeUpdateDateiAn(const std::string& datei) = 0;
    // Opens the update download; true when its window is open afterwards.
    virtual bool UpdateHerunterladen() = 0;
    // Fetches a package in the background, its window hidden; false when none was started.
    virtual bool UpdateImHintergrundHerunterladen() = 0;
    // Offers to look for a newer build (a problem report may be mended by it); true when the
    // download was opened.
    virtual bool UpdateAngebot() = 0;
    virtual bool DateiTypVerbinden(const std::string& endung) = 0;
    // Files dropped on the main window: an update package, a background picture, a signed text.
    virtual void DateienFallengelassen(const std::vector<std::string>& dateien) = 0;
    virtual bool InstallerGestartet() = 0;
    // A downloaded update waits to be installed.
    virtual bool IstUpdateBereit() = 0;
    // The greeting to the online client when the local link comes up.
    virtual void OnlineHallo() = 0;
    // The online client's "SetupRepair": the update window shown, the next step of the setup
    // road for this build taken.
    virtual void SetupReparieren() = 0;
};

}  // namespace duzo::shell
