#pragma once
// The random-play filter's play-outs on a lean copy of the round: per seat the unplayed slots as a
// bit mask, the cards' owners and the trick, with no copy of the whole record per candidate and no
// allocation. It follows the engine's card play, legal cards and the lead and last-seat rules
// draw by draw, so a play-out ends with the same points and leaves the generator where the full
// record's play-out leaves it.

#include <cstdint>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"

namespace duzo::schieber {

namespace schlank {

// A hand card as the play-outs read it.
// Whole words only: filled per card for every decision, and byte fields made the compiler
// assemble them through the stack. Eight words, so a seat's row of cards is found by shifts.
struct SKarte {
    std::int32_t Farbe;
    std::int32_t Wert;
    std::int32_t Index;  // card number 0..35 (for a valid card)
    std::int32_t Punkte;
    std::int32_t Staerke[4];
};

// What no card play changes: the hands, where each card lies, the Buur flags and the scoring.
struct Fest {
    SKarte Hand[5][16];        // slots 1..9 of each seat; the row is padded to a power of two
    unsigned FarbSlots[5][4];  // per seat and suit the slots (bit slot − 1) holding a card of it
    unsigned GezeigtSlots[5];  // per seat the slots of its shown cards
    // Per seat and trick strength S + 1 (0..31) the trumps stronger than S; a trump is equally
    // strong whatever suit was led.
    unsigned Ueber[5][32];
    SKarte ImStich[5];  // the record's trick as it was
    byte Platz[36];
    std::int32_t HatBuur[5];
    // The trump Buur's card number, the one card whose play leaves the seat's suit count as it
    // is; −1 without a suit trump.
    int BuurIndex;
    // The cards played or lying in the trick, and those with an owner, when the copy was built: a
    // card gone since then was owned then and is not now.
    std::uint64_t WegAnfang, GehaltenAnfang;
    int Trumpf, Faktor, MatchBonus;
    // A slalom: the strength of a card for its own suit turns with the trick (the odd tricks of an
    // obeslalom and the even ones of an undeslalom go to the highest card).
    int Slalom, ObeSlalom;
};

// The part of the round a play-out changes; copied once per candidate.
struct Lage {
    std::uint64_t Gehalten;  // cards with an owner
    // Per seat the cards it owns (bit = card number).
    std::uint64_t Eigen[5];
    unsigned Frei[5];  // unplayed slots per seat
    byte Besitzer[36];
    byte Gewinner[10];
    byte Blank[5][4];  // the seat has shown a void in the suit
    std::int32_t ProFarbe[5][4];
    // A seat's card in the trick: a hand card, or one of the record's trick cards; bit `sitz` of
    // `StichDa` tells whether the seat has laid it.
    const SKarte* Stich[5];
    unsigned StichDa;
    int Gespielt, StichNr, AmZug, AusFarbe, StichStaerke, StichHalter, Ausspieler;
    std::int32_t Punkte;  // the points of the team of the seat the filter decides for
    int Team;
};

// The kinds of round the lean copy models.
enum class Art { Farbe, ObenUnten, Slalom };

}  // namespace schlank

// A lean copy of the round kept in step with a play-out on the whole record. While it lives it
// stands for `record` on this thread: the lean play-outs asked about that very record start from
// it instead of building a copy of their own, and it is built at the first such decision. The
// play-out reports every card it lays on the record (`Gelegt`) and anything else that changed the
// record (`Geaendert`); a record that moved otherwise, or any other record (a partner's view), is
// built afresh as before.
class TSchlankeKopie {
  public:
    TSchlankeKopie(const TSpielSituation& record, const TRegeln& regeln);
    ~TSchlankeKopie();
    TSchlankeKopie(const TSchlankeKopie&) = delete;
    TSchlankeKopie& operator=(const TSchlankeKopie&) = delete;

    // The record has just played the card that lay in `slot` of seat `sitz`.
    void Gelegt(int sitz, int slot);
    // The record was changed other than by a reported card: the copy is built again when next asked.
    void Geaendert() { Stand = Leer; }

    // The kept copy for the record `s` and kind `art`, built first when it is not in step: 1, or 0
    // when the record is not one the lean copy models, −1 when `s` is not the kept record.
    int Holen(const TSpielSituation& s, const TRegeln& regeln, schlank::Art art, const schlank::Fest*& f,
              schlank::Lage& g);

  private:
    enum { Leer, Bereit };
    const TSpielSituation& Record;
    const TRegeln& Regeln;
    TSchlankeKopie* Vorher;
    schlank::Fest F;
    schlank::Lage G;
    schlank::Art ArtNr = schlank::Art::Farbe;
    int Stand = Leer;
};

// ZufallsSpielFilter's result for a Schieber or Coiffeur-Schieber round under a suit trump. False, without a
// draw, for a record it does not model (another mode or game kind, or a record whose hands, owners or trick
// disagree); the caller then plays out on the full record.
bool SchlankerZufallsSpielFilter(const TSpielSituation& s, const TKartenListe& l, const TRegeln& regeln,
                                 TKartenListe& ergebnis);

// OhneTrumpfVorausspielen for a Schieber or Coiffeur-Schieber round under obenabe or undenufe: the
// same candidates kept and the same draws made. False, without a draw, for a record it does not
// model; the caller then plays out on the full record.
bool SchlankesOhneTrumpfVorausspielen(const TSpielSituation& s, const TKartenListe& l, const TRegeln& regeln,
                                      TKartenListe& ergebnis);

// SlalomVorausspielen for a Schieber or Coiffeur-Schieber slalom round, alike: false, without a
// draw, for a record it does not model.
bool SchlankesSlalomVorausspielen(bool bewertung, const TSpielSituation& s, const TKartenListe& l,
                                  const TRegeln& regeln, TKartenListe& ergebnis);

}  // namespace duzo::schieber
