/*
 * Lets the first start hold a named mutex and leads a later one to the first one's window through
 * a handle stored in an ini file. EinzelstartPruefen either gets the mutex or goes on to
 * ErsteInstanzZeigen, which reads the handle and sends the message. That needs the first instance
 * to have called FensterHandleMerken and KanalOeffnen once its window exists. EinzelstartFreigeben
 * takes back the entry and the mutex.
 */
#include "duzo/shell/nichtdoppeltstarten.h"

#include <cstdio>

#include <unistd.h>

#include "common/anwendungsdatendir.h"
#include "common/md5.h"
#include "common/meininifile.h"
#include "duzo/shell/befehl.h"
#include "duzo/shell/kommandozeile.h"
#include "platform/messages.h"

namespace duzo::shell {

std::string ZweitstartMeldung(TEinzelstart ergebnis) {
    switch (ergebnis) {
        case TEinzelstart::Weiter:
        case TEinzelstart::Uebergeben:
            return "";
        case TEinzelstart::KeinFenster:
            return "Tavolina!! läuft bereits, zeigt aber noch kein Fenster.\n"
                   "Vielleicht wartet es beim Start auf eine Antwort in einem Meldungsfenster.\n"
                   "Bitte beantworten Sie zuerst diese Meldung oder beenden Sie das laufende Programm.";
        case TEinzelstart::KeineAntwort:
            return "Tavolina!! läuft bereits, antwortet aber nicht.\n"
                   "Vielleicht wartet es auf eine Antwort in einem Meldungsfenster.\n"
                   "Bitte beantworten Sie zuerst diese Meldung oder beenden Sie das laufende Programm.";
    }
    return "";
}

std::string TNichtDoppeltStarten::MutexName(const std::string& datenOrdner) {
    // The bar keeps number and folder apart: user 1 with "2x" and user 12 with "x" would otherwise
    // give the same text. Hashing gives a name of fixed length without path separators.
    return common::MD5VonText(std::to_string(getuid()) + "|" + datenOrdner);
}

std::string TNichtDoppeltStarten::Mh2Datei() {
    // The file name is added without a separator, so the folder text has to end with one.
    return common::AnwendungsDatenVerzeichnis() + "mh2.dat";
}

TEinzelstart TNichtDoppeltStarten::EinzelstartPruefen(TKommandozeile& kommandozeile,
                                                      const std::string& programmDatei) {
    // Drops what an earlier call on this object may have left, so that a repeated check doesn't
    // run into its own mutex.
    Mutex.Close();
    EigenesFensterHandle = 0;
    VonOnline = kommandozeile.VonOnlineGestartet();
    if (VonOnline) return TEinzelstart::Weiter;
    ProgrammDatei = programmDatei;
    // Both the mutex name and mh2.dat depend on the data folder, so a user name from the command
    // line has to be set before this check, as main does.
    if (Mutex.Create(MutexName(common::AnwendungsDatenVerzeichnis()))) return TEinzelstart::Weiter;
    // Create also fails when the mutex can't be set up at all; only AlreadyExisted tells that
    // another instance holds it.
    if (!Mutex.AlreadyExisted()) {
        // Without a usable runtime folder there is no guard; starting is better than refusing.
        Stoerungen.push_back(
            "Einzelstart-Sperre nicht verfügbar (Laufzeitordner " +
            (platform::RuntimeDir().empty() ? std::string("nicht nutzbar") : platform::RuntimeDir()) + ")");
        std::fprintf(stderr, "duzo: %s\n", Stoerungen.back().c_str());
        return TEinzelstart::Weiter;
    }
    return ErsteInstanzZeigen();
}

TEinzelstart TNichtDoppeltStarten::ErsteInstanzZeigen() {
    common::TMeinIniFile mh2(Mh2Datei());
    // The running program's window: nothing a power cut must keep.
    mh2.NurFuerDieSitzung();
    auto handle = static_cast<std::int64_t>(mh2.ReadInteger("MyHa", "Handle", 0));
    // A handle of 0 means no window was recorded, and no message is sent. Otherwise this start
    // waits up to kAntwortZeitMs for the answer.
    auto ergebnis = handle == 0
                        ? platform::RemoteResult::NoWindow
                        : platform::SendRemoteMessage(handle, WM_BEFEHL, HWM_ZEIGEN, 0, kAntwortZeitMs);
    switch (ergebnis) {
        case platform::RemoteResult::Sent:
            return TEinzelstart::Uebergeben;
        case platform::RemoteResult::NoWindow:
            // Also an entry that names no window at all (0, or no number).
            mh2.DeleteKey("MyHa", "Handle");
            return TEinzelstart::KeinFenster;
        // The entry stays here, because a window that is merely busy can still answer the next
        // start.
        default:
            return TEinzelstart::KeineAntwort;
    }
}

void TNichtDoppeltStarten::FensterHandleMerken(std::int64_t hwnd) {
    // An online start holds no mutex, so its handle must not replace that of the instance that
    // does.
    if (VonOnline) return;
    common::TMeinIniFile mh2(Mh2Datei());
    mh2.NurFuerDieSitzung();
    mh2.WriteString("MyHa", "Handle", std::to_string(hwnd));
    EigenesFensterHandle = hwnd;
}

bool TNichtDoppeltStarten::KanalOeffnen(std::int64_t hwnd) {
    if (platform::ExposeWindow(hwnd, [](std::uint32_t msg, platform::WPARAM w, platform::LPARAM l) {
            // Only the command to show the window passes this filter; any other message or
            // parameter from outside gets false.
            return msg == WM_BEFEHL && w == HWM_ZEIGEN && l == 0;
        }))
        return true;
    // A failure here doesn't end the program: it is noted for the log, and the caller learns of it
    // from the result.
    Stoerungen.push_back(
        "Einzelstart-Kanal nicht verfügbar: ein zweiter Start kann dieses Fenster nicht zeigen");
    std::fprintf(stderr, "duzo: %s\n", Stoerungen.back().c_str());
    return false;
}

void TNichtDoppeltStarten::EinzelstartFreigeben() {
    {
        // The inner block ends the ini object's life before the mutex is released, so the next
        // start can't take over while this one still works on the file.
        common::TMeinIniFile mh2(Mh2Datei());
        mh2.NurFuerDieSitzung();
        auto handle = static_cast<std::int64_t>(mh2.ReadInteger("MyHa", "Handle", 0));
        // Another window's entry is left alone: if the file holds 500 and this instance recorded
        // 300, nothing is deleted.
        if (handle == EigenesFensterHandle) mh2.DeleteKey("MyHa", "Handle");
    }
    Mutex.Close();
}

void TNichtDoppeltStarten::FensterHandleDateiLoeschen() {
    std::remove(Mh2Datei().c_str());
}

}  // namespace duzo::shell
