#pragma once
// What the program object needs of the computer players beyond the table's own questions: the
// threads its commands start and end, and the Schieber player's settings at start.

namespace duzo::shell {

class TSpielerDienste {
  public:
    virtual ~TSpielerDienste() = default;
    // The administrator's autoplay at a networked table: after each deal (command 42) seat 1's
    // answer to a push is computed on its own thread; the table waits for it while this is true.
    virtual void StarteAutoplayThread() = 0;
    virtual bool AutoplayTischWartet() = 0;
    virtual void SidiBietSchritt(int sitz) = 0;
    virtual void LadeSchieberEinstellungen() = 0;
    // The background trump choice ends and is waited for (the caller's mark goes to its log).
    virtual void TrumpfThreadBeenden(int aufrufer) = 0;
};

}  // namespace duzo::shell
