#pragma once
// Thinking ahead in offline Schieber play: right after a computer seat has chosen its card, the
// following computer moves of the round are searched on a copy while those searches are quick,
// and each card is kept per seat and trick. When the game reaches such a move for real, the kept
// card is played at once if it is still legal.

#include <cstdint>
#include <functional>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"

namespace duzo::schieber {

// The deal of a position: the trump, the dealer and every hand card in its slot, played or not.
std::uint64_t Verteilung(const TSpielSituation& situation);

class TKartenPipeline {
  public:
    // The search of one move: the slot, with the equally good cards it found.
    using TSuche = std::function<int(const TSpielSituation& situation, TKartenListe& gleichGut)>;

    // Forgets every kept card.
    void Leeren();
    // The kept card of the seat to move when it was searched on this very position (the same deal
    // and trump, the same cards played in the same tricks), else 0.
    int Karte(const TSpielSituation& situation) const;
    // Plays `karte` on a copy and searches the following moves of the computer seats (not seat 1)
    // until a search takes longer than 100 ms by `uhr` or 32 cards lie; keeps each card and each
    // position's equally good cards.
    void Legen(int karte, const TSpielSituation& situation, const TRegeln& regeln, const TSuche& suche,
               const std::function<std::uint32_t()>& uhr);

    // The equally good cards per number of cards played, as the searches found them.
    Feld<TKartenListe, 0, 35> GleichGuteKartenVerlauf{};

  private:
    Feld<Feld<std::int32_t, 1, 9>, 1, 4> karten_{};
    // The position each card was searched on: a card kept for another deal or another course of
    // the round is not taken.
    Feld<Feld<std::uint64_t, 1, 9>, 1, 4> stellungen_{};
};

}  // namespace duzo::schieber
