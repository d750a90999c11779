#pragma once
// Small routines of the table window: the human's thinking stopwatch of the fair Schieber and
// the test of a text that must begin with two numbers each followed by "&".

#include <cstdint>
#include <string>

namespace duzo::table {

// One stopwatch over the tick counter. "RESET" clears it, "START" takes the start tick unless
// the last command was already "START", "STOP" adds the time since the start unless the last
// command was already "STOP"; an empty command while running adds the time too. The result is
// the accumulated time as "mm:ss:hh" (minutes may exceed two digits).
class TStoppuhr {
  public:
    std::string Befehl(const std::string& befehl, std::uint32_t jetzt);
    // The text of the last non-empty command.
    const std::string& Text() const { return FText; }

  private:
    std::uint32_t FSumme = 0, FStart = 0;
    std::string FLetzter, FText;
};

// Scans up to and including the second "&": true as soon as a character other than a digit or
// "&" occurs.
bool IstKeinZahlenPaar(const std::string& text);

}  // namespace duzo::table
