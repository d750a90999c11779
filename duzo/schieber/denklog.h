#pragma once
// The computer's thinking log: the reasons of the Schieber player, collected while it decides and
// appended to a daily file in the data folder's "schieber" folder. Each line is also meant for the
// online client's trace; a search never talks to the window, so those lines wait in a queue that
// the GUI thread takes. And the escaping that makes any name safe inside a file name.

#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "common/dateiname.h"

#include "common/datumzeit.h"
#include "duzo/schieber/dateidienst.h"
#include "duzo/schieber/schieberumgebung.h"

namespace duzo::schieber {

// "schieber/schieberdenk" + year "_" month "_" day ".txt", no leading zeros.
std::string DenkLogDateiName(int jahr, int monat, int tag);

// Deletes the thinking log of the day 22 days before `heuteUtc` (run at start-up).
void AlteSchieberDenkDateiLoeschen(TDateiDienst& dateien, common::TDateTime heuteUtc);

class TDenkLog {
  public:
    // The buffer is written once it is longer than this (characters).
    static constexpr std::size_t SchreibGrenze = 32000;
    // A buffer that cannot be written keeps at most this much; older lines are dropped.
    static constexpr std::size_t PufferGrenze = 64000;
    // Trace lines that wait for the GUI thread; older ones are dropped beyond this.
    static constexpr std::size_t ProtokollGrenze = 1000;

    TDenkLog(TDateiDienst& dateien, TSchieberUmgebung& umgebung = StandardSchieberUmgebung());

    // Adds a line; "*" (sent when a trump choice ends) writes the buffer to the day's file.
    void SchieberDenkLog(const std::string& text);
    // The trace lines ("dz: " + text) queued since the last call; the GUI thread sends them.
    std::vector<std::string> ProtokollAbholen();
    // The lines not yet written (Windows-1252).
    std::string Puffer() const;

  private:
    bool Schreiben();

    TDateiDienst& dateien_;
    TSchieberUmgebung& umg_;
    mutable std::mutex sperre_;
    std::string puffer_;
    std::deque<std::string> protokoll_;
    bool fehlerGemeldet_ = false;
};

}  // namespace duzo::schieber
