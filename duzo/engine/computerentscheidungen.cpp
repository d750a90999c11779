/*
 * Answers the decisions of seat 1 directly, without asking anyone. Some answers are handed back to
 * the table or stored in its state, others return through the result and reference parameters, so
 * a caller has to follow both ways.
 */
#include "duzo/engine/computerentscheidungen.h"

#include "duzo/engine/tisch.h"

namespace duzo {

int TComputerEntscheidungen::SchieberTrumpfMachenZeigen(TTisch& tisch) {
    byte trumpf = leer;
    const bool nachSchieben = tisch.TischStatus == TSchieber_1MachtGeschoben;
    // A false result means no trump was chosen and is passed on as a push.
    if (!tisch.Spieler().SchieberTrumpfWaehlen(tisch.Spiel, 1, nachSchieben, tisch.MatchStand, trumpf))
        trumpf = geschoben;
    tisch.SchieberTrumpfDialogWahl(trumpf);
    return 1;
}

void TComputerEntscheidungen::SlalomObeOderUndeZeigen(TTisch& tisch) {
    tisch.Schieber().SlalomRichtung = obeslalom;
}

void TComputerEntscheidungen::DiffTrumpfenZeigen(TTisch& tisch) {
    tisch.DiffTrumpfGewaehlt(tisch.Spieler().DifferenzlerTrumpfWaehlen(tisch.Spiel, 1));
}

byte TComputerEntscheidungen::CoiffeurTrumpfZeigen(TTisch& tisch, bool imFass, int& zeile) {
    return tisch.Sitze.Computer(1).CoiffeurTrumpf(tisch, 1, imFass, zeile);
}

byte TComputerEntscheidungen::DreiMalDreiZeigen(TTisch& tisch, int drittel) {
    // Shares the rule for the thirds, so a forced direction is kept here too.
    return DreiMalDreiErsteFreie(tisch.Schieber().WahlDerRunde(tisch.Runde).DreiMalDreiWahl, drittel);
}

bool TComputerEntscheidungen::RiesenslalomZeigen(TTisch&, byte& start, int& wechsel) {
    start = obenabe;
    wechsel = 5;
    return true;
}

void TComputerEntscheidungen::WillEinsWeisenFragen(TTisch& tisch) {
    tisch.set_state(211, Im_Spiel);
}

}  // namespace duzo
