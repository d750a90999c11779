#pragma once
// The administrator's autoplay at a networked table: while the partner in seat 3 still chooses,
// the trump seat 1 will make after a push is computed on a thread of its own, on a copy of the
// round. The table picks the answer up from its timer; in B-mode it is held back a few seconds
// to look human, and the table asks again on a later tick instead of waiting.

#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "duzo/engine/spielsituation.h"

namespace duzo::players {

class TAutoplayThread {
  public:
    // The trump choice on the thread's copy (a farben value).
    using TRechner = std::function<byte(const TSpielSituation&)>;
    // Called on the thread once the answer is stored; true when the table waits for it, so it is
    // woken (the program posts command 41).
    using TFertig = std::function<void()>;

    TAutoplayThread() = default;
    ~TAutoplayThread();
    TAutoplayThread(const TAutoplayThread&) = delete;
    TAutoplayThread& operator=(const TAutoplayThread&) = delete;

    // Starts the computation for round `runde` on `kopie`, taken on the GUI thread; a thread still
    // running is waited for first.
    void Starten(const TSpielSituation& kopie, std::int32_t runde, TRechner rechner, TFertig fertig);
    // The table's pick-up at tick `jetztMs`: true with the trump once the answer of this round is
    // there (in B-mode once its delay, drawn when first asked, has passed). False marks the table
    // as waiting: it asks again from its timer. Never sleeps.
    bool Abholen(std::int32_t runde, std::uint32_t jetztMs, bool bModus, byte& trumpf);
    // Whether the table waits for the answer of its round (the thread then wakes it).
    bool TischWartet() const;
    // A new game: nothing computed or asked for.
    void Zuruecksetzen();
    // Waits for a running computation.
    void Abwarten();

  private:
    mutable std::mutex sperre_;
    std::thread thread_;
    std::int32_t runde_ = 0;  // round whose answer is ready, 0 none
    byte trumpf_ = leer;
    std::int32_t anfrageRunde_ = 0;  // the table's first unanswered request
    std::uint32_t anfrageTick_ = 0;
    bool wartet_ = false;
    // B-mode: the tick from which the answer may be given, drawn once per round.
    std::int32_t freigabeRunde_ = 0;
    std::uint32_t freigabeTick_ = 0;
};

}  // namespace duzo::players
