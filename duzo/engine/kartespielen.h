#pragma once
// Card play and trick scoring: lays one card of the seat to move into the current trick, keeps the
// record's derived tables in step, draws what the card tells about the seat's hand, and scores the
// trick at its fourth card. The inner loop of every computer player: no allocation but on errors.

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"

namespace duzo {

// Lays the card in `slot` of the seat to move without a legality check (look-ahead of the individual
// games, replay). False when nothing was laid: the card was already played (reported), or the seat,
// slot or card is out of range.
bool KarteSpielen(TSpielSituation& situation, const TRegeln& regeln, int slot);
// The same for Handjass, Schieber and Sidi Barrani: an illegal slot is replaced by a random legal
// one; the signals of the lead and the discards are recorded. False when nothing was laid.
bool KarteSpielenTrumpfspiel(TSpielSituation& situation, const TRegeln& regeln, int slot);
// The same when the caller holds the record's legal mask (ErlaubteKartenMaskeTrumpfspiel): the
// play-outs of the searches take their card from it and need not ask the rule a second time.
bool KarteSpielenTrumpfspiel(TSpielSituation& situation, const TRegeln& regeln, int slot, unsigned erlaubt);
// The same without recording the signals of the lead and the discards: for the searches that only
// score the cards (the end search's own lines), on a record whose signals nothing reads after.
bool KarteSpielenOhneSignale(TSpielSituation& situation, const TRegeln& regeln, int slot, unsigned erlaubt);

// What one card play of KarteSpielenTrumpfspiel changes in the record, saved before it and put
// back after it: the searches that play and take back cards on one record save these few fields
// instead of the whole record. Schieber and Sidi Barrani are saved field by field; any other game
// kind (whose trick scoring writes more) and a record damaged beyond the card play's own checks are
// saved whole.
class TKartenRueckweg {
  public:
    // Before the seat to move plays `slot` (a legal card) of the record `s` under `regeln`;
    // `signale` false before KarteSpielenOhneSignale.
    void Sichern(const TSpielSituation& s, const TRegeln& regeln, int slot, bool signale = true);
    // After that play: the record as it was saved.
    void Zurueck(TSpielSituation& s) const;

  private:
    TSpielSituation ganz_;
    TKarte karte_, imStich_;
    TStich stich_, fertig_;
    std::int32_t eigeneStaerke_[4][9];  // each hand card's strength in its own suit (a slalom's trick end)
    ProKarte<std::int32_t> signalKarte_;
    ProSitz<std::int32_t> punkte_, gesamt_, einzel_, stichZahl_;
    ProKarte<byte> stichKarte_;
    ProFarbe<std::int32_t> proFarbe_;
    ProFarbe<byte> blank_, topAbwurf_;
    std::int32_t stichNr_, kartenGespielt_, amZug_, stichStaerke_, stichHalter_, truempfe_, matsch_, anzahl_;
    int sitz_, slot_, index_;
    byte ausFarbe_, buurGespielt_, weg_, gespieltVon_, besitzer_, platz_;
    byte anzug_, slalomAus_, slalomVerworfen_, verworfen1_, ausBei1_, verworfen2_, ausBei2_;
    bool ganzGesichert_ = false, stichEnde_ = false, alleHaende_ = false, signale_ = true,
         signalKarten_ = false;
};

// A card of the Schellen suit (suit 0), the penalty cards of the Schellenjass and of Guggitaler's
// second row.
bool IstSchelle(const TKarte& k);

// Scores the complete current trick and starts the next one with the winner to lead.
void StichWerten(TSpielSituation& situation, const TRegeln& regeln);
// The team (1 or 2) that took all nine tricks, the ninth by `letzterGewinner`; else 0.
int MatschPruefen(const TSpielSituation& situation, int letzterGewinner);
// Misère Molotow: the trick holder gets 20 when the trick holds trump Dame and König.
void StoeckImStichPruefen(TSpielSituation& situation);
// Misère Molotow: Weis formed by the four cards of the trick, credited to the trick holder.
void StichWeisPruefen(TSpielSituation& situation);

}  // namespace duzo
