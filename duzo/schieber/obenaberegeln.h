#pragma once
// The rule chain that picks the card after the obenabe and undenufe searches: the statistics
// (which card wins the match most often, which makes most points) mixed with the partnership
// conventions of the game (cash the suits only the seat holds, lead a sure card after a push, keep
// high cards on a lost trick, put points on a trick that is sure for the team). Undenufe runs the
// same chain mirrored, with its own differences.

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/engine/wissen.h"
#include "duzo/schieber/kandidatenfilter.h"
#include "duzo/schieber/simulationstabellen.h"
#include "duzo/schieber/spielerdienste.h"
#include "duzo/schieber/trumpfspielsuche.h"

namespace duzo::schieber {

// What the search hands the chain. The tallies of `Werte`: points and win value averaged over the
// `N` samples, tricks and targets counted (N means in every sample).
struct TObenabeWahl {
    const TSpielSituation& S;
    TKartenListe Kandidaten{};
    const Feld<TKandidatenWerte, 1, 9>& Werte;
    // Per candidate and sample, the own team's win value.
    const TErgebnisTabelle& Chance;
    // How often each seat held each card in the samples.
    const TKartenHaeufigkeit& Haeufigkeit;
    // Filled here: samples in which one candidate's win value beat another's.
    TVergleich& Vergleich;
    int N = 1;
    // Evaluation of a trump mode from the round's first card (only the statistics rules run).
    bool Bewertung = false;
    // The candidates were valued by the exact finish.
    bool Exakt = false;
    // Every candidate made the same own points (summed over the samples).
    bool AlleGleich = false;
    // After a push, the player wants a sure first trick led ([Allgemein] ObUnBock).
    bool BockNachSchieben = false;
    // The thinking text's buffer.
    int Puffer = 0;
};

// The card taken, the candidates left, and whether the statistics of the choice were written.
struct TObenabeAuswahl {
    int Karte = 0;
    TKartenListe Endliste{};
    bool Statistik = false;
};

class TObenabeRegeln {
  public:
    TObenabeRegeln(TSpielerDienste& dienste, const TRegeln& regeln, TComputerWissen& wissen,
                   const TWissenKontext& kontext)
        : dienste_(dienste), regeln_(regeln), wissen_(wissen), kontext_(kontext) {}

    // Undenufe when the situation's trump mode is undenufe, else obenabe. The statistics of the
    // card go into `e` (`ChanceProSitz`, `PunkteProSitz`) unless a rule ends the choice first.
    TObenabeAuswahl Waehlen(const TObenabeWahl& w, TTrumpfspielErgebnis& e);

  private:
    TSpielerDienste& dienste_;
    const TRegeln& regeln_;
    TComputerWissen& wissen_;
    const TWissenKontext& kontext_;
};

// The best candidate by the tallies: the highest win value, then own points, then own tricks, then
// the point value (cheaper when the card never takes the trick itself, dearer when it always
// does). Own sure tricks that beat the unsure ones sample by sample go first. Obenabe looks again
// by own points when no candidate wins the match for sure; `unten` (undenufe) does not.
int BestenKandidatenWaehlen(const TObenabeWahl& w, const TKartenListe& l, bool unten);

// The seat to move holds in every suit the top card, or the next two below it (obenabe: Ass, or
// König and Ober; undenufe: 6, or 7 and 8).
bool AlleFarbenGedeckt(const TSpielSituation& s, bool unten);

// Trump was pushed, the seat to move led the first trick and has won every trick since.
bool SerieNachSchieben(const TSpielSituation& s);

// In a play-out after a trick: when the seat to lead holds a sure winner for every trick left
// (each top card pulling the weakest card of every other seat that still holds the suit), it
// leads them suit by suit and the others follow with their first legal card. `unten`: undenufe.
// True when the round was played out.
bool RestAbspielen(TSpielSituation& s, const TRegeln& regeln, bool unten);

// Samples 1..n in which candidate a's win value was at least b's.
int PaarVergleich(const TErgebnisTabelle& chance, int a, int b, int n);

// The seat to move leads a card `v` its team takes in fewer than two thirds of the samples: the
// best candidate outside the suits the opponents led in the first five tricks, each step at least
// as good as the card it replaces in a quarter of the samples. True when `v` was replaced.
bool GegnerFarbenMeiden(const TSpielSituation& s, const TKartenListe& l,
                        const Feld<TKandidatenWerte, 1, 9>& w, const TErgebnisTabelle& chance, int n,
                        bool exakt, int& v);

}  // namespace duzo::schieber
