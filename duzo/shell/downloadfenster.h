#pragma once
// The program's update download window: the download (TUpdateDownload) bound to the program's
// settings, links and boxes. Shown, it runs "Download Update" at once; hidden, it fetches in the
// background. When the procedure is done the window closes and a checked package waits for the
// hand-over.

#include <memory>

#include "duzo/shell/programmupdatedienste.h"
#include "duzo/shell/updatedownload.h"

namespace duzo::shell {

class TTavolinaForm;

class TDownloadFenster : public TUpdateFenster {
  public:
    TDownloadFenster(TTavolinaForm& form, TProgrammUpdateDienste& update);
    ~TDownloadFenster() override;
    bool Offen() override { return static_cast<bool>(FDownload); }
    bool Erzeugen() override;
    void Zeigen(bool autoStart) override;
    // The server's newest build; the window is made for the call when it is not open.
    int BuildAufServer();
    void Schliessen();

  private:
    class TUmgebung;
    TUpdateAdressen Adressen();
    TTavolinaForm& F;
    TProgrammUpdateDienste& U;
    std::unique_ptr<TUmgebung> FUmgebung;
    std::unique_ptr<TUpdateDownload> FDownload;
};

}  // namespace duzo::shell
