#pragma once
// Candidate filters and card predicates of the Schieber card choosers: small rules that narrow the
// legal cards of the seat to move before and during the simulations, and yes/no questions about a
// sample. A filter keeps the order of its input and never returns an empty list for a non-empty
// one (when its rule keeps nothing it returns the input), unless its comment says otherwise.

#include <cstdint>

#include "duzo/engine/regeln.h"
#include "duzo/engine/spielsituation.h"
#include "duzo/engine/verwerfenauswerten.h"

namespace duzo::schieber {

// In how many knowledge samples of the current decision each seat held each card. A count equal
// to the number of samples means the seat surely holds the card, 0 that it surely does not.
struct TKartenHaeufigkeit {
    ProSitz<ProKarte<std::int32_t>> Anzahl;

    void Loeschen();
    // Adds 1 for every unplayed card in the four hands of the sample.
    void Zaehlen(const TSpielSituation& sample);
    // Some sample gave the seat some trump card (false outside the suit trumps).
    bool HatTrumpf(int sitz, int trumpf) const;
};

// --- Card facts used by every chooser.
inline bool IstTrumpfKarte(const TSpielSituation& s, const TKarte& k) {
    return s.Trumpf < 4 && k.Farbe == s.Trumpf;
}
inline bool SitzFuehrt(const TSpielSituation& s) {
    return s.KartenGespielt % 4 == 0;
}
// The hand card of the seat to move in a slot (the slot must be 1..9 and the seat 1..4).
inline const TKarte& ZugKarte(const TSpielSituation& s, int slot) {
    return s.Hand[s.AmZug][slot];
}
// The card beats the current trick: its strength for the led suit is above the trick's.
inline bool SchlaegtStich(const TSpielSituation& s, const TKarte& k) {
    return IstFarbe(s.AusFarbe) && k.Staerke[s.AusFarbe] > s.StichStaerke;
}
// The strength of card number `index` when `farbe` is led, under the record's trump mode.
std::int32_t KartenStaerke(const TSpielSituation& s, int index, int farbe);
// Ranks of the trump suit from the weakest to the strongest (6 7 8 10 D K A 9 B).
inline constexpr byte TrumpfReihenfolge[9] = {Wert6, Wert7, Wert8, Wert10, Dame, Koenig, As, Nell, Buur};
// Ranks of a suit from the weakest to the strongest under the record's trump mode.
const byte* FarbReihenfolge(const TSpielSituation& s, int farbe);
// The hand card of the seat holding card number `index`; null when nobody holds it.
const TKarte* GehalteneKarte(const TSpielSituation& s, int index);
// Slot of a card the seat holds, 0 otherwise.
int SlotVon(const TSpielSituation& s, int sitz, int farbe, int wert);
// The highest rank of a suit still held by some seat (`Besitzer` not 0); −1 when none.
int MasterWert(const TSpielSituation& s, int farbe);
// The list entries that satisfy `behalten`, in list order.
template <class F>
TKartenListe ListeFiltern(const TKartenListe& l, F behalten) {
    TKartenListe r{};
    for (int i = 0; i < l.Anzahl; ++i)
        if (behalten(l.Karten[i])) r.Karten[r.Anzahl++] = l.Karten[i];
    return r;
}
inline bool InListe(const TKartenListe& l, int slot) {
    for (int i = 0; i < l.Anzahl; ++i)
        if (l.Karten[i] == slot) return true;
    return false;
}
// `r` when it holds a card, else `l`.
inline TKartenListe OderEingabe(const TKartenListe& r, const TKartenListe& l) {
    return r.Anzahl > 0 ? r : l;
}

// --- Filters (S, L) -> list.
// While following: per considered suit (only `grenze` when below 4, else all), among the cards
// that do not beat the trick, the cheapest of the lowest holder run and the lowest-run card of
// the cheapest; the flag has no effect.
TKartenListe GegnerStichFilter(const TSpielSituation& s, const TKartenListe& l, int flag, int grenze);
// The cards that beat the trick, and per suit the weakest and the cheapest of the others.
TKartenListe StichHalterGegnerFilter(const TSpielSituation& s, const TKartenListe& l);
// The discard convention: discards that tell the partner where the seat's unannounced masters lie.
TKartenListe VerwerfenFilter(const TSpielSituation& s, const TKartenListe& l,
                             const TVerwerfenKonventionen& konv);
TKartenListe NichtTrumpfFilter(const TSpielSituation& s, const TKartenListe& l);
TKartenListe NichtTrumpfWennFarbeFilter(const TSpielSituation& s, const TKartenListe& l);
// When leading: the seat's masters of the non-trump suits.
TKartenListe EigeneMasterFilter(const TSpielSituation& s, const TKartenListe& l, bool& gefunden);
// When leading: the cards of suits whose master the partner holds (shown masters first); a draw
// with `chance` percent decides when no master was shown.
TKartenListe PartnerMasterFilter(int chance, const TSpielSituation& s, const TKartenListe& l, bool& gefunden);
TKartenListe StechKartenFilter(const TSpielSituation& s, const TKartenListe& l, bool& gefunden);
// Per suit the weakest and the cheapest card; empty only for an empty input.
TKartenListe SchwaechsteBilligsteFilter(const TSpielSituation& s, const TKartenListe& l);
// The cards of suits in which the partner has shown no void (all of them when there are none).
TKartenListe PartnerNichtBlankFilter(const TSpielSituation& s, const TKartenListe& l);
// The lead and last-seat rules of the suit-trump play-outs.
TKartenListe AusspielFilterKette(const TSpielSituation& s, const TKartenListe& l);

// --- Card pickers.
// A card for a seat whose team takes every remaining trick (drawn among the sensible ones).
int SicherStichKarte(const TSpielSituation& s, const TKartenHaeufigkeit& h);
// nehmen: the strongest legal trump; else the dearest legal non-trump card other than an As; −1 none.
int GenugTruempfeKarte(const TSpielSituation& s, bool nehmen);
// On a refined sample: when all legal cards are equivalent and all or none beat the trick, the
// dearest (team takes the trick) or cheapest card when it is the only one of that value; else 0.
int GleichwertigeGebenKarte(const TSpielSituation& s);
// The Buur's stand-in: the last unshown card of the unbroken trump run below it in the seat's hand.
int BuurErsatz(const TSpielSituation& s, int slot);
// The other legal cards equivalent to the card in `slot` (no other seat's card lies between them).
void GleichwertigeKarten(int slot, const TSpielSituation& s, int trumpf, TKartenListe& aus);

// The lead conventions a partner's answer in the first trick follows.
enum class TAnspielKonvention { AsKing, SlAs6, Sl6As, SechsSieben };
class TKonventionsQuelle {
  public:
    virtual ~TKonventionsQuelle() = default;
    // The seat plays the convention (gForm: the trump was pushed).
    virtual bool KonventionGilt(TAnspielKonvention k, int sitz, bool gForm) const = 0;
};
// The slot the partner's lead convention prescribes when the seat plays third in trick 1; 0 none.
int KonventionsAntwort(const TSpielSituation& s, const TKonventionsQuelle& konventionen);

// --- Predicates.
// The seat holding the trick when its best card surely wins, else 0.
int SicherGewinner(const TSpielSituation& s);
bool AusspielerSicher(const TSpielSituation& s);
bool PartnerKannTrumpf(const TSpielSituation& s, int sitz, const TKartenHaeufigkeit& h);
bool GegnerKannTrumpf(const TSpielSituation& s, int sitz, const TKartenHaeufigkeit& h);

}  // namespace duzo::schieber
