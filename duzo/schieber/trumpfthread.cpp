/*
 * Runs one trump computation at a time on a worker thread and hands the result back through
 * members guarded by sperre_. Starten stores the job and launches Lauf, which computes without the
 * lock and takes it only to publish the answer and post a command. Abholen checks for the result
 * and marks the caller as waiting under that same lock, so no wake-up falls between the two. The
 * thread_ handle is joined outside the lock, so calls that start, fetch or stop a job must not
 * overlap.
 */
#include "duzo/schieber/trumpfthread.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>

namespace duzo::schieber {

namespace {

// One step below the thread's priority: its nice value one higher (the thread alone).
void PrioritaetSenken() {
    const auto tid = static_cast<id_t>(::gettid());
    // A nice value of -1 is a valid result, so errno is cleared first and only -1 together with a
    // set errno counts as failure.
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, tid);
    if (nice == -1 && errno != 0) return;
    ::setpriority(PRIO_PROCESS, tid, std::min(nice + 1, 19));
}

}  // namespace

TTrumpfThread::TTrumpfThread(TBefehlsPost& post) : post_(post) {}

TTrumpfThread::~TTrumpfThread() {
    HaltAbwarten();
}

bool TTrumpfThread::Laeuft() const {
    std::lock_guard<std::mutex> lock(sperre_);
    return hatJob_ && !fertig_;
}

bool TTrumpfThread::Starten(const TTrumpfJob& job, TArbeit arbeit, bool wartet, bool niedrig) {
    {
        std::lock_guard<std::mutex> lock(sperre_);
        if (hatJob_ && !fertig_) return false;
    }
    // A finished thread stays joinable until it is joined, and assigning to a joinable std::thread
    // terminates the program.
    if (thread_.joinable()) thread_.join();
    std::lock_guard<std::mutex> lock(sperre_);
    halt_ = false;
    job_ = job;
    hatJob_ = true;
    fertig_ = false;
    wartet_ = wartet;
    antwort_ = TTrumpfAntwort{};
    thread_ = std::thread([this, niedrig, a = std::move(arbeit)]() mutable { Lauf(std::move(a), niedrig); });
    return true;
}

void TTrumpfThread::Lauf(TArbeit arbeit, bool niedrig) {
    if (niedrig) PrioritaetSenken();
    TTrumpfAntwort antwort;
    try {
        antwort = arbeit(halt_);
    } catch (...) {
        // The table computes the trump itself when the thread has none.
        antwort.Abgebrochen = true;
    }
    std::lock_guard<std::mutex> lock(sperre_);
    antwort_ = antwort;
    fertig_ = true;
    if (wartet_) {
        wartet_ = false;
        post_.BefehlPosten(BefehlTrumpfBereit, job_.Geschoben ? 0 : 1);
    } else if (!job_.Geschoben && !halt_ && !antwort.Abgebrochen && antwort.Trumpf == leer) {
        post_.BefehlPosten(BefehlTrumpfGeschoben, 0);
    }
}

TTrumpfThread::Stand TTrumpfThread::Abholen(const TTrumpfJob& job, TTrumpfAntwort& antwort) {
    std::unique_lock<std::mutex> lock(sperre_);
    if (!hatJob_ || !(job_ == job)) return Stand::Keiner;
    if (!fertig_) {
        if (halt_) return Stand::Keiner;
        wartet_ = true;
        return Stand::Wartet;
    }
    // The job is used up even if it was aborted; in that case the thread is left for the next
    // Starten or HaltAbwarten to join.
    hatJob_ = false;
    if (antwort_.Abgebrochen) return Stand::Keiner;
    antwort = antwort_;
    lock.unlock();
    if (thread_.joinable()) thread_.join();
    return Stand::Fertig;
}

void TTrumpfThread::HaltAbwarten() {
    {
        std::lock_guard<std::mutex> lock(sperre_);
        wartet_ = false;
        // Only an unfinished job is halted, so a finished answer stays fetchable. The lock is
        // released before the join because Lauf needs it to finish.
        if (hatJob_ && !fertig_) halt_ = true;
    }
    if (thread_.joinable()) thread_.join();
    std::lock_guard<std::mutex> lock(sperre_);
    // A job stopped halfway has no answer worth taking.
    if (halt_ && !antwort_.Abgebrochen && antwort_.Trumpf == leer) antwort_.Abgebrochen = true;
}

void TTrumpfThread::Verwerfen() {
    HaltAbwarten();
    std::lock_guard<std::mutex> lock(sperre_);
    hatJob_ = false;
}

void TTrumpfThread::Abwarten() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace duzo::schieber
