#pragma once
// The step trace of one tick: which steps ran, each with the table state it saw. Kept as
// numbers in a fixed buffer, so a tick costs no text; the text ", step(state)" is made only when
// the trace is written (the error report) or shown.

#include <array>
#include <cstddef>
#include <string>

#include "duzo/engine/spielsituation.h"

namespace duzo {

class TTickSpur {
  public:
    void Leeren() { anzahl_ = 0; }
    // `schritt` is a literal (it is kept as a pointer). Past the buffer's end the last entry is
    // overwritten, so the trace always ends with the latest step.
    void Marke(const char* schritt, byte status) {
        eintraege_[anzahl_ < eintraege_.size() ? anzahl_++ : eintraege_.size() - 1] = {schritt, status};
    }
    bool Leer() const { return anzahl_ == 0; }
    std::size_t Anzahl() const { return anzahl_; }
    // ", 1(10), 3b(10)..." with a line break after each mark that crosses a multiple of 60
    // characters.
    std::string Text() const;

  private:
    struct TEintrag {
        const char* Schritt;
        byte Status;
    };
    std::array<TEintrag, 128> eintraege_{};
    std::size_t anzahl_ = 0;
};

}  // namespace duzo
