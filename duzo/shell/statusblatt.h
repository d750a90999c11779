#pragma once
// The status sheet of the problem reports: the program's state as a long text (version, info
// buffer, game code, the table's state history and timers, the round's tricks and hands, the
// links), written to jassstatus.txt on every creation.

#include <string>

#include "duzo/shell/tischfensterdienste.h"

namespace duzo {
class TTisch;
}

namespace duzo::shell {

// What the sheet takes from the program around the table.
struct TStatusblattKopf {
    std::string WindowsVersion, Produkt, Version, EigenerName, InfoPuffer, Ablaufcode;
    int FreierSpeicher = 0;
    int WindowsShutdownZaehler = 0;
    bool Timer1An = false;
    unsigned Timer1Intervall = 0;
    bool NetzSpiel = false;
    // The table link's part of the sheet (lines, buffers, relay server); empty without a link up.
    std::string Verbindungen;
    // The Weis each other table told for its seat, by position ("r=" round, height, cards).
    std::string NetzWeis[5];
    bool OnlineVerbunden = false;
    std::string OnlineName;
    // The trump thread's setting (the info channel sends it as "trumpflookahead=").
    int TrumpfLookahead = 0;
    // The table window's deal-click round and express Weis rules.
    TFensterStatuswerte Fenster;
    // Kept by nobody in this program yet, so they stay at their empty value: the debug code, the
    // link's own line and line/seat maps and packet delta, the last networked games and the
    // resumption's round keys.
    std::string DebugCode;
    int TcpNummer = 0;
    int TcpZuSitz[4] = {}, SitzZuTcp[4] = {};
    int LastTcpToDelta = 0;
    std::string InetSpiele[10];
    std::string DieseRunde, Geladen, ZuletztEmpfangen;
};

std::string StatusblattText(const TStatusblattKopf& kopf, duzo::TTisch& tisch);

}  // namespace duzo::shell
