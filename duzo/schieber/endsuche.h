#pragma once
// The exact end-game search of the suit-trump games: plays the rest of a round so that every seat
// gets the best its side can force, on a position whose hands are all known (a sample). Alpha-beta
// over the difference of the two teams' round points, with move ordering, a transposition table at
// the trick boundaries keyed by who holds which of the remaining cards, and one card tried per run
// of equivalent cards. Each search works on the engine's record and plays only through its card
// play, so scoring (Matsch, multipliers, Coiffeur) is the engine's own; a node plays its cards on
// the one record and puts back what each play changed, with no copy of the whole record.

#include <cstdint>
#include <memory>

#include "duzo/engine/kartespielen.h"
#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"

namespace duzo::schieber {

class TEndsuche {
  public:
    TEndsuche();
    ~TEndsuche();
    TEndsuche(const TEndsuche&) = delete;
    TEndsuche& operator=(const TEndsuche&) = delete;

    // Plays `s` to the end along a best line and returns each seat's round points. `maximiert`
    // has bit (seat − 1) set for a seat that plays for team 1's lead over team 2 (points of seats
    // 1 and 3 minus those of 2 and 4) and clear for one that plays against it. The record must
    // pass the position check; a damaged record is left as it is.
    void Loesen(TSpielSituation& s, const TRegeln& regeln, unsigned maximiert, ProSitz<std::int32_t>& punkte);

    // Positions visited since construction (for the benchmark's rate).
    std::uint64_t Knoten = 0;
    // The shortcuts that leave every card as it was: in the eighth trick the cards after the first
    // search's follow its best line, and the last trick's forced cards are played without nodes of
    // their own. False searches each card and plays each node (the same cards, at more cost: their
    // check).
    bool Abkuerzen = true;

    // Each seat plays for its own team.
    static constexpr unsigned JederFuerSich = 0b0101;

  private:
    struct Eintrag;
    int Suche(int tiefe, int alpha, int beta);
    int LetzterStich(int tiefe, int alpha, int beta, int zug, unsigned maske, bool& gespielt);
    std::uint64_t Schluessel(const TSpielSituation& s) const;
    void TabelleVorladen(const TSpielSituation& s, int p, const int* zuege, int anzahl) const;
    void Vorbereiten(const TSpielSituation& s, const TRegeln& regeln, unsigned maximiert);

    std::unique_ptr<TSpielSituation> stellung_;    // the record the nodes play on and put back
    std::unique_ptr<TKartenRueckweg[]> rueckweg_;  // per depth what the play there changed
    std::unique_ptr<Eintrag[]> tabelle_;
    Feld<byte, 0, 36> besterZug_;
    // The best line found below each depth: linie_[t][0..laenge_[t]) the moves from depth t on.
    byte linie_[37][37] = {};
    byte laenge_[38] = {};
    const TRegeln* regeln_ = nullptr;
    unsigned maximiert_ = JederFuerSich;
    std::uint64_t regelSchluessel_ = 0;
    std::uint64_t kartenSchluessel_ = 0;  // the key's share of the cards in play, kept along the search
    std::uint16_t lauf_ = 0;
};

// The search of this thread (made on first use, kept for the thread's life).
TEndsuche& EndsucheDesThreads();

// Every seat plays for its own team: `s` ends on a best line and `punkte` holds its round points.
// From 36 cards played the points are returned as they are.
void SchieberFertigSpielen(TSpielSituation& s, const TRegeln& regeln, ProSitz<std::int32_t>& punkte);
// The same with set goals: mode 2 lets seat b play against its own team, mode 3 lets every seat
// but a and b play against its own team; other modes are SchieberFertigSpielen.
void FertigSpielenMitZiel(int modus, int a, int b, TSpielSituation& s, const TRegeln& regeln,
                          ProSitz<std::int32_t>& punkte);

}  // namespace duzo::schieber
