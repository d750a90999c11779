/*
 * Decides when and with which package the installer runs. FormCreate loads the delay, Timer1Timer
 * counts it down while the game is closed, PrepareAutoUpdate reads the hand-over from update.txt,
 * and GoBtnClick passes the package to the patcher. A dropped file takes the other road, through
 * CheckDroppedFile to SetChangesFile, and then waits for the button. The public flags are the
 * shared state that the window mirrors after its calls, and FormDestroy comes last, to start the
 * follow-up program.
 */
#include "patcher/updatefm.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "common/anwendungsdatendir.h"
#include "common/inidatei.h"
#include "common/signatur.h"
#include "common/texte.h"
#include "patcher/cmdlineupdate.h"

namespace patcher {

namespace fs = std::filesystem;

namespace {

bool IstDatei(const std::string& pfad) {
    std::error_code ec;
    // The error code overload keeps a missing or unreadable path from throwing; it simply counts
    // as no file.
    return !pfad.empty() && fs::is_regular_file(pfad, ec);
}

std::string OhnePunkte(std::string text) {
    std::erase(text, '.');
    return text;
}

}  // namespace

std::string PatcherDatenVerzeichnis(const std::string& eigenerOrdner) {
    std::error_code ec;
    // The name is appended directly, so eigenerOrdner must already end in a separator.
    if (fs::is_regular_file(eigenerOrdner + "kvOnline/werte.txt", ec)) return eigenerOrdner;
    const std::string appData = common::AppDataOrdner();
    // Without an application-data folder the installer's own folder serves after all.
    if (appData.empty()) return eigenerOrdner;
    return appData + "Zavudorude/";
}

TUpdateForm::TUpdateForm(TPatcher& patcher, std::string datenOrdner)
    : Patcher(patcher), DatenOrdner(common::MitTrenner(std::move(datenOrdner))) {}

const std::vector<std::string>& TUpdateForm::Memo1() {
    static const std::vector<std::string> zeilen = {
        "Duzo Updateprogramm",
        "",
        "Das Updateprogramm wartet, bis alle Duzo-Programme ",
        "geschlossen sind.",
        "",
        "Danach wird das Update in der Regel automatisch installiert.",
        "",
        "Falls Probleme auftreten mit dem automatischen Updaten, dann öffnen ",
        "Sie die Datei optionen.txt im Duzo Verzeichnis und suchen Sie ",
        "dort den Eintrag",
        "",
        "[AutoUpdate]",
        "DelayStart=...",
        "",
        "Erhöhen Sie den Wert auf 5.",
        "",
        "Sollte es dann immer noch nicht funktionieren, dann setzen Sie den ",
        "Wert auf 999 und führen Sie das Update durch, indem Sie den ",
        "Updatebutton von Hand betätigen.",
    };
    return zeilen;
}

void TUpdateForm::FormCreate() {
    StarteNachUpdate.clear();
    common::TIniDatei ini(DatenOrdner + "update.txt");
    UpdateVerzoegerung = ini.ReadInteger("AutoUpdate", "DelayStart", 3);
    // Written back even when nothing was read, so that the file then holds an entry that can be
    // edited.
    ini.WriteInteger("AutoUpdate", "DelayStart", UpdateVerzoegerung);
    try {
        ini.UpdateFile();
    } catch (const std::exception&) {
        // A data folder that cannot be written only loses the written-back default.
    }
}

bool TUpdateForm::IsGameRunning() {
    // Compares full paths in the installer's own folder, not in the target folder; a copy running
    // from elsewhere does not count.
    return Patcher.System.IsProcessRunning(Patcher.EigenerOrdner + "duzo") ||
           Patcher.System.IsProcessRunning(Patcher.EigenerOrdner + "kvOnline/kvOnline");
}

void TUpdateForm::Timer1Timer() {
    if (!Timer1Enabled || Patcher.BatchMode) return;
    if (IsGameRunning() || UpdateGestartet) return;
    // Only ticks without a running game count, so starting the game pauses the countdown and does
    // not reset it. With the default 3 and one tick a second, three ticks bring the value to 0 and
    // the fourth starts the update. Zero or a negative value starts it on the first such tick.
    if (UpdateVerzoegerung > 0) {
        --UpdateVerzoegerung;
        return;
    }
    // Both flags are set before the work begins, because the progress window delivers further
    // ticks during it; those return at the top.
    UpdateGestartet = true;
    Timer1Enabled = false;
    if (PrepareAutoUpdate()) GoBtnClick();
}

bool TUpdateForm::PrepareAutoUpdate() {
    const std::string updateTxt = DatenOrdner + "update.txt";
    common::TIniDatei ini(updateTxt);
    const std::string name = ini.ReadString("UpdateDatei", "Name", "");
    const std::string ziel = ini.ReadString("UpdateDatei", "Ziel", "");
    // Kept in memory because update.txt may be deleted below, while FormDestroy needs the program
    // only at the end.
    StarteNachUpdate = ini.ReadString("Update", "Starte", "");
    // The target folder is checked before the hand-over is used up, so that a wrong one
    // leaves update.txt in place for another try.
    std::error_code ec;
    if (!ziel.empty() && !fs::is_directory(ziel, ec)) {
        Patcher.Anzeige.Meldung(std::string(std::strerror(ENOENT)) + ": " + ziel, MeldungsArt::Fehler);
        return false;
    }
    // ZielDir in the record below is this resolved folder, TargetDir the value as read, which is
    // empty when update.txt named none.
    TargetDirectory = ziel.empty() ? Patcher.EigenerOrdner : common::MitTrenner(ziel);
    if (!name.empty() && IstDatei(name) && !ziel.empty()) {
        // A hand-over with an existing package and a target is used once: with the file gone, the
        // next start does not find it again.
        fs::remove(updateTxt, ec);
    } else {
        // Without a full hand-over update.txt is not removed, and the window begins to take
        // dropped packages.
        DropEnabled = true;
        UpdateGestartet = false;
    }
    if (!name.empty()) SetChangesFile(name);

    const std::string infoPfad = DatenOrdner + "updateinfo.txt";
    common::TIniDatei info(infoPfad);
    info.WriteString("UpdateLog", "Name", ChangesFile);
    info.WriteString("UpdateLog", "File existiert", IstDatei(ChangesFile) ? "1" : "0");
    info.WriteString("UpdateLog", "ZielDir", TargetDirectory);
    info.WriteString("UpdateLog", "DuzoStarteteUpdate", "0");
    info.WriteString("UpdateLog", "UpdateFile", name);
    info.WriteString("UpdateLog", "TargetDir", ziel);
    info.WriteString("UpdateLog", "updatedateialvera", "");
    info.WriteInteger("UpdateLog", "Modus", 0);
    info.WriteString("UpdateLog", "UpdateInfo", infoPfad);
    try {
        info.UpdateFile();
    } catch (const std::exception&) {
        // The record is for support only; the update goes on without it.
    }
    return true;
}

void TUpdateForm::GoBtnClick() {
    // The progress window lets window messages run: a second click must not start the
    // package again inside the running update.
    if (UpdateLaeuft) return;
    // Asked again here because the button can be pressed long after the last tick, with the game
    // started in between.
    if (IsGameRunning()) {
        Patcher.Anzeige.Meldung("Beenden Sie das Jassprogramm und drücken Sie dann erneut Update.",
                                MeldungsArt::Information);
        return;
    }
    UpdateGestartet = true;
    // Linux paths are case-sensitive: the folder is taken as it stands.
    std::string ordner = TargetDirectory;
    if (ordner.empty()) {
        std::error_code ec;
        ordner = fs::current_path(ec).string();
        // Stored as well, so that StartbaresProgramm later looks in the folder that was updated.
        TargetDirectory = ordner;
    }
    Patcher.UpdateTargetDir = common::MitTrenner(ordner);
    // Whatever road brought the package (the game program's hand-over, a drop), the installer
    // checks the publisher's signature itself, with the key the game program checks it with.
    Patcher.PaketSchluessel = common::UpdateSchluessel(common::TIniDatei(DatenOrdner + "optionen.txt"));
    UpdateLaeuft = true;
    // The destructor clears the flag on any way out, including an exception from ApplyUpdFile;
    // otherwise the button would stay without effect.
    struct Beendet {
        bool& laeuft;
        ~Beendet() { laeuft = false; }
    } beendet{UpdateLaeuft};
    Patcher.ApplyUpdFile(ChangesFile);
}

void TUpdateForm::SetChangesFile(const std::string& pfad) {
    ChangesFile = pfad;
    // Looks at the extension alone, in any case: "kv105.upd" enables the button, an empty path
    // disables it. Whether the file exists is not asked.
    GoBtnEnabled = common::GleichOhneGross(fs::path(ChangesFile).extension().string(), ".UPD");
}

bool TUpdateForm::FormCloseQuery() {
    // A package that is ready but not started keeps the window open, and the box points to the
    // button.
    if (GoBtnEnabled && !UpdateGestartet) {
        Patcher.Anzeige.Meldung("Sie können updaten, indem Sie den Knopf Update drücken.",
                                MeldungsArt::Information);
        return false;
    }
    return true;
}

std::vector<std::string> TUpdateForm::StartbaresProgramm() const {
    const std::vector<std::string> argumente = ProgrammAufruf(StarteNachUpdate);
    if (argumente.empty()) return {};
    const std::string ordner = TargetDirectory.empty() ? Patcher.EigenerOrdner : TargetDirectory;
    std::error_code ec;
    // Links and ".." are resolved on both sides before comparing, so "/spiel/./duzo" matches
    // "duzo" in "/spiel/". A path that cannot be resolved yields an empty list.
    const fs::path programm = fs::weakly_canonical(argumente[0], ec);
    if (ec) return {};
    for (const char* erlaubt : {"duzo", "kvOnline", "patcher", "kvOnline/kvOnline"}) {
        const fs::path kandidat = fs::weakly_canonical(fs::path(ordner) / erlaubt, ec);
        // The file test also rules out "kvOnline" where that name is a folder. The arguments go
        // back unchanged, with the program first.
        if (!ec && kandidat == programm && fs::is_regular_file(programm, ec)) return argumente;
    }
    return {};
}

void TUpdateForm::FormDestroy() {
    // The outcome of the update is not consulted: a named program that passes the check is started
    // either way, with its own folder as working directory.
    if (StarteNachUpdate.empty()) return;
    const std::vector<std::string> programm = StartbaresProgramm();
    if (programm.empty()) return;
    Patcher.System.ProgrammStarten(programm, fs::path(programm[0]).parent_path().string());
}

void TUpdateForm::DropFileTarget1Drop(const std::vector<std::string>& dateien) {
    // Of several dropped files only the first is looked at, and none before PrepareAutoUpdate has
    // allowed drops.
    if (DropEnabled && !dateien.empty()) CheckDroppedFile(dateien.front());
}

void TUpdateForm::CheckDroppedFile(const std::string& pfad) {
    const std::string name = fs::path(pfad).filename().string();
    if (IsGameRunning()) {
        Patcher.Anzeige.Meldung("Beenden Sie alle Jassprogramme, bevor Sie updaten.",
                                MeldungsArt::Information);
        return;
    }
    const std::string optionen = DatenOrdner + "optionen.txt";
    // Tested apart from the version lookup, so that a file that cannot be opened gets its own
    // message.
    if (!std::ifstream(optionen).is_open()) {
        Patcher.Anzeige.Meldung(
            "Das Updateprogramm konnte die Datei optionen.txt nicht öffnen.\nHinweis: Duzo darf während "
            "einem Update NICHT laufen.",
            MeldungsArt::Information);
        return;
    }
    const std::string version = common::TIniDatei(optionen).ReadString("Ver", "L", "");
    if (version.empty()) {
        Patcher.Anzeige.Meldung(
            "Update kann die Versionsnummer von Ihrem Jassprogramm!!\nnicht erkennen.\nHinweis: Das "
            "Update-Programm muss im "
            "Verzeichnis von \nIhrem Jassprogramm laufen.",
            MeldungsArt::Information);
        return;
    }
    // The package must fit the installed version: "1.05" loses its dot and gives "kv105.upd".
    // DEFAULT.UPD is accepted with any version that could be read.
    const std::string erwartet = common::KleinText("kv" + OhnePunkte(version) + ".upd");
    if (common::GleichOhneGross(name, erwartet) || common::GleichOhneGross(name, "DEFAULT.UPD")) {
        // The path is kept as it stands: Linux paths are case-sensitive.
        SetChangesFile(pfad);
        return;
    }
    Patcher.Anzeige.Meldung(
        "Ungültige Updatedatei:\nUpdate erwartet eine Datei mit dem Namen '" + erwartet + "'.",
        MeldungsArt::Information);
}

}  // namespace patcher
