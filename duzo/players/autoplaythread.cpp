/*
 * Runs one trump computation at a time on a worker thread and hands the result to a polling table.
 * The answer, its round number and the waiting flag are shared under sperre_, and an answer counts
 * only if its round matches the one asked for. Joining always happens before the lock is taken,
 * because the worker needs that lock to finish.
 */
#include "duzo/players/autoplaythread.h"

#include <algorithm>

#include "duzo/engine/zufall.h"

namespace duzo::players {

TAutoplayThread::~TAutoplayThread() {
    Abwarten();
}

void TAutoplayThread::Abwarten() {
    if (thread_.joinable()) thread_.join();
}

void TAutoplayThread::Zuruecksetzen() {
    Abwarten();
    std::lock_guard<std::mutex> lock(sperre_);
    runde_ = anfrageRunde_ = freigabeRunde_ = 0;
    wartet_ = false;
}

void TAutoplayThread::Starten(const TSpielSituation& kopie, std::int32_t runde, TRechner rechner,
                              TFertig fertig) {
    Abwarten();
    {
        std::lock_guard<std::mutex> lock(sperre_);
        // Clears the old answer but keeps the table's request, so a table that asked before the
        // start is still woken.
        runde_ = 0;
    }
    thread_ = std::thread([this, kopie, runde, rechner = std::move(rechner), fertig = std::move(fertig)] {
        // The thread draws from its own generator, seeded alike for every start.
        ZufallsStartwertSetzen(runde);
        const byte t = rechner(kopie);
        bool wecken = false;
        {
            std::lock_guard<std::mutex> lock(sperre_);
            trumpf_ = t;
            runde_ = runde;
            wecken = wartet_ && anfrageRunde_ == runde;
        }
        // Called after the lock is released, so the callback may use Abholen or TischWartet. It
        // must not call Abwarten or Starten, which would join the thread from itself.
        if (wecken && fertig) fertig();
    });
}

bool TAutoplayThread::TischWartet() const {
    std::lock_guard<std::mutex> lock(sperre_);
    return wartet_;
}

bool TAutoplayThread::Abholen(std::int32_t runde, std::uint32_t jetztMs, bool bModus, byte& trumpf) {
    std::lock_guard<std::mutex> lock(sperre_);
    if (anfrageRunde_ != runde) {
        anfrageRunde_ = runde;
        anfrageTick_ = jetztMs;
    }
    trumpf = leer;
    if (runde_ != runde) {
        wartet_ = true;
        return false;
    }
    if (bModus) {
        // Held back to look human: up to 3 s from the first request plus one more, drawn once.
        if (freigabeRunde_ != runde) {
            const std::uint32_t vergangen = jetztMs - anfrageTick_;
            // Asked at tick 1000 and first ready at 2200, d is 1800 and the release tick is 2200 +
            // Random(1800) + 1000. From 3000 ms on there is no further delay.
            const std::int32_t d = vergangen >= 3000 ? 0 : static_cast<std::int32_t>(3000 - vergangen);
            freigabeRunde_ = runde;
            freigabeTick_ = d > 0 ? jetztMs + static_cast<std::uint32_t>(Random(d) + 1000) : jetztMs;
        }
        // The signed difference keeps the comparison right when the millisecond counter wraps
        // around.
        if (static_cast<std::int32_t>(jetztMs - freigabeTick_) < 0) {
            wartet_ = true;
            return false;
        }
    }
    wartet_ = false;
    trumpf = trumpf_;
    return trumpf != leer;
}

}  // namespace duzo::players
