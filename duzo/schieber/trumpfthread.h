#pragma once
// The trump choice of a computer seat takes seconds: it runs on a thread of its own, on a private
// copy of the round, while the window goes on. The thread leaves its answer under its lock and,
// when the table is waiting for it, wakes the table with a posted command (37: lParam 1 the first
// hand's trump is ready, 0 the partner's after a push). The table then asks again and takes it.
// A first hand's choice nobody waits for yet that pushes posts 27.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "duzo/engine/spielsituation.h"
#include "duzo/engine/umgebung/grunddienste.h"

namespace duzo::schieber {

// The command that wakes the table when the trump it waits for is ready.
inline constexpr int BefehlTrumpfBereit = 37;
// The command that tells the player a first hand's choice computed ahead pushes: its partner's
// choice may start on the thread as well.
inline constexpr int BefehlTrumpfGeschoben = 27;

// One job: which choice (the first hand's, or the partner's after a push), of which seat, in
// which round.
struct TTrumpfJob {
    bool Geschoben = false;
    std::int32_t Sitz = 0;
    std::int32_t Runde = 0;
    bool operator==(const TTrumpfJob&) const = default;
};

// A finished choice: the mode, or leer for a push; the slalom direction the first hand prefers.
struct TTrumpfAntwort {
    byte Trumpf = leer;
    std::int32_t SlalomRichtung = -1;
    bool Abgebrochen = false;
    // The thinking log lines of the choice, written by the GUI thread when it takes the answer.
    std::vector<std::string> Zeilen;
    // The share of the requested samples the searches achieved (-1 none), stored with the answer.
    double SuchAnteil = -1;
};

class TTrumpfThread {
  public:
    // The work of a job: runs on the thread, gives up when `halt` turns true.
    using TArbeit = std::function<TTrumpfAntwort(const std::atomic<bool>& halt)>;

    explicit TTrumpfThread(TBefehlsPost& post);
    ~TTrumpfThread();
    TTrumpfThread(const TTrumpfThread&) = delete;
    TTrumpfThread& operator=(const TTrumpfThread&) = delete;

    // Starts the job unless one runs; the last finished answer is dropped. False when not started.
    // `wartet`: the table waits for this answer from the start (it is woken when it is ready).
    // `niedrig`: the job runs one step below the starting thread's priority (it shares the
    // processor with a round in play).
    bool Starten(const TTrumpfJob& job, TArbeit arbeit, bool wartet = true, bool niedrig = false);

    enum class Stand { Keiner, Wartet, Fertig };
    // The table asks for the job's answer: Fertig with the answer (the job is then done), Wartet
    // when it is still being computed (the table is woken by the command), Keiner when no such job
    // ran or it was stopped.
    Stand Abholen(const TTrumpfJob& job, TTrumpfAntwort& antwort);

    // Tells a running job to stop and waits for it; nothing is posted for it any more.
    void HaltAbwarten();
    // Stops the job and drops its answer: a later Abholen finds none.
    void Verwerfen();
    // Waits until the running job has finished (its answer stays to be fetched).
    void Abwarten();
    bool Laeuft() const;

  private:
    void Lauf(TArbeit arbeit, bool niedrig);

    TBefehlsPost& post_;
    mutable std::mutex sperre_;
    std::thread thread_;
    std::atomic<bool> halt_{false};
    TTrumpfJob job_{};
    bool hatJob_ = false;
    bool fertig_ = false;
    bool wartet_ = false;
    TTrumpfAntwort antwort_{};
};

}  // namespace duzo::schieber
