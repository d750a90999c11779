#pragma once
// What the program object needs of the computer players beyond the table's own questions: the
// threads its commands start and end, and the Schieber player's settings at start.

namespace duzo::shell {

class TSpielerDienste {
  public:
    virtual ~TSpielerDienste() = default;
    virtual void StarteAutoplayThread() = 0;
    virtual void SidiBietSchritt(int sitz) = 0;
    virtual void LadeSchieberEinstellungen() = 0;
    // The background trump choice ends and is waited for (the caller's mark goes to its log).
    virtual void TrumpfThreadBeenden(int aufrufer) = 0;
};

}  // namespace duzo::shell
