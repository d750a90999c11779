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
#include "duzo/schieber/spielerregeln.h"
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
// The led card still holds the trick and no other seat holds an unplayed card of the led suit
// beyond it (in the current trick's direction).
bool AusspielIstBock(const TSpielSituation& s);
// Per suit, the candidates of the suit's lowest point value and those of its lowest strength.
TKartenListe BilligsteKarteProFarbe(const TSpielSituation& s, const TKartenListe& l);
// The third seat following suit: while the last seat has not shown a void in the led suit, the
// cards beyond every card of the suit the last seat holds; once it has, the cards that beat the
// trick, those outside the seat's own run from the winning end first. Unchanged when none.
TKartenListe DritteHandSpielen(const TSpielSituation& s, const TKartenListe& l);
// With more than one candidate, those that beat the trick; `gefunden` tells whether any did.
TKartenListe VierteHandUebernehmen(const TSpielSituation& s, const TKartenListe& l, bool& gefunden);
// What a seat plays in a play-out: the candidates after the simple rules of its place in the
// trick (never empty for a non-empty input). `partnerBockProzent`: how often a leader plays to
// the partner's top card when it is not shown.
TKartenListe OhneTrumpfZug(const TSpielSituation& s, const TKartenListe& l, int partnerBockProzent);

// The look-ahead of the obenabe and undenufe play-outs, by the move rule above (on a lean copy
// of the round where it models the record).
TKartenListe OhneTrumpfVorausspielen(const TSpielSituation& s, const TKartenListe& l, const TRegeln& regeln,
                                     TSpielSituation& arbeit);
// The same look-ahead always on the whole record (the lean copy's reference).
TKartenListe OhneTrumpfVorausspielenVoll(const TSpielSituation& s, const TKartenListe& l,
                                         const TRegeln& regeln, TSpielSituation& arbeit);
// One decision of a seat in an obenabe or undenufe play-out: the move rule, then the look-ahead
// when it leaves more than one card.
TKartenListe OhneTrumpfSpielZug(const TSpielSituation& s, const TKartenListe& l, const TRegeln& regeln,
                                TSpielSituation& arbeit);
// The seat to move leads and its own top cards take every remaining trick: the card to lead,
// else 0.
int OhneTrumpfRest(const TSpielSituation& s);
// A suit trump round in which no trump is left in any hand or in the current trick plays like
// obenabe.
bool TruempfeWeg(const TSpielSituation& s);
// Undenufe, leading: every legal card is the lowest unplayed card of its suit outside the hand,
// so any of them takes its trick.
bool UndeAlleKartenSicher(const TSpielSituation& s);
// Every unplayed card of the suit is the seat's own (also when none is left).
bool NurIchHabeFarbe(int sitz, int farbe, const TSpielSituation& s);

// The partner's sure top cards per suit, from samples counted in `h` (`n` samples): walking the
// unplayed cards from the winning end (the Ass, or the 6 when `oben` is false) while the partner
// holds them in every sample; the card of most points met (the first on ties), or −1 when the
// suit's winning card is not surely the partner's. Indexed by suit, values are card numbers.
struct TPartnerSicher {
    int Karte[4] = {-1, -1, -1, -1};
};
TPartnerSicher PartnerSicherErmitteln(const TSpielSituation& s, int partner, const TKartenHaeufigkeit& h,
                                      int n, bool oben);
// A play-out move of the viewing seat's partner as third seat after the viewing seat led: its
// sure card of the led suit while the last seat may still follow, else (the last seat void, the
// trick not the viewing seat's) the card of the led suit that beats the trick most narrowly. 0
// when the rule does not apply.
int PartnerSicherZug(const TSpielSituation& s, int sicht, const TPartnerSicher& sicher, bool oben);
// The third seat's answer to the lead of trick 1 by the first-trick conventions inside a play-out
// (obenabe Ass → König, undenufe 6 → 7, obeslalom Ass → 6, undeslalom 6 → Ass); 0 when none.
int Stich1SignalImSpiel(const TSpielSituation& s, const TSchieberSpielerRegeln& konv, bool coiffeur);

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
    // The local player's first-trick conventions.
    TSchieberSpielerRegeln Konventionen{};
    // The last decision was taken by a rule before the search (no sample was played out).
    bool OhneSuche = false;

  private:
    struct Lauf;
    void Simulieren(Lauf& l);
    void SpielAus(Lauf& l, int c, int i);
    int Auswaehlen(Lauf& l);
    // The rules of real play before the search: a card, or 0 to search.
    int VorDerSuche(Lauf& l, const TKartenListe& legal);
    void SicherePartnerKarten(Lauf& l);
    bool Einstellung(const char* name) const;

    TSpielerDienste& dienste_;
    TSuchUhr& uhr_;
    const TRegeln& regeln_;
    TComputerWissen& wissen_;
    TWissenKontext kontext_;
    std::unique_ptr<TSpielSituation[]> arbeit_;
};

}  // namespace duzo::schieber
