#pragma once
// The game kinds: what the table needs to know about each (one table of facts), and one object
// per kind that owns the kind's own steps of the tick and its round evaluation. The table asks
// its live kind (TTisch::Art) instead of comparing Modus.

#include <cstdint>
#include <memory>
#include <string>

#include "duzo/engine/spielsituation.h"

namespace duzo {

class TTisch;

// How a round of the kind is scored.
enum class TWertungsArt : byte {
    Keine,
    Schieber,      // team totals to the target, Weis and Stöck, match points (and the Coiffeur table)
    Differenzler,  // the estimate against the points made
    Sticheln,      // the announced tricks
    Plusminus,     // fewer or more points (WenigerMehr)
    Guggitaler,    // penalty points per trick (Guggitaler, Total Guggitaler)
    Strafpunkte,   // penalty cards to a limit (Schiltenober, Schaufeldame, Schellenjass)
    Punkte,        // card points (Molotow, Misère Molotow, Handjass)
    Sidi,          // contract points of the auction
};

// Who sets the trump of a round.
enum class TTrumpfRegel : byte {
    Keine,         // no trump (or one fixed by the variant's rules)
    SchieberWahl,  // the first hand names it or pushes
    Trumpfkarte,   // a turned card (Differenzler's rule 0, Schiltenober, Handjass)
    ErsteAbwurf,   // the first discard on a led suit (WenigerMehr, Molotow, Misère Molotow)
    Bieten,        // an auction (Sticheln, Sidi Barrani)
    Wahl,          // a seat chooses (Differenzler's rules 2 and 3)
};

struct TSpielartInfo {
    spielart Art = KeinSpiel;
    // The trump-game rule: legal cards (ErlaubteKartenTrumpfspiel) and the record operation
    // (KarteSpielenTrumpfspiel). Handjass, Schieber and Sidi Barrani.
    bool Trumpfspiel = false;
    // Two teams of partners; otherwise each for himself.
    bool Teams = false;
    // The round shows Weis after the first trick, so the deal resets the table marks.
    bool WeisAnzeige = false;
    bool TischMarkenBeimGeben = false;
    // The computer's card comes from a fixed seed, the same position giving the same card.
    bool KarteMitFestemSamen = false;
    // The last trick's card is laid without asking the computer (all but the Guggitaler kinds,
    // whose last trick still decides the penalty).
    bool LetzterStichOhneWahl = true;
    // A seat may sit a round out (Handjass).
    bool Aussetzen = false;
    // The turned trump card lies in the table's middle until the first hand's click or its time
    // returns it (Schiltenober, Handjass, Misère Molotow).
    bool TrumpfkarteWartet = false;
    // Each seat's Weis count at the deal, for himself (Handjass, Misère Molotow).
    bool WeisBeimGeben = false;
    // The penalty points at which a round ends early (Schiltenober 7, Schaufeldame 12); 0 none.
    std::int32_t Strafgrenze = 0;
    // "Ab hier!" back to the first trick offers to deal the round again.
    bool NeuGebenAnbieten = false;
    // The best seat's Weis counts with his partner's for the team and is credited as soon as the
    // first trick is shown; the Stöck and Weis can then end the match during the round (Schieber).
    bool TeamWeis = false;
    // A computer seat's card is posted and laid at the next tick, at the table's own card pace
    // rather than the thinking time measured per card (Schieber).
    bool KartePosten = false;
    // The least time (ms) between the cards of the first trick, with the card pace; 0 none.
    std::int32_t ErsterStichTakt = 0;
    // How long (ms) the turned trump card shows unless [<kind>] "Trumpfkartenzeit" says otherwise.
    std::int32_t TrumpfkartenZeit = 3000;
    // The table's Misère flag for a game of the kind, as the game-code log keeps it ("Misère=");
    // -1: the kind sets none.
    std::int8_t Misere = -1;
    // Who opens the next match is kept from the last one of this kind (Sticheln); any other kind's
    // match forgets it.
    bool EroeffnerBleibt = false;
    TWertungsArt Wertung = TWertungsArt::Keine;
    TTrumpfRegel TrumpfRegel = TTrumpfRegel::Keine;
};

// The facts of a kind; a value outside the card games gives an entry with every fact off.
const TSpielartInfo& SpielartInfo(spielart art);
inline bool IstTrumpfspiel(spielart art) {
    return SpielartInfo(art).Trumpfspiel;
}
// The deal turns a trump card: Schiltenober, Handjass, and Differenzler under trump rule 0 (under
// rules 2 and 3 a seat chooses the trump).
inline bool TrumpfkarteGewendet(spielart art, int diffTrumpfRegel = 0) {
    return SpielartInfo(art).TrumpfRegel == TTrumpfRegel::Trumpfkarte &&
           (art != Differenzler || diffTrumpfRegel == 0);
}

// A game kind at the table. Each hook runs at its place in the tick; every kind's object answers
// each hook (the plain answers of a kind without that step come from TEinfacheSpielart).
class TSpielart {
  public:
    explicit TSpielart(spielart art) : info_(SpielartInfo(art)) {}
    virtual ~TSpielart() = default;
    const TSpielartInfo& Info() const { return info_; }

    // The kind's name in the status box at the start of a game.
    virtual std::string Titel(const TTisch& tisch) const = 0;
    // The dealer of a game's first round, given the drawn seat; of a later round, given the seat
    // after the last dealer.
    virtual int ErsterGeber(TTisch& tisch, int geber) = 0;
    virtual int NaechsterGeber(TTisch& tisch, int geber) = 0;
    // After a deal: the computer seats' announcements or bid estimates.
    virtual void NachDemGeben(TTisch& tisch) = 0;
    // The dealt hands are sorted: the kind's own next state (the announcements of Differenzler
    // and Sticheln; a turned trump card waits before a first hand other than seat 2). True when
    // it set one.
    virtual bool NachDemAusteilen(TTisch& tisch) = 0;
    // The start of play of a dealt round: the kind's first state of play (the Schieber trump
    // choice or the Coiffeur, who plays along in Handjass, the Differenzler trump, the Sidi
    // Barrani auction).
    virtual void SpielphaseStarten(TTisch& tisch) = 0;
    // Before play: the auction or trump dialogs of the kind (Coiffeur, Sidi Barrani). True ends
    // the tick here.
    virtual bool Vorspiel(TTisch& tisch) = 0;
    // Who plays along this round (Handjass).
    virtual void Mitspielen(TTisch& tisch) = 0;
    // The trump of a computer seat before the deal's waiting steps (Differenzler).
    virtual void TrumpfDurchComputer(TTisch& tisch) = 0;
    // The trump choice of the round (Schieber). May end the tick (TTisch::TickAbbrechen).
    virtual void Trumpfwahl(TTisch& tisch) = 0;
    // Bids and announcements (Sticheln). True when they completed in this tick: play starts at
    // the next one.
    virtual bool Ansagen(TTisch& tisch) = 0;
    // The table kept going while seat 1 sits the round out (Handjass).
    virtual void OhneSpieler1(TTisch& tisch) = 0;
    // A discard on the led suit fixed the trump for the seat (the kinds whose first discard names
    // it).
    virtual void TrumpfDurchAbwurf(TTisch& tisch, int sitz) = 0;
    // After a card went into the live record, before the round's snapshots take it.
    virtual void NachDerKarte(TTisch& tisch) = 0;
    // The rest of the round cannot change its result (Guggitaler): the round ends early.
    virtual bool RundeEntschieden(TTisch& tisch) = 0;
    // The evaluation of a finished round: scores, match end, records.
    virtual void RundeWerten(TTisch& tisch) = 0;
    // The kind's own score block beside the totals, kept with them for "Ab hier!" and put back.
    virtual void PunkteSichern(TTisch& tisch) = 0;
    virtual void PunkteWiederherstellen(TTisch& tisch) = 0;
    // The dealt round waits before its first card, at each tick: the kind's own waiting steps
    // before the table's (zeitUm: the turned trump card's time is up), and after them.
    virtual void DealWarten(TTisch& tisch, bool zeitUm) = 0;
    virtual void DealWartenEnde(TTisch& tisch) = 0;
    // A trick is complete, before it is taken in: the round is played out at once (Schellenjass).
    virtual bool ExpressSchluss(TTisch& tisch) = 0;
    // A match of the kind begins at a table that keeps results (the player's name as they keep
    // it): the kind marks its own result file.
    virtual void ErgebnisVormerken(TTisch& tisch, const std::string& name) = 0;
    // "Ab hier!" (the round back to the start of a trick), in its order: inside a round under way
    // the standings go back to where they stood before it, true when the kind keeps them (the
    // table then waits for a click); a finished round's evaluation is taken back; the record stands
    // at the trick's start; the round is dealt again; the table stands at trick `stich`.
    virtual bool AbHierStandZurueck(TTisch& tisch) = 0;
    virtual void AbHierWertungZurueck(TTisch& tisch) = 0;
    virtual void AbHierRundenstart(TTisch& tisch) = 0;
    virtual void AbHierNeuGeben(TTisch& tisch) = 0;
    virtual void AbHierBeimStich(TTisch& tisch, int stich) = 0;

  protected:
    // The kind's name from the table of names.
    std::string Name() const;
    // A turned trump card waits before a first hand other than seat 2 (the kinds whose trump rule
    // turns a card); true when it set the next state.
    bool TrumpfkarteWarten(TTisch& tisch) const;

  private:
    const TSpielartInfo& info_;
};

// The object of each kind, made fresh for one table.
class TSpielarten {
  public:
    TSpielarten();
    ~TSpielarten();
    TSpielarten(const TSpielarten&) = delete;
    TSpielarten& operator=(const TSpielarten&) = delete;
    TSpielart& Fuer(spielart art);
    const TSpielart& Fuer(spielart art) const;
    // The object of a kind as its own class, for the data only that kind keeps (its bids,
    // estimates, tables). A replacement (Setzen) derives from the kind's class.
    template <class T>
    T& Objekt(spielart art) {
        return dynamic_cast<T&>(Fuer(art));
    }
    template <class T>
    const T& Objekt(spielart art) const {
        return dynamic_cast<const T&>(Fuer(art));
    }
    // Replaces a kind's object (a variant's computer player, a kind's full evaluation).
    void Setzen(spielart art, std::unique_ptr<TSpielart> objekt);

  private:
    std::unique_ptr<TSpielart> arten_[LeeresSpiel + 1];
    std::unique_ptr<TSpielart> keine_;
};

}  // namespace duzo
