#pragma once
// The card choice of a computer seat when a suit is trump: every candidate card is played out on
// many sampled deals (the end of the round searched exactly), the statistics are filtered, the
// survivors ranked, and the Schieber conventions may override the pick. One object holds the
// working data of one seat's decisions; a decision allocates nothing once the object exists.

#include <cstdint>
#include <memory>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/engine/verwerfenauswerten.h"
#include "duzo/engine/wissen.h"
#include "duzo/schieber/ausspielen.h"
#include "duzo/schieber/kandidatenfilter.h"
#include "duzo/schieber/simulationstabellen.h"
#include "duzo/schieber/spielerdienste.h"

namespace duzo::schieber {

// One decision's request.
struct TTrumpfspielAuftrag {
    std::int32_t Runde = 1;
    // Own round points below which a nested sample counts as poor.
    std::int32_t Punkteschwelle = 75;
    // Run inside the trump choice (or the Sidi bidding): only simulate and report chances.
    bool Verschachtelt = false;
    TSpielSituation Situation{};
    std::int32_t MaxStichproben = 500;
    std::int32_t Zeitbudget = 500;  // ms
    // Seat whose view the simulation takes; 0 the seat to move.
    std::int32_t Sichtsitz = 0;
    // Match score of each seat's team before this round.
    ProSitz<std::int32_t> Spielstand{};
};

// One decision's outputs. ChanceProSitz and PunkteProSitz keep what the caller put in when the
// choice ends before its output step.
struct TTrumpfspielErgebnis {
    std::int32_t Slot = 0;
    ProSitz<std::int32_t> ChanceProSitz{};
    ProSitz<std::int32_t> PunkteProSitz{};
    std::int32_t StichprobenZahl = 0;
    TKartenListe GleichGuteKarten{};
    byte MatchSicher = 0;
    byte Zeitueberschritten = 0;
    // Averaged own points of the first equally good card; −1 when there is none.
    std::int32_t ErwartetePunkte = -1;
    // Set to the round when the end-game shortcut made the rest of the round sure.
    std::int32_t RestSicherRunde = 0;
};

// The four result blocks of a decision: one value per candidate slot and sample.
struct TErgebnisBloecke {
    TErgebnisTabelle Einzel, Punkte, Chance, Chance2;
};

// Per candidate slot: what the simulation found.
struct TKandidatenWerte {
    std::int32_t Stichproben;
    std::int32_t EigenePunkte;     // sum, averaged after the simulation
    std::int32_t NaechsterPunkte;  // sum, averaged after the simulation
    std::int32_t SiegChance;       // sum, averaged after the simulation
    std::int32_t BesteZahl;
    std::int32_t MatchGewonnen;
    std::int32_t StichTeam;
    std::int32_t StichSelbst;
};

// The best of the list after `n` samples: the highest win value, then own points, then tricks the
// card takes itself, then its point value (the cheaper card when it never takes the trick itself,
// the dearer when it always does). The first of equals stays.
int BesterKandidat(const TSpielSituation& s, const TKartenListe& l, const Feld<TKandidatenWerte, 1, 9>& werte,
                   int n);

// The sample loop's stops after sample `i`, alike in every search. Past 30 samples with the time
// spent, a learning search learns its limit and the loop stops at the learned limit
// (Zeitueberschritten); with `armPruefen`, a mode that leaves the seat `ich` poor in nearly every
// sample (`w`: the sample as played out) is not worth more samples.
bool StichprobenEnde(int i, std::uint32_t verstrichen, bool lernen, int lernlimit, bool armPruefen,
                     const TTrumpfspielAuftrag& a, const TSpielSituation& w, int ich, byte trumpf,
                     TSpielerDienste& dienste, int& schlecht, int& arm, TTrumpfspielErgebnis& e);

// The seat's team's wins per 1000 after the play-out `w`: in a Coiffeur game the row's chance of
// the trump maker's points, else the rest of the match from the scores before the round.
int TeamSiegChance(TSpielerDienste& dienste, const TRegeln& regeln, const TSpielSituation& w, int ich,
                   std::int32_t runde, const ProSitz<std::int32_t>& stand, int zielpunkte);

// The win value of a play-out `w` as sample `i` of candidate `c`: in a Sidi Barrani round the
// contract's chance as it stands (the other one, doubled or not, into Chance2) with the contract's
// gains per seat in `gezaehlt`; else the match's chance with the round's points.
int AusspielChance(TSpielerDienste& dienste, const TRegeln& regeln, const TSpielSituation& w, int ich,
                   std::int32_t runde, const ProSitz<std::int32_t>& stand, int zielpunkte,
                   TErgebnisBloecke& b, int c, int i, ProSitz<std::int32_t>& gezaehlt);

// The seats a play-out is recorded for: the seat to move, the next seat, and the seat whose view the
// search takes.
struct TAusspielSitze {
    int Ich, Naechster, Sicht;
};

// The end of one play-out `w` from the position `s`, alike in both card searches: counts a match
// the own team won (`matchEnde`: the seat that reached the goal, 0 for none) and who took the
// current trick, then caps each seat's points in `w` at what the goal still leaves it.
void AusspielAbschliessen(TKandidatenWerte& werte, TSpielSituation& w, const TSpielSituation& s,
                          int matchEnde, const TAusspielSitze& sitze, const ProSitz<std::int32_t>& stand,
                          int zielpunkte);
// Records the play-out of candidate `c` as sample `i`: the win chance, the own team's points (less
// the other team's unless `nurEigene`) and the viewing seat's own points in the blocks, and adds
// the chance and `gezaehlt` (the points the search counts: the seat's and the next seat's) to the
// candidate's sums.
void AusspielWerten(TKandidatenWerte& werte, TErgebnisBloecke& b, int c, int i, const TSpielSituation& w,
                    const TAusspielSitze& sitze, int chance, bool nurEigene,
                    const ProSitz<std::int32_t>& gezaehlt);

class TTrumpfspielSuche {
  public:
    TTrumpfspielSuche(TSpielerDienste& dienste, TSuchUhr& uhr, const TRegeln& regeln, TComputerWissen& wissen,
                      TWissenKontext kontext = {});

    // The hand slot (1..9) the seat to move of the request's situation plays; always a legal card.
    // The situation must pass the engine's checks (seat, trump suit, hand cards).
    int SchieberTrumpfKarteWaehlen(const TTrumpfspielAuftrag& auftrag, TErgebnisBloecke& bloecke,
                                   TTrumpfspielErgebnis& ergebnis);

    // What the knowledge reads of the live table (play mode, a Weis shown in the round).
    void WissenKontextSetzen(const TWissenKontext& kontext) { kontext_ = kontext; }

    // How a match ends (points target from the rules unless set here).
    TMatchZiel Ziel;
    // The seats' discard conventions.
    const TVerwerfenKonventionen* Konventionen;
    // Frequency tables of real play (0) and of nested runs (1); hold the counts of the last samples.
    TKartenHaeufigkeit Haeufigkeit[2];
    // The statistics of the last decision (averages after the simulation).
    Feld<TKandidatenWerte, 1, 9> Werte;
    bool Exakt = false;
    // Comparison table of the candidates' chances (filled by the filters that compare).
    TVergleich Vergleich;

  private:
    struct Lauf;
    // How a phase ends: on to the next, the choice is made, or straight to the output step.
    enum Schritt { Weiter, Fertig, Ausgabe };
    Schritt Abkuerzungen(Lauf& l);
    Schritt Simulieren(Lauf& l);
    void SpielAus(Lauf& l, int c, int i);
    Schritt StatistikFiltern(Lauf& l);
    Schritt Auswaehlen(Lauf& l);
    Schritt Uebersteuern(Lauf& l);
    void Ausgeben(Lauf& l);
    void Denk(const Lauf& l, const std::string& text);
    std::string Name(int sitz) const;
    std::string Einstellung(const std::string& schluessel) const;

    TSpielerDienste& dienste_;
    TSuchUhr& uhr_;
    const TRegeln& regeln_;
    TComputerWissen& wissen_;
    TWissenKontext kontext_;
    // Working records: the sample (K), a candidate's play-out (W) and the partner's view of it.
    std::unique_ptr<TSpielSituation[]> arbeit_;
};

}  // namespace duzo::schieber
