#pragma once
// Play-outs of the Schieber card choosers: the random-play filter, the rest-of-round shortcut when
// one team is out of trumps, the Weis added to a sample, the match-end check of a play-out, the
// count of sure side-suit tricks and the recorder of a decision's result. Cards are played only
// through the engine's trump-game card play and legal cards.

#include <cstdint>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/schieber/kandidatenfilter.h"

namespace duzo::schieber {

// The candidates that score best for the seat to move in one guided random play-out each (all
// tied ones); L itself when L is empty.
TKartenListe ZufallsSpielFilter(const TSpielSituation& s, const TKartenListe& l, const TRegeln& regeln);
// The same on copies of the whole record, for every mode and game kind; ZufallsSpielFilter uses it
// where the lean play-outs do not model the record, with the same draws and the same result.
TKartenListe ZufallsSpielFilterVoll(const TSpielSituation& s, const TKartenListe& l, const TRegeln& regeln);
// At a trick boundary with at most 28 cards played: when one team has no trump left and the other
// can take every remaining trick, plays the round to its end in `s` (kept only when it held).
void TrumpfRestAusspielen(TSpielSituation& s, const TRegeln& regeln);
// The seat holding the strongest trump still out that beats the trick (walked from the As down in
// rank order) and its slot; −1 and slot −1 when none.
int HoechsterStechTrumpf(const TSpielSituation& s, int& slot);
// The first trump candidate, else the first candidate.
int ErsterTrumpfKarte(const TSpielSituation& s, const TKartenListe& l);
// A random non-trump candidate outside `ausgeschlossen` (indexed by slot), else one of the lowest
// non-trump card of each suit, else any candidate.
int ZufallsNebenKarte(const TSpielSituation& s, const TKartenListe& l, const bool (&ausgeschlossen)[10]);
// Per seat the slots of the side-suit cards it holds in an unbroken run from the top of the suit.
struct TMasterLaeufe {
    ProSitz<TKartenListe> Slots;
    ProSitz<std::int32_t> Anzahl;
};
TMasterLaeufe MasterLaeufe(const TSpielSituation& s);

// Adds the seat's Weis points (whole hands) to its team's round points.
void WeisZuPunkten(TSpielSituation& s, int sitz, const TRegeln& regeln);

// How a match ends: the points target, or a fixed number of rounds.
struct TMatchZiel {
    std::int32_t Zielpunkte = 1000;
    bool ZielrundenAktiv = false;
    std::int32_t Zielrunden = 0;
    std::int32_t Runde = 1;
};
// At a trick boundary of a play-out, while no match end is recorded: records in `matchEnde` a seat
// of the team that has reached the target (`ich` when both have).
void MatchEndePruefen(const TSpielSituation& w, int ich, int naechster,
                      const ProSitz<std::int32_t>& spielstand, const TMatchZiel& ziel, int& matchEnde);

// Sure side-suit tricks of the seat: top cards it holds, each pulling one card of the others.
int BockZaehlen(const TSpielSituation& s, int sitz);

// The seat's team gets the chance (per mille) and points p, the other team 1000 − chance and q.
void ErgebnisEintragen(int sitz, int chance, int p, int q, ProSitz<std::int32_t>& chancen,
                       ProSitz<std::int32_t>& punkte);

}  // namespace duzo::schieber
