// The worker threads Qt starts on its own (its global pool, which large picture conversions and
// scalings use) stay idle for half a minute after their work, and the threads Qt ends (those of its
// network access, among them) still unwind after their end was waited for. A program ends them
// before it exits: a thread still running, or being torn down, while the process exits trips the
// leak checker and can crash the exit.
#pragma once

namespace platform {

// Waits for the pool's work and joins its threads, and until no other thread is still at work or
// unwinding; call on the GUI thread, before the exit.
void endWorkerThreads();

}  // namespace platform
