#pragma once
// The side channel through the online clients: texts to the other players' game programs that
// get through when a line is broken (information lines, "still there?", a closed line, copies of
// acknowledgements) and the global reset, in which the organiser stops all seats, empties their
// input and lets them go on together. A control word is obeyed only from the player entitled to
// it: the reset's steps from the organiser, a closed line from the seat it names.

#include <cstdint>
#include <functional>
#include <string>

#include "duzo/network/tcp.h"

namespace duzo::network {

class TSeitenkanal {
  public:
    TSeitenkanal(TTcp& tcp, TTcpUmgebung& umgebung) : T(tcp), U(umgebung) {}

    // The running networked game's code, and a seat's answer "still here" (table position).
    std::function<std::string()> SpielCode;
    std::function<void(int)> NochDaGemeldet;

    std::uint32_t ResetJob = 0, LetzterResetJob = 0;
    bool ResetBereit[5] = {};

    // "MELDUNGVIAONLINE": sender & receiver & word & fields.
    void MeldungViaOnlineBearbeiten(const std::string& text);
    // A packet of the table link a seat sent round through the online clients ("SPEZPAKET"):
    // length & seat & the packet's bytes & two numbers & the packet's number.
    void SpezPaketEmpfangen(const std::string& absender, const std::string& text);
    // A text to the player of that name, only to a player of the table.
    void SendeMeldungViaOnline(const std::string& name, const std::string& text);
    void InfoAnAlle(const std::string& text);
    void ServerBitteResette(int quelle);
    void GlobalResetStarten(const std::string& name);
    bool ResetAlt();

  private:
    int SitzVonName(const std::string& name) const;
    int Leitung(int sitz) const;
    void EingangStoppen();

    TTcp& T;
    TTcpUmgebung& U;
};

}  // namespace duzo::network
