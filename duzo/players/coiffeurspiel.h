#pragma once
// The Coiffeurjass as the computer plays it on copies of the record: the special rows' trump
// turns (Tutti, 3x3, Riesenslalom), the points a seat took itself, the exhaustive play-out of the
// last tricks and the rating of a hand under a mode by play-outs on sampled deals. The trump
// choice and the special rows' card choosers build on it.

#include <array>
#include <cstdint>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/engine/wissen.h"
#include "duzo/players/endspiel.h"
#include "duzo/players/haeufigkeit.h"

namespace duzo::players {

// The announcing team's choices of a special row: the mode of each 3x3 third (9 not chosen), the
// Riesenslalom's start direction (9 not chosen) and the trick after which it turns (0 not chosen).
struct TCoiffeurModi {
    byte DreiMalDrei[3] = {9, 9, 9};
    byte RiesenStart = 9;
    std::int32_t RiesenWechsel = 0;
};

// A Coiffeurjass round on copies: the rules with the row's mode at Runde mod 10, the mode and the
// team's choices.
struct TCoiffeurRunde {
    TRegeln Regeln;
    byte Modus = leer;
    TCoiffeurModi Modi;
    // Riesenslalom: the card choosers' simulated partners answer the first lead as agreed.
    bool RiesenStich1 = false;
};
TCoiffeurRunde CoiffeurRundeFuer(const TRegeln& regeln, byte modus, const TCoiffeurModi& modi = {});

// The 3x3 modes by choice index 0..5 and the rank order of a trump suit, strongest first.
inline constexpr std::array<byte, 6> kDreiMalDreiModi = {Herz, Ecken, Kreuz, Schaufel, obenabe, undenufe};
inline constexpr std::array<byte, 9> kTrumpfReihenfolge = {Bauer,  Wert9, As,    Koenig, Dame,
                                                           Wert10, Wert8, Wert7, Wert6};

// Strengths, points and counts of every hand card under the record's trump.
void CoiffeurWerteSetzen(TSpielSituation& situation, const TRegeln& regeln);
// The trump a mode is played with before its first card.
byte CoiffeurStartTrumpf(const TCoiffeurRunde& runde);
// Lays the card of the seat to move from `slot` and keeps the special rows' trump right: Tutti
// takes the suit of every lead, 3x3 turns after the 12th and 24th card, Riesenslalom after its
// turning trick. False when nothing was laid.
bool KarteImModusSpielen(TSpielSituation& situation, const TCoiffeurRunde& runde, int slot);
// The same when the caller holds the mover's legal mask (ErlaubteKartenMaskeTrumpfspiel): the
// play-outs spare working it out again.
bool KarteImModusSpielen(TSpielSituation& situation, const TCoiffeurRunde& runde, int slot, unsigned erlaubt);
// The points of the completed tricks the seat took itself, 5 for the last and 100 more for all
// nine (a match: 257).
std::int32_t StichPunkteVon(const TSpielSituation& situation, int sitz);

// Plays the record on to `ziel` cards by trying every legal card of every seat, each seat keeping
// the line that gives itself the most points (ties: the line that wins the current trick for it,
// then a random one). `punkte` holds the four seats' points at the end; it is preset to the
// current points, so an error leaves it meaningful. Nothing happens beyond `ziel`.
void GenFertigSpielen(const TCoiffeurRunde& runde, TSpielSituation& situation, int ziel,
                      ProSitz<std::int32_t>& punkte, const TFehlerMelder& melder = {});

// The seat's sure-win test of a 3x3 row: three cards each for obenabe, undenufe and the suit.
bool DDMRest(const TSpielSituation& situation, byte farbe);

// A card's cost when the trick goes to the other team (how close it was to a sure winner).
std::int32_t KartenWertImModus(const TSpielSituation& situation, const TCoiffeurRunde& runde, int sitz,
                               int slot);
// The lead candidates of the mode for the seat to move; `eng` tells whether they were narrowed.
TKartenListe AnspielFilter(const TSpielSituation& situation, const TCoiffeurRunde& runde,
                           const TKartenListe& kandidaten, bool& eng);

// Puts `kopie`, a copy of `vorher` on which at most the current trick was played on, back to
// `vorher`: playing one trick writes no trick record but its own, so the others are not copied,
// and notes signals only under obenabe and undenufe.
void StichZurueck(TSpielSituation& kopie, const TSpielSituation& vorher);

// 3x3 under the suit block, tricks 1 to 3: the trump Under is kept back in the first two tricks;
// in the third its holder must play it; the seat `bewertet` leads Under, 9 and Ass in turn.
TKartenListe DreiMalDreiKandidaten(const TSpielSituation& situation, int bewertet, const TKartenListe& legal);
// One card of a play-out for the seat to move: its legal cards (the 3x3 rules applied, and the
// mode's lead filter for the seat `bewertet`, or for every seat when it is 0), each tried with one
// trick completed at random; the best rated, ties by a random draw. `rahmen`: the card choosers'
// play-outs, with the mode's follow and lead filters for every seat.
int CoiffeurVorschauKarte(const TSpielSituation& situation, const TCoiffeurRunde& runde, int bewertet,
                          bool rahmen = false);
// The same with the mover's legal mask (ErlaubteKartenMaskeTrumpfspiel) the caller holds.
int CoiffeurVorschauKarte(const TSpielSituation& situation, const TCoiffeurRunde& runde, int bewertet,
                          bool rahmen, unsigned erlaubt);

// What the knowledge update inside a Coiffeurjass line reads: the round's mode decides which
// cards may move; `imSpiel` the live table plays cards.
TNachKarteUmfeld CoiffeurUmfeld(const TCoiffeurRunde& runde, const TComputerWissen& wissen, bool imSpiel);

// The histogram of a seat's points: entry p for p points (0..157), entry 158 for a match.
using TPunkteVerteilung = std::array<std::int32_t, 159>;

struct TPuGenErgebnis {
    std::int32_t Punkte = 0;  // average points of the seat; -1 after an error
    std::int32_t StichePromille = 0;
    std::int32_t MinStiche = 0;
    std::int32_t MinPunkte = 0;  // 257 when every play-out was a match
    std::int32_t MatchPromille = 0;
    byte Dreier[3] = {0, 0, 0};  // 3x3: the chosen indices into kDreiMalDreiModi
    byte RiesenStart = 9;
    std::int32_t RiesenWechsel = 0;
};

// Rates the seat's hand under a mode it would announce and lead: `spiele` play-outs on sampled
// deals, every seat playing greedily with one trick of look-ahead; counts only what the seat
// takes itself. For 3x3 and Riesenslalom every admissible choice is tried and the best kept. The
// histogram is only added to. The record is not changed.
TPuGenErgebnis RPuGen(const TSpielSituation& situation, const TRegeln& regeln, byte modus, int sitz,
                      TPunkteVerteilung& verteilung, std::int32_t spiele = 300,
                      const TFehlerMelder& melder = {});

// The display name of a mode ("Herz" ... "Riesenslalom").
// A Riesenslalom play-out succeeds when the rated seat won at least `wechsel` tricks in a row from
// the start.
bool RiesenslalomErfolg(int reihe, int wechsel);
// Whether a Riesenslalom pass (successes, points sum over its play-outs) replaces the best pass so
// far: at least as many successes and a higher average.
bool RiesenslalomPassNehmen(std::int32_t erfolge, std::int64_t summe, std::int32_t spiele,
                            std::int32_t besteErfolge, std::int64_t besteSumme, std::int32_t besteSpiele);

const char* CoiffeurModusName(int modus);

}  // namespace duzo::players
