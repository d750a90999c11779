#pragma once
// The human's thinking stopwatch of the fair Schieber.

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

}  // namespace duzo::table
