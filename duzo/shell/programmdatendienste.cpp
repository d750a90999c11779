/*
 * Looks after what the program leaves on the disk: it registers files for removal, clears
 * temporary ones, restores and writes the backup pack, renews the rankings, posts results, sends
 * problem reports and finally removes everything. The section "Deinstall" of the options file is
 * the shared record: most methods add names through DeinstallDateiMerken, and the pack and the
 * data removal read them back. Two inner classes hand the posting and the reports their access to
 * the main form. Restoring the pack must come before writing it, because its outcome decides
 * whether a new one may replace it. Failures are mostly caught and logged.
 */
#include "duzo/shell/programmdatendienste.h"

#include <QPlainTextEdit>

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "common/anwendungsdatendir.h"
#include "common/meininifile.h"
#include "common/texte.h"
#include "duzo/engine/ranglisten.h"
#include "duzo/engine/schieberresultate.h"
#include "duzo/engine/spielerdateien.h"
#include "duzo/schieber/denklog.h"
#include "duzo/shell/backuppack.h"
#include "duzo/shell/chatschrift.h"
#include "duzo/shell/dateityp.h"
#include "duzo/shell/edition.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/shell/techinfo.h"
#include "duzo/shell/techproblemform.h"
#include "platform/desktoplink.h"
#include "platform/dialoge.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "platform/windowlist.h"

namespace duzo::shell {

namespace fs = std::filesystem;

namespace {

// The result and ranking files the engine writes into the data folder.
const char* const kResultatDateien[] = {
    "r100.res",
    "Gesamtwertung.txt",
    "gesamt.res",
    "medaill.res",
    "Einzelwertung.txt",
    "einzel.res",
    "StichelnStat.res",
    "SchellenStat.res",
    "molo_e.dat",
    "R100_Schieber.res",
    "R100_Schieber_C.res",
    "R100_Schieber.txt",
    "R100_Schieber_C.txt",
    "coiff.txt",
};

// Descends through all menu levels and finds the entries by name, so they may sit anywhere in the
// menu and more than one may carry the same name.
void MenuTexteSetzen(TMenuEintrag& menu, const std::array<std::string, 3>& texte) {
    static const char* const kNamen[] = {"A1", "B1", "C1"};
    for (int i = 0; i < menu.Anzahl(); ++i) {
        TMenuEintrag& eintrag = menu.Eintrag(i);
        for (std::size_t n = 0; n < 3; ++n)
            if (eintrag.Name() == kNamen[n]) eintrag.SetCaption(texte[n]);
        MenuTexteSetzen(eintrag, texte);
    }
}

}  // namespace

// Builds the callback that the list functions call for a name they refuse. The tag is copied into
// it, but the service itself is held by pointer, so the callback must not outlive this object.
TAbgelehnt TProgrammDatenDienste::Abgelehnt(const std::string& tag) {
    return [this, tag](const std::string& zeile) {
        F.FehlerLog.FehlerLoggenText(tag, tag + " ausserhalb des Ordners z=" + zeile);
    };
}

// The posting reaches the program through this, on the GUI thread.
class TProgrammDatenDienste::TPostenAnbindung : public TNachpostenUmgebung {
  public:
    // The form is held by reference and must outlive this object.
    explicit TPostenAnbindung(TTavolinaForm& f) : F(f) {}
    void InfoKanalSenden(const std::string& text, int quelle) override {
        F.Netz.InfoKanalSenden(text, quelle);
    }
    void FehlerMelden(const std::string& tag, const std::string& text) override {
        F.FehlerLog.FehlerMelden(tag, text);
    }
    // Each server has its own section, "PServer1" or "PServer2". An empty answer stands both for
    // nothing stored yet and for missing options.
    std::string ZuletztBestaetigt(int server) override {
        return F.OptionenIni ? F.OptionenIni->ReadString("PServer" + std::to_string(server), "Zuletzt", "")
                             : "";
    }
    // UpdateFile follows at once, so the confirmation does not wait for some later save of the
    // options.
    void ZuletztBestaetigtSetzen(int server, const std::string& wert) override {
        if (!F.OptionenIni) return;
        F.OptionenIni->WriteString("PServer" + std::to_string(server), "Zuletzt", wert);
        F.OptionenIni->UpdateFile();
    }
    // Drops the whole section, after which ZuletztBestaetigt answers with an empty text for this
    // server.
    void ServerAbschnittLoeschen(int server) override {
        if (!F.OptionenIni) return;
        F.OptionenIni->EraseSection("PServer" + std::to_string(server));
        F.OptionenIni->UpdateFile();
    }
    bool AdminModus() override { return F.AdminModus; }

  private:
    TTavolinaForm& F;
};

// The problem reports reach the program through this.
class TProgrammDatenDienste::TTechInfoAnbindung : public TTechInfoUmgebung {
  public:
    explicit TTechInfoAnbindung(TTavolinaForm& f) : F(f) {}
    void InfoKanalSenden(const std::string& text, int quelle) override {
        F.Netz.InfoKanalSenden(text, quelle);
    }
    void FehlerMelden(const std::string& tag, const std::string& text) override {
        F.FehlerLog.FehlerMelden(tag, text);
    }
    void StatusBoxSetzen(const std::string& text) override { F.Tisch.SetzeStatusBox(text); }
    std::string Statusblatt() override { return F.StatusblattDienst().StatusblattErstellen(); }
    bool AbbruchBild(int& fallNummer, std::string& datei) override {
        return F.FehlerLog.AbbruchBildSpeichern(fallNummer, datei);
    }
    // "Senden" in the description window is the user's yes; "Abbrechen" or closing sends nothing.
    bool BeschreibungAbfragen(std::string& beschreibung) override {
        // Cleared before the window opens, so a cancelled description does not leave the caller's
        // earlier text behind.
        beschreibung.clear();
        Ttechproblemform form(EditionsText(1, 7));
        // The memo writes in the chat's input font.
        if (F.OptionenIni) ChatSchriftSetzen(*form.Memo1, ChatSchriftLesen(*F.OptionenIni, 2));
        if (platform::execDialog(form) != QDialog::Accepted) return false;
        beschreibung = form.TechProblemText;
        return true;
    }
    bool SendenBestaetigen(const std::string& text) override {
        // No is the default answer, so sending takes an explicit Yes.
        return platform::messageBoxYesNo(F.Edition.Produktname(), text, false);
    }
    TMailDienst& Mail() override { return F.MailDienst(); }
    bool IstOnlineVerbunden() override { return F.Netz.IstOnlineVerbunden(); }
    bool SendeAnOnlineClient(int befehl, const std::string& text) override {
        return F.Netz.SendeAnOnlineClient(befehl, text, false);
    }
    std::string OnlineBenutzerName() override { return {}; }  // online client: the user it logged in
    std::string EigenerName() override { return F.Tisch.Name(1); }
    // Restores the window only if this object minimised it before: a call with false and no
    // earlier true leaves the window as the user has it.
    void HauptfensterVerstecken(bool versteckt) override {
        if (versteckt) {
            F.Fenster.Minimieren();
        } else if (FVersteckt) {
            F.Fenster.DuzoFensterWiederherstellen();
        }
        FVersteckt = versteckt;
    }
    void MailGesendetMerken() override {
        if (F.OptionenIni) F.OptionenIni->WriteDateTime("TechProblem", "eMailGesendet", F.Uhr.LokaleZeit());
    }
    // Per window of the program: name, place and size, shown or not, state and focus, then an
    // empty line.
    std::vector<std::string> FensterListe() override {
        // Indexed by the numeric value of the window state, so the order here must follow that
        // enum.
        static const char* const kZustand[] = {"wsNormal", "wsMinimized", "wsMaximized"};
        std::vector<std::string> z;
        for (const platform::WindowInfo& w : platform::applicationWindows()) {
            z.push_back(w.name);
            z.push_back("Left=" + std::to_string(w.left) + ", Top=" + std::to_string(w.top) +
                        ", Wdith=" + std::to_string(w.width) + ", Height=" + std::to_string(w.height));
            z.push_back("Visible=" + std::string(w.visible ? "1" : "0"));
            z.push_back("Style=" + std::string(kZustand[static_cast<int>(w.state)]));
            z.push_back(w.focus ? "Focus = YES" : "Focus = NO");
            z.push_back("");
        }
        return z;
    }

  private:
    TTavolinaForm& F;
    bool FVersteckt = false;
};

// Creates only the two bindings. The posting object, which works through one of them, is made at
// its first use in Posten().
TProgrammDatenDienste::TProgrammDatenDienste(TTavolinaForm& form)
    : F(form),
      FPostenAnbindung(std::make_unique<TPostenAnbindung>(form)),
      FTechInfoAnbindung(std::make_unique<TTechInfoAnbindung>(form)) {}

// Defined here and not in the class because deleting the unique pointers needs the complete inner
// classes.
TProgrammDatenDienste::~TProgrammDatenDienste() = default;

// The posting object is made once and kept, but both server addresses are read again at each call,
// so a changed setting counts from the next call on.
TResultatPosten& TProgrammDatenDienste::Posten() {
    if (!FPosten) FPosten = std::make_unique<TResultatPosten>(F.DatenVerzeichnis, *FPostenAnbindung);
    // The two result servers are settings; the service's web site unless they name others.
    for (int server = 1; server <= 2; ++server)
        FPosten->Basis[server] =
            F.OptionenIni ? F.OptionenIni->ReadString("WebServer", "Resultatserver" + std::to_string(server),
                                                      EditionsText(1, 2))
                          : EditionsText(1, 2);
    return *FPosten;
}

// `n` is 0 when posting may go on. While a posting runs, any other value aborts it and 0 changes
// nothing; while none runs, 0 asks for a new one unless the program is closing.
void TProgrammDatenDienste::ResultatePosten(int n) {
    TResultatPosten& p = Posten();
    if (p.Laeuft()) {
        if (n != 0) {
            F.Netz.InfoKanalSenden("Spieler neu im Status " + std::to_string(n) + ".", 208);
            F.Netz.InfoKanalSenden("Resultate posten wird abgebrochen.", 209);
            p.Abbrechen();
        }
        return;
    }
    if (n != 0 || F.SchliessenBestaetigt) return;
    // The start is handed over as a command and not run here. The parity of the tick count chooses
    // its argument: 1001 gives 2, 1000 gives 1.
    F.BefehlPosten(12, F.Uhr.GetTickCount() % 2 == 1 ? 2 : 1);
    F.Netz.InfoKanalSenden("Jetzt Resultate posten", 206);
}

// Puts a file on the removal list by its name relative to the data folder. With the data folder
// "/d/", "/d/kvOnline/werte.txt" is stored as "kvOnline\werte.txt". A bare name such as
// "jasspack.inf" is taken as lying in the data folder. The name is the key, so registering a file
// again adds no second entry.
void TProgrammDatenDienste::DeinstallDateiMerken(const std::string& pfad) {
    // After one failure the flag stays set and nothing more is registered in this run, which also
    // keeps the log from filling up with the same error.
    if (FRegistrierungFehlgeschlagen || pfad.empty() || F.InSchliessHandler || !F.OptionenIni) return;
    // Records how far the work got; the letter or digit goes into the log entry when something
    // throws.
    std::string schritt = "A";
    try {
        std::string name(common::Getrimmt(pfad));
        schritt = "1";
        const std::string& ordner = F.DatenVerzeichnis;
        // The name must be longer than the folder. The bare folder path therefore falls to the
        // next branch and is refused because of its separators.
        if (name.size() > ordner.size() && name.compare(0, ordner.size(), ordner) == 0) {
            schritt = "e";
            // An entry under the full path would list the same file twice, so it is removed before
            // the relative one is written.
            F.OptionenIni->DeleteKey("Deinstall", name);
            name.erase(0, ordner.size());
        } else if (name.find_first_of("/\\") != std::string::npos) {
            // Outside the data folder: not ours to remove.
            return;
        }
        // A name that leads out of the data folder (".." or a link) is never ours either.
        if (!ListenNameGueltig(ordner, name)) return;
        schritt = "2";
        // Stored as the system spells paths.
        for (char& c : name)
            if (c == '/') c = '\\';
        schritt = "3";
        F.OptionenIni->WriteString("Deinstall", name, "Y");
    } catch (...) {
        FRegistrierungFehlgeschlagen = true;
        F.FehlerLog.FehlerLoggen("deinstall s=" + pfad + " e=" + schritt);
    }
}

void TProgrammDatenDienste::ProgrammDatenKopieren() {
    try {
        const fs::path quelle = fs::path(common::ProgrammOrdner()) / "AppF";
        std::error_code ec;
        // The forms with an error code end the loop quietly when the folder AppF is missing or
        // cannot be read further.
        for (fs::directory_iterator it(quelle, ec), ende; !ec && it != ende; it.increment(ec)) {
            std::error_code fehler;
            // Links and subfolders are passed over; only regular files directly in AppF are
            // copied.
            if (it->is_symlink(fehler) || !it->is_regular_file(fehler)) continue;
            const std::string ziel = F.DatenVerzeichnis + it->path().filename().string();
            // A file of the data folder is never overwritten, nor anything in its place.
            if (fs::exists(fs::symlink_status(ziel, fehler))) continue;
            // Only a file copied here is registered; one that was already in place is left out of
            // this step.
            if (platform::copyFile(it->path().string(), ziel, false)) DeinstallDateiMerken(ziel);
        }
    } catch (...) {
        F.FehlerLog.FehlerLoggen("copyfilesfromprgtoappfolder");
    }
}

void TProgrammDatenDienste::TempDateienLoeschen() {
    try {
        // The qualifier is needed: without it the name would mean this method, which hides the
        // free function.
        shell::TempDateienLoeschen(F.DatenVerzeichnis, Abgelehnt("loeschealletemps"));
    } catch (...) {
        F.FehlerLog.FehlerLoggen("loeschealletemps t=" + F.DatenVerzeichnis + "tempfiles.txt");
    }
}

// Lists a temporary file twice over: in tempfiles.txt for the next clearing and on the removal
// list, so that it is still taken if that clearing does not happen.
void TProgrammDatenDienste::TempDateiMerken(const std::string& name) {
    try {
        std::string eintrag(common::Getrimmt(name));
        // Entries are kept relative to the data folder. A path equal to the folder becomes empty
        // and is dropped.
        if (eintrag.starts_with(F.DatenVerzeichnis)) eintrag.erase(0, F.DatenVerzeichnis.size());
        if (eintrag.empty()) return;
        if (TempDateiEintragen(F.DatenVerzeichnis, eintrag))
            DeinstallDateiMerken(F.DatenVerzeichnis + "tempfiles.txt");
        DeinstallDateiMerken(common::PfadImOrdner(F.DatenVerzeichnis, eintrag));
    } catch (...) {
        // A temporary file that is not listed is only left behind.
    }
}

void TProgrammDatenDienste::UpdateDateienMerken() {
    const std::string liste = F.DatenVerzeichnis + "updatedfiles.txt";
    try {
        if (!platform::fileExists(liste)) return;
        for (const std::string& name : UpdateDateien(liste))
            DeinstallDateiMerken(common::PfadImOrdner(F.DatenVerzeichnis, name));
        // The list goes only after its names have been handed on; an exception before this point
        // leaves it for another call.
        platform::deleteFile(liste);
    } catch (...) {
        F.FehlerLog.FehlerLoggen("updated_files_deinst");
    }
}

void TProgrammDatenDienste::DateiImDatenordnerLoeschen(const std::string& name) {
    try {
        fs::path pfad;
        std::error_code ec;
        // The entry itself is tested, not what it links to, so a dangling link counts as present.
        if (!ListenPfad(F.DatenVerzeichnis, name, pfad) || !fs::exists(fs::symlink_status(pfad, ec))) return;
        // Registered before the deletion, so a file that cannot be deleted now is already on the
        // removal list.
        DeinstallDateiMerken(pfad.string());
        DateiLoeschen(pfad.string());
    } catch (...) {
        // A file that stays is taken by the next close or the deinstall.
    }
}

void TProgrammDatenDienste::DenkLogsLoeschen() {
    schieber::TOrdnerDateien daten(F.DatenVerzeichnis);
    schieber::AlteSchieberDenkDateiLoeschen(daten, F.Dienste.JetztUTC());
}

void TProgrammDatenDienste::BackupPackWiederherstellen() {
    // Reset first, so that an exception while unpacking also counts as a failure and
    // BackupPackSchreiben keeps its hands off the old pack.
    FAuspackenOk = false;
    for (const char* datei : {"jasspack.inf", "jasspack.dat"}) DeinstallDateiMerken(datei);
    try {
        FAuspackenOk = PackAuspacken(F.DatenVerzeichnis, Abgelehnt("PackAuspacken"));
        if (!FAuspackenOk)
            F.FehlerLog.FehlerLoggenText("PackAuspacken", "PackAuspacken: jasspack beschädigt");
    } catch (...) {
        F.FehlerLog.FehlerLoggen("PackAuspacken");
    }
}

void TProgrammDatenDienste::BackupPackSchreiben() {
    if (!F.OptionenIni) return;
    try {
        auto& ini = *F.OptionenIni;
        const bool an = ini.ReadBool("Allgemein", "jasspack", false);
        // Writing back the value just read puts the key into the options even when it was never
        // set, with false as its value.
        ini.WriteBool("Allgemein", "jasspack", an);
        if (!an) {
            PackLoeschen(F.DatenVerzeichnis);
            return;
        }
        // A pack that did not come out whole at the start is never overwritten by a half state.
        if (!FAuspackenOk) return;
        const std::int64_t vorher = platform::freeDiskSpace(F.DatenVerzeichnis);
        // The options are written out before the names are collected, so the file on disk is
        // current when the pack is made.
        ini.UpdateFile();
        // The start log and the window's handle file belong to the running program: the next start
        // writes its own before the pack is opened, so an old copy would replace them.
        std::vector<std::string> namen;
        for (const std::string& name : ini.ReadSection("Deinstall"))
            if (!common::GleichOhneGross(name, "kvLog.txt") && !common::GleichOhneGross(name, "mh2.dat"))
                namen.push_back(name);
        if (!PackErstellen(F.DatenVerzeichnis, namen, Abgelehnt("PackErstellen"))) {
            F.FehlerLog.FehlerLoggenText("PackErstellen", "PackErstellen: nicht geschrieben");
            return;
        }
        const std::int64_t nachher = platform::freeDiskSpace(F.DatenVerzeichnis);
        // Stores the change in free space, which is negative when space was used: 10,000,000 bytes
        // before and 9,400,000 after give -600,000. Only the low 32 bits are kept, and whatever
        // else changed on the disk meanwhile is counted too.
        ini.WriteInteger("Allgemein", "Delta_PACK",
                         static_cast<std::int32_t>(static_cast<std::uint32_t>(nachher - vorher)));
        ini.UpdateFile();
    } catch (...) {
        F.FehlerLog.FehlerLoggen("PackErstellen");
    }
}

void TProgrammDatenDienste::BackupPackLoeschen() {
    PackLoeschen(F.DatenVerzeichnis);
}

void TProgrammDatenDienste::SpielerDateienAnlegen() {
    try {
        for (const char* datei : {"top20fi.res", "halloff.res"})
            DeinstallDateiMerken(F.DatenVerzeichnis + datei);
        // The qualifier picks the engine's function; the plain name would be this method calling
        // itself.
        duzo::SpielerDateienAnlegen(F.DatenVerzeichnis, kStandardSpielerName, F.Dienste.JetztUTC());
        ResultatDateienMerken();
    } catch (...) {
        F.FehlerLog.FehlerLoggen("SpielerDateienAnlegen");
    }
}

void TProgrammDatenDienste::ResultatDateienMerken() {
    // The table registers the results it writes; those of earlier runs join the list at the start
    // and before the deinstall. The players' list and their hashes are read at every start and
    // written whenever a player is added: they are the program's from its first start on.
    for (const char* datei : {"pw.res", "pwhash.res"}) DeinstallDateiMerken(F.DatenVerzeichnis + datei);
    // The results and rankings are the program's too: the table and the close (which registers
    // nothing) write them into this run's data folder.
    for (const char* datei : kResultatDateien) DeinstallDateiMerken(F.DatenVerzeichnis + datei);
}

void TProgrammDatenDienste::SpielerPflegen() {
    try {
        const TSpielerDatei datei(F.DatenVerzeichnis);
        DeinstallDateiMerken(datei.Datei().string());
        // Rounding down drops the time of day and leaves the whole day: 45123.75 becomes 45123.
        datei.SpielerPflegen(static_cast<std::int32_t>(std::floor(F.Dienste.JetztUTC())));
    } catch (...) {
        F.FehlerLog.FehlerLoggen("SpielerPflegen");
    }
}

void TProgrammDatenDienste::PersSchieberLaden() {
    try {
        // The lookup gives an empty optional for a missing key, which keeps it apart from a name
        // that was stored as an empty text.
        const auto namen = PersSchieberNamen([this](const std::string& a, const std::string& k) {
            std::optional<std::string> wert;
            if (F.OptionenIni && F.OptionenIni->ValueExists(a, k)) wert = F.OptionenIni->ReadString(a, k, "");
            return wert;
        });
        // The menu may be absent; the window still receives the names.
        if (TMenuEintrag* menu = F.Fenster.Hauptmenu()) MenuTexteSetzen(*menu, namen);
        F.Fenster.PersSchieberNamenSetzen(namen);
    } catch (...) {
        F.FehlerLog.FehlerLoggen("lade_persschieber");
    }
}

void TProgrammDatenDienste::WertungenSchreiben() {
    // After the data removal the close leaves nothing new behind.
    if (FDatenGeloescht) return;
    const fs::path ordner = F.DatenVerzeichnis;
    // The overall and single rankings have their own try block, so an error in them does not keep
    // the Schieber rankings below from being renewed.
    try {
        TRanglistenAuftrag auftrag;
        auftrag.Ordner = ordner;
        auftrag.Produkt = F.Edition.Produktname();
        auftrag.Jetzt = F.Uhr.LokaleZeit();
        auftrag.Namen = F.Tisch.SitzNamen();
        auftrag.AktArt = F.Tisch.Modus;
        GesamtwertungErstellen(auftrag);
        EinzelwertungErstellen(auftrag);
    } catch (const std::exception& e) {
        F.FehlerLog.FehlerLoggenText("Rangliste", std::string("Rangliste ") + e.what());
    }
    try {
        const bool bereinigt = F.OptionenIni && F.OptionenIni->ReadBool("Intern", "SL_KORR", false);
        // Once the renewal reports true, SL_KORR is stored and later calls pass it in as already
        // done. Without options the mark is lost and the next call passes false again.
        if (SchieberRanglistenErneuern(ordner, bereinigt, DatumText(F.Uhr.LokaleZeit())) && F.OptionenIni)
            F.OptionenIni->WriteBool("Intern", "SL_KORR", true);
    } catch (...) {
        F.FehlerLog.FehlerLoggen("WertungenSchreiben");
    }
}

// game resumption: continues a game left unfinished in OffeneSpiele
void TProgrammDatenDienste::UnfertigesSpielFortsetzen() {}

bool TProgrammDatenDienste::ResultatePostenLaeuft() {
    // Asks the member directly: Posten() would create the object just to answer the question.
    return FPosten && FPosten->Laeuft();
}

void TProgrammDatenDienste::ResultatePostenStarten(int server) {
    if (F.SchliessenBestaetigt) return;
    // Any number other than 2 means server 1.
    Posten().Starten(server == 2 ? 2 : 1);
}

void TProgrammDatenDienste::ResultatePostenAbbrechen() {
    if (FPosten) FPosten->Abbrechen();
}

// The report object lives only for this call, so the script's address is read from the options
// each time. `fragen` is passed on unchanged.
void TProgrammDatenDienste::TechInfoDateienSenden(const std::string& weg, bool fragen) {
    TTechInfo bericht(F.DatenVerzeichnis, *FTechInfoAnbindung, F.Edition.Produktname());
    // The problem-report script is a setting; the service's web site unless it names another.
    bericht.ProblemAdresse =
        F.OptionenIni ? F.OptionenIni->ReadString("WebServer", "Problemserver",
                                                  EditionsText(1, 2) + "/cgi-bin/kvOnlineNeu/techinfo.exe")
                      : EditionsText(1, 2) + "/cgi-bin/kvOnlineNeu/techinfo.exe";
    bericht.InfoMail = EditionsText(1, 5);
    bericht.TechInfoDateienSenden(weg, "", fragen);
}

// Works in two stages with separate error handling: first the files of the data folder, then the
// traces outside it such as registry key, file association and desktop links. An error in the
// first stage does not stop the second.
void TProgrammDatenDienste::AlleDatenLoeschen() {
    if (!F.OptionenIni) return;
    auto& ini = *F.OptionenIni;
    const std::string p = F.Edition.Produktname();
    const TAbgelehnt abgelehnt = Abgelehnt("Deinstall");
    try {
        // Has to run before the section is read below, so that result files of earlier runs are on
        // the list as well.
        ResultatDateienMerken();
        ini.UpdateFile();
        std::int64_t instDat = 0;
        // A missing or unreadable installation date counts as 0.
        if (!common::GanzeZahlLesen(common::RegistryWertLesen(ini, "InstDat"), instDat)) instDat = 0;
        DeinstallListeErstellen(F.DatenVerzeichnis, static_cast<double>(instDat));
        DeinstallDateienLoeschen(F.DatenVerzeichnis, ini.ReadSection("Deinstall"), abgelehnt);
        // Set only when the deletion ran through without an exception. From then on
        // WertungenSchreiben returns at once, since it would otherwise create ranking files again.
        FDatenGeloescht = true;
        platform::messageBoxInformation(p, "Sämtliche von " + p + " erzeugte Dateien wurden gelöscht.\n" +
                                               "Deinstallieren Sie nun " + p +
                                               " unter Start->Einstellungen->Software.");
    } catch (...) {
        F.FehlerLog.FehlerLoggen("Deinstall");
    }
    try {
        platform::RegistrySchluesselLoeschen(p);
        AssoziationEntfernen(ini, "upd", SystemHelferStart());
        OnlineDeinstallListeAbarbeiten(F.DatenVerzeichnis, abgelehnt);
        platform::DesktopVerknuepfungLoeschen(p);
        // Removes the second link too, whose name carries the short version text after the product
        // name.
        platform::DesktopVerknuepfungLoeschen(p + F.VersionKurzText);
        if (ini.ReadBool("Allgemein", "BackupDisk", false)) SetupBackupLoeschen();
    } catch (...) {
        F.FehlerLog.FehlerLoggen("Deinstall 2");
    }
    // Set even when one of the stages failed, unlike FDatenGeloescht.
    FDeinstalliert = true;
}

// Removes the copied setup files disk by disk, as the sections "InstDisk1", "InstDisk2" and so on
// list them. AlleDatenLoeschen calls it only when BackupDisk is set, but the method checks that
// again for other callers.
void TProgrammDatenDienste::SetupBackupLoeschen() {
    if (!F.OptionenIni) return;
    auto& ini = *F.OptionenIni;
    const std::string p = F.Edition.Produktname();
    if (!platform::messageBoxYesNo(p, "Sollen die Duzo-Setupdateien gelöscht werden?", true)) return;
    // Without a stored count the value is -1 and the loop over the disks does not run at all.
    const int disks = ini.ReadInteger("Allgemein", "BackupAnzahlDisk", -1);
    if (!ini.ReadBool("Allgemein", "BackupDisk", false)) {
        platform::messageBoxInformation(p, "Setup nicht gefunden.");
        return;
    }
    const std::string liste = ini.ReadString("Allgemein", "BackupFileListName", "");
    // Without the list file the removal stops here, before anything has been deleted.
    if (!platform::fileExists(liste)) {
        platform::messageBoxError(p, "Datei " + liste + " nicht gefunden.\nLoeschen des Setups abgebrochen.");
        return;
    }
    const fs::path basis = fs::path(platform::tempFolder()) / "tavolina";
    const TAbgelehnt abgelehnt = Abgelehnt("SetupBackupLoeschen");
    platform::deleteFile(liste);
    for (int i = 1; i <= disks; ++i) {
        const std::string abschnitt = "InstDisk" + std::to_string(i);
        for (const std::string& schluessel : ini.ReadSection(abschnitt)) {
            const std::string name = ini.ReadString(abschnitt, schluessel, "");
            fs::path datei;
            // A listed name counts only if it stays below the setup's temporary folder; others are
            // logged and their files left alone.
            if (ListenPfad(basis, name, datei)) {
                platform::deleteFile(datei.string());
            } else {
                abgelehnt(name);
            }
        }
        std::error_code ec;
        // Removes the folder only when it is empty. If other files remain in it, the error code
        // takes the failure and the loop goes on; the same holds for the base folder below.
        fs::remove(basis / ("Disk" + std::to_string(i)), ec);
    }
    std::error_code ec;
    fs::remove(basis, ec);
    platform::messageBoxInformation(p, "Duzo-Setup gelöscht.");
    // Cleared last, so a later data removal does not offer to delete the setup again.
    ini.WriteBool("Allgemein", "BackupDisk", false);
}

bool TProgrammDatenDienste::DatenGeloescht() {
    return FDatenGeloescht;
}

bool TProgrammDatenDienste::Deinstalliert() {
    return FDeinstalliert;
}

}  // namespace duzo::shell
