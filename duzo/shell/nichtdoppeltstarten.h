#pragma once
// One running game program per user and data folder: the first start holds a named mutex and
// records its main window's handle in mh2.dat; a second start with the same data folder tells
// that window to come to the front (command 9) and ends. A start with a user name of its own
// ("USER" + name) has a data folder of its own, so several programs sit at one table on one
// machine. A start by the online client takes no part in the guard.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/singleinstance.h"

namespace duzo::shell {

class TKommandozeile;

// How a start went through the guard.
enum class TEinzelstart {
    Weiter,        // this is the only instance: go on
    Uebergeben,    // the running instance was told to show itself
    KeinFenster,   // another instance holds the guard, but its window is gone (stale entry removed)
    KeineAntwort,  // the running instance did not answer in time
};

// What a second start tells the user when the running instance could not be shown (German);
// empty when it was shown or this start goes on.
std::string ZweitstartMeldung(TEinzelstart ergebnis);

class TNichtDoppeltStarten {
  public:
    // The mutex name: MD5 of the system user's number and the data folder, 32 upper-case hex digits.
    static std::string MutexName(const std::string& datenOrdner);

    // Anything but Weiter: another instance runs and this process is to end at once.
    TEinzelstart EinzelstartPruefen(TKommandozeile& kommandozeile, const std::string& programmDatei);
    // Tells the first instance to show itself; a handle whose window is gone is removed from mh2.dat.
    TEinzelstart ErsteInstanzZeigen();
    void FensterHandleMerken(std::int64_t hwnd);
    // Opens the main window to a second start (command 9 only); false when the channel could
    // not be set up.
    bool KanalOeffnen(std::int64_t hwnd);
    void EinzelstartFreigeben();
    void FensterHandleDateiLoeschen();

    bool MutexGehalten() const { return Mutex.Held(); }

    platform::NamedMutex Mutex;
    std::int64_t EigenesFensterHandle = 0;
    std::string ProgrammDatei;
    bool VonOnline = false;
    // What went wrong with the guard or its channel, for the start log kvLog.txt (which is
    // opened only later, when the main window is made).
    std::vector<std::string> Stoerungen;

    // The longest a second start waits for the first instance's answer.
    static constexpr int kAntwortZeitMs = 900;

  private:
    static std::string Mh2Datei();
};

}  // namespace duzo::shell
