// The main window's small services of the peer layer: the server's requirements file, the scratch
// file of downloads, the question to install a downloaded update, and the menu entries that open
// the statistics files the peer layer keeps.

#include <cstdio>
#include <filesystem>

#include "common/meininifile.h"
#include "kvonline/peer/peernetz.h"
#include "platform/messagebox.h"
#include "platform/process.h"

namespace kvonline::peer {

// Gives the milliseconds within the second as three digits. The sign is dropped and the whole days
// are cut off; the rest times 86400000 is rounded to milliseconds. A day fraction of 0.00001 is
// 864 ms and gives "864". Rounding up to a full second gives "000", since % 1000 follows the
// rounding.
std::string MillisekundenText(common::TDateTime wert) {
    const double tage = wert < 0 ? -static_cast<double>(wert) : static_cast<double>(wert);
    const double tag = tage - static_cast<double>(static_cast<long long>(tage));
    const long long ms = static_cast<long long>(tag * 86400000.0 + 0.5) % 1000;
    char text[8];
    std::snprintf(text, sizeof text, "%03lld", ms);
    return text;
}

std::string TPeerNetz::VoraussetzungWert(const std::string& sektion, const std::string& key,
                                         const std::string& vorgabe) {
    // An empty section or key gives "" and not vorgabe; vorgabe belongs to the reading itself,
    // also when that throws.
    if (sektion.empty() || key.empty()) return {};
    try {
        common::TMeinIniFile datei(D.DatenOrdner() + "voraussetzung.txt");
        return datei.ReadString(sektion, key, vorgabe);
    } catch (...) {
        D.ExceptionProtokollieren("voraussetzungwert s=" + sektion + " i=" + key);
        return vorgabe;
    }
}

std::string TPeerNetz::TempDateiPfad() {
    return D.DatenOrdner() + "tempFiles/KVTemp.txt";
}

// True means that WM_PROCAUSFUEHREN was posted after a yes, so the work follows when the window
// handles the message. UpdateGefragt counts the questions: once it is 2, a call returns false
// without a dialog.
bool TPeerNetz::UpdateInstallierenFrage(bool updateDa) {
    if (!updateDa) return false;
    if (UpdateGefragt >= 2) {
        D.ProtokollZeile(0,
                         "User wurde auf Update aufmerksam gemacht... - ...wollte es nicht installieren. Wir "
                         "fragen nicht erneut.");
        return false;
    }
    D.ProtokollZeile(0, D.Produktname() + " hat ein Update heruntergeladen. Duzo beenden.");
    platform::messageBoxInformation(D.Produktname(), D.MeldungsText(248));
    // Counted before the answer is known, so a yes uses up one of the two questions as well.
    ++UpdateGefragt;
    // Nothing closes the client unasked: without an answer the update waits.
    if (!platform::messageBoxYesNo(D.Produktname(), D.MeldungsText(252), false)) {
        D.ProtokollZeile(0, "User will das Update nicht installieren.");
        return false;
    }
    platform::PostMessage(FFenster, WM_PROCAUSFUEHREN, 26, 0);
    return true;
}

void TPeerNetz::WerSpielteWieOftZeigen() {
    const std::string datei = D.DatenOrdner() + "tempFiles/spielerf.txt";
    D.ProtokollZeile(0, "Zeige Wer spielte wie oft? " + datei);
    if (std::filesystem::exists(datei)) {
        D.ProtokollZeile(0, "Zeige Wer spielte wie oft? " + datei + "gefunden");
        platform::openDocument(datei);
    } else {
        D.ProtokollZeile(0, "Zeige Wer spielte wie oft? " + datei + "nicht gefunden");
        platform::messageBoxInformation(D.Produktname(), D.MeldungsText(359));
    }
}

void TPeerNetz::AliasZeigen() {
    platform::openDocument(D.DatenOrdner() + "Sperren/alias.txt");
}

}  // namespace kvonline::peer
