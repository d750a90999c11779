#include "duzo/shell/programmstart.h"

#include "common/meininifile.h"
#include "platform/messagebox.h"

namespace duzo::shell {

std::string HauptprogrammSchritt;

bool AnzeigePruefen(const TAnzeige& a, const std::string& datenVerzeichnis) {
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
    if (a.Breite >= 800 && a.Hoehe >= 600) return true;
    common::TMeinIniFile sysreq(datenVerzeichnis + "sysreq.txt");
    if (!sysreq.ReadBool("Screen", "Aufloesung", true)) return true;
    platform::messageBoxInformation("Tavolina!!",
                                    "Dieses Spiel benötigt mindestens eine Auflösung von\n"
                                    "800x600 Pixels.\n"
                                    "Momentane Bildschirmauflösung : " +
                                        std::to_string(a.Breite) + "x" + std::to_string(a.Hoehe) + ".\n\n" +
                                        "Bitte ändern Sie die Auflösung unter " + q + "Systemsteuerung->\n" +
                                        "Anzeige" + q + " und starten Sie Tavolina!! erneut!");
    if (!platform::messageBoxYesNo("Tavolina!!", "Soll das Jassprogramm trotzdem ausgeführt werden?", true))
        return false;
    if (!platform::messageBoxYesNo(
            "Tavolina!!", "Soll dich das Jassprogramm erneut warnen, wenn die Auflösung zu gering ist?",
            true)) {
        sysreq.WriteBool("Screen", "Aufloesung", false);
    }
    return true;
}

}  // namespace duzo::shell
