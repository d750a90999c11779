/*
 * Decides at start-up whether this process goes on or yields to an instance already running.
 * EinzelstartPruefen tries the mutex and, where it already exists, lets ErsteInstanzZeigen read
 * the window handle from mh.dat and message that window. The handle gets there through
 * FensterHandleMerken, so a start that comes before it finds no window to show.
 */
#include "kvonline/shell/nichtdoppeltstarten.h"

#include <cstdio>
#include <filesystem>

#include "common/anwendungsdatendir.h"
#include "common/md5.h"
#include "common/meininifile.h"
#include "common/texte.h"
#include "kvonline/shell/kvonlineform.h"
#include "platform/messages.h"

namespace kvonline::shell {

std::string TNichtDoppeltStarten::MutexName(const std::string& programmDatei,
                                            const std::string& datenOrdner) {
    return common::MD5VonText(common::GrossText(programmDatei) + "|" + datenOrdner);
}

std::string TNichtDoppeltStarten::MhDatei() {
    return common::AnwendungsDatenVerzeichnis() + "mh.dat";
}

TEinzelstart TNichtDoppeltStarten::EinzelstartPruefen(const std::string& programmDatei) {
    // Gives up a mutex held from an earlier call, so that a repeated check does not meet its own.
    EinzelstartMutex.Close();
    if (EinzelstartMutex.Create(MutexName(programmDatei, common::AnwendungsDatenVerzeichnis())))
        return TEinzelstart::Weiter;
    // Create fails for two reasons: the name is taken, or no mutex could be made at all. Only the
    // first proves another instance.
    if (!EinzelstartMutex.AlreadyExisted()) {
        // Without a usable runtime folder there is no guard; starting is better than refusing.
        Stoerung = "CreateMutex h=0 gle=" + platform::RuntimeDir();
        std::fprintf(stderr, "kvOnline: %s\n", Stoerung.c_str());
        return TEinzelstart::Weiter;
    }
    return ErsteInstanzZeigen();
}

TEinzelstart TNichtDoppeltStarten::ErsteInstanzZeigen() {
    std::error_code ec;
    std::filesystem::create_directories(common::AnwendungsDatenVerzeichnis(), ec);
    common::TMeinIniFile mh(MhDatei());
    std::int64_t handle = 0;
    common::GanzeZahlLesen(mh.ReadString("MyHa", "HandleKVON", "0"), handle);
    const auto ergebnis = handle == 0 ? platform::RemoteResult::NoWindow
                                      : platform::SendRemoteMessage(handle, WM_PROCAUSFUEHREN,
                                                                    kProzedurZeigen, 0, kAntwortZeitMs);
    switch (ergebnis) {
        case platform::RemoteResult::Sent:
            return TEinzelstart::Uebergeben;
        case platform::RemoteResult::NoWindow:
            // The stored handle leads nowhere, so it goes; the next start then reads the default 0
            // and skips sending.
            mh.DeleteKey("MyHa", "HandleKVON");
            mh.UpdateFile();
            return TEinzelstart::KeinFenster;
        default:
            return TEinzelstart::KeineAntwort;
    }
}

void TNichtDoppeltStarten::FensterHandleMerken(std::int64_t hwnd) {
    common::TMeinIniFile mh(MhDatei());
    mh.WriteString("MyHa", "HandleKVON", std::to_string(hwnd));
    mh.UpdateFile();
    // The filter matches exactly the message ErsteInstanzZeigen sends, argument 0 included; change
    // both together.
    platform::ExposeWindow(hwnd, [](std::uint32_t msg, platform::WPARAM w, platform::LPARAM l) {
        return msg == WM_PROCAUSFUEHREN && w == kProzedurZeigen && l == 0;
    });
}

void TNichtDoppeltStarten::FensterHandleDateiLoeschen() {
    std::error_code ec;
    std::filesystem::remove(MhDatei(), ec);
}

}  // namespace kvonline::shell
