#pragma once
// The monthly evaluation of a player's online tournament games: the games of the month in the
// tournament file against the service's Top 100 list, at most three counted games per opponent,
// the evaluation sheet and the sums the web server receives.

#include <cstdint>
#include <string>
#include <vector>

#include "common/datumzeit.h"
#include "duzo/network/turnierdatei.h"

namespace duzo::network {

// The names of the Top 100 list: from the line that begins with "  1." on, while a line has a
// point as its fourth character after a number; the name is characters 6 to 17, trimmed.
std::vector<std::string> Top100Lesen(const std::string& text);

struct TMonatsBewertungEingabe {
    std::vector<std::string> Top100;
    bool Top100Gefunden = false;
    std::vector<TTurnierSatz> Saetze;  // the tournament file
    std::string EigenerName;           // the name of the own records
    std::string OnlineName;
    std::string SpielCode;  // the current game's
    common::TDateTime Jetzt = 0;
    common::TDateTime JetztLokal = 0;
    int Typ = 0;
    std::string SpielName;
    std::int32_t EigenerRang = 0, EigenePunkte = 0;  // of this game
    int Beendigungsquote = 1000;
};

struct TMonatsBewertung {
    std::string Blatt;  // the sheet's lines, each ended by CR LF
    double Rangsumme = 0, Punktesumme = 0;
    int Anzahl = 0;
    // False: no Top 100 opponent was counted although there is a list (nothing is posted).
    bool Wertung = true;
};

TMonatsBewertung MonatsBewertung(const TMonatsBewertungEingabe& e);

// The check number of the post, from the whole rank sum, the count and the whole point sum.
std::uint32_t BewertungsPruefzahl(std::int64_t rang, int anzahl, std::int64_t punkte);
// The game line's characters, each moved by a step its place gives (printable characters stay
// printable; the web server moves them back).
std::string SpielZeileVerwuerfeln(const std::string& text);

}  // namespace duzo::network
