/*
 * Ties the update hand-over and the download window to the program object. TUmgebung answers the
 * hand-over's questions by forwarding them to the form, its network services and its windows.
 * Uebergabe() builds the hand-over on demand, because the settings it needs are opened later than
 * this object is made. Calls that may end in an installer start run inside Uebergeben, which puts
 * the table state back if none was started. The download routes work on the window instead and
 * first check that no update is running.
 */
#include "duzo/shell/programmupdatedienste.h"

#include <cstdlib>

#include "common/anwendungsdatendir.h"
#include "duzo/shell/dateityp.h"
#include "duzo/shell/downloadfenster.h"
#include "duzo/shell/edition.h"
#include "duzo/shell/signatur.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/shell/updateuebergabe.h"
#include "platform/messagebox.h"

namespace duzo::shell {

// What the hand-over needs, answered by the program object. The boxes keep the hand-over's own
// (the platform's message boxes under the product name); the download goes through the program's
// update road.
class TProgrammUpdateDienste::TUmgebung : public TUpdateUmgebung {
  public:
    // Runs while the form and the update services are still being constructed, so it may only
    // store the references, not use them.
    TUmgebung(TTavolinaForm& f, TProgrammUpdateDienste& d) : F(f), D(d) {}

    bool JaNeinFrage(const std::string& text) override { return UpdateJaNeinFrage(text); }
    void FehlerMeldung(const std::string& text) override { UpdateFehlerMeldung(text); }
    void InfoMeldung(const std::string& text) override { UpdateInfoMeldung(text); }
    void WarnMeldung(const std::string& text) override { UpdateWarnMeldung(text); }
    // An empty title is replaced by the edition text, so the box has a caption either way.
    bool FrageJaNein(const std::string& text, const std::string& titel, bool standard) override {
        return platform::messageBoxYesNo(titel.empty() ? EditionsText(1, 1) : titel, text, standard);
    }
    // The replaceable starter is looked up at each call, so it can be set after construction; when
    // it is empty the default process start runs.
    int ProgrammStarten(const std::string& pfad) override {
        return D.ProgrammStarten ? D.ProgrammStarten(pfad) : UpdateProgrammStarten(pfad);
    }
    bool IstNetzSpiel() override { return F.Netz.IstNetzSpiel(); }
    bool IstServer() override { return F.Netz.IstServer(); }
    bool IstOnlineVerbunden() override { return F.Netz.IstOnlineVerbunden(); }
    bool TurnierServerModus() override { return F.Netz.TurnierServerModus(); }
    void WettbewerbsResultatMelden(std::int32_t sekunden, std::int32_t punkte,
                                   const std::string& log) override {
        F.WettbewerbsResultatMelden(sekunden, punkte, log);
    }
    bool VomOnlineClientGestartet() override { return F.Kommandozeile.VonOnlineGestartet(); }
    int WindowsShutdownZaehler() override { return F.WindowsShutdownZaehler; }
    bool SendeAnOnlineClient(int befehl, const std::string& text, bool erzwungen) override {
        return F.Netz.SendeAnOnlineClient(befehl, text, erzwungen);
    }
    void InfoKanalSenden(const std::string& text, int quelle) override {
        F.Netz.InfoKanalSenden(text, quelle);
    }
    void TischStatusSetzen(int neu, int aufrufer) override {
        // The argument order turns round here: set_state takes the caller first and the state
        // second. The cast is unchecked, so neu must be a value of status.
        F.Tisch.set_state(aufrufer, static_cast<status>(neu));
    }
    bool BefehlPosten(int code, std::int64_t argument) override { return F.BefehlPosten(code, argument); }
    // Reached when the main window is no longer there (a hand-over on the way out): the program
    // only has to end.
    void ProgrammBeenden() override {
        // The request is recorded before the close, so code running during the close already sees
        // it. A window that is already closed is not closed again.
        F.BeendenAngefordert = true;
        if (!F.Geschlossen) F.Fenster.Schliessen();
    }
    void DeinstallDateiMerken(const std::string& pfad) override { F.Daten.DeinstallDateiMerken(pfad); }
    void HauptfensterMinimieren() override { F.Fenster.Minimieren(); }
    int BuildAufServer() override {
        // TUpdateFenster has no build query, so only the program's own window can answer. The cast
        // gives null for a missing window as well as for another implementation, and both report
        // -1, as an exception does.
        auto* fenster = dynamic_cast<TDownloadFenster*>(D.DownloadFenster);
        try {
            return fenster ? fenster->BuildAufServer() : -1;
        } catch (const std::exception& e) {
            F.FehlerLog.FehlerMelden("buildaufserver", e.what());
            return -1;
        }
    }
    void HintergrundBildLaden(const std::string& datei) override { F.Fenster.HintergrundBildLaden(datei); }
    // A dropped text file: its signature line is checked before anything in it is used.
    void TextDateiPruefen(const std::string& datei) override {
        try {
            // Only Ok and Falsch show a box; with any other result the file passes without a
            // message.
            const TSignatur signatur = SignaturPruefen(datei);
            if (signatur == TSignatur::Ok) InfoMeldung("Signatur ist OK");
            if (signatur == TSignatur::Falsch) FehlerMeldung("Signatur stimmt NICHT");
        } catch (const std::exception& e) {
            F.FehlerLog.FehlerMelden("SignaturPruefen", e.what());
        }
    }
    void MenuSichtbar(const std::string& caption, bool sichtbar) override {
        F.MenuSichtbar(caption, sichtbar);
    }
    void PersoenlicheSchieberMelden() override {}  // online client: the personal Schieber lists
    // Leaving a tournament game of the internet table.
    void TurnierAbbruchZuruecksetzen() override {}           // table network
    void BeendeOnlineVerbindungFrage() override {}           // table network
    bool TurnierSpielVerlassen() override { return false; }  // table network
    int SitzeOnlineBeiTurnierStart() override { return 0; }  // table network

  private:
    TTavolinaForm& F;
    TProgrammUpdateDienste& D;
};

// The download window is made in the body, once the other members stand. DownloadFenster is a
// plain pointer that owns nothing: pointing it elsewhere changes the window in use, while
// FDownloadFenster keeps the built one alive.
TProgrammUpdateDienste::TProgrammUpdateDienste(TTavolinaForm& form)
    : F(form), FUmgebung(std::make_unique<TUmgebung>(form, *this)) {
    FDownloadFenster = std::make_unique<TDownloadFenster>(form, *this);
    DownloadFenster = FDownloadFenster.get();
}

// Defined here because the unique_ptr members need the complete types of TUmgebung and
// TUpdateUebergabe to delete them. Members go in reverse order of declaration, so the hand-over is
// destroyed before the TUmgebung it was given.
TProgrammUpdateDienste::~TProgrammUpdateDienste() = default;

TUpdateUebergabe* TProgrammUpdateDienste::Uebergabe() {
    const common::TMeinIniFile* optionen = F.OptionenIni.get();
    if (!optionen) return nullptr;
    // A different settings object means the old hand-over was built on one no longer in use, so a
    // new one replaces it. Pointers from earlier calls are invalid after that; fetch the hand-over
    // anew instead of storing it.
    if (optionen != FOptionen || !FUebergabe) {
        FUebergabe =
            std::make_unique<TUpdateUebergabe>(*F.OptionenIni, F.Dienste, *FUmgebung, *this, F.FehlerLog,
                                               F.ProgrammVersion, common::ProgrammDatei());
        FOptionen = optionen;
        // The build is the last number of the version.
        const auto punkt = F.ProgrammVersion.rfind('.');
        FUebergabe->BuildNummer =
            std::atoi(F.ProgrammVersion.c_str() + (punkt == std::string::npos ? 0 : punkt + 1));
    }
    return FUebergabe.get();
}

void TProgrammUpdateDienste::UpdateProgrammFestlegen() {
    if (auto* u = Uebergabe()) {
        u->UpdateProgrammFestlegen();
        u->UpdateProgrammInDenDatenOrdnerKopieren();
    }
}

void TProgrammUpdateDienste::UpdateVorStartInstallieren() {
    // Nothing this early: the update message that the start posts last installs a waiting package.
}

void TProgrammUpdateDienste::Uebergeben(const std::function<void(TUpdateUebergabe&)>& uebergabe) {
    auto* u = Uebergabe();
    if (!u) return;
    // Taken before the call, because the hand-over can change the table state through
    // TischStatusSetzen.
    const byte vorher = F.Tisch.TischStatus;
    uebergabe(*u);
    // A hand-over that ended before the installer ran (no installer, an error) leaves the table
    // waiting for the close, and that state refuses every close: the program could not be ended
    // any more. The table goes back to where it was.
    if (!u->UpdaterGestartet && F.Tisch.TischStatus == WarteMitSchliessen && vorher != WarteMitSchliessen) {
        // A table that was already waiting for the close beforehand is left alone, since that wait
        // did not come from this hand-over.
        F.Tisch.set_state(273, static_cast<status>(vorher));
    }
}

void TProgrammUpdateDienste::EventuellesUpdateInstallieren(bool jetzt) {
    Uebergeben([&](TUpdateUebergabe& u) { u.EventuellesUpdateInstallieren(jetzt); });
}

void TProgrammUpdateDienste::WendeUpdateDateiAn(const std::string& datei) {
    Uebergeben([&](TUpdateUebergabe& u) { u.WendeUpdateDateiAn(true, datei, common::ProgrammDatei()); });
}

// True means the download window is open, whether opened now or before; false means it could not
// be offered.
bool TProgrammUpdateDienste::UpdateHerunterladen() {
    try {
        // Looks at the held object rather than calling Uebergabe(), so the check builds nothing;
        // no hand-over counts as no running update.
        if (FUebergabe && FUebergabe->UpdateLaeuft) return false;
        if (!DownloadFenster) {
            F.FehlerLog.FehlerMelden("UpdateHerunterladen", "kein Download-Fenster");
            return false;
        }
        if (DownloadFenster->Offen()) return true;
        if (!DownloadFenster->Erzeugen()) return false;
        // Minimised only after the window could be made, so a failure leaves the main window where
        // it was.
        F.Fenster.Minimieren();
        F.Netz.SendeAnOnlineClient(250, "KVUPDATE MINIMIZE", false);
        DownloadFenster->Zeigen(false);
        F.Netz.InfoKanalSenden("Menu Download Update gewählt", 199);
        return true;
    } catch (const std::exception& e) {
        F.FehlerLog.FehlerMelden("UpdateHerunterladen", e.what());
        return false;
    }
}

// Unlike UpdateHerunterladen, an already open window gives false here, and the main window and the
// online client are left undisturbed.
bool TProgrammUpdateDienste::UpdateImHintergrundHerunterladen() {
    if ((FUebergabe && FUebergabe->UpdateLaeuft) || !DownloadFenster || DownloadFenster->Offen())
        return false;
    if (!DownloadFenster->Erzeugen()) return false;
    DownloadFenster->Zeigen(true);
    return true;
}

bool TProgrammUpdateDienste::UpdateAngebot() {
    auto* u = Uebergabe();
    return u && u->EventuellGibtEsEinUpdate();
}

bool TProgrammUpdateDienste::DateiTypVerbinden(const std::string& endung) {
    // The settings are tested first because the call dereferences them. The shell:: prefix is
    // needed: inside this method the plain name finds the member, which hides the free function.
    return F.OptionenIni &&
           shell::DateiTypVerbinden(*F.OptionenIni, endung, common::ProgrammDatei(), SystemHelferStart());
}

void TProgrammUpdateDienste::DateienFallengelassen(const std::vector<std::string>& dateien) {
    Uebergeben([&](TUpdateUebergabe& u) { u.DropFileTarget1Drop(dateien); });
}

bool TProgrammUpdateDienste::IstUpdateBereit() {
    auto* u = Uebergabe();
    return u && u->IstUpdateBereit();
}

void TProgrammUpdateDienste::OnlineHallo() {
    if (auto* u = Uebergabe()) u->OnlineHallo();
}

void TProgrammUpdateDienste::SetupReparieren() {
    try {
        if ((FUebergabe && FUebergabe->UpdateLaeuft) || !DownloadFenster || DownloadFenster->Offen()) return;
        if (!DownloadFenster->Erzeugen()) return;
        F.Fenster.Minimieren();
        DownloadFenster->Zeigen(false);
        // Comes after Zeigen because this step works on the shown window.
        DownloadFenster->SetupReparieren();
    } catch (const std::exception& e) {
        F.FehlerLog.FehlerMelden("SetupReparieren", e.what());
    }
}

bool TProgrammUpdateDienste::InstallerGestartet() {
    // Reads the held object directly, so the answer is still there at close, when the settings may
    // be freed and Uebergabe() gives nullptr.
    return FUebergabe && FUebergabe->UpdaterGestartet;
}

}  // namespace duzo::shell
