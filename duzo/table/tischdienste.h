#pragma once
// Small services between the table window and the rest of the program: opening files and
// addresses, the rolling info buffer of the error reports, the trace to the online client, the
// pacing of the main timer, and the online client's text commands about the seats.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "duzo/engine/spielsituation.h"

namespace duzo::table {

// Two and three digits of a time stamp; "--"/"---" below 0, "EE"/"EEE" when too large.
std::string ZweiStellen(int n);
std::string DreiStellen(int n);

// The German article before a card's name under the card set (1 French, 2 German).
std::string ArtikelZurKarte(const TKarte& karte, int kartensatz);

// The last lines of the info trace, at most 500 characters of whole lines.
class TInfoPuffer {
  public:
    static constexpr std::size_t Max = 500;
    bool An = true, Gesperrt = false, Zu = false;
    // stempel: minutes, seconds and milliseconds of the moment, as "mm:ss,mmm ".
    void Anfuegen(const std::string& stempel, const std::string& text, bool programmSchliesst = false,
                  int sitzungsEnde = 0);
    const std::string& Text() const { return FText; }

  private:
    std::string FText;
};

// Opens a file with a program: an argument list, never a shell. False when the file name is
// empty or the file does not exist. With warten the call waits until the program ends.
bool ShellOeffnen(const std::string& programm, const std::vector<std::string>& argumente, bool warten);
// Opens a web or mail address with the desktop's handler; only http, https and mailto.
bool AdresseOeffnen(const std::string& adresse);
bool IstErlaubteAdresse(const std::string& adresse);
// Opens a document with its program; a name without folder is looked for first in the program
// folder, then in the data folder (both end with "/"). The path it opened, empty when none.
std::string DateiMitProgrammOeffnen(const std::string& datei, const std::string& programmOrdner,
                                    const std::string& datenOrdner,
                                    const std::function<bool(const std::string&)>& oeffnen = {});

// What the online client's text commands change at the table.
struct TOnlineSitze {
    std::array<int, 5> SitzFSR{0, 1000, 1000, 1000, 1000};  // completion rates per mille, 1..4
    std::array<double, 5> VerlassenWunschZeit{};            // when a seat's player wants to leave
    std::array<std::string, 5> LinkNamen{}, SitzNamen{};
    std::array<bool, 5> Verbunden{};
    std::string SpielId;
    int EigenerSitz = -1;
    int RelaisRolle = 0;  // 1 relay server, 2 relay client
};

// "FSR": four "&"-separated rates for seats 1..4, each 1000 when missing or not a number.
void FsrWerteSetzen(TOnlineSitze& s, const std::string& text);
// "WILLDASPIELVERLASSEN": name & (unused) & game id; the info line when the game is ours, else
// empty.
std::string SpielVerlassenMeldung(TOnlineSitze& s, const std::string& text, const std::string& spielCode,
                                  double jetzt, const std::string& uhrzeit);
// "VSERVERSPIELERDATEN": game id & four names & own seat. A seat outside 1..4 is refused (false,
// fehler says why); nothing is changed then.
bool VServerNamenSetzen(TOnlineSitze& s, const std::string& text, std::string& fehler);

// The debug trace to the online client, switched by its text command "Debug".
class TProtokoll {
  public:
    bool An = false;
    // "Debug": "1" switches the trace on, any other value off.
    void DebugBefehl(const std::string& wert) { An = wert == "1"; }
    // The text to send (command 250) for a trace line: "D&", the state's name when the state
    // changed since the last line, then the line; empty while the trace is off.
    std::string Zeile(byte status, const std::string& text);

  private:
    int FLetzterStatus = -1;
};

// A table client asks the organiser for a round's cards at most every 5 s.
class TOnlineTimerPruefung {
  public:
    // Returns 1 when the round is to be asked for, 2 when play goes on, 0 otherwise.
    int Pruefen(bool istServer, std::uint32_t tick, bool rundeDa, bool warteAufKarten);

  private:
    std::uint32_t FLetzte = 0;
    bool FGeprueft = false;
};

}  // namespace duzo::table
