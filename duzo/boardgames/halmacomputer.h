#pragma once
// The Chinese checkers computer of the two-player game: a search of depth 5 over a narrow list of
// candidate moves per position (patterns, the best single step and every jump chain), scored by
// the pieces' distances to the apex of their target. Player 1 goes from the top to the bottom,
// player 2 the reverse.

#include <array>
#include <cstdint>
#include <vector>

#include "duzo/boardgames/halmabrett.h"

namespace duzo::boardgames {

inline constexpr std::int32_t Entschieden = 1073741843;
inline constexpr int HalmaMaxTiefe = 5;
inline constexpr int KandidatenGrenze = 40;

// The distance of a cell to an apex; lower is better.
std::int32_t HalmaAbstand(int x, int y, int xa, int ya);
// 1: X and Y even, 2: X even and Y odd, 4: X odd and Y even, 3: both odd.
int HalmaFeldKlasse(int x, int y);
TFeld HalmaApex(int p);

struct THalmaWahl {
    std::vector<TFeld> Pfad;  // start cell first; empty: none found
    std::int32_t Wert = 0;
    std::uint64_t Knoten = 0;
};

class THalmaComputer {
  public:
    // The distance tables of the two-player game (built at every offline new game).
    void ZielTabellen(const THalmaZiele& ziele);

    // Level: 1 "sehr einfach", 2 "einfach", anything else neither. `zugzahl`: moves of the game.
    THalmaWahl Waehlen(const THalmaBrett& brett, int c, int stufe, int zugzahl);

    // The parts, open for the tests.
    std::int32_t Bewertung(int tiefe, bool getrennt, int r, const THalmaBrett& b) const;
    // The best single step, or none (`nach` unset).
    void BesterSchritt(bool endspiel, int p, const THalmaBrett& b, bool auchSchlechter, TFeld& von,
                       TFeld& nach) const;
    bool Getrennt(const THalmaBrett& b, int c) const;
    int ImZiel(const THalmaBrett& b, int p) const;
    static bool ZugfolgePruefen(int p, const THalmaBrett& b, const std::vector<TFeld>& pfad);
    std::int32_t Abstand(int p, TFeld f) const { return Abst[p][f.X][f.Y]; }

    std::uint64_t Knoten = 0;
    // The last search's depth-1 ties (for the tests): the paths of equal best value.
    std::vector<std::vector<TFeld>> LetzteGleiche;
    // The last search's candidates at the root, in table order.
    std::vector<std::vector<TFeld>> WurzelKandidaten;

  private:
    struct TKandidat {
        std::int32_t Gewinn = KeinFeld;
        std::int32_t Anzahl = -2147483647;
        std::vector<TFeld> Pfad;
    };
    struct TKnoten {
        std::array<TKandidat, KandidatenGrenze + 1> E;  // 1-based
        int Breite = 10;
    };

    std::int32_t Suchen(bool endspiel, bool getrennt, int r, std::vector<TFeld>* pfad, const THalmaBrett& b,
                        int am, int tiefe);
    void Einfuegen(TKnoten& k, int p, const THalmaBrett& b, TFeld von, TFeld nach) const;
    void AnStelle(TKnoten& k, int stelle, TKandidat neu) const;
    std::int64_t SchrittWert(int p, TFeld f, const std::array<int, 5>& klassen, int alteKlasse,
                             const THalmaBrett& b, bool wechsel) const;

    THalmaZiele Ziele;
    std::array<std::array<std::array<std::int32_t, HalmaGroesse>, HalmaGroesse>, 3> Abst{};
    std::array<std::int64_t, 3> Ideal{};
    std::array<std::array<int, 5>, 3> ZielKlassen{};
    int Stufe = 2;
    int ZugZahl = 0;
};

}  // namespace duzo::boardgames
