#pragma once
// One running online client per user and data folder: the first start holds a named mutex and
// records its main window's handle in mh.dat; a second start sends that window procedure 19
// (show yourself) and ends without a window. Clients of different users (a user name on the
// command line, or another data folder) run side by side from one program file.

#include <cstdint>
#include <string>

#include "platform/singleinstance.h"

namespace kvonline::shell {

enum class TEinzelstart { Weiter, Uebergeben, KeinFenster, KeineAntwort };

class TNichtDoppeltStarten {
  public:
    // MD5 of the upper-cased program file and the data folder: 32 upper-case hex digits.
    static std::string MutexName(const std::string& programmDatei, const std::string& datenOrdner);

    // Anything but Weiter: another instance runs and this process ends at once.
    TEinzelstart EinzelstartPruefen(const std::string& programmDatei);
    TEinzelstart ErsteInstanzZeigen();
    // Records the handle in mh.dat and lets a second start reach procedure 19 only.
    void FensterHandleMerken(std::int64_t hwnd);
    void FensterHandleDateiLoeschen();

    platform::NamedMutex EinzelstartMutex;
    std::string Stoerung;
    static constexpr int kAntwortZeitMs = 900;

  private:
    static std::string MhDatei();
};

}  // namespace kvonline::shell
