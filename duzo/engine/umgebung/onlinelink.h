#pragma once
// The link to the online client and the tournament server behind it. Every default is a program
// that runs without the online client.

#include <cstdint>
#include <string>

namespace duzo {

class TTisch;

class TOnlineLink {
  public:
    virtual ~TOnlineLink() = default;

    virtual bool IstOnlineVerbunden() { return false; }
    virtual bool SendeAnOnlineClient(int /*befehl*/, const std::string&, bool /*erzwungen*/) { return false; }
    // The info channel to the online client and the rolling info buffer.
    virtual void InfoKanalSenden(const std::string&, int /*quelle*/) {}
    // The table plays against the tournament server (its Weis choice completes at once).
    virtual bool TurnierServerModus() { return false; }
    // Schieber competition: the report of a game's result.
    virtual void WettbewerbsResultatMelden(std::int32_t /*sekunden*/, std::int32_t /*punkte*/,
                                           const std::string& /*rundenLog*/) {}
};

}  // namespace duzo
