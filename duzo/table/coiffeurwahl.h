#pragma once
// What the Coiffeur trump window decides, without a window: the rows of both teams and their
// totals, which mode buttons and Joker buttons may be pressed, the choice taken by "OK", the choice
// when the time is up, and the countdown.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "duzo/engine/coiffeurjass.h"

namespace duzo {
class TTisch;
}

namespace duzo::table {

// The table as the window shows it.
struct TCoiffeurStand {
    TCoiffeurTyp Form = Coiff2;
    bool Turnier = false;
    int Zeilen = kCoiffeurjassZeilen;
    // [team 1..2][row 1..10]: the raw points, −1 open.
    std::array<std::array<std::int32_t, kCoiffeurjassZeilen + 1>, 3> Punkte{};
    std::int32_t Total[3] = {0, 0, 0};
    TTrumpfVielfach Vielfach{};
    // All rows filled: the final table, with "OK" only.
    bool Schluss = false;
    bool SchiebenErlaubt = true;
    std::string Status;
    bool StatusRot = false;
    std::int32_t ZeitLimite = 0;  // seconds, 0 without a limit
};
// The table's Coiffeur as seat 1 sees it when asked (imFass: he may not push).
TCoiffeurStand CoiffeurStandVomTisch(TTisch& tisch, bool imFass);

struct TCoiffeurKnopf {
    byte Modus;
    int Zeile;
    std::string Objekt;  // the control's name (SButton1 … SButton13, SpeedButton1 …)
    std::string Text;    // its short caption
};

class TCoiffeurWahl {
  public:
    explicit TCoiffeurWahl(const TCoiffeurStand& stand);
    const TCoiffeurStand& Stand() const { return stand_; }
    const std::vector<TCoiffeurKnopf>& Knoepfe() const { return knoepfe_; }
    // The Joker rows: 10 in the Coiffeurjass, 7 and 8 in the Coiffeur-Schieber.
    const std::vector<int>& JokerZeilen() const { return joker_; }

    // A mode button may be pressed while its row of team 1 is open, or any with a Joker set.
    bool KnopfFrei(std::size_t i) const;
    bool JokerFrei(int zeile) const;
    void Druecken(std::size_t i);
    // 0: without a Joker.
    void JokerSetzen(int zeile);
    int Gedrueckt() const { return gedrueckt_; }
    int Joker() const { return joker0_; }

    // "OK": the pressed, free button's mode and its row (the Joker's row when one is set); false
    // without one ("Sie müssen einen Trumpf auswählen.").
    bool Uebernehmen(byte& modus, int& zeile) const;
    // The time is up: a push when pushing is allowed, else the first open row (row 10 as Herz
    // with the Joker); leer when no row is open.
    byte Zeitablauf(int& zeile);

  private:
    TCoiffeurStand stand_;
    std::vector<TCoiffeurKnopf> knoepfe_;
    std::vector<int> joker_;
    int gedrueckt_ = -1;
    int joker0_ = 0;
};

// The countdown: the seconds shown (rounded) and the milliseconds to its next tick (1000 when the
// remainder is a whole second); 0 seconds once the time is up.
int CoiffeurRestSekunden(std::int32_t limite, std::int64_t vergangenMs);
int CoiffeurNaechsterTick(std::int32_t limite, std::int64_t vergangenMs);

}  // namespace duzo::table
