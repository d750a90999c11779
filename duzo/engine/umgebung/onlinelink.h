#pragma once
// The link to the online client and the tournament server behind it.

#include <cstdint>
#include <string>

namespace duzo {

class TTisch;

// The info channel to the online client (command 254 of the local link) and the rolling info
// buffer.
class TInfoKanal {
  public:
    virtual ~TInfoKanal() = default;
    virtual void InfoKanalSenden(const std::string& text, int quelle) = 0;
};

class TOnlineLink : public TInfoKanal {
  public:
    virtual bool IstOnlineVerbunden() = 0;
    virtual bool SendeAnOnlineClient(int befehl, const std::string& text, bool erzwungen) = 0;
    // The table plays against the tournament server (its Weis choice completes at once).
    virtual bool TurnierServerModus() = 0;
    // Schieber competition: the report of a game's result.
    virtual void WettbewerbsResultatMelden(std::int32_t sekunden, std::int32_t punkte,
                                           const std::string& rundenLog) = 0;
};

}  // namespace duzo
