/*
 * Brings an update package to the installer and ends the running program so that the installer can
 * replace it. A package comes in by a drop, by a direct call or from the "UpdateBeiStart" settings
 * left by an earlier run. UpdateInstallieren copies it with its signature into the data folder,
 * and WendeUpdateDateiAn checks the signature, writes update.txt, starts the installer and closes
 * the program, in that order. Flags for a running installation and a running hand-over keep a
 * second call out while the first is busy. The remaining methods offer an update after a problem
 * and exchange messages with the online client.
 */
#include "duzo/shell/updateuebergabe.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "common/anwendungsdatendir.h"
#include "common/md5.h"
#include "common/meininifile.h"
#include "common/signatur.h"
#include "common/texte.h"
#include "duzo/shell/edition.h"
#include "duzo/shell/shelldienste.h"
#include "platform/messagebox.h"
#include "platform/process.h"

namespace duzo::shell {

namespace fs = std::filesystem;

namespace {

// An empty path counts as missing, and so does one that cannot be examined: the overload with an
// error code returns false instead of throwing.
bool Existiert(const std::string& pfad) {
    std::error_code ec;
    return !pfad.empty() && fs::exists(pfad, ec);
}

std::string DateiName(const std::string& pfad) {
    return fs::path(pfad).filename().string();
}

// Copies over an existing file; 0 or the system's error code.
int Kopieren(const std::string& von, const std::string& nach) {
    std::error_code ec;
    // The overload with an error code keeps a failure as a number, so each caller can choose
    // between a message and an exception.
    fs::copy_file(von, nach, fs::copy_options::overwrite_existing, ec);
    return ec.value();
}

}  // namespace

const char* const kPaketUnsigniert =
    "Die Update-Datei ist nicht vom Hersteller signiert oder ihre Signatur stimmt nicht.\n"
    "Sie wird deshalb nicht installiert.";

bool UpdateJaNeinFrage(const std::string& text) {
    return platform::messageBoxYesNo(EditionsText(1, 1), text, true);
}
void UpdateFehlerMeldung(const std::string& text) {
    platform::messageBoxError(EditionsText(1, 1), text);
}
void UpdateInfoMeldung(const std::string& text) {
    platform::messageBoxInformation(EditionsText(1, 1), text);
}
void UpdateWarnMeldung(const std::string& text) {
    platform::messageBoxWarning(EditionsText(1, 1), text);
}
// Returns 0 on success. errno is cleared first so that an older error is not reported as this one,
// and ENOEXEC stands in when the start fails without setting errno, so a failure can never look
// like 0.
int UpdateProgrammStarten(const std::string& pfad) {
    errno = 0;
    return platform::startProgram(pfad, {}) >= 0 ? 0 : (errno ? errno : ENOEXEC);
}

TUpdateUebergabe::TUpdateUebergabe(common::TMeinIniFile& optionenIni, TShellDienste& dienste,
                                   TUpdateUmgebung& umgebung, TUpdateDienste& update, TFehlerSenke& log,
                                   std::string programmVersion, std::string programmDatei)
    : PatcherDateiName(ProgrammDateiName("patcher.exe")),
      OptionenIni(optionenIni),
      Dienste(dienste),
      Umgebung(umgebung),
      Update(update),
      Log(log),
      ProgrammVersion(std::move(programmVersion)),
      ProgrammDatei(std::move(programmDatei)) {}

std::string TUpdateUebergabe::Produktname() const {
    return EditionsText(1, 1);
}

// Version "1.2.34" gives "kv1234.upd". The readiness test and the installation of a waiting
// package compare file names with this result, so the form of the name must stay the same for all
// of them.
std::string TUpdateUebergabe::VersionsPaketName() const {
    std::string v = ProgrammVersion;
    std::erase(v, '.');
    return "kv" + v + ".upd";
}

// Returns true only when the user agreed to the download and UpdateHerunterladen reported success;
// a refusal, a network game, a missing connection or an exception all give false.
bool TUpdateUebergabe::EventuellGibtEsEinUpdate() {
    try {
        if (Umgebung.IstNetzSpiel()) return false;
        const common::TDateTime jetzt = Dienste.JetztUTC();
        // Limits the question to once in 24 hours, as TDateTime counts days. The default 0 lets
        // the very first call through.
        if (jetzt - OptionenIni.ReadDateTime("ServerUpdate", "Gefragt", 0) <= 1) return false;
        // Stored before the question is put, so a "no" also starts the waiting time.
        OptionenIni.WriteDateTime("ServerUpdate", "Gefragt", jetzt);
        const std::string p = Produktname();
        if (!Umgebung.JaNeinFrage(
                "Eventuell liegt ein Update bereit, welches das Problem beheben kann.\n\nSoll " + p +
                " jetzt prüfen, ob ein Update vorhanden ist?"))
            return false;
        // A build already in the settings is used without asking the server. Only a positive
        // answer is stored, so after a failed query the next call asks again.
        int build = OptionenIni.ReadInteger("ServerUpdate", "Build", -1);
        if (build == -1) {
            build = Umgebung.BuildAufServer();
            if (build > 0) OptionenIni.WriteInteger("ServerUpdate", "Build", build);
        }
        if (build == -1) {
            Umgebung.FehlerMeldung("Keine Verbindung zum Server von " + EditionsText(1, 2) + "." + "\n" +
                                   "Dein " + p + " findet momentan keine Infos.");
            return false;
        }
        if (BuildNummer < build) {
            if (Umgebung.JaNeinFrage("Dein " + p + " hat Build-Nummer " + std::to_string(BuildNummer) + "." +
                                     "\n" + "Auf dem Server liegt eine neuere Version zum Download bereit (" +
                                     std::to_string(build) + ")." + "\n\n" + "Soll dein " + p +
                                     " die neue Version herunterladen?"))
                return Update.UpdateHerunterladen();
            return false;
        }
        // A running build above the server's gets no message: with 120 here and 118 there, neither
        // this test nor the one before it applies.
        if (BuildNummer == build) Umgebung.InfoMeldung("Du spielst mit der neusten Version von " + p + ".");
        return false;
    } catch (const std::exception& e) {
        Log.FehlerMelden("EventuellGibtEsEinUpdate", e.what());
        return false;
    }
}

void TUpdateUebergabe::UpdateProgrammFestlegen() {
    try {
        const std::string ordner = Dienste.ProgrammOrdner();
        const std::string neu = ordner + ProgrammDateiName("patchneu.exe");
        // The second file stands in only when the program folder has no installer under its usual
        // name; an existing one is never overwritten here.
        if (!Existiert(ordner + PatcherDateiName) && Existiert(neu)) Kopieren(neu, ordner + PatcherDateiName);
    } catch (const std::exception& e) {
        Log.FehlerMelden("UpdateProgrammFestlegen", e.what());
    }
}

// Puts the installer where UpdateProgrammStarten looks for it. WendeUpdateDateiAn does not copy it
// itself and gives up when it is missing there, so this has to have run before.
void TUpdateUebergabe::UpdateProgrammInDenDatenOrdnerKopieren() {
    const std::string quelle = Dienste.ProgrammOrdner() + PatcherDateiName;
    const std::string ziel = Dienste.DatenVerzeichnis() + PatcherDateiName;
    try {
        if (!Existiert(quelle)) {
            Umgebung.InfoKanalSenden("Die Datei " + quelle + " existiert nicht.", 200);
            return;
        }
        // Program folder and data folder can be the same; then there is nothing to copy, and
        // hashing the file against itself is spared.
        if (quelle == ziel) return;
        // Comparing contents replaces an outdated installer but leaves an identical one untouched.
        if (!Existiert(ziel) || common::MD5VonDatei(quelle) != common::MD5VonDatei(ziel)) {
            // The error code is turned into an exception so that the handler below logs it
            // together with both paths.
            if (const int fehler = Kopieren(quelle, ziel))
                throw std::system_error(fehler, std::generic_category());
        }
    } catch (const std::exception& e) {
        Log.FehlerMelden("UpdateProgrammInDenDatenOrdnerKopieren d=" + ziel + " p=" + quelle, e.what());
    }
}

// Starts the installer from the data folder, not from the program folder. The outcome is written
// to "ShellExec"/"Update", from where OnlineHallo passes it on at a later contact with the online
// client.
void TUpdateUebergabe::UpdateProgrammStarten() {
    try {
        const std::string pfad = Dienste.DatenVerzeichnis() + PatcherDateiName;
        UpdaterGestartet = true;
        UpdateLaeuft = true;
        OptionenIni.WriteString("Update", "ExecuteFile", pfad);
        const int fehler = Umgebung.ProgrammStarten(pfad);
        try {
            const common::TDateTime jetzt = Dienste.JetztUTC();
            OptionenIni.WriteString("ShellExec", "Update",
                                    DatumText(jetzt) + " " + ZeitText(jetzt) + " " + PatcherDateiName +
                                        " LE=" + std::to_string(fehler));
        } catch (const std::exception&) {
            // The record of the start is for support only.
        }
        // The online client is told to log off only once the installer has really been started.
        if (fehler == 0) {
            UpdateAbmeldungGesendet = true;
            Umgebung.SendeAnOnlineClient(250, "Abmelden und Updaten", false);
        }
    } catch (const std::exception& e) {
        Log.FehlerMelden("UpdateProgrammStarten", e.what());
    }
}

// Hands `paket` to the installer and ends the program; `programm` is used only when `neustart` is
// set. UebergabeLaeuft turns away a second call while this one is busy, for instance during the
// warning. Each early return has to reset the flag itself, whereas an exception falls through to
// the reset at the end.
void TUpdateUebergabe::WendeUpdateDateiAn(bool neustart, const std::string& paket,
                                          const std::string& programm) {
    if (UebergabeLaeuft) return;
    UebergabeLaeuft = true;
    try {
        Umgebung.TischStatusSetzen(TISCH_WARTE_MIT_SCHLIESSEN, 273);
        // Once the desktop session is ending, nothing more is written and no installer is started.
        if (Umgebung.WindowsShutdownZaehler() > 0) {
            UebergabeLaeuft = false;
            return;
        }
        // Every road to the installer passes here (a download, a drop, the command line, a
        // package waiting since the last run): the installer applies what it gets with the
        // user's rights, so it gets nothing the publisher did not sign as it is now.
        if (!common::DateiSigniert(paket, common::UpdateSchluessel(OptionenIni))) {
            Umgebung.InfoKanalSenden("Update-Signatur ungültig: " + paket, 0);
            Umgebung.FehlerMeldung(kPaketUnsigniert);
            UebergabeLaeuft = false;
            return;
        }
        const std::string updateTxt = Dienste.DatenVerzeichnis() + "update.txt";
        Umgebung.DeinstallDateiMerken(updateTxt);
        {
            // The block ends the ini object before the installer that needs update.txt is started
            // further down.
            common::TMeinIniFile uebergabe(updateTxt);
            if (neustart)
                uebergabe.WriteString("Update", "Starte", programm);
            else
                uebergabe.DeleteKey("Update", "Starte");
            // Clears whatever an earlier hand-over left, so that the section holds only the two
            // values written next. For the same reason "Starte" is deleted when no restart is
            // wanted.
            uebergabe.EraseSection("UpdateDatei");
            uebergabe.WriteString("UpdateDatei", "Name", paket);
            uebergabe.WriteString("UpdateDatei", "Ziel", Dienste.ProgrammOrdner());
        }
        // Checked before the main window is minimised and the online client is told to close, so a
        // missing installer leaves the user with a program that is still usable.
        if (!Existiert(Dienste.DatenVerzeichnis() + PatcherDateiName)) {
            Umgebung.FehlerMeldung(PatcherDateiName + " nicht gefunden." + "\n" +
                                   "Installieren Sie die Datei " + PatcherDateiName);
            UebergabeLaeuft = false;
            return;
        }
        Umgebung.HauptfensterMinimieren();
        Umgebung.SendeAnOnlineClient(250, "KVUPDATE MINIMIZE", false);
        Umgebung.SendeAnOnlineClient(250, "UPDATEN CLOSE", false);
        Umgebung.WarnMeldung(
            Produktname() + " will ein Update installieren." + "\n\n" +
            "Falls auf deinem PC ein Virenscanner läuft, dann deaktiviere diesen während dem Updaten;" +
            "\n" + "das Update kann sonst eventuell nicht oder mangelhaft durchgeführt werden." + "\n\n" +
            "Das Updaten dauert ca. 10 Sekunden. Während dieser Zeit musst du nichts klicken - einfach nur "
            "warten." +
            "\n\n" + "Drücke OK, nachdem du sicher bist, dass dein Virenscanner deaktiviert ist.");
        UpdateProgrammStarten();
        OptionenIni.WriteString("Update", "Loesche", paket);
        Umgebung.TischStatusSetzen(TISCH_UPDATE_WIRD_INSTALLIERT, 274);
        // With this window open the end is posted as a command; otherwise the program is ended
        // directly from here.
        if (Dienste.IstFensterOffen("TavolinaForm"))
            Umgebung.BefehlPosten(HWM_UPDATENSCHLIESSEN, 0);
        else
            Umgebung.ProgrammBeenden();
    } catch (const std::exception& e) {
        Log.FehlerMelden("wendeupdatedateian", e.what());
    }
    UebergabeLaeuft = false;
}

// Packages are copied into the data folder and handed on without a question, any other file is
// only copied there, and only after a yes. `neustart` is passed through to WendeUpdateDateiAn.
void TUpdateUebergabe::UpdateInstallieren(bool neustart, const std::string& datei) {
    if (InstallationLaeuft) return;
    InstallationLaeuft = true;
    try {
        if (!Existiert(datei)) {
            Umgebung.FehlerMeldung(datei + "\n" + "nicht gefunden.");
            InstallationLaeuft = false;
            return;
        }
        std::string name = DateiName(datei);
        // The generic package takes the name of the running version: for "1.2.34", kvupdate.upd is
        // stored as kv1234.upd. Without a known version it keeps its own name.
        if (name == "kvupdate.upd" && !ProgrammVersion.empty()) name = VersionsPaketName();
        const std::string ziel = Dienste.DatenVerzeichnis() + name;
        // The name is put in upper case first, so "KV1234.Upd" is taken for a package as well.
        if (common::GrossText(name).find(".UPD") != std::string::npos) {
            Umgebung.DeinstallDateiMerken(ziel);
            Umgebung.DeinstallDateiMerken(common::SignaturDatei(ziel).string());
            // Linux paths are case-sensitive: only the very same path needs no copy.
            if (datei != ziel && Kopieren(datei, ziel) != 0) {
                Umgebung.FehlerMeldung("Kann Datei \n" + datei + "\n" + "nicht kopieren nach" + "\n" + ziel);
                InstallationLaeuft = false;
                return;
            }
            // The package's signature goes with it; none beside it leaves none beside the copy.
            if (datei != ziel) {
                // The later check works on the copy, so the signature has to lie beside the copy.
                // An old one left from a package of the same name would not fit the new contents,
                // hence the removal.
                const std::string sig = common::SignaturDatei(datei).string();
                std::error_code ec;
                if (Existiert(sig))
                    Kopieren(sig, common::SignaturDatei(ziel).string());
                else
                    fs::remove(common::SignaturDatei(ziel), ec);
            }
            WendeUpdateDateiAn(neustart, ziel, Dienste.NeustartProgramm());
            return;
        }
        if (Umgebung.JaNeinFrage("Soll die Datei\n" + datei + "\n" + "nach" + "\n" + ziel + "\n" +
                                 "kopiert werden?")) {
            Umgebung.DeinstallDateiMerken(ziel);
            if (const int fehler = Kopieren(datei, ziel); fehler == 0)
                Umgebung.InfoMeldung("Die Datei \n" + datei + "\n" + "wurde nach" + "\n" + ziel + "\n" +
                                     "kopiert.");
            else
                Umgebung.FehlerMeldung("Es ist ein Fehler aufgetreten. Windows Fehler:" +
                                       std::to_string(fehler));
        }
    } catch (const std::exception& e) {
        Log.FehlerMelden("updateInstallieren", e.what());
    }
    InstallationLaeuft = false;
}

// Installs a package noted in the settings by an earlier step. `beimStart` also serves as the
// restart wish, so the program comes back afterwards only if the package was found at program
// start. Without an entry, or when the noted file is gone, the settings stay as they are.
void TUpdateUebergabe::EventuellesUpdateInstallieren(bool beimStart) {
    try {
        const std::string u = OptionenIni.ReadString("UpdateBeiStart", "UpdateDatei", "");
        std::string p = OptionenIni.ReadString("UpdateBeiStart", "ProgrammStarten", "");
        Umgebung.InfoKanalSenden(
            "eventuellesupdateinstallieren u=" + u + " p=" + p + " s=" + (beimStart ? "1" : "0"), 0);
        if (u.empty() || !Existiert(u)) return;
        if (beimStart && p.empty()) {
            // A run started by or connected to the online client notes that client's program in
            // the kvOnline folder; any other run notes its own program file.
            p = Umgebung.VomOnlineClientGestartet() || Umgebung.IstOnlineVerbunden()
                    ? Dienste.ProgrammOrdner() + "kvOnline/" + ProgrammDateiName(EditionsText(1, 14))
                    : ProgrammDatei;
            OptionenIni.WriteString("UpdateBeiStart", "ProgrammStarten", p);
        }
        const std::string name = common::GrossText(DateiName(u));
        // Only the package of the running version or default.upd is accepted: version "1.2.34"
        // takes kv1234.upd in any letter case, but not a kv1233.upd left from before.
        if ((name == common::GrossText(VersionsPaketName()) || name == "DEFAULT.UPD") && Existiert(u)) {
            // The entry is removed and saved before the installation, because that normally ends
            // the program; an entry still there would start the same installation again at the
            // next launch.
            OptionenIni.EraseSection("UpdateBeiStart");
            OptionenIni.UpdateFile();
            UpdateInstallieren(beimStart, u);
        }
    } catch (const std::exception& e) {
        Log.FehlerMelden(std::string("eventuellesupdateinstallieren p=") + (beimStart ? "1" : "0"), e.what());
    }
}

// A `wParam` of 1 means program start, any other value a call during the run. Nothing is begun
// once the session is ending.
void TUpdateUebergabe::WmEventuellUpdaten(std::int64_t wParam) {
    if (Umgebung.WindowsShutdownZaehler() > 0) return;
    EventuellesUpdateInstallieren(wParam == 1);
}

// Stricter than EventuellesUpdateInstallieren: a program to start must be noted too, and
// default.upd does not count as ready.
bool TUpdateUebergabe::IstUpdateBereit() {
    const std::string u = OptionenIni.ReadString("UpdateBeiStart", "UpdateDatei", "");
    return !OptionenIni.ReadString("UpdateBeiStart", "ProgrammStarten", "").empty() && Existiert(u) &&
           common::GrossText(DateiName(u)) == common::GrossText(VersionsPaketName());
}

// Only the first of several dropped files is handled, and the ending decides what happens to it;
// unknown endings are ignored without a message.
void TUpdateUebergabe::DropFileTarget1Drop(const std::vector<std::string>& dateien) {
    if (dateien.empty()) return;
    const std::string& datei = dateien.front();
    const auto a = datei.find_first_not_of(" \t");
    if (a == std::string::npos) return;
    // Spaces and tabs at both ends would spoil the ending: for " a.txt " the first character kept
    // is at 1 and the last at 5, which gives a length of 5.
    const std::string name = datei.substr(a, datei.find_last_not_of(" \t") - a + 1);
    // Takes the last four characters in upper case. "bild.jpg" gives ".JPG", while "bild.jpeg"
    // gives "JPEG" and matches nothing; a shorter name is compared whole.
    const std::string endung = common::GrossText(name.size() >= 4 ? name.substr(name.size() - 4) : name);
    if (endung == ".UPD")
        UpdateInstallieren(true, datei);
    else if (endung == ".BMP" || endung == ".JPG")
        Umgebung.HintergrundBildLaden(datei);
    else if (endung == ".TXT")
        Umgebung.TextDateiPruefen(datei);
}

// Introduces the program to the online client: product and version, the data folder, then the
// build message.
void TUpdateUebergabe::OnlineHallo() {
    Umgebung.SendeAnOnlineClient(
        224, "Hello kvOnline!!, hier ist " + Produktname() + " " + ProgrammVersion + "&", false);
    Umgebung.SendeAnOnlineClient(248, "2" + Dienste.DatenVerzeichnis(), false);
    Umgebung.SendeAnOnlineClient(250, "DUZO.EXE BUILD&" + ProgrammVersion, false);
    // The record of the installer's start is sent once per object. The flag is set only after
    // something was sent, so an empty record is looked up again at the next greeting.
    if (!ShellExecGemeldet) {
        const std::string start = OptionenIni.ReadString("ShellExec", "Update", "");
        if (!start.empty()) {
            Umgebung.InfoKanalSenden("ShellExec Update " + start, 190);
            ShellExecGemeldet = true;
        }
    }
    Umgebung.PersoenlicheSchieberMelden();
    Umgebung.InfoKanalSenden("UserNummer=" + common::OnlineBenutzer(), 0);
}

// `aufrufer` serves only to show in the info channel which place asked for the disconnection.
void TUpdateUebergabe::InternetVerbindungAbbrechen(int aufrufer) {
    Umgebung.TurnierAbbruchZuruecksetzen();
    Umgebung.InfoKanalSenden("HVerbingungAbbrechen g=" + std::to_string(aufrufer), 0);
    Umgebung.BeendeOnlineVerbindungFrage();
    Umgebung.InfoKanalSenden("Beim VOV/VUR Start waren " +
                                 std::to_string(Umgebung.SitzeOnlineBeiTurnierStart()) +
                                 " Spielerinnen/Spieler online.",
                             268);
    // The technical details are requested only if a tournament game was actually left, and by a
    // posted command rather than a direct call.
    if (Umgebung.TurnierSpielVerlassen()) Umgebung.BefehlPosten(HWM_TECHINFOSSENDEN, 0);
}

// Any value but 0 shows the menu. std::to_string prints the byte as a number, not as a character.
void TUpdateUebergabe::WeitereSpieleMenuSetzen(std::uint8_t an) {
    Umgebung.InfoKanalSenden("Internet EIN/AUS = " + std::to_string(an), 197);
    Umgebung.MenuSichtbar("Weitere Spiele", an != 0);
}

}  // namespace duzo::shell
