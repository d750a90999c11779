#pragma once
// What the result window ("Resultatübersicht") and "Rauf und runter" show, computed without
// pixels: the score history read from the settings, the chart's scale, the seats' order of a
// round, the ranking panel's columns and the rows of the ranking moves.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "duzo/engine/feld.h"
#include "duzo/engine/matchresultat.h"
#include "duzo/engine/spielsituation.h"

namespace duzo::table {

constexpr int VerlaufFehlt = -9999;  // a missing history entry

using TEinstellungLeser = std::function<std::optional<std::string>(const std::string&, const std::string&)>;

// Per round r (index r − 1) and seat: total, rank and the three texts of the round.
struct TResultatDaten {
    int Nr = 0;
    std::vector<TWerte> Punkte, Raenge;
    std::vector<TNamen> Texte, Werte, Summen;
};
TResultatDaten ResultatDatenLesen(const TEinstellungLeser& lesen);

// The chart: x from 22 to 318, y from 240 to 430.
constexpr int VerlaufLinks = 22, VerlaufRechts = 318, VerlaufOben = 240, VerlaufUnten = 430;
double VerlaufSchritt(spielart modus, int nr);
struct TVerlaufBereich {
    int Min = 0, Max = 0;
};
TVerlaufBereich VerlaufBereichBerechnen(spielart modus, const TResultatDaten& d);
int VerlaufY(int wert, const TVerlaufBereich& b, bool misere);
int VerlaufX(double schritt, int runde);

// The seats in the order of their ranks after a round (round 0: seat order); seats without a
// rank 1..4 are left out.
std::vector<int> RundenRangfolge(const TResultatDaten& d, int runde);

// The ranking panel: the names shortened until name and the three columns fit the width, and
// the gap between the columns.
struct TRanglistenSpalten {
    TNamen Namen{};
    int NameBreite = 0;
    std::array<int, 3> Breite{};
    int Abstand = 15;
};
constexpr int RanglistenRand = 20;
TRanglistenSpalten RanglistenSpaltenBerechnen(TNamen namen, const std::array<TNamen, 3>& texte,
                                              int bildBreite,
                                              const std::function<int(const std::string&)>& breite);

// "Rauf und runter": one row per seat, sorted by new place, then old place (new ones last).
enum class TPfeil { Neu, Runter, Gleich, Rauf };
struct TRaufUndRunterZeile {
    int Sitz = 0, Alt = -1, Neu = 0;
    TPfeil Pfeil = TPfeil::Neu;
};
std::vector<TRaufUndRunterZeile> RaufUndRunterZeilen(const TWerte& alt, const TWerte& neu);

}  // namespace duzo::table
