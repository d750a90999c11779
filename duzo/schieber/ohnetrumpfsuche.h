#pragma once
// The card choice of a computer seat when no suit is trump: obenabe (high card wins), undenufe
// (low card wins) and the slaloms (the tricks alternate). Every candidate card is played out on
// sampled deals with simple rules for all four seats, each play-out valued as a chance to win the
// match; a rule chain then picks the card. The same search values a trial trump mode from the
// first card of a round for the trump choice.

#include <cstdint>
#include <memory>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/engine/wissen.h"
#include "duzo/schieber/kandidatenfilter.h"
#include "duzo/schieber/spielerdienste.h"
#include "duzo/schieber/trumpfspielsuche.h"

namespace duzo::schieber {

// The current trick is won by the highest card (obenabe, the top-down tricks of a slalom).
bool ObenStichtJetzt(const TSpielSituation& s);
// The first rank of the suit still held by some seat, walked from the winning end (the Ass when
// `oben`, else the 6); −1 when every card of the suit is played.
int SpitzenWert(const TSpielSituation& s, int farbe, bool oben);
// The seat to move leads: its cards that are the first unplayed card of their suit from the
// current trick's winning end. Empty when none.
TKartenListe OhneTrumpfBockKarten(const TSpielSituation& s);
// What a seat plays in a play-out: the candidates after the simple rules of its place in the
// trick (never empty for a non-empty input). `partnerBockProzent`: how often a leader plays to
// the partner's top card when it is not shown.
TKartenListe OhneTrumpfZug(const TSpielSituation& s, const TKartenListe& l, int partnerBockProzent);
// The seat to move leads and its own top cards take every remaining trick: the card to lead,
// else 0.
int OhneTrumpfRest(const TSpielSituation& s);

class TOhneTrumpfSuche {
  public:
    TOhneTrumpfSuche(TSpielerDienste& dienste, TSuchUhr& uhr, const TRegeln& regeln, TComputerWissen& wissen,
                     TWissenKontext kontext = {});
    ~TOhneTrumpfSuche();

    // The hand slot (1..9) the seat to move plays; always a legal card; 0 only for a record whose
    // trump mode is no obenabe, undenufe or slalom or that cannot be played from.
    int KarteWaehlen(const TTrumpfspielAuftrag& auftrag, TErgebnisBloecke& bloecke,
                     TTrumpfspielErgebnis& ergebnis);

    TMatchZiel Ziel;
    // The statistics of the last decision (averages after the simulation).
    Feld<TKandidatenWerte, 1, 9> Werte;
    TVergleich Vergleich;
    TKartenHaeufigkeit Haeufigkeit;
    bool Exakt = false;
    // The candidates left when the rule chain chose (for the hint and the tests).
    TKartenListe Endliste{};

  private:
    struct Lauf;
    void Simulieren(Lauf& l);
    void SpielAus(Lauf& l, int c, int i);
    int Auswaehlen(Lauf& l);
    int Waehler(const Lauf& l, const TKartenListe& liste) const;

    TSpielerDienste& dienste_;
    TSuchUhr& uhr_;
    const TRegeln& regeln_;
    TComputerWissen& wissen_;
    TWissenKontext kontext_;
    std::unique_ptr<TSpielSituation[]> arbeit_;
};

// Slalom, leading trick 2 after a Weis was shown: drops the candidates the team does not surely
// take whose suit has its top or bottom card only with the opponents in the samples. The list
// stays as it is when every candidate would go.
TKartenListe SlalomWeisFilter(const TSpielSituation& s, const TKartenListe& l, const TKartenHaeufigkeit& h,
                              int n, const Feld<TKandidatenWerte, 1, 9>& werte);

}  // namespace duzo::schieber
