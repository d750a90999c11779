// The main window's file and folder services: the move of a data folder kept beside the program,
// the connection protocol of the online client and the beta testers' notices.

#include <charconv>
#include <exception>
#include <filesystem>

#include "common/anwendungsdatendir.h"
#include "common/texte.h"
#include "duzo/shell/befehl.h"
#include "duzo/shell/edition.h"
#include "duzo/shell/ordnerdienste.h"
#include "duzo/shell/programmboxen.h"
#include "duzo/shell/tavolinaform.h"
#include "platform/messagebox.h"

namespace duzo::shell {

namespace {

// The program's boxes; a question without a display is answered No.
using TBoxen = TMitProgrammBoxen<duzo::TMeldungsBoxen, false>;

// The leading digits count and the rest is dropped: "417" gives 417 and "12x" gives 12. Text that
// does not begin with a number, or one too large for an int, leaves n at 0.
int Zahl(const std::string& text) {
    int n = 0;
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
}

}  // namespace

// One regular file beside the program decides the answer. The error_code form makes a missing or
// unreadable path answer false instead of throwing.
bool TTavolinaForm::IstPortableInstallation() const {
    std::error_code ec;
    return std::filesystem::is_regular_file(common::ProgrammOrdner() + "kvOnline/werte.txt", ec);
}

void TTavolinaForm::JassdateieninAnwendungsordnerverschieben1Click() {
    if (!platform::messageBoxYesNo(kTitelText,
                                   "Deine Jassdateien befinden sich momentan im Programmordner.\r\n" +
                                       Edition.Produktname() +
                                       " möchte die Dateien in den Anwendungsdatenordner verschieben.\r\n\r\n"
                                       "Sollen die Dateien verschoben werden?",
                                   true))
        return;
    TBoxen boxen;
    DatenordnerVerschieben(common::ProgrammOrdner(), common::AppDataOrdner(), boxen, FehlerLog);
}

// The file goes on the deinstall list only once it has been written. A failure in either step ends
// in the error log, so OnlineTextWort goes on to send the text.
void TTavolinaForm::SpeichereVProto(const std::string& text) {
    try {
        shell::SpeichereVProto(DatenVerzeichnis, text);
        Daten.DeinstallDateiMerken(DatenVerzeichnis + "vproto.txt");
    } catch (...) {
        FehlerLog.FehlerLoggen("SpeichereVerbProto");
    }
}

// True means the word was handled here; false hands it back to the caller. The comparison is
// exact, including upper and lower case.
bool TTavolinaForm::OnlineTextWort(const std::string& wort, const std::string& wert) {
    if (wort == "BETAMAXBUILD") {
        std::int64_t n = 0;
        // -1 marks a value that is no number or lies outside 0 to 1'000'000'000; the limit also
        // keeps the cast within an int. So "1000000000" is kept and "1000000001" becomes -1.
        BetaMaxBuild = common::GanzeZahlLesen(common::Getrimmt(wert), n) && n >= 0 && n <= 1'000'000'000
                           ? static_cast<int>(n)
                           : -1;
        return true;
    }
    if (wort == "SetupRepair") {
        Update.SetupReparieren();
        return true;
    }
    if (wort == "Hier Proto nun TechInfos senden") {
        SpeichereVProto(wert);
        Netz.TechInfosSenden(2, wert);
        return true;
    }
    return false;
}

// This differs from SidiBetaPruefen only in the first argument. The callback just posts the
// download command instead of running the download inside the check.
bool TTavolinaForm::CoiffeurBetaPruefen() {
    TBoxen boxen;
    return BetaPruefen(false, Tisch.Link().IstNetzSpiel(), Zahl(BuildNummer), BetaMaxBuild, boxen,
                       [this] { BefehlPosten(HWM_UPDATEHERUNTERLADEN, 0); });
}

bool TTavolinaForm::SidiBetaPruefen() {
    TBoxen boxen;
    return BetaPruefen(true, Tisch.Link().IstNetzSpiel(), Zahl(BuildNummer), BetaMaxBuild, boxen,
                       [this] { BefehlPosten(HWM_UPDATEHERUNTERLADEN, 0); });
}

}  // namespace duzo::shell
