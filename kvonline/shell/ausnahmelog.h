#pragma once
// The online client's exception log errors_kvo.txt: one record per caught exception (at most 19
// a session), and the weekly silent report of this log and the game program's errors_kva.txt.

#include <cstdint>
#include <functional>
#include <string>

#include "common/datumzeit.h"

namespace common {
class TMeinIniFile;
}

namespace kvonline::shell {

// What a record says about the program at the moment.
struct TAusnahmeKontext {
    int IoErgebnis = 0;
    std::string EigenerName;
    std::string Datum;  // date and time of the synchronised clock
    int WindowsReihe = 2;
    std::string WindowsVersion;
    std::string ProgrammVersion, DuzoVersion;
    int WindowsShutdownZaehler = 0, SchliessenSchritt = 0;
    std::uint32_t StartTick = 0, Jetzt = 0;
    std::string Status;
    std::string Speicher;
};

constexpr int kAusnahmenProSitzung = 19;
constexpr std::size_t kAusnahmeTextGrenze = 599;
constexpr std::uintmax_t kAusnahmeLogGrenze = 64000;

// The record's lines, each ended by CR LF, and the empty line after it.
std::string AusnahmeSatz(int zaehler, const TAusnahmeKontext& k, const std::string& wo,
                         const std::string& ausnahme);
// The text of the exception being handled; false outside a handler.
bool LaufendeAusnahme(std::string& text);
// A file above the limit is moved aside to its name + "_" (replacing an older copy).
void DateiGroesseBegrenzen(const std::string& datei, std::uintmax_t maxBytes);

class TAusnahmeLog {
  public:
    std::function<std::string()> DatenOrdner;
    std::function<TAusnahmeKontext()> Kontext;

    // Called from inside a handler; never raises.
    void ExceptionProtokollieren(const std::string& wo);

    // Sends each error file that changed and was not sent for 7 days, through `senden`, and
    // deletes it; works only at its first call. `duzoOrdner` holds the game's copy of errors_kva.txt.
    void StilleExceptionsSenden(common::TMeinIniFile& werte, common::TDateTime jetzt,
                                const std::string& duzoOrdner,
                                const std::function<void(const std::string&)>& senden);

    int ExceptionZaehler = 0;
    bool SendenFaellig = true;
};

}  // namespace kvonline::shell
