#pragma once
// The Chinese checkers board: a 17 x 17 grid of which 121 cells are holes, the start and target
// areas of two, three or four players, and the rules of one click and one move end.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace duzo::boardgames {

inline constexpr std::int32_t KeinFeld = 2147483647;
inline constexpr int HalmaGroesse = 17;
inline constexpr std::size_t BesuchtGrenze = 40;

struct TFeld {
    int X = -1, Y = -1;
    bool Gesetzt() const { return X >= 0; }
    bool operator==(const TFeld&) const = default;
};

using THalmaBrett = std::array<std::array<std::int32_t, HalmaGroesse>, HalmaGroesse>;

// The six directions, in the order in which jumps and chains try them.
inline constexpr std::array<TFeld, 6> Richtungen{{{-1, -1}, {0, -1}, {-1, 0}, {1, 0}, {0, 1}, {1, 1}}};

bool ImGitter(int x, int y);
bool IstLoch(int x, int y);
bool SindNachbarn(TFeld a, TFeld b);

// Whether a cell lies in the target area of player p (1..4), for the current number of players.
class THalmaZiele {
  public:
    void Aufbauen(int spielerZahl);
    bool IstZiel(int p, int x, int y) const {
        if (p < 1 || p > 4 || x < 0 || y < 0 || x >= HalmaGroesse || y >= HalmaGroesse) return false;
        return Ziel[p][x][y];
    }
    // The start area of player p: the target turned by half a turn.
    bool IstStart(int p, int x, int y) const { return IstZiel(p, 16 - x, 16 - y); }

  private:
    std::array<std::array<std::array<bool, HalmaGroesse>, HalmaGroesse>, 5> Ziel{};
};

// The board with its start areas filled for that many players.
THalmaBrett BrettAufstellen(int spielerZahl, const THalmaZiele& ziele);

// The breadth-first chain of jumps from `von` to `nach` for player p (its landing cells, `nach`
// last), or none. `nurZiel`: the piece stands in its target and lands only on target cells.
std::optional<std::vector<TFeld>> SprungKette(const THalmaBrett& brett, const THalmaZiele& ziele, int p,
                                              TFeld von, TFeld nach, bool nurZiel);

// Every cell reached from `von` by at least one jump, in grid order, each with its chain.
struct TKettenZiele {
    std::array<std::array<std::int16_t, HalmaGroesse>, HalmaGroesse> Vorgaenger;  // -1: not reached
    std::vector<TFeld> Erreicht;                                                  // grid order
    std::vector<TFeld> KetteZu(TFeld ziel) const;
};
void KettenSuchen(const THalmaBrett& brett, const THalmaZiele& ziele, int p, TFeld von, bool nurZiel,
                  TKettenZiele& aus);

struct THalmaZug {
    int Spieler = 0;
    TFeld Start, Ende;
    std::vector<TFeld> Besucht;
};

// The state of one game and its rules.
class THalmaSpiel {
  public:
    THalmaBrett Brett{};
    THalmaZiele Ziele;
    int SpielerZahl = 2;
    int EigeneNummer = 0;
    int AmZug = 1;
    int VorherigerZieher = 1;
    int Auswahl = 0;  // 0: no piece selected, 2: a piece is moving
    TFeld Ursprung, Aktuell, LetzterKlick;
    std::vector<TFeld> Besucht;
    int KettenErlaubnis = 2;
    std::vector<THalmaZug> Zuege;
    int Wache = -1;  // move count x 10000 + X x 100 + Y of the last accepted move end
    bool ZielRegel = true;
    std::array<std::string, 5> Namen;
    bool Laeuft = false;

    // The common part of every game start.
    void Starten(int spielerZahl);
    // The rule check of one action; a valid action moves the piece and gives the chain used.
    bool ZugPruefen(bool kettenSuche, int p, TFeld o, TFeld c, TFeld d, std::vector<TFeld>& kette);
    // One click on a cell; `kette` receives the landing cells of a chain the click produced.
    void FeldKlick(bool kettenSuche, int x, int y, std::vector<TFeld>& kette);
    bool ZugBeenden(int x, int y);
    std::string FertigeSpieler() const;
    bool HatBeendet(int p) const;
    void NaechsterSpieler();
    // Takes the last move back ("<<").
    void Zuruecknehmen();
    int Zugzahl() const { return static_cast<int>(Zuege.size()); }

  private:
    void Zuruecksetzen();
};

}  // namespace duzo::boardgames
