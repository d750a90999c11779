#pragma once
// The program's update download window: the download (TUpdateDownload) bound to the program's
// settings, links and boxes, and its window (Tupdateform). Shown, the user starts the download
// with its button; hidden, it fetches in the background at once. When the procedure has left a
// checked package the window closes and the package waits for the hand-over.

#include <memory>

#include "duzo/shell/programmupdatedienste.h"
#include "duzo/shell/updatedownload.h"

class QObject;

namespace duzo::shell {

class TTavolinaForm;
class Tupdateform;

class TDownloadFenster : public TUpdateFenster {
  public:
    TDownloadFenster(TTavolinaForm& form, TProgrammUpdateDienste& update);
    ~TDownloadFenster() override;
    bool Offen() override { return static_cast<bool>(FDownload); }
    bool Erzeugen() override;
    void Zeigen(bool autoStart) override;
    void SetupReparieren() override;
    // The server's newest build; the window is made for the call when it is not open.
    int BuildAufServer();
    void Schliessen();
    // The window while the download exists (hidden during a background download); nullptr otherwise.
    Tupdateform* Form() { return FForm.get(); }

  private:
    class TUmgebung;
    TUpdateAdressen Adressen();
    TTavolinaForm& F;
    TProgrammUpdateDienste& U;
    std::unique_ptr<TUmgebung> FUmgebung;
    std::unique_ptr<TUpdateDownload> FDownload;
    std::unique_ptr<Tupdateform> FForm;
    // Carries the close from the window's own handler to after it has returned.
    std::unique_ptr<QObject> FNachHandler;
};

}  // namespace duzo::shell
