#pragma once
// The Coiffeurjass: ten rows per team, each filled once by the team that chose its trump mode, row
// 10 the Joker any mode may fill; the multipliers of both Coiffeur forms as the settings hold them,
// the totals (also of the tournament form), the time-out's choice and the final table coiff.txt.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "duzo/engine/feld.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"

namespace duzo {

constexpr int kCoiffeurjassZeilen = 10;
constexpr int kCoiffeurjassJoker = 10;
constexpr std::int32_t kCoiffeurjassMatch = 257;

// Per team 1..2 and row 1..10: the round points made in the row, −1 open, 257 a match.
using TCoiffeurjassPunkte = Feld<Feld<std::int32_t, 1, kCoiffeurjassZeilen>, 1, 2>;
TCoiffeurjassPunkte CoiffeurjassLeer();

// The multiplier (= row) of every trump mode. The text holds one digit per mode, the row minus one:
// [Coiffeur] Vielfach for the Coiffeur-Schieber (default "321045"), [CoiffeurDuzo] Vielfach for the
// Coiffeurjass (default "00112344000056870"). A text of another length, or lacking one of the
// numbers 0..length−1, gives the default; a character that is no digit gives row 2; the push (8)
// fills no row.
using TTrumpfVielfach = std::array<std::int32_t, FarbenAnzahl>;
TTrumpfVielfach VielfachLaden(TCoiffeurTyp form, const std::optional<std::string>& text);
// The multipliers the table plays with.
TTrumpfVielfach VielfachDerRegeln(const TRegeln& regeln);
// The organiser's multipliers at a networked table: one digit per mode, already the rows.
TTrumpfVielfach VielfachAusInternet(const std::string& text);
// The modes of the rows in the trump window's order (row 1: Herz, Ecken; ... row 9: 3x3).
inline constexpr std::array<byte, 12> kCoiffeurjassModi = {Herz,    Ecken,    Kreuz,        Schaufel,
                                                           obenabe, undenufe, obeslalom,    undeslalom,
                                                           TMisere, Tutti,    Riesenslalom, DreiMalDrei};

// The scoring of the tournament form: both teams score in every row; "Alles zählt einfach" drops
// the multipliers, "Mit Matchbonus" adds 100 to a match, "gerundet" counts in tens.
struct TCoiffeurjassWertung {
    bool Turnier = false;
    bool AllesEinfach = true;
    bool MatchBonus = true;
    bool Runden = true;
};
// A value in tens when rounding: 157 → 16, 100 → 10, 43 → 4, 44 → 5.
std::int32_t Zehner(std::int32_t wert, bool runden);
// What a row's value adds to the total (nothing when open).
std::int32_t CoiffeurjassZeilenWert(std::int32_t punkte, int zeile, const TCoiffeurjassWertung& w);
// The team's total: its own rows, in the tournament form also the rows the other team chose.
std::int32_t CoiffeurjassTotal(const TCoiffeurjassPunkte& punkte, const TCoiffeurjassPunkte& gegner,
                               const TCoiffeurjassWertung& w, int team);
// The total plus a match in every open row of the team.
std::int32_t CoiffeurjassMaximum(const TCoiffeurjassPunkte& punkte, const TCoiffeurjassPunkte& gegner,
                                 const TCoiffeurjassWertung& w, int team);
int CoiffeurjassOffeneZeilen(const TCoiffeurjassPunkte& punkte, int team);
// The filled rows of both teams (0..20); all 20 end the match.
int CoiffeurjassGefuellt(const TCoiffeurjassPunkte& punkte);

// A choice fills an open row of the team: a mode of the window with its own row, or the Joker.
bool CoiffeurjassWahlGueltig(const TCoiffeurjassPunkte& punkte, const TTrumpfVielfach& vielfach, int team,
                             byte modus, int zeile);
// The choice when the time is up (and the least choice of a seat): the first open row; row 10 is
// Herz as Joker, else the first mode of Herz, Kreuz, obenabe, undenufe, obeslalom, Misère, Tutti,
// Riesenslalom, 3x3 whose row is open. False when no row is open.
bool CoiffeurjassAutomatischWaehlen(const TCoiffeurjassPunkte& punkte, const TTrumpfVielfach& vielfach,
                                    int team, byte& modus, int& zeile);

// The trump a special row plays with before its first card: Misère with the order of obenabe,
// Tutti and a 3x3 not chosen yet with Herz until the first card, Riesenslalom with its start.
byte CoiffeurjassStartTrumpf(byte zeilenModus, byte dreiMalDreiErstes, byte riesenslalomStart);
// 3x3: each kind (a suit, obenabe, undenufe) once a round. The thirds played before `drittel`
// (0..2): the last third takes the other direction when a suit was played; the least choice of a
// seat otherwise is the first kind not used (Herz, obenabe, undenufe).
byte DreiMalDreiErzwungen(const byte wahl[3], int drittel);
byte DreiMalDreiErsteFreie(const byte wahl[3], int drittel);
// Whether a kind may be chosen for the third (the decision window's buttons).
bool DreiMalDreiErlaubt(const byte wahl[3], int drittel, byte modus);

// The seconds of the Coiffeurjass trump window: [Allgemein] CoiffZeitLimite switches it on,
// CoiffZeitLimiteZeit holds 10..60 seconds (20 when missing or outside); 0 without a limit.
std::int32_t CoiffeurZeitLimiteLesen(bool an, const std::optional<std::string>& sekunden);

// coiff.txt: the date and time, the teams, the rows, the totals and the tournament points.
struct TCoiffTxt {
    std::string Tag, Zeit;
    std::string TeamA, TeamB;
};
std::string CoiffTxtText(const TCoiffTxt& kopf, const TCoiffeurjassPunkte& punkte);

}  // namespace duzo
