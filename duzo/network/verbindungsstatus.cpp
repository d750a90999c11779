/*
 * Queries the table link per position and turns each linked one into a symbol; index 0 and
 * unlinked positions stay SymbolKeins.
 */
#include "duzo/network/verbindungsstatus.h"

#include "duzo/network/tcp.h"

namespace duzo::network {

std::array<int, 5> VerbindungsSymbole(TTcp& tcp) {
    std::array<int, 5> symbole{};
    bool andere = false;
    for (int p = 2; p <= 4; ++p) andere = andere || tcp.IstPositionVerbunden(p);
    for (int p = 1; p <= 4; ++p) {
        const bool verbunden = p == 1 ? andere : tcp.IstPositionVerbunden(p);
        if (!verbunden) continue;
        // The organiser is recognised by link seat, so the position is mapped first.
        symbole[static_cast<std::size_t>(p)] =
            tcp.PositionSitz[static_cast<std::size_t>(p)] == TTcp::ServerSitz ? SymbolServer : SymbolRechner;
    }
    return symbole;
}

}  // namespace duzo::network
