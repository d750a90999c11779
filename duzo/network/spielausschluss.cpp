/*
 * Runs a vote to send a player from the table. Stimmen[x][w] holds the vote of seat w against seat
 * x, filled by the own vote and by incoming ones. After each vote the server checks for unanimity
 * and then sends the request to leave.
 */
#include "duzo/network/spielausschluss.h"

namespace duzo::network {

namespace {

bool Sitz(int s) {
    return s >= 1 && s <= 4;
}

}  // namespace

void TAusschlussAbstimmung::Zuruecksetzen() {
    for (auto& zeile : Stimmen)
        for (bool& s : zeile) s = false;
}

void TAusschlussAbstimmung::AusschlussStimmeSenden(int sitz) {
    const int eigen = U.EigenerSitz();
    if (!Sitz(sitz) || !Sitz(eigen) || sitz == eigen) return;
    Stimmen[sitz][eigen] = true;
    if (U.IstServer()) AusschlussPruefen(sitz);
    // Voter first, then target: "13" is seat 1 against seat 3.
    U.StimmeSenden(std::to_string(eigen) + std::to_string(sitz));
}

void TAusschlussAbstimmung::AusschlussStimmeVerarbeiten(const std::string& arg, int absender) {
    if (arg.size() < 2) return;
    const int waehler = arg[0] - '0', ausgeschlossen = arg[1] - '0';
    if (!Sitz(waehler) || !Sitz(ausgeschlossen) || waehler == ausgeschlossen) return;
    // A seat votes only for itself.
    if (waehler != absender) return;
    Stimmen[ausgeschlossen][waehler] = true;
    if (U.IstServer()) AusschlussPruefen(ausgeschlossen);
    const int eigen = U.EigenerSitz();
    // No question for a seat that has already voted, is the target or cast this vote.
    if (Sitz(eigen) && (Stimmen[ausgeschlossen][eigen] || ausgeschlossen == eigen || waehler == eigen))
        return;
    const std::string name = U.SitzName(ausgeschlossen);
    if (!name.empty()) U.FrageZeigen(ausgeschlossen, name);
}

bool TAusschlussAbstimmung::AusschlussPruefen(int x) {
    if (!U.IstServer() || !Sitz(x)) return false;
    // Positions are turned into seats, because votes are kept by seat.
    for (int i = 1; i <= 4; ++i) {
        const int d = U.PositionSitz(i);
        if (!Sitz(d) || d == x) continue;
        const bool verbunden = U.IstPositionVerbunden(i);
        if (verbunden && !Stimmen[x][d]) return false;
        // A seat lost since the start blocks the vote; one never connected is passed over.
        if (!verbunden && U.BeimStartVerbunden(d)) return false;
    }
    const int p = U.SitzPosition(x);
    if (p < 1 || p > 4) return false;
    const std::string name = U.PositionName(p);
    const std::string text = "Alle am Spieltisch wünschen, dass " + name + " den Tisch verlassen soll.";
    U.InfoKanalSenden(text, 94);
    U.SendeAnOnlineClient(250, "VERLASSEDASSPIEL&" + name);
    U.ChatZeileAnzeigen(text);
    U.InfoAnAlle(text);
    return true;
}

}  // namespace duzo::network
