/*
 * Decides before the main window exists whether the program may run on the present screen.
 * AnzeigePruefen tests colour depth first, then size, and for a small screen consults a warning
 * switch kept in sysreq.txt. The two SysReq functions read and write that switch and turn
 * exceptions into log entries, so an unreadable file does not stop the start.
 */
#include "duzo/shell/programmstart.h"

#include <filesystem>

#include "common/meininifile.h"
#include "common/texte.h"
#include "platform/messagebox.h"

namespace duzo::shell {

std::string HauptprogrammSchritt;

namespace {

void Loggen(const common::TOptionenDienste& dienste, const std::string& tag) {
    if (dienste.FehlerLoggen) dienste.FehlerLoggen(tag);
}

}  // namespace

// The file name is appended directly, so the folder must end in a separator. A failed read answers
// true, which keeps the warning on.
bool SysReqLesenAufloesung(const std::string& datenVerzeichnis, const common::TOptionenDienste& dienste) {
    try {
        return common::TMeinIniFile(datenVerzeichnis + "sysreq.txt", dienste)
            .ReadBool("Screen", "Aufloesung", true);
    } catch (...) {
        Loggen(dienste, "warnenbeiwenigeralss800x600");
        return true;
    }
}

void SysReqSchreiben(const std::string& datenVerzeichnis, const std::string& sektion, const std::string& key,
                     bool wert, const common::TOptionenDienste& dienste) {
    // A blank section or key ends here, with neither a write nor a log entry.
    const std::string s(common::Getrimmt(sektion)), k(common::Getrimmt(key));
    if (s.empty() || k.empty()) return;
    try {
        // At the first start the check runs before the main window has made the data folder.
        std::error_code ec;
        // With the error_code form a failed creation raises no filesystem exception; the write
        // below is tried either way.
        std::filesystem::create_directories(datenVerzeichnis, ec);
        common::TMeinIniFile sysreq(datenVerzeichnis + "sysreq.txt", dienste);
        sysreq.WriteBool(s, k, wert);
        sysreq.UpdateFile();
    } catch (...) {
        Loggen(dienste, "SetzeSysReqB");
    }
}

bool AnzeigePruefen(const TAnzeige& a, const std::string& datenVerzeichnis,
                    const common::TOptionenDienste& dienste) {
    // The safe-mode switch of the original system has no counterpart here; both checks always run.
    const std::string q = "\"";
    if (a.Farbtiefe <= 15) {
        platform::messageBoxInformation(
            "Tavolina!!",
            "Dieses Spiel benötigt mindestens 16-bit Farbdarstellung.\n"
            "Momentane Farbdarstellung : " +
                std::to_string(a.Farbtiefe) + "-bit.\n\n" + "Bitte ändern Sie die Farbanzahl unter " + q +
                "Systemsteuerung->\n" + "Anzeige" + q + " und starten Sie Tavolina!! erneut!");
        return false;
    }
    // Both sides must reach the limit: 800x600 passes, 1920x599 goes on to the switch and the
    // warning.
    if (a.Breite >= 800 && a.Hoehe >= 600) return true;
    if (!SysReqLesenAufloesung(datenVerzeichnis, dienste)) return true;
    platform::messageBoxInformation("Tavolina!!",
                                    "Dieses Spiel benötigt mindestens eine Auflösung von\n"
                                    "800x600 Pixels.\n"
                                    "Momentane Bildschirmauflösung : " +
                                        std::to_string(a.Breite) + "x" + std::to_string(a.Hoehe) + ".\n\n" +
                                        "Bitte ändern Sie die Auflösung unter " + q + "Systemsteuerung->\n" +
                                        "Anzeige" + q + " und starten Sie Tavolina!! erneut!");
    // No ends the start before the second question, so the stored switch stays as it was.
    if (!platform::messageBoxYesNo("Tavolina!!", "Soll das Jassprogramm trotzdem ausgeführt werden?", true))
        return false;
    if (!platform::messageBoxYesNo(
            "Tavolina!!", "Soll dich das Jassprogramm erneut warnen, wenn die Auflösung zu gering ist?",
            true)) {
        // Reached only by a No to the second question; Yes writes nothing, since the switch was
        // just read as true.
        SysReqSchreiben(datenVerzeichnis, "Screen", "Aufloesung", false, dienste);
    }
    return true;
}

}  // namespace duzo::shell
