#pragma once
// The offline tournament: sixteen players, the user and fifteen computer players, in a knockout
// over three stages (quarter finals at four tables, semi finals at two, the final). The user's
// table is played card by card; the other tables are simulated from the tournament's name, so the
// same name, the same fixed stage kinds and the same results of the user's games give the same
// field, the same stage kinds and the same bracket.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "duzo/engine/matchresultat.h"
#include "duzo/engine/spielsituation.h"

namespace duzo {

struct TRegeln;

// Points of an entry without a result yet; never shown.
constexpr std::int32_t TurnierKeinePunkte = -999999;

struct TTurnierEintrag {
    std::string Name;
    std::int32_t Punkte = TurnierKeinePunkte;
    std::int32_t Rang = 0;  // within its own table, ties share the better rank
    byte Markiert = 0;      // qualified (final: won)
};

// The 39 first names the computer players are drawn from.
extern const std::array<const char*, 39> TurnierComputerNamen;

// Whether a tournament game of this kind is over with these totals after this round at this
// stage (the rules of IstSpielZuEnde, with the Differenzler played over `zielRunden`), and the
// given seat's rank (written only for a seat 1..4).
bool TurnierQualifikationPruefen(spielart art, const TWerte& summen, int runde, int stufe, int zielRunden,
                                 int* rang = nullptr, int sitz = 0);

// The simulated game of a computer table at a stage, on the running generator.
TWerte TurnierTischSimulieren(byte art, int stufe);

struct TOfflineTurnier {
    // 1 quarter finals, 2 semi finals, 3 final, 4 finished; 0: no tournament.
    std::int32_t TurnierStufe = 0;
    // The kinds of stage 1, 2, 3 by the game kinds' numbers 0 (Differenzler) to 9 (Handjass).
    std::array<byte, 3> TurnierSpielarten{};
    std::string TurnierName, TurnierSpielerName;
    std::array<TTurnierEintrag, 16> Viertelfinal{};
    std::array<TTurnierEintrag, 8> Halbfinal{};
    std::array<TTurnierEintrag, 4> Final{};
    std::string Sieger;
    // The stage kinds fixed in the kinds dialog: bits 2..5, 6..9, 10..13 hold kind + 1 of stage
    // 1, 2, 3; 0 leaves the stage to chance.
    std::int32_t TurnierArtenWahl = 0;

    // The kind of the stage now due; none outside stages 1..3 or for a kind the tournament does
    // not play.
    std::optional<spielart> AktuelleArt() const;
    std::int32_t Stufe() const { return TurnierStufe; }
    bool HatSieger() const { return !Sieger.empty(); }
    // Seat 1..4's name at the stage now due: entries 1 to 4 of its list.
    std::optional<std::string> SitzName(int sitz) const;
    // Names empty, ranks and marks 0, no points, no winner.
    void TableauLeeren();
    // Resets everything to "no tournament".
    void Leeren();

    // The draw on the first "Weiter": the names taken as given, the generator seeded from the
    // tournament's name, the fifteen computer names and the stage kinds drawn.
    void FeldZiehen(const std::string& turnierName, const std::string& spielerName);
    // After a game of the user's table: the simulated tables of the stage, the user's totals, the
    // next stage's names (and the rest played out when the user is out); the stage moves on.
    void RundeAuswerten(const TWerte& summen);
};

}  // namespace duzo
