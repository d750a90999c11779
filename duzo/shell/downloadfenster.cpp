/*
 * Binds the update download to the main form. The download's requests for messages, program starts
 * and online status go through TUmgebung to the form's services, while TDownloadFenster owns the
 * download and its window. An existing FDownload is what counts as open: Erzeugen makes it, Zeigen
 * and SetupReparieren do nothing without it, and Schliessen ends both so that Erzeugen can start
 * afresh. A background run closes before Zeigen returns; a visible window closes through a queued
 * call.
 */
#include "duzo/shell/downloadfenster.h"

#include <QObject>

#include "common/signatur.h"
#include "duzo/shell/befehl.h"
#include "duzo/shell/edition.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/shell/updateform.h"
#include "duzo/shell/updateuebergabe.h"
#include "platform/messagebox.h"
#include "platform/process.h"

namespace duzo::shell {

// Holds references only, so the form, the update services and the window object must outlive it.
// It reads W.FForm at each call, because the window is made later than this object and may be gone
// again.
class TDownloadFenster::TUmgebung : public TUpdateDownloadUmgebung {
  public:
    TUmgebung(TTavolinaForm& f, TProgrammUpdateDienste& u, TDownloadFenster& w) : F(f), U(u), W(w) {}
    void InfoKanalSenden(const std::string& text, int quelle) override {
        F.Netz.InfoKanalSenden(text, quelle);
    }
    bool SendeAnOnlineClient(int befehl, const std::string& text) override {
        return F.Netz.SendeAnOnlineClient(befehl, text, false);
    }
    void FehlerMeldung(const std::string& text) override { UpdateFehlerMeldung(text); }
    void InfoMeldung(const std::string& text) override { UpdateInfoMeldung(text); }
    bool JaNeinFrage(const std::string& text) override { return UpdateJaNeinFrage(text); }
    bool ImBrowserOeffnen(const std::string& adresse) override { return F.Dienste.ImBrowserOeffnen(adresse); }
    void DateiOeffnen(const std::string& datei) override { F.Fenster.DokumentOeffnen(datei); }
    // A negative result of startProgram counts as a failed start.
    bool ProgrammStarten(const std::string& pfad) override { return platform::startProgram(pfad, {}) >= 0; }
    bool BefehlPosten(int code, std::int64_t argument) override { return F.BefehlPosten(code, argument); }
    void JetztUpdaten() override { platform::PostMessage(F.Handle, WM_UPDATEMELDUNG, 1, 0); }
    void TempDateiMerken(const std::string& datei) override { F.Daten.TempDateiMerken(datei); }
    bool OnlineModus() override { return F.Netz.IstOnlineVerbunden() && F.Netz.OnlineClientStatus() == 1; }
    bool SpielLaeuftOnline() override {
        // With a connection, every table status except these three counts as a running game;
        // without one the answer is false.
        const byte s = F.Tisch.TischStatus;
        return F.Netz.IstOnlineVerbunden() && s != Spiel_beendet && s != Fertig && s != WarteAufStart;
    }
    void InstallerKopieren() override {
        // Without a hand-over object nothing is copied.
        if (auto* u = U.Uebergabe()) u->UpdateProgrammInDenDatenOrdnerKopieren();
    }
    std::string NeustartProgramm() override { return F.Dienste.NeustartProgramm(); }
    void Anzeigen() override {
        // SetupReparieren and BuildAufServer can run the download without a window.
        if (W.FForm) W.FForm->Anzeigen();
    }

  private:
    TTavolinaForm& F;
    TProgrammUpdateDienste& U;
    TDownloadFenster& W;
};

// TUmgebung receives *this before construction has finished, which works because it merely stores
// the reference.
TDownloadFenster::TDownloadFenster(TTavolinaForm& form, TProgrammUpdateDienste& update)
    : F(form),
      U(update),
      FUmgebung(std::make_unique<TUmgebung>(form, update, *this)),
      FNachHandler(std::make_unique<QObject>()) {}

// Defined here because the header only declares TUmgebung, Tupdateform and QObject, and unique_ptr
// needs the full types to delete them. Members go in reverse order: first FNachHandler, which
// drops a close still queued, then the window, then the download it was built on.
TDownloadFenster::~TDownloadFenster() = default;

// The update server, the help page, the setup and the publisher's key are settings.
TUpdateAdressen TDownloadFenster::Adressen() {
    TUpdateAdressen a;
    common::TMeinIniFile& o = *F.OptionenIni;
    // The help page and the first setup take their defaults from this value, so changing
    // Updateserver moves them too unless they have entries of their own.
    a.Homepage = o.ReadString("WebServer", "Updateserver", EditionsText(1, 2));
    a.Webseite = EditionsText(1, 2);
    a.HilfeAdresse = o.ReadString("WebServer", "UpdateHilfe", a.Homepage + "/update.html");
    a.SetupAdresse[0] = o.ReadString("WebServer", "Setup1", a.Homepage + "/downloads/setup.exe");
    a.SetupAdresse[1] = o.ReadString("WebServer", "Setup2", "");
    a.Schluessel = common::UpdateSchluessel(o);
    // In bytes; nothing sound below a kilobyte.
    if (const long long max = o.ReadInteger("Update", "MaxGroesse", 0); max >= 1024) a.MaxGroesse = max;
    a.Produkt = F.Edition.Produktname();
    a.InfoMail = EditionsText(1, 5);
    if (auto* u = U.Uebergabe()) a.PatcherDateiName = u->PatcherDateiName;
    return a;
}

bool TDownloadFenster::Erzeugen() {
    if (FDownload) return true;
    // Adressen and the download both dereference the settings, so nothing can be made before they
    // exist.
    if (!F.OptionenIni) return false;
    auto* u = U.Uebergabe();
    // Without a hand-over object the build number is passed as 0.
    FDownload = std::make_unique<TUpdateDownload>(F.DatenVerzeichnis, *F.OptionenIni, *FUmgebung, Adressen(),
                                                  F.ProgrammVersion, u ? u->BuildNummer : 0);
    return true;
}

void TDownloadFenster::Zeigen(bool autoStart) {
    if (!FDownload) return;
    // Made hidden in both modes: the end of the session reaches it while it exists.
    FForm = std::make_unique<Tupdateform>(*FDownload, F.Edition.Produktname());
    FForm->WindowsEndeMelden = [this] { F.WindowsEndeMelden(); };
    if (autoStart) {
        // Hidden: the procedure runs at once, and the window goes when it is done.
        FDownload->AutoStartSetzen(true);
        Schliessen();
        return;
    }
    FDownload->AutoStartSetzen(false);
    // Runs the window's actions so that a std::exception ends in the error log under the action's
    // name instead of passing into Qt's event handling.
    FForm->Ausfuehren = [this](const char* name, const std::function<void()>& arbeit) {
        try {
            arbeit();
        } catch (const std::exception& e) {
            F.FehlerLog.FehlerMelden(name, e.what());
        }
    };
    // The window is freed after the handler that closed it has returned.
    FForm->Geschlossen = [this] {
        QMetaObject::invokeMethod(
            FNachHandler.get(),
            [this] {
                // Checked again when the queued call runs: by then the window may have been freed
                // or shown once more.
                if (FForm && !FForm->isVisible()) Schliessen();
            },
            Qt::QueuedConnection);
    };
    FForm->show();
    FForm->raise();
    F.BefehlPosten(HWM_FENSTERNACHVORN, 0);
}

void TDownloadFenster::SetupReparieren() {
    if (!FDownload) return;
    FDownload->SetupReparieren();
    // Reads the download's own flag first, since the method Schliessen destroys the download. If
    // the flag is not set, the download stays open.
    if (FDownload->Schliessen) Schliessen();
}

void TDownloadFenster::Schliessen() {
    // Makes a second call harmless, such as a queued close after a direct one.
    if (!FDownload) return;
    // FormDestroy runs while window and download both still exist; then the window goes before the
    // download it was built on.
    FDownload->FormDestroy();
    FForm.reset();
    FDownload.reset();
    F.FensterWiederherstellen();
    F.Netz.SendeAnOnlineClient(221, "", false);
}

int TDownloadFenster::BuildAufServer() {
    if (FDownload) return FDownload->BuildAufServer();
    if (!Erzeugen()) return -1;
    const int build = FDownload->BuildAufServer();
    // A download made just for this question is dropped directly, not through Schliessen: no
    // window was shown, so there are none to restore and the online client gets no message.
    FDownload.reset();
    return build;
}

}  // namespace duzo::shell
